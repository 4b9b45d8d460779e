#pragma once
// A page of the drawing details sheet (CDetailsPropertySheet).
#include <wx/panel.h>

class CTavrinDoc;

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
