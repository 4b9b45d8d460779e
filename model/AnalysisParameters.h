#pragma once
// The analysis and simulator parameters a sheet carries for the SPICE front end.
// The analysis dialogs and the deck writer read and change the members directly;
// the OPTIONS element of a design file stores each under its member name.
#include <wx/string.h>

#include <span>

class CXMLWriter;
class CXMLReader;
struct CSpectrumKeys;

struct CAnalysisParameters {
    // DC sweep
    double mV1init{};
    double mV1fin{};
    double mV1delta{};
    double mV2init{};
    double mV2fin{};
    double mV2delta{};
    int mCHECK1{};
    int miCombo1{};
    int miCombo2{};
    wxString msEDIT7{};

    // AC
    double mF1{};
    double mF2{};
    int mNF{};
    int mCombo1{};
    int mCombo2{};
    int mCombo3{};
    int mCombo4{};
    wxString mEDIT5{};
    int mCHECK1ac{};
    int mCHECK2ac_Smith{};
    int mCHECK3ac_Phase{};

    // transient
    double mTSTOP{};
    double mTSTEP{};
    double mTMAX{};
    double mTSTART{};
    int mRadioTMAX{};
    int mRadioIC{};
    wxString mEDIT5tr{};
    int mCHECK_SHIFT{};

    // operating point
    wxString mEDITop1{};

    // harmonic distortion
    double mTSTOPkni{};
    double mTSTEPkni{};
    double mTMAXkni{};
    double mF1kni{};
    int mMkni{};
    int mPkni{};
    int mNkni{};
    int mRadioTMAXkni{};
    int mRadioICkni{};
    wxString mEDIT5kni{};

    // discrete spectrum
    int mNdft{};
    double mF1dft{};
    double mFstopdft{};
    int miCombo1dft{};
    double mAdft{};
    double mFmindft{};
    double mFmaxdft{};
    int miCombo2dft{};
    int mCHECK1dft{};
    int mCHECK2dft{};
    wxString mEDIT5dft{};
    double mTfulldft{};
    double mTdft{};
    double mTddft{};
    double mTzdft{};
    int mPdft{};
    int mnPdft{};
    int mRadio_TMAXdft{};
    double mTMAXdft{};
    int mRadio_ICdft{};

    // fast spectrum
    int mN_fft{};
    double mF1_fft{};
    double mFstop_fft{};
    int miCombo1_fft{};
    double mA_fft{};
    double mFmin_fft{};
    double mFmax_fft{};
    int miCombo2_fft{};
    int miCombo3_fft{};
    int mCHECK1_fft{};
    int mCHECK2_fft{};
    wxString mEDIT5_fft{};
    double mTfull_fft{};
    double mT_fft{};
    double mTd_fft{};
    double mTz_fft{};
    int mP_fft{};
    int mnP_fft{};
    int mRadio_TMAX_fft{};
    double mTMAX_fft{};
    int mRadio_IC_fft{};

    // analytic signal
    double mTfull_hil{};
    int miCombo3_hil{};
    int mN_hil{};
    double mFC_hil{};
    double mPC_hil{};
    double mtz1_hil{};
    double mtz2_hil{};
    int mCHECK3_hil{};
    wxString mEDIT5_hil{};
    double mTz_hil{};
    double mF_hil{};
    double mTd_hil{};
    double mT_hil{};
    int mP_hil{};
    int mnP_hil{};
    int mRadio_TMAX_hil{};
    double mTMAX_hil{};
    int mRadio_IC_hil{};

    // simulator options (SPICE .option values)
    int t_ITL4{};
    int t_MAXORD{};
    double t_TRTOL{};
    double t_DAMPING{};
    int t_METHOD{};
    int t_ITL1{};
    int t_ITL2{};
    double t_GSHUNT{};
    double t_RSERIES{};
    double t_GMIN{};
    int t_GMINSTEPS{};
    int t_SRCSTEPS{};
    double t_TNOM{};
    double t_TEMP{};
    int t_NOOPALTER{};
    int t_NOOPAC{};
    double t_RELTOL{};
    double t_ABSTOL{};
    double t_VNTOL{};
    double t_CHGTOL{};
    double t_PIVREL{};
    double t_PIVTOL{};

    // Every member to its default; derived defaults are computed from the defaults
    // they depend on (a loaded file keeps whatever it holds, nothing is recomputed).
    void SetParameterDefaults();
    // A spectrum analysis's keys to their defaults for the sample size n.
    void SetSpectrumDefaults(const CSpectrumKeys& keys, int n);

    // All parameters as children of the open element, in file order.
    void WriteParameters(CXMLWriter& writer) const;
    // When `name` is a parameter, reads the current element's text into it and
    // answers true; other names are left to the caller.
    bool ReadParameter(const wxString& name, CXMLReader& reader);
};

// The keys of one spectrum analysis: the discrete and the fast transform keep
// the same kinds of values, each under its own names.
struct CSpectrumKeys {
    using Int = int CAnalysisParameters::*;
    using Double = double CAnalysisParameters::*;
    Int n;
    Int nIndex;  // the index of N in the list of sizes; null for the discrete transform
    Double f, d, a, fmin, fmax;
    Int window, axis, bars, phase;
    wxString CAnalysisParameters::*output;
    Double t, td, tz, tstop, tmax;
    Int p, m, tmaxMode, icMode;
};
const CSpectrumKeys& DFTKeys();
const CSpectrumKeys& FFTKeys();

// One parameter: its element name, its type and where it lives in the record.
struct CAnalysisParameterInfo {
    enum Kind { Int, Double, Text };
    // The largest magnitude a file may give a Double parameter: every time,
    // frequency and tolerance of an analysis lies far inside it.
    static constexpr double kMaxValue = 1e30;
    const char* name;
    Kind kind;
    int CAnalysisParameters::*intMember;
    double CAnalysisParameters::*doubleMember;
    wxString CAnalysisParameters::*textMember;
    // For the entry chosen from a dialog's list (an Int holding its index):
    // how many entries the list has; 0 for every other parameter.
    int choices;

    // The value as it is written into a design file.
    wxString Format(const CAnalysisParameters& params) const;
    // Stores a file's text: numbers that do not parse become 0. A choice
    // keeps whatever index the file holds (a later version's list may be
    // longer); what reads it asks ShownChoice.
    void Parse(CAnalysisParameters& params, const wxString& text) const;
    // The list entry a choice's stored index stands for: the index itself
    // when the list has it, else the default; other parameters' values pass.
    int ShownChoice(int value) const;
};

// All 121 parameters in the order the OPTIONS element writes them.
std::span<const CAnalysisParameterInfo> AnalysisParameterTable();
// The parameter of that element name (exact, case-sensitive), or null.
const CAnalysisParameterInfo* FindAnalysisParameter(const wxString& name);
// The parameter kept in that member, or null.
const CAnalysisParameterInfo* FindAnalysisParameter(int CAnalysisParameters::*member);
// The entry a choice's list shows for the stored index (see ShownChoice);
// the value itself for a member that is no choice.
int ShownChoice(int CAnalysisParameters::*member, int value);
// Every parameter at its default, made once.
const CAnalysisParameters& DefaultAnalysisParameters();

// The AC sweep's frequency units, as its dialog lists them and the design
// file keeps their index: Hz, kHz, MHz, GHz.
inline constexpr int kFrequencyUnitCount = 4;
// One unit in hertz; an index outside the list counts as hertz (callers pass
// the index ShownChoice gives, which is always in the list).
double FrequencyUnitHertz(int unit);
