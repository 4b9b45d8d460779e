/*
 * Supplies the defaults, names and text forms of the analysis parameters. Two key sets bind the
 * discrete and fast spectrum members to CSpectrumKeys, so one routine sets both spectra's
 * defaults. A 121-entry table gives each parameter its element name (the member's own name), kind
 * and member pointer, in file order. Lookup by name goes through a hash map built once; lookup by
 * int member scans the table. Format and Parse convert single values, and ShownChoice checks a
 * stored list index against its list's length, falling back to a defaults record that is also
 * built once.
 */
#include "model/AnalysisParameters.h"

#include "platform/NumberText.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <unordered_map>

// The braced list fills CSpectrumKeys positionally, in its field order (n, nIndex, f, d, a, fmin,
// fmax, window, axis, bars, phase, output, t, td, tz, tstop, tmax, p, m, tmaxMode, icMode). Moving
// an entry binds another member of the same type without any compiler error. nIndex is null
// because the discrete transform keeps no size-list index.
const CSpectrumKeys& DFTKeys()
{
    using P = CAnalysisParameters;
    // Built on the first call and kept, so the returned reference stays valid for the program's
    // lifetime.
    static const CSpectrumKeys keys = {
        &P::mNdft,      nullptr,         &P::mF1dft,          &P::mFstopdft,   &P::mAdft,   &P::mFmindft,
        &P::mFmaxdft,   &P::miCombo1dft, &P::miCombo2dft,     &P::mCHECK1dft,  &P::mCHECK2dft, &P::mEDIT5dft,
        &P::mTdft,      &P::mTddft,      &P::mTzdft,          &P::mTfulldft,   &P::mTMAXdft, &P::mPdft,
        &P::mnPdft,     &P::mRadio_TMAXdft, &P::mRadio_ICdft,
    };
    return keys;
}

// Same field order as DFTKeys; here miCombo3_fft fills nIndex, the slot that SetSpectrumDefaults
// never writes.
const CSpectrumKeys& FFTKeys()
{
    using P = CAnalysisParameters;
    static const CSpectrumKeys keys = {
        &P::mN_fft,     &P::miCombo3_fft, &P::mF1_fft,         &P::mFstop_fft,  &P::mA_fft,   &P::mFmin_fft,
        &P::mFmax_fft,  &P::miCombo1_fft, &P::miCombo2_fft,    &P::mCHECK1_fft, &P::mCHECK2_fft, &P::mEDIT5_fft,
        &P::mT_fft,     &P::mTd_fft,      &P::mTz_fft,         &P::mTfull_fft,  &P::mTMAX_fft, &P::mP_fft,
        &P::mnP_fft,    &P::mRadio_TMAX_fft, &P::mRadio_IC_fft,
    };
    return keys;
}

// Each derived value reads one written just before it, so the order of assignments matters. For n
// = 1000: d = 1000 * 100 * 0.5 = 50000, fmax = 50000, t = 0.01, td = 1e-5, tstop = 0.01 - 1e-5 =
// 0.00999, tmax = 3.996e-5. nIndex is left untouched.
void CAnalysisParameters::SetSpectrumDefaults(const CSpectrumKeys& k, int n)
{
    // The range is half the sample size's resolution steps; the analysis
    // time is one interval less one sampling period.
    this->*k.n = n;
    this->*k.f = 100;
    this->*k.d = static_cast<double>(n) * (this->*k.f) * 0.5;
    this->*k.window = 6;
    this->*k.a = 3;
    this->*k.fmin = 0;
    this->*k.fmax = this->*k.d;
    this->*k.axis = 1;
    this->*k.bars = 1;
    this->*k.phase = 0;
    this->*k.output = wxS("none");
    // f is a double, so this is a real division: 1 / 100 = 0.01.
    this->*k.t = 1 / (this->*k.f);
    this->*k.td = (this->*k.t) / static_cast<double>(n);
    this->*k.tz = 0;
    this->*k.tstop = (this->*k.t) - (this->*k.td) + (this->*k.tz);
    this->*k.p = 1;
    this->*k.m = 0;
    this->*k.tmaxMode = 0;
    this->*k.tmax = (this->*k.tstop) / 250;
    this->*k.icMode = 0;
}

// Plain values are set before the values computed from them; the spectra are filled through the
// shared key sets.
void CAnalysisParameters::SetParameterDefaults()
{
    // DC sweep
    mV1init = 0;
    mV1fin = 10;
    mV1delta = 1;
    mV2init = 2;
    mV2fin = 8;
    mV2delta = 3;
    mCHECK1 = 0;
    miCombo1 = 0;
    miCombo2 = 1;
    msEDIT7 = wxS("none");

    // AC
    mF1 = 100;
    mF2 = 100;
    mNF = 100;
    mCombo1 = 0;
    mCombo2 = 0;
    mCombo3 = 2;
    mCombo4 = 0;
    mEDIT5 = wxS("none");
    mCHECK1ac = 0;
    mCHECK2ac_Smith = 0;
    mCHECK3ac_Phase = 0;

    // transient
    mTSTOP = 5e-06;
    mTSTEP = 5e-08;
    // 5e-06 / 250 = 2e-08.
    mTMAX = mTSTOP / 250;
    mTSTART = 0;
    mRadioTMAX = 0;
    mRadioIC = 0;
    mEDIT5tr = wxS("none");
    mCHECK_SHIFT = 0;

    // operating point
    mEDITop1 = wxS("none");

    // harmonic distortion
    mTSTOPkni = 0.01;
    mTSTEPkni = 0.0001;
    // 0.01 / 250 = 4e-05.
    mTMAXkni = mTSTOPkni / 250;
    mF1kni = 1000;
    mMkni = 10;
    mPkni = 1;
    mNkni = 1000;
    mRadioTMAXkni = 0;
    mRadioICkni = 0;
    mEDIT5kni = wxS("none");

    // the spectra
    SetSpectrumDefaults(DFTKeys(), 1000);
    SetSpectrumDefaults(FFTKeys(), 1024);
    // SetSpectrumDefaults leaves the size index alone, so it is set here to match mN_fft: 8 << 7 =
    // 1024.
    miCombo3_fft = 7;

    // analytic signal
    mTfull_hil = 5e-06;
    // Index 7 in the 8 << i size list is 1024, the same as mN_hil.
    miCombo3_hil = 7;
    mN_hil = 1024;
    mFC_hil = 5000;
    mPC_hil = 0;
    mtz1_hil = 0;
    mtz2_hil = 0;
    mCHECK3_hil = 1;
    mEDIT5_hil = wxS("none");
    mTz_hil = 0;
    // The cast keeps the subtraction in floating point. With these defaults, Td = 5e-06 / 1023 ≈
    // 4.888e-09, so T ≈ 5.004888e-06 and F ≈ 1.998e5. mTz_hil must already be set above.
    mTd_hil = (mTfull_hil - mTz_hil) / (static_cast<double>(mN_hil) - 1);
    mT_hil = mTfull_hil + mTd_hil - mTz_hil;
    mF_hil = 1 / mT_hil;
    mP_hil = 1;
    mnP_hil = 0;
    mRadio_TMAX_hil = 0;
    mTMAX_hil = mTfull_hil / 250;
    mRadio_IC_hil = 0;

    // simulator options; the deck writer compares against these same values
    t_ITL4 = 250;
    t_MAXORD = 2;
    t_TRTOL = 1;
    t_DAMPING = 0;
    t_METHOD = 1;
    t_ITL1 = 100;
    t_ITL2 = 50;
    t_GSHUNT = 1e-12;
    t_RSERIES = 0.001;
    t_GMIN = 1e-12;
    t_GMINSTEPS = 10;
    t_SRCSTEPS = 10;
    t_TNOM = 27;
    t_TEMP = 27;
    t_NOOPALTER = 0;
    t_NOOPAC = 0;
    t_RELTOL = 0.001;
    t_ABSTOL = 1e-12;
    t_VNTOL = 1e-06;
    t_CHGTOL = 1e-14;
    t_PIVREL = 0.001;
    t_PIVTOL = 1e-13;
}

namespace {

using Info = CAnalysisParameterInfo;

// P(Int, mNF) pastes to P_Int(mNF). #m turns the member into its element name, so renaming a
// member renames its element in design files.
#define P(kind, member) P_##kind(member)
// Each kind sets exactly one of the three member pointers; the others stay null, and choices is 0.
#define P_Int(m) Info{#m, Info::Int, &CAnalysisParameters::m, nullptr, nullptr, 0}
#define P_Double(m) Info{#m, Info::Double, nullptr, &CAnalysisParameters::m, nullptr, 0}
#define P_Text(m) Info{#m, Info::Text, nullptr, nullptr, &CAnalysisParameters::m, 0}
// An index into a dialog's list of `count` entries.
#define CHOICE(m, count) Info{#m, Info::Int, &CAnalysisParameters::m, nullptr, nullptr, count}

// The lists the choices index: the AC sweep's vertical scale (Lin, Log, dB),
// its units and its sweep (Dec, Lin, Oct); a spectrum's window function
// (Bartlet ... none) and its axis (dB, Lin, Log); the sample sizes 8 << i.
constexpr int kScales = 3, kSweeps = 3, kWindows = 7, kAxes = 3, kSampleSizes = 15;

// File order. It differs from the declaration order in a few places
// (for instance mTSTEP precedes mTSTOP); stored designs rely on it.
const std::array<Info, 121> kParameters = {{
    P(Double, mV1init),
    P(Double, mV1fin),
    P(Double, mV1delta),
    P(Double, mV2init),
    P(Double, mV2fin),
    P(Double, mV2delta),
    P(Int, mCHECK1),
    P(Int, miCombo1),
    P(Int, miCombo2),
    P(Text, msEDIT7),
    P(Double, mF1),
    P(Double, mF2),
    P(Int, mNF),
    CHOICE(mCombo1, kScales),
    CHOICE(mCombo2, kFrequencyUnitCount),
    CHOICE(mCombo3, kFrequencyUnitCount),
    CHOICE(mCombo4, kSweeps),
    P(Text, mEDIT5),
    P(Int, mCHECK1ac),
    P(Int, mCHECK2ac_Smith),
    P(Int, mCHECK3ac_Phase),
    P(Double, mTSTEP),
    P(Double, mTSTOP),
    P(Double, mTSTART),
    P(Double, mTMAX),
    P(Int, mRadioTMAX),
    P(Int, mRadioIC),
    P(Text, mEDIT5tr),
    P(Int, mCHECK_SHIFT),
    P(Text, mEDITop1),
    P(Double, mTSTOPkni),
    P(Double, mTSTEPkni),
    P(Double, mF1kni),
    P(Int, mMkni),
    P(Int, mPkni),
    P(Int, mNkni),
    P(Double, mTMAXkni),
    P(Int, mRadioTMAXkni),
    P(Int, mRadioICkni),
    P(Text, mEDIT5kni),
    P(Int, mNdft),
    P(Double, mF1dft),
    P(Double, mFstopdft),
    CHOICE(miCombo1dft, kWindows),
    P(Double, mAdft),
    CHOICE(miCombo2dft, kAxes),
    P(Int, mCHECK1dft),
    P(Int, mCHECK2dft),
    P(Double, mFmindft),
    P(Double, mFmaxdft),
    P(Text, mEDIT5dft),
    P(Double, mTdft),
    P(Double, mTddft),
    P(Double, mTzdft),
    P(Double, mTfulldft),
    P(Int, mPdft),
    P(Int, mnPdft),
    P(Int, mRadio_TMAXdft),
    P(Double, mTMAXdft),
    P(Int, mRadio_ICdft),
    P(Double, mF1_fft),
    P(Double, mFstop_fft),
    CHOICE(miCombo1_fft, kWindows),
    P(Double, mA_fft),
    CHOICE(miCombo2_fft, kAxes),
    CHOICE(miCombo3_fft, kSampleSizes),
    P(Int, mN_fft),
    P(Int, mCHECK1_fft),
    P(Int, mCHECK2_fft),
    P(Double, mFmin_fft),
    P(Double, mFmax_fft),
    P(Text, mEDIT5_fft),
    P(Double, mT_fft),
    P(Double, mTd_fft),
    P(Double, mTz_fft),
    P(Double, mTfull_fft),
    P(Int, mP_fft),
    P(Int, mnP_fft),
    P(Int, mRadio_TMAX_fft),
    P(Double, mTMAX_fft),
    P(Int, mRadio_IC_fft),
    P(Double, mTfull_hil),
    CHOICE(miCombo3_hil, kSampleSizes),
    P(Int, mN_hil),
    P(Double, mFC_hil),
    P(Double, mPC_hil),
    P(Double, mtz1_hil),
    P(Double, mtz2_hil),
    P(Int, mCHECK3_hil),
    P(Text, mEDIT5_hil),
    P(Double, mTz_hil),
    P(Double, mTd_hil),
    P(Double, mT_hil),
    P(Double, mF_hil),
    P(Int, mP_hil),
    P(Int, mnP_hil),
    P(Int, mRadio_TMAX_hil),
    P(Double, mTMAX_hil),
    P(Int, mRadio_IC_hil),
    P(Int, t_ITL4),
    P(Int, t_MAXORD),
    P(Double, t_TRTOL),
    P(Double, t_DAMPING),
    P(Int, t_METHOD),
    P(Int, t_ITL1),
    P(Int, t_ITL2),
    P(Double, t_GSHUNT),
    P(Double, t_RSERIES),
    P(Double, t_GMIN),
    P(Int, t_GMINSTEPS),
    P(Int, t_SRCSTEPS),
    P(Double, t_TNOM),
    P(Double, t_TEMP),
    P(Int, t_NOOPALTER),
    P(Int, t_NOOPAC),
    P(Double, t_RELTOL),
    P(Double, t_ABSTOL),
    P(Double, t_VNTOL),
    P(Double, t_CHGTOL),
    P(Double, t_PIVREL),
    P(Double, t_PIVTOL),
}};

#undef P
#undef P_Int
#undef P_Double
#undef P_Text
#undef CHOICE

// "%15.12e" without the C library, so the user's locale cannot change the
// decimal point. The width never pads: the shortest result has 18 characters.
std::string FormatExponent(double value)
{
    // Nothing written is infinite or no number: no reader takes it back.
    if (!std::isfinite(value))
        value = 0;
    // The longest result, such as "-1.000000000000e-308", has 21 characters and fits easily.
    char buf[64];
    // to_chars ignores the locale. Precision 12 gives one digit, a point, twelve digits and an
    // exponent of at least two digits, so 100 becomes "1.000000000000e+02".
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 12);
    // If conversion fails, zero is written in the same 18-character form.
    if (res.ec != std::errc())
        return "0.000000000000e+00";
    std::string s(buf, res.ptr);
    if (s.size() < 15)
        s.insert(0, 15 - s.size(), ' ');
    return s;
}

}  // namespace

// A view of the static array, valid for the program's lifetime.
std::span<const CAnalysisParameterInfo> AnalysisParameterTable()
{
    return kParameters;
}

const CAnalysisParameterInfo* FindAnalysisParameter(const wxString& name)
{
    // Built once on first use from the table's ASCII names. emplace keeps the first entry if a
    // name repeats. The UTF-8 key makes the match exact and case-sensitive.
    static const std::unordered_map<std::string, const Info*> byName = [] {
        std::unordered_map<std::string, const Info*> m;
        for (const Info& info : kParameters)
            m.emplace(info.name, &info);
        return m;
    }();
    auto it = byName.find(name.utf8_string());
    return it == byName.end() ? nullptr : it->second;
}

const CAnalysisParameterInfo* FindAnalysisParameter(int CAnalysisParameters::*member)
{
    // Only Int entries carry an intMember, so a member of another type matches nothing, and the
    // result is null.
    for (const Info& info : kParameters)
        if (info.intMember == member)
            return &info;
    return nullptr;
}

int ShownChoice(int CAnalysisParameters::*member, int value)
{
    const Info* info = FindAnalysisParameter(member);
    // A member not in the table passes its value unchanged.
    return info ? info->ShownChoice(value) : value;
}

const CAnalysisParameters& DefaultAnalysisParameters()
{
    // The lambda runs once. Its record starts value-initialised and then takes every default.
    static const CAnalysisParameters defaults = [] {
        CAnalysisParameters values;
        values.SetParameterDefaults();
        return values;
    }();
    return defaults;
}

double FrequencyUnitHertz(int unit)
{
    // Index 0 to 3 maps to Hz, kHz, MHz and GHz; for example, unit 2 gives 1e6.
    static constexpr double kHertz[kFrequencyUnitCount] = {1, 1e3, 1e6, 1e9};
    return unit >= 0 && unit < kFrequencyUnitCount ? kHertz[unit] : 1;
}

int CAnalysisParameterInfo::ShownChoice(int value) const
{
    // A value of 0 in choices marks a non-choice, which passes unchanged. For miCombo1dft (7
    // windows), a stored 9 or -1 yields its default, 6.
    if (choices <= 0 || (value >= 0 && value < choices))
        return value;
    // Only CHOICE entries have choices > 0, and each sets intMember, so this dereference always
    // has a member.
    return DefaultAnalysisParameters().*intMember;
}

wxString CAnalysisParameterInfo::Format(const CAnalysisParameters& params) const
{
    switch (kind) {
    case Int:
        // std::to_string ignores the locale, so -3 is written as "-3".
        return wxString::FromAscii(std::to_string(params.*intMember).c_str());
    case Double:
        return wxString::FromAscii(FormatExponent(params.*doubleMember).c_str());
    case Text:
        return params.*textMember;
    }
    // Reached only for a kind outside the enum.
    return wxString();
}

void CAnalysisParameterInfo::Parse(CAnalysisParameters& params, const wxString& text) const
{
    switch (kind) {
    case Int:
        // The bounds passed are int's own range, so the cast keeps the parsed value.
        params.*intMember = static_cast<int>(pelmar::ParseIntegerPrefix(text.utf8_string(), INT_MIN, INT_MAX));
        break;
    case Double:
        // No range is applied here, unlike ReadParameter's ±kMaxValue.
        params.*doubleMember = pelmar::ParseDoublePrefix(text.utf8_string());
        break;
    case Text:
        params.*textMember = text;
        break;
    }
}
