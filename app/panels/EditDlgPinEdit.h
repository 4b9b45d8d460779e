#pragma once
// The panel of a pin: its name and number and whether they show, direction,
// length, shape, electrical type and the number's offset.
#include "app/panels/EditDlg.h"

class CDrawPin;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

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
