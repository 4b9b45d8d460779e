/*
 * Maps the fast Fourier transform's keys of CAnalysisParameters onto the CSpectrumFields that
 * CSpectrumSheet edits, and back. SetValues fills a fields struct from the keys and passes it to
 * Show. GetValues writes the base sheet's m_fields into the same keys. Unlike the DFT mapping,
 * this one also carries the size list's selection index, miCombo3_fft, as nIndex.
 */
#include "app/DlgFourFFT.h"

#include "platform/StringTable.h"

namespace {
// Which frequency edit the user last went into, for the program run.
SpectrumFocus g_focus = SpectrumFocus::None;
}  // namespace

// Passes true where the DFT sheet passes false, and its own file-scope g_focus, so the two sheets
// keep separate last-focus values.
CDlgFourFFTPropertySheet::CDlgFourFFTPropertySheet(wxWindow* parent)
    : CSpectrumSheet(parent, pelmar::LoadResourceString(3264), pelmar::LoadResourceString(3266), true, g_focus)
{
}

void CDlgFourFFTPropertySheet::SetValues(const CAnalysisParameters& v, const CAnalysisLists& lists)
{
    CSpectrumFields f;
    f.d = v.mFstop_fft;
    f.a = v.mA_fft;
    f.fmin = v.mFmin_fft;
    f.f = v.mF1_fft;
    f.fmax = v.mFmax_fft;
    f.n = v.mN_fft;
    // The size list's selection index goes through nIndex; the DFT sheet has no such key.
    f.nIndex = v.miCombo3_fft;
    f.output = v.mEDIT5_fft;
    f.bars = v.mCHECK1_fft;
    f.phase = v.mCHECK2_fft;
    f.window = v.miCombo1_fft;
    f.axis = v.miCombo2_fft;
    f.tstop = v.mTfull_fft;
    f.t = v.mT_fft;
    f.td = v.mTd_fft;
    f.tz = v.mTz_fft;
    f.p = v.mP_fft;
    f.m = v.mnP_fft;
    f.tmaxMode = v.mRadio_TMAX_fft;
    f.tmax = v.mTMAX_fft;
    f.icMode = v.mRadio_IC_fft;
    Show(f, lists);
}

// Reads m_fields rather than the controls, so it returns what the base sheet last stored there,
// nIndex included.
void CDlgFourFFTPropertySheet::GetValues(CAnalysisParameters& v) const
{
    const CSpectrumFields& f = m_fields;
    v.mFstop_fft = f.d;
    v.mA_fft = f.a;
    v.mFmin_fft = f.fmin;
    v.mF1_fft = f.f;
    v.mFmax_fft = f.fmax;
    v.mN_fft = f.n;
    v.miCombo3_fft = f.nIndex;
    v.mEDIT5_fft = f.output;
    v.mCHECK1_fft = f.bars;
    v.mCHECK2_fft = f.phase;
    v.miCombo1_fft = f.window;
    v.miCombo2_fft = f.axis;
    v.mTfull_fft = f.tstop;
    v.mT_fft = f.t;
    v.mTd_fft = f.td;
    v.mTz_fft = f.tz;
    v.mP_fft = f.p;
    v.mnP_fft = f.m;
    v.mRadio_TMAX_fft = f.tmaxMode;
    v.mTMAX_fft = f.tmax;
    v.mRadio_IC_fft = f.icMode;
}
