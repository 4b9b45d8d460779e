#pragma once
// The editing options sheet: the grid of the current sheet (display, snap,
// step, units), its automatic wiring and numbering switches with the capture
// range, and the autosave period. OK applies the pages the user opened, in
// page order, to the sheet and to the settings new sheets start from.
#include <wx/panel.h>
#include <wx/propdlg.h>

#include <array>
#include <optional>

class CTavrinDoc;
class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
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

// "Элементы": automatic connection and its capture range, automatic dragging
// of wires, automatic junctions, renumbering before an analysis.
class COptionsAutosnap : public wxPanel {
public:
    enum : int {
        kAutoSnap = 1024,
        kAutoDrag = 1025,
        kRange = 1026,
        kRangeUnit = 1027,
        kAutoJunction = 1028,
        kAutoRef = 1553,
    };

    COptionsAutosnap(wxWindow* book, CTavrinDoc& sheet, const COptionsGrid& grid);

    bool TransferDataToWindow() override;
    // A range that is not a whole number: "Введите целое число.", false; one
    // beyond what snapping takes: the message naming the range, false.
    bool Validate() override;
    bool TransferDataFromWindow() override;
    // The page comes into view: the range follows the grid page's units.
    void Activate();

private:
    std::optional<long long> TypedRange() const;
    // The range typed, when it is one the page takes.
    bool TakeRange(int& range) const;
    void EnableRange();

    CTavrinDoc& m_sheet;
    const COptionsGrid& m_grid;
    int m_units = 0;
    wxCheckBox* m_autoSnap;
    wxCheckBox* m_autoDrag;
    wxCheckBox* m_autoJunction;
    wxCheckBox* m_autoRef;
    wxTextCtrl* m_range;
    wxStaticText* m_rangeUnit;
};

// "Автосохранение": the period and whether autosave is on.
class COptionsAutoSave : public wxPanel {
public:
    enum : int { kOn = 1061, kMinutes = 1064 };

    explicit COptionsAutoSave(wxWindow* book);

    bool TransferDataToWindow() override;
    // Stores the period, switches autosave and starts its timer again.
    bool TransferDataFromWindow() override;

private:
    void EnableMinutes();

    wxCheckBox* m_on;
    wxSpinCtrl* m_minutes;
};

class COptionsPropertySheet : public wxPropertySheetDialog {
public:
    enum Page : int { kGridPage = 0, kWiringPage = 1, kAutoSavePage = 2, kPageCount = 3 };

    COptionsPropertySheet(wxWindow* parent, CTavrinDoc& sheet);

    COptionsGrid& GetGridPage() { return *m_grid; }
    COptionsAutosnap& GetWiringPage() { return *m_wiring; }
    COptionsAutoSave& GetAutoSavePage() { return *m_autoSave; }
    // Shows a page as a click on its tab does (a page shown once is applied by OK).
    void ShowPage(int page);
    // What OK does: false (the refusing page shown) when a page refuses its
    // values; otherwise the pages opened are applied in order.
    bool Accept();

private:
    wxPanel* PageAt(int page) const;
    // A page came to the front: it will be applied, and the wiring page takes the units.
    void Opened(int page);

    COptionsGrid* m_grid;
    COptionsAutosnap* m_wiring;
    COptionsAutoSave* m_autoSave;
    std::array<bool, kPageCount> m_opened{};
};
