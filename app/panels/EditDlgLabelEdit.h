#pragma once
// The panel of a net label: its name, direction and style, font and colour.
#include "app/panels/EditDlg.h"

class CDrawLabel;
class wxRadioButton;
class wxTextCtrl;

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
