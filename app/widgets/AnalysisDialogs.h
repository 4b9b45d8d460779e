#pragma once
// The dialogs of the transient, AC and operating-point analyses. Each is
// filled from the options record and the writer's label and current lists,
// takes its values from its controls (a text that is no number is refused),
// applies its range checks on OK and hands the values back.
#include <wx/dialog.h>

#include "netlist/SpiceAnalysis.h"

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

    // A number field's text as a number; refuses (message, focus) otherwise.
    bool TakeNumber(wxTextCtrl* field, double& value);
    bool TakeInteger(wxTextCtrl* field, int& value);

    wxTextCtrl* m_outputEdit = nullptr;
    wxString m_output;
    CAnalysisLists m_lists;

private:
    void OnOK(wxCommandEvent& event);
};

class CDlgTran : public CAnalysisDialog {
public:
    explicit CDlgTran(wxWindow* parent);
    bool Accept() override;

    double m_stop = 0, m_tmax = 0, m_step = 0, m_start = 0;
    int m_tmaxChoice = 0, m_icChoice = 0, m_shift = 0;

private:
    void ShowValues() override;
    bool TakeValues() override;
    void Store(CAnalysisParameters& values) const override;
    void Load(const CAnalysisParameters& values) override;
    static const CAnalysisKeyBindings<CDlgTran>& Keys();
    void OnStopChanged();
    void OnTmaxChoice(int choice);

    wxTextCtrl *m_stopEdit, *m_tmaxEdit, *m_stepEdit, *m_startEdit;
    wxRadioButton *m_tmaxAuto, *m_tmaxGiven, *m_icAuto, *m_icZero;
    wxCheckBox* m_shiftBox;
};

class CDlgAC : public CAnalysisDialog {
public:
    explicit CDlgAC(wxWindow* parent);
    bool Accept() override;

    double m_startFrequency = 0, m_stopFrequency = 0;
    int m_points = 0;
    int m_polar = 0, m_smith = 0, m_phase = 0;
    int m_verticalScale = 0, m_startUnit = 0, m_stopUnit = 0, m_horizontalScale = 0;

private:
    void ShowValues() override;
    bool TakeValues() override;
    void Store(CAnalysisParameters& values) const override;
    void Load(const CAnalysisParameters& values) override;
    static const CAnalysisKeyBindings<CDlgAC>& Keys();

    wxTextCtrl *m_startEdit, *m_stopEdit, *m_pointsEdit;
    wxCheckBox *m_polarBox, *m_smithBox, *m_phaseBox;
    wxChoice *m_verticalList, *m_startUnitList, *m_stopUnitList, *m_horizontalList;
};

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
