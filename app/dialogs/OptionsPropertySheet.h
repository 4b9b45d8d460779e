#pragma once
// The editing options sheet: the grid of the current sheet (display, snap,
// step, units), its automatic wiring and numbering switches with the capture
// range, and the autosave period. OK applies the pages the user opened, in
// page order, to the sheet and to the settings new sheets start from.
#include <wx/panel.h>
#include <wx/propdlg.h>

#include <array>

class COptionsAutoSave;
class COptionsAutosnap;
class COptionsGrid;
class CTavrinDoc;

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
