/*
 * Declares the AC dialog on top of CAnalysisDialog. Its public members hold the sweep between the
 * parameter block and the controls, and they are filled and read by the Load, Store, ShowValues
 * and TakeValues overrides. Accept adds the sweep's range check on top of these.
 */
#pragma once
// The AC analysis dialog: the frequency sweep and how the curves are shown.
#include "app/analysis/AnalysisDialog.h"

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

template <class Values>
class CAnalysisKeyBindings;

class CDlgAC : public CAnalysisDialog {
public:
    explicit CDlgAC(wxWindow* parent);
    bool Accept() override;

    double m_startFrequency = 0, m_stopFrequency = 0;
    int m_points = 0;
    int m_polar = 0, m_smith = 0, m_phase = 0;
    // These are indices into their lists, kept as they are when a list has no selection.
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
