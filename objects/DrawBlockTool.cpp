/*
 * Implements the click cycle shared by the block tools. placing marks the idle state, m_carrying
 * marks a picked block, and a and b are the band corners that are painted and invalidated as the
 * rubber band. OnLButtonDown routes each press to the band start, Pick or Drop. Pointer moves
 * either stretch the band or hand the step to CarryBy, and the right button calls Cancel.
 * MoveBackToAnchor and TakeBackCarry give subclasses two ways to undo a carry.
 */
#include "objects/DrawBlockTool.h"

#include "objects/RubberBand.h"
#include "objects/TavrinDoc.h"

CDrawBlockTool::CDrawBlockTool(CTavrinDoc* sheet) : CDrawingObject(sheet)
{
    placing = 1;  // idle: waiting for the first click
}

int CDrawBlockTool::GetKind() const { return KIND_BLOCK_TOOL; }

void CDrawBlockTool::Invalidate(int erase) { InvalidateRubberBand(GetSheet(), a, b, erase); }

void CDrawBlockTool::Paint(CContext& dc, int)
{
    if (!IsIdle())
        PaintRubberBand(dc, a, b);
}

void CDrawBlockTool::Reset()
{
    placing = 1;
    m_carrying = 0;
    a = b;
}

void CDrawBlockTool::OnLButtonDown(CDoublePoint p, CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    // This is recorded on the pick press, before that press opens its own level, so TakeBackCarry
    // can tell whether the carry left anything in the history.
    if (!IsIdle() && !m_carrying)
        m_levelBeforeCarry = sheet->GetCurrentUndoLevel();
    if (PressOpensLevel())
        sheet->SetNewUndoLevel();
    if (IsIdle()) {
        a = b = p;
        placing = 0;
        m_carrying = 0;
        Repaint();
    } else if (!m_carrying) {
        Repaint();
        b = p;
        Pick(p);
    } else {
        Drop(p);
        if (DropEndsCycle())
            Reset();
    }
}

void CDrawBlockTool::OnMouseMove(CDoublePoint p, CDoublePoint)
{
    if (IsIdle() || !GetSheet())
        return;
    if (!m_carrying) {
        if (b != p) {
            Repaint();
            b = p;
            Repaint();
        }
        return;
    }
    const CDoublePoint d = p - b;
    if (d.x != 0.0 || d.y != 0.0)
        CarryBy(d, p);
}

void CDrawBlockTool::CarryBy(CDoublePoint d, CDoublePoint p)
{
    Repaint();
    GetSheet()->OffsetSelection(d.x, d.y);
    a += d;
    b = p;
    Repaint();
}

void CDrawBlockTool::MoveBackToAnchor()
{
    // Reuses the carry path: an anchor of (100,50) with b at (130,70) gives a step of (-30,-20).
    if (m_carrying)
        OnMouseMove(m_anchor, m_anchor);
}

bool CDrawBlockTool::TakeBackCarry()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet || !m_carrying || sheet->GetCurrentUndoLevel() <= m_levelBeforeCarry)
        return false;
    sheet->UnselectAll();
    sheet->Undo(true);
    // Redo would bring back a carry the user cancelled.
    sheet->DropRedoLevels();
    sheet->UnselectAll();
    return true;
}

int CDrawBlockTool::OnRButtonUp(CDoublePoint, CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return 0;
    const bool selected = sheet->HasSelection();
    Cancel();
    return selected ? 1 : 0;
}

int CDrawBlockTool::GetCursor(CDoublePoint) const { return m_carrying ? CarryingCursor() : kAreaCursor; }
