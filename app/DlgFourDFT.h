#pragma once
// The discrete Fourier transform's property sheet: the spectrum sheet on the
// DFT's options keys.
#include "app/SpectrumSheet.h"

class CDlgFourDFTPropertySheet : public CSpectrumSheet {
public:
    explicit CDlgFourDFTPropertySheet(wxWindow* parent);

    void SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists);
    void GetValues(CAnalysisParameters& values) const;
};
