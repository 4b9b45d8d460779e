#pragma once
// The drawing details sheet ("Параметры"): the title block's texts and
// whether it is shown, and the zone frame along the sheet's edges, of the
// design's current sheet.
#include <wx/panel.h>
#include <wx/propdlg.h>

#include <array>

class CTavrinDoc;

class CDetailsPropertySheet : public wxPropertySheetDialog {
public:
    enum Page : int { kTextsPage = 0, kFramePage = 1, kPageCount = 2 };

    CDetailsPropertySheet(wxWindow* parent, CTavrinDoc& sheet);

    // Shows a page as a click on its tab does (a page shown once is applied by OK).
    void ShowPage(int page);
    // What OK does: the pages opened are applied in order.
    bool Accept();

private:
    std::array<wxPanel*, kPageCount> m_pages{};
    std::array<bool, kPageCount> m_opened{};
};
