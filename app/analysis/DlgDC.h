#pragma once
// The DC sweep's dialog: one source of the deck swept from a start to an end
// value by an increment, optionally a second one nested around it, and the
// output variables to plot against the first.
#include <wx/dialog.h>

#include <memory>
#include <vector>

#include "app/analysis/OutputVariables.h"
#include "netlist/SpiceAnalysis.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// The checks on OK, in order: the message id of the first that fails, 0 when
// all pass.
unsigned CheckDCSweep(bool useSecond, int firstIndex, int secondIndex, double firstDelta, double secondDelta);

class CDlgDC : public wxDialog {
public:
    explicit CDlgDC(wxWindow* parent);

    void SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists);
    void GetValues(CAnalysisParameters& values) const;
    // Reads the fields and checks them; false (after a message) when a value
    // is refused or a check fails. OK calls it.
    bool Accept();

    double m_v1init = 0, m_v1fin = 0, m_v1delta = 0;
    double m_v2init = 0, m_v2fin = 0, m_v2delta = 0;
    int m_useSecond = 0, m_first = 0, m_second = 0;
    wxString m_output;

private:
    void ShowValues();
    bool TakeValues();
    void EnableSecond();
    void OnUseSecond();

    std::unique_ptr<COutputVariables> m_outputs;
    std::vector<wxString> m_sources;
    wxTextCtrl *m_v1initEdit, *m_v1finEdit, *m_v1deltaEdit;
    wxTextCtrl *m_v2initEdit, *m_v2finEdit, *m_v2deltaEdit;
    wxCheckBox* m_useSecondBox;
    wxChoice *m_firstList, *m_secondList;
};
