#pragma once
// What the dialogs of the transient, AC and operating-point analyses share
// (CDlgTran, CDlgAC, CDlgOP). Each is filled from the options record and the
// writer's label and current lists, takes its values from its controls (a
// text that is no number is refused), applies its range checks on OK and
// hands the values back.
#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <initializer_list>

#include "netlist/SpiceAnalysis.h"

class wxFlexGridSizer;
class wxSizer;
class wxTextCtrl;
class wxChoice;
class wxCheckBox;
class wxRadioButton;
template <class Values>
class CAnalysisKeyBindings;

// The range checks, in the order the dialogs apply them: the message of the
// first that fails, empty when all pass.
wxString CheckTranTimes(double stop, double step, double tmax, double start);
wxString CheckACSweep(double startHz, double stopHz, int points);
// "a b c" becomes "a b+10 c+20 ", each line ended with "\r\n".
wxString SpreadOutputVariables(const wxString& text);

// The part the three dialogs share: the output edit with its label and
// current lists and the buttons "Обновить метки", "Добавить токи".
class CAnalysisDialog : public wxDialog {
public:
    // The button ids of the dialog resources.
    static constexpr int kUpdateLabels = 1575;
    static constexpr int kAddCurrents = 1580;
    static constexpr int kSpreadCurves = 1584;

    // Takes the values from the controls and checks them; false (after a
    // message) when a value is refused or a check fails. OK calls it.
    virtual bool Accept() = 0;

    void SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists);
    void GetValues(CAnalysisParameters& values) const;

protected:
    CAnalysisDialog(wxWindow* parent, const wxString& title);
    // The output edit (id) with its frame label, added to sizer.
    void AddOutputEdit(wxSizer* sizer, int id, const wxString& label);
    void AddButtons(wxSizer* sizer, bool spreadButton);
    virtual void ShowValues() = 0;
    virtual bool TakeValues() = 0;
    virtual void Store(CAnalysisParameters& values) const = 0;
    virtual void Load(const CAnalysisParameters& values) = 0;

    // A labelled field in a two-column grid, and such a grid.
    static wxTextCtrl* AddField(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label);
    static wxFlexGridSizer* NewGrid();
    static wxArrayString Items(std::initializer_list<wxString> texts);
    // A number as its field shows it, with so many significant digits.
    static wxString Number(double value, int digits);
    // A number field's text as a number; refuses (message, focus) otherwise.
    bool TakeNumber(wxTextCtrl* field, double& value);
    bool TakeInteger(wxTextCtrl* field, int& value);

    wxTextCtrl* m_outputEdit = nullptr;
    wxString m_output;
    CAnalysisLists m_lists;

private:
    void OnOK(wxCommandEvent& event);
};
