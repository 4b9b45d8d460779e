/*
 * Runs the rotate tool's block. The pick selects the band's objects, opens the block-rotate panel
 * bound to this tool and records the selection with a zero move for undo. The panel's requests
 * reach RotateSelection, which turns the objects and the band about the band's snapped centre. The
 * block never follows the pointer. The drop unselects and detaches the panel, and a cancel or a
 * tool change unselects without taking back any turn.
 */
#include "objects/DrawBlockRotate.h"

#include "objects/EditorServices.h"
#include "objects/SelectionTransform.h"
#include "objects/TavrinDoc.h"

CDrawBlockRotate::CDrawBlockRotate(CTavrinDoc* sheet) : CDrawBlockTool(sheet) {}

wxString& CDrawBlockRotate::GetName(wxString& name) const
{
    name = wxS("Block Rotate");
    return name;
}

int CDrawBlockRotate::GetToolCommandId() const { return kCommandId; }

std::unique_ptr<CDrawingObject> CDrawBlockRotate::Copy() const
{
    return std::make_unique<CDrawBlockRotate>(GetSheet());
}

void CDrawBlockRotate::DetachPanel() { CEditorServices::Get().DetachPanel(*this); }

void CDrawBlockRotate::Pick(CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    m_carrying = 1;
    sheet->SelectInRect(a.x, a.y, b.x, b.y);
    CEditorServices::Get().AttachPanel(sheet, *this, CEditorServices::Panel::BlockRotate);
    sheet->MarkSelectionMovedForUndo(0.0, 0.0);
    Repaint();
}

void CDrawBlockRotate::CarryBy(CDoublePoint, CDoublePoint) {}

void CDrawBlockRotate::Drop(CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    Repaint();
    sheet->UnselectAll();
    DetachPanel();
    sheet->SetModifiedFlag(true);
}

void CDrawBlockRotate::Cancel()
{
    if (m_carrying) {
        DetachPanel();
        a = b;
    }
    if (IsIdle() && !m_carrying)
        return;
    Repaint();
    GetSheet()->UnselectAll();
    placing = 1;
    m_carrying = 0;
}

void CDrawBlockRotate::EndEdit()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    if (m_carrying)
        DetachPanel();
    if (!IsIdle() || m_carrying) {
        sheet->UnselectAll();
        Repaint();
        placing = 1;
        m_carrying = 0;
    }
}

void CDrawBlockRotate::RotateSelection(int mode)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet || !sheet->HasSelection())
        return;
    // The centre is taken from the band: a=(0,0) and b=(30,10) give (15,5) before snapping to the
    // grid.
    const CDoublePoint c = sheet->GetGrid().SnapPoint(a + CDoublePoint((b.x - a.x) / 2.0, (b.y - a.y) / 2.0));
    Repaint();
    TransformWithJunctions(*sheet, SelectedInPaintingOrder(*sheet, true), c, mode);
    // The band corners turn with the block, so the outline stays around it.
    a = TransformPoint(a, c.x, c.y, mode);
    b = TransformPoint(b, c.x, c.y, mode);
    Repaint();
    sheet->RedrawAllViews();
}
