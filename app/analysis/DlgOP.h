#pragma once
// The operating-point analysis dialog: the output variables alone.
#include "app/analysis/AnalysisDialog.h"


class CDlgOP : public CAnalysisDialog {
public:
    explicit CDlgOP(wxWindow* parent);
    bool Accept() override;

private:
    void ShowValues() override;
    bool TakeValues() override;
    void Store(CAnalysisParameters& values) const override;
    void Load(const CAnalysisParameters& values) override;
};
