/*
 * Sets up the spectrum sheet for the FFT: two resource texts, true, the FFT key table and the
 * shared focus.
 */
#include "app/analysis/DlgFourFFTPropertySheet.h"

#include "platform/StringTable.h"

CDlgFourFFTPropertySheet::CDlgFourFFTPropertySheet(wxWindow* parent, SpectrumFocus& focus)
    : CSpectrumSheet(parent, pelmar::LoadResourceString(3264), pelmar::LoadResourceString(3266), true, FFTKeys(),
                     focus)
{
}
