#pragma once
// The analytic signal's property sheet: the main page (analysis time, sample
// size, the carrier and the radio pulse's window, the output variables) and
// the "Дополнительно" page (frequency resolution, interval and sampling
// period for information, delay, interpolation, maximum step, initial
// conditions). The interval follows the analysis time and the sample size;
// a changed delay moves the analysis time.
#include <wx/propdlg.h>

#include <memory>

#include "app/OutputVariables.h"
#include "netlist/SpiceAnalysis.h"

class wxCheckBox;
class wxChoice;
class wxPanel;
class wxRadioButton;
class wxTextCtrl;

// The checks on OK of the main and the advanced page: the message id of the
// first that fails, 0 when all pass.
unsigned CheckHilMain(double tstop, double carrier, double phase, double tz1, double tz2);
unsigned CheckHilAdvanced(double tz, double tstop, int degree, int steps);

class CDlgFourHilPropertySheet : public wxPropertySheetDialog {
public:
    static constexpr int kAdvancedPage = 1;

    explicit CDlgFourHilPropertySheet(wxWindow* parent);

    void SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists);
    void GetValues(CAnalysisParameters& values) const { values = m_values; }
    // Reads both pages and checks them as OK does; false (after a message,
    // the failing page shown) when a value is refused or a check fails.
    bool Accept();
    const CAnalysisParameters& Values() const { return m_values; }
    wxPanel* MainPage() const { return m_main; }
    wxPanel* AdvancedPage() const { return m_advanced; }

private:
    void ShowMain();
    void ShowAdvanced();
    bool TakeMain();
    bool TakeAdvanced();
    void OnStopChanged();
    void OnSizeChosen();
    void OnDelayChanged();
    void OnTmaxMode(int mode);
    // The interval and what follows it from the analysis time, delay and size.
    void FollowInterval();

    CAnalysisParameters m_values;  // the analysis's keys are the fields
    bool m_advancedOpened = false;
    wxPanel *m_main, *m_advanced;
    std::unique_ptr<COutputVariables> m_outputs;
    wxTextCtrl *m_tstopEdit, *m_carrierEdit, *m_phaseEdit, *m_tz1Edit, *m_tz2Edit;
    wxCheckBox* m_phaseBox;
    wxChoice* m_sizeList;
    wxTextCtrl *m_fEdit, *m_tEdit, *m_tdEdit, *m_tzEdit, *m_pEdit, *m_mEdit, *m_tmaxEdit;
    wxRadioButton *m_tmaxAuto, *m_tmaxGiven, *m_icAuto, *m_icZero;
};
