/*
 * Declares CDlgTran over CAnalysisDialog, with its values as public members and its controls,
 * handlers and static key table private. CAnalysisKeyBindings is only forward-declared, as Keys
 * returns it by reference.
 */
#pragma once
// The transient analysis dialog: stop time, largest and print step, start,
// initial conditions and the time shift.
#include "app/analysis/AnalysisDialog.h"

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

template <class Values>
class CAnalysisKeyBindings;

class CDlgTran : public CAnalysisDialog {
public:
    explicit CDlgTran(wxWindow* parent);
    bool Accept() override;

    double m_stop = 0, m_tmax = 0, m_step = 0, m_start = 0;
    // Each choice is 0 or 1, and ShowValues treats any value other than 1 as automatic.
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
