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
    // Refuses a count outside 1 to 26 (a letter outside A to Z) at its field;
    // counts greyed with the frame switched off are not read.
    bool Validate() override;
    bool TransferDataFromWindow() override;

private:
    void EnableCounts();
    // The typed counts when the frame is on and they are accepted; the
    // stored ones otherwise.
    bool TakeCounts(int& horizontal, int& vertical);

    CTavrinDoc& m_sheet;
    wxCheckBox* m_zones;
    wxTextCtrl* m_horizontal;
    wxTextCtrl* m_vertical;
};
