#include "objects/DrawBlockMove.h"

#include "objects/TavrinDoc.h"

CDrawBlockMove::CDrawBlockMove(CTavrinDoc* sheet) : CDrawBlockTool(sheet) {}

int CDrawBlockMove::GetToolCommandId() const { return kCommandId; }

std::unique_ptr<CDrawingObject> CDrawBlockMove::Copy() const { return std::make_unique<CDrawBlockMove>(GetSheet()); }

void CDrawBlockMove::Pick(CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    m_carrying = 1;
    sheet->SelectInRect(a.x, a.y, b.x, b.y);
    // Every picked object as it stands: the undo of this level puts the
    // block back whole, whatever the carry changed.
    sheet->MarkSelectionForUndo();
    m_anchor = b;
    Repaint();
}

void CDrawBlockMove::Drop(CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    Repaint();
    // The pick recorded the block as it stood; a second record made here by
    // shifting only each object's two corner points back would restore
    // polygons and placed symbols with part of their geometry moved.
    sheet->UnselectAll();
    sheet->SetModifiedFlag(true);
    sheet->RedrawAllViews();
}

void CDrawBlockMove::Cancel()
{
    // A turn of the carried block is taken back with its move.
    if (!TakeBackCarry())
        MoveBackToAnchor();
    if (IsIdle() && !m_carrying)
        return;
    Repaint();
    GetSheet()->UnselectAll();
    Reset();
}

void CDrawBlockMove::EndEdit()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    if (!TakeBackCarry())
        MoveBackToAnchor();
    if (!IsIdle() || m_carrying) {
        sheet->UnselectAll();
        Repaint();
    }
    sheet->RedrawAllViews();
}
