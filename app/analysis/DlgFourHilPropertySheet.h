#pragma once
// The analytic signal's property sheet: the main page (analysis time, sample
// size, the carrier and the radio pulse's window, the output variables) and
// the shared "Дополнительно" page, whose first field for information is the
// frequency resolution. The interval follows the analysis time and the
// sample size; a changed delay moves the analysis time.
#include "app/analysis/AnalysisSheet.h"
#include "netlist/SpiceAnalysis.h"

class wxCheckBox;
class wxChoice;

// The checks on OK of the main and the advanced page: the message id of the
// first that fails, 0 when all pass.
unsigned CheckHilMain(double tstop, double carrier, double phase, double tz1, double tz2);
unsigned CheckHilAdvanced(double tz, double tstop, int degree, int steps);

class CDlgFourHilPropertySheet : public CAnalysisSheet {
public:
    explicit CDlgFourHilPropertySheet(wxWindow* parent);

    void SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists);
    void GetValues(CAnalysisParameters& values) const { values = m_values; }
    const CAnalysisParameters& Values() const { return m_values; }

private:
    void ShowMain() override;
    bool TakeMain() override;
    Refusal CheckMain() const override;
    Refusal CheckAdvanced() const override;
    double AutomaticTmax() const override { return m_values.mT_hil / 250; }
    void OnDelayChanged() override;
    void OnStopChanged();
    void OnSizeChosen();
    // The interval and what follows it from the analysis time, delay and size.
    void FollowInterval();

    CAnalysisParameters m_values;  // the analysis's keys are the fields
    wxTextCtrl *m_tstopEdit, *m_carrierEdit, *m_phaseEdit, *m_tz1Edit, *m_tz2Edit;
    wxCheckBox* m_phaseBox;
    wxChoice* m_sizeList;
};
