#pragma once
// A page of the editing options sheet (COptionsPropertySheet).
#include <wx/panel.h>
#include <wx/stattext.h>

#include <optional>

class COptionsGrid;
class CTavrinDoc;
class wxCheckBox;
class wxTextCtrl;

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
