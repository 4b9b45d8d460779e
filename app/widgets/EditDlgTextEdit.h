#pragma once
// The panels of objects that carry a name: free text and bus names
// (CEditDlgTextEdit), net labels (CEditDlgLabelEdit), power symbols
// (CEditDlgPowerEdit) and pins (CEditDlgPinEdit). Attached, each puts the
// name into its field with all of it selected and the keys there, shortcuts
// first, so the next name can be typed at once; the placement tools ask for
// that again after each placed object (FocusName). Every key stroke and click
// is written into the object at once (objects/NameProperties,
// symbols/PinProperties).
#include "app/widgets/EditDlg.h"

class CDrawLabel;
class CDrawPin;
class CDrawPower;
class CDrawText;
class wxChoice;
class wxCheckBox;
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

class CEditDlgLabelEdit : public CEditDlg {
public:
    enum : int { ID_TEXT = 400, ID_UP = 1546, ID_TEXT_STYLE = 1086, ID_FONT = 1022, ID_COLOUR = 1014 };
    CEditDlgLabelEdit(CEditPanelHost* window, wxSize size);
    bool FocusName() override;
    wxTextCtrl* GetNameField() const { return m_text; }

protected:
    void Fill() override;

private:
    CDrawLabel* GetNetLabel() const;
    void OnChange();
    wxTextCtrl* m_text = nullptr;
    wxRadioButton* m_direction[4] = {};
    wxRadioButton* m_style[4] = {};
};

class CEditDlgPowerEdit : public CEditDlg {
public:
    enum : int { ID_NAME = 217, ID_UP = 305, ID_SHAPE = 309 };
    CEditDlgPowerEdit(CEditPanelHost* window, wxSize size);
    bool FocusName() override;
    wxTextCtrl* GetNameField() const { return m_name; }

protected:
    void Fill() override;

private:
    CDrawPower* GetPower() const;
    void OnChange();
    wxTextCtrl* m_name = nullptr;
    wxRadioButton* m_direction[4] = {};
    wxRadioButton* m_shape[5] = {};
};

class CEditDlgPinEdit : public CEditDlg {
public:
    enum : int {
        ID_NAME = 332,
        ID_NUMBER = 318,
        ID_SHOW_NAME = 319,
        ID_SHOW_NUMBER = 320,
        ID_UP = 314,
        ID_LENGTH = 1002,
        ID_SHAPE = 1039,
        ID_TYPE = 1040,
        ID_NUMBER_POS = 1041,
        ID_CENTRED = 1556,
    };
    CEditDlgPinEdit(CEditPanelHost* window, wxSize size);
    bool FocusName() override;
    wxTextCtrl* GetNameField() const { return m_name; }

protected:
    void Fill() override;

private:
    CDrawPin* GetPin() const;
    void OnChange();
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_number = nullptr;
    wxCheckBox* m_showName = nullptr;
    wxCheckBox* m_showNumber = nullptr;
    wxRadioButton* m_direction[4] = {};
    wxTextCtrl* m_length = nullptr;
    wxChoice* m_shape = nullptr;
    wxChoice* m_type = nullptr;
    wxTextCtrl* m_numberPos = nullptr;
    wxCheckBox* m_centred = nullptr;
};
