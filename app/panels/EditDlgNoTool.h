#pragma once
#include "app/panels/EditDlg.h"

// The empty panel: shown when nothing is attached, with the window hidden.
class CEditDlgNoTool : public CEditDlg {
public:
    explicit CEditDlgNoTool(CEditPanelHost* window);
};
