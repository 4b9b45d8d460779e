#pragma once
// The panel of a sub-circuit symbol: the symbol panel, whose file button
// chooses the sub-circuit's design.
#include "app/panels/EditDlgMethodEdit.h"

class CEditDlgHierarchicalEdit : public CEditDlgMethodEdit {
public:
    CEditDlgHierarchicalEdit(CEditPanelHost* window, wxSize size)
        : CEditDlgMethodEdit(window, EditPanel::HierarchicalEdit, size)
    {
    }

protected:
    void ChooseFile() override;
};
