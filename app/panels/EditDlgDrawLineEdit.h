#pragma once
// The drawing mode while a wire, bus or line is drawn.
#include "app/panels/EditDlg.h"

#include <vector>

class wxRadioButton;

// The drawing-mode panels: a click only moves the check; the object being
// drawn picks the mode up on its next mouse move.
class CEditDlgDrawLineEdit : public CEditDlg {
public:
    enum : int { ID_FREE = 209, ID_90 = 210, ID_45 = 211, ID_ARC_CONCAVE = 212, ID_ARC_CONVEX = 213 };
    CEditDlgDrawLineEdit(CEditPanelHost* window, EditPanel which, wxSize size);

protected:
    void Fill() override;

private:
    bool IsPolygonPanel() const { return GetWhich() == EditPanel::DrawPolyEdit; }
    std::vector<wxRadioButton*> m_modes;
};
