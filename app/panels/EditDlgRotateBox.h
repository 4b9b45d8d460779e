#pragma once
// The turns and mirror of the block rotation tool.
#include "app/panels/EditDlg.h"

class CEditDlgRotateBox : public CEditDlg {
public:
    enum : int { ID_TURN_LEFT = 292, ID_TURN_RIGHT = 293, ID_MIRROR = 284 };
    CEditDlgRotateBox(CEditPanelHost* window, wxSize size);
};
