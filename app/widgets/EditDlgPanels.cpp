// Which class serves each panel of the property window.
#include "app/widgets/EditDlg.h"
#include "app/widgets/EditDlgLine.h"
#include "app/widgets/EditDlgMethodEdit.h"
#include "app/widgets/EditDlgTextEdit.h"

// Maps each EditPanel value to the class that serves it and builds that class over the given
// window and size. Both drawing-mode values build CEditDlgDrawLineEdit, and the polygon one goes
// through the subclass that passes DrawPolyEdit itself. Any value not listed gets a plain
// CEditDlg, which is told which panel it is.
CEditDlg* MakeEditPanel(CEditToolbar* window, EditPanel which, wxSize size)
{
    switch (which) {
    case EditPanel::TextEdit: return new CEditDlgTextEdit(window, size);
    case EditPanel::LabelEdit: return new CEditDlgLabelEdit(window, size);
    case EditPanel::PowerEdit: return new CEditDlgPowerEdit(window, size);
    case EditPanel::PinEdit: return new CEditDlgPinEdit(window, size);
    case EditPanel::DrawLineEdit: return new CEditDlgDrawLineEdit(window, which, size);
    case EditPanel::DrawPolyEdit: return new CEditDlgDrawPolyEdit(window, size);
    case EditPanel::RotateBox: return new CEditDlgRotateBox(window, size);
    case EditPanel::Line: return new CEditDlgLine(window, size);
    case EditPanel::Polygon: return new CEditDlgPolygon(window, size);
    case EditPanel::MethodEdit: return new CEditDlgMethodEdit(window, size);
    case EditPanel::HierarchicalEdit: return new CEditDlgHierarchicalEdit(window, size);
    default: return new CEditDlg(window, which, size);
    }
}
