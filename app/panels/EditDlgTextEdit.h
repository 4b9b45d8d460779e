#pragma once
// The panels of objects that carry a name: free text and bus names
// (CEditDlgTextEdit), net labels (CEditDlgLabelEdit), power symbols
// (CEditDlgPowerEdit) and pins (CEditDlgPinEdit; NamePanelControls holds what
// they share). Attached, each puts the
// name into its field with all of it selected and the keys there, shortcuts
// first, so the next name can be typed at once; the placement tools ask for
// that again after each placed object (FocusName). Every key stroke and click
// is written into the object at once (objects/NameProperties,
// symbols/PinProperties).
#include "app/panels/EditDlg.h"

class CDrawText;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CEditDlgTextEdit : public CEditDlg {
public:
    enum : int { ID_TEXT = 400, ID_CAPTION = 207, ID_RIGHT = 230, ID_UP = 231, ID_FONT = 1022, ID_COLOUR = 1014 };
    CEditDlgTextEdit(CEditPanelHost* window, wxSize size);
    // The text again in its field, all selected, with the keys (FocusName).
    bool FocusText() { return FocusName(); }
    bool FocusName() override;
    wxTextCtrl* GetNameField() const { return m_text; }

protected:
    void Fill() override;

private:
    CDrawText* GetText() const;
    void OnChange();
    wxTextCtrl* m_text = nullptr;
    wxStaticText* m_caption = nullptr;
    wxRadioButton* m_right = nullptr;
    wxRadioButton* m_up = nullptr;
};
