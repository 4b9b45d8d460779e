#pragma once
// A page of the drawing details sheet (CDetailsPropertySheet).
#include <wx/panel.h>

class CTavrinDoc;
class wxCheckBox;
class wxTextCtrl;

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
