#pragma once
// The panel of a power symbol: its net name, direction and shape.
#include "app/panels/EditDlg.h"

class CDrawPower;
class wxRadioButton;
class wxTextCtrl;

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
