#pragma once
// The discrete Fourier transform's property sheet: the spectrum sheet on the
// DFT's options keys, its sample size typed.
#include "app/analysis/SpectrumSheet.h"

class CDlgFourDFTPropertySheet : public CSpectrumSheet {
public:
    // focus: the DFT's memory of the frequency edit last gone into.
    CDlgFourDFTPropertySheet(wxWindow* parent, SpectrumFocus& focus);
};
