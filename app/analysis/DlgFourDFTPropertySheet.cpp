/*
 * Sets up the spectrum sheet for the DFT: two resource texts, false, the DFT key table and the
 * shared focus.
 */
#include "app/analysis/DlgFourDFTPropertySheet.h"

#include "platform/StringTable.h"

CDlgFourDFTPropertySheet::CDlgFourDFTPropertySheet(wxWindow* parent, SpectrumFocus& focus)
    : CSpectrumSheet(parent, pelmar::LoadResourceString(3263), pelmar::LoadResourceString(3265), false, DFTKeys(),
                     focus)
{
}
