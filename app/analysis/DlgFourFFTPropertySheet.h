#pragma once
// The fast Fourier transform's property sheet: the spectrum sheet on the
// FFT's options keys, its sample size a power of two chosen from a list.
#include "app/analysis/SpectrumSheet.h"

class CDlgFourFFTPropertySheet : public CSpectrumSheet {
public:
    // focus: the FFT's memory of the frequency edit last gone into.
    CDlgFourFFTPropertySheet(wxWindow* parent, SpectrumFocus& focus);
};
