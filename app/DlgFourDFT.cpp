/*
 * Maps the discrete Fourier transform's keys of CAnalysisParameters onto the CSpectrumFields that
 * CSpectrumSheet edits, and back. SetValues copies the keys into a fields struct and hands it to
 * Show. GetValues copies m_fields, which the base sheet holds, into the same keys. The file-scope
 * g_focus goes to the base constructor, so this sheet has its own last-focus value, separate from
 * the FFT sheet's.
 */
#include "app/DlgFourDFT.h"

#include "platform/StringTable.h"

namespace {
// Which frequency edit the user last went into, for the program run.
SpectrumFocus g_focus = SpectrumFocus::None;
}  // namespace

// Differs from the FFT sheet's constructor only in the two string ids, the false flag and its own
// g_focus.
CDlgFourDFTPropertySheet::CDlgFourDFTPropertySheet(wxWindow* parent)
    : CSpectrumSheet(parent, pelmar::LoadResourceString(3263), pelmar::LoadResourceString(3265), false, g_focus)
{
}

void CDlgFourDFTPropertySheet::SetValues(const CAnalysisParameters& v, const CAnalysisLists& lists)
{
    // nIndex keeps its default: the DFT keys have no size-list index, unlike the FFT's
    // miCombo3_fft.
    CSpectrumFields f;
    f.d = v.mFstopdft;
    f.a = v.mAdft;
    f.fmin = v.mFmindft;
    f.f = v.mF1dft;
    f.fmax = v.mFmaxdft;
    f.n = v.mNdft;
    f.output = v.mEDIT5dft;
    f.bars = v.mCHECK1dft;
    f.phase = v.mCHECK2dft;
    f.window = v.miCombo1dft;
    f.axis = v.miCombo2dft;
    f.tstop = v.mTfulldft;
    f.t = v.mTdft;
    f.td = v.mTddft;
    f.tz = v.mTzdft;
    f.p = v.mPdft;
    f.m = v.mnPdft;
    f.tmaxMode = v.mRadio_TMAXdft;
    f.tmax = v.mTMAXdft;
    f.icMode = v.mRadio_ICdft;
    Show(f, lists);
}

// Reads m_fields rather than the controls, so it returns what the base sheet last stored there.
void CDlgFourDFTPropertySheet::GetValues(CAnalysisParameters& v) const
{
    const CSpectrumFields& f = m_fields;
    v.mFstopdft = f.d;
    v.mAdft = f.a;
    v.mFmindft = f.fmin;
    v.mF1dft = f.f;
    v.mFmaxdft = f.fmax;
    v.mNdft = f.n;
    v.mEDIT5dft = f.output;
    v.mCHECK1dft = f.bars;
    v.mCHECK2dft = f.phase;
    v.miCombo1dft = f.window;
    v.miCombo2dft = f.axis;
    v.mTfulldft = f.tstop;
    v.mTdft = f.t;
    v.mTddft = f.td;
    v.mTzdft = f.tz;
    v.mPdft = f.p;
    v.mnPdft = f.m;
    v.mRadio_TMAXdft = f.tmaxMode;
    v.mTMAXdft = f.tmax;
    v.mRadio_ICdft = f.icMode;
}
