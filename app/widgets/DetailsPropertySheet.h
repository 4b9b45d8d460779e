#pragma once
// The drawing details sheet ("Параметры"): the title block's texts and
// whether it is shown, and the zone frame along the sheet's edges, of the
// design's current sheet.
#include <wx/panel.h>
#include <wx/propdlg.h>

#include <array>

class CTavrinDoc;
class wxCheckBox;
class wxTextCtrl;

// "Схема": the seven texts of the title block and its show switch.
class CDetailsPropertyPage1 : public wxPanel {
public:
    enum : int {
        kAuthor = 277,
        kTitle = 278,
        kDocNumber = 279,
        kOrganisation = 280,
        kSheets = 281,
        kRevision = 282,
        kShow = 283,
        kDate = 285,
    };

    CDetailsPropertyPage1(wxWindow* book, CTavrinDoc& sheet);
    bool TransferDataToWindow() override;
    // Stores the texts as typed and marks the design changed.
    bool TransferDataFromWindow() override;

private:
    CTavrinDoc& m_sheet;
};

// "Обрамление": whether the zone frame is drawn, its horizontal count and
// the letter of its vertical count.
class CDetailsPropertyPage2 : public wxPanel {
public:
    enum : int { kZones = 1028, kHorizontal = 1066, kVertical = 1067 };

    CDetailsPropertyPage2(wxWindow* book, CTavrinDoc& sheet);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void EnableCounts();

    CTavrinDoc& m_sheet;
    wxCheckBox* m_zones;
    wxTextCtrl* m_horizontal;
    wxTextCtrl* m_vertical;
};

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
