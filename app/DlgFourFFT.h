#pragma once
// The fast Fourier transform's property sheet: the spectrum sheet on the
// FFT's options keys.
#include "app/SpectrumSheet.h"

class CDlgFourFFTPropertySheet : public CSpectrumSheet {
public:
    explicit CDlgFourFFTPropertySheet(wxWindow* parent);

    void SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists);
    void GetValues(CAnalysisParameters& values) const;
};
