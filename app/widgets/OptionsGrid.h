#pragma once
// A page of the editing options sheet (COptionsPropertySheet).
#include <wx/panel.h>

#include <optional>

class CTavrinDoc;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// "Сетка": grid display, snap, step (default, fine or typed) and units.
class COptionsGrid : public wxPanel {
public:
    enum : int {
        kShowGrid = 1232,
        kDefaultStep = 1233,
        kFineStep = 1234,
        kTypedStep = 1235,
        kMillimetres = 1237,
        kInches = 1238,
        kStepField = 1239,
        kSnap = 1240,
        kStepUnit = 1259,
    };

    COptionsGrid(wxWindow* book, CTavrinDoc& sheet);

    bool TransferDataToWindow() override;
    // A typed step outside the steps a sheet takes is refused, named, with
    // the range in the units shown.
    bool Validate() override;
    bool TransferDataFromWindow() override;
    // 0 millimetres, 1 inches, as the unit buttons show now.
    int GetUnits() const { return m_units; }

private:
    void ShowStep();

    CTavrinDoc& m_sheet;
    double m_step = 100;
    int m_units = 0;
    wxCheckBox* m_showGrid;
    wxCheckBox* m_snap;
    wxRadioButton* m_default;
    wxRadioButton* m_fine;
    wxRadioButton* m_typed;
    wxRadioButton* m_mm;
    wxRadioButton* m_inch;
    wxTextCtrl* m_stepField;
    wxStaticText* m_stepUnit;
};
