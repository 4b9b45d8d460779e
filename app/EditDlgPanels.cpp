// Which class serves each panel of the property window.
#include "app/EditDlg.h"
#include "app/EditDlgMethodEdit.h"

CEditDlg* MakeEditPanel(CEditToolbar* window, EditPanel which, wxSize size)
{
    switch (which) {
    case EditPanel::MethodEdit: return new CEditDlgMethodEdit(window, size);
    case EditPanel::HierarchicalEdit: return new CEditDlgHierarchicalEdit(window, size);
    default: return new CEditDlg(window, which, size);
    }
}
