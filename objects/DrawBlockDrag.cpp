/*
 * Drives the drag tool's block through CDragUtils. Pick selects what the band encloses and begins
 * the drag on the band corners. CarryBy hands each pointer step to the drag, so the attached wires
 * stretch, and TurnCarried turns the block while it is carried. Drop ends the drag in place.
 * PutBack takes the carry back through the history when the carry recorded undo levels, and
 * otherwise moves the block back to its anchor.
 */
#include "objects/DrawBlockDrag.h"

#include "objects/SelectionTransform.h"
#include "objects/TavrinDoc.h"

CDrawBlockDrag::CDrawBlockDrag(CTavrinDoc* sheet) : CDrawBlockTool(sheet), m_drag(sheet) {}

CDrawBlockDrag::CDrawBlockDrag(const CDrawBlockDrag& other) : CDrawBlockDrag(other.GetSheet()) {}

int CDrawBlockDrag::GetToolCommandId() const { return kCommandId; }

std::unique_ptr<CDrawingObject> CDrawBlockDrag::Copy() const { return std::make_unique<CDrawBlockDrag>(*this); }

void CDrawBlockDrag::ReleaseObject(const CDrawingObject* object) { m_drag.Release(object); }

void CDrawBlockDrag::Pick(CDoublePoint p)
{
    CTavrinDoc* sheet = GetSheet();
    m_anchor = p;
    // An empty pick cancels at once: the tool is not carrying yet, so the put-back only unselects,
    // ends the drag and resets the tool to idle.
    sheet->SelectInRect(a.x, a.y, b.x, b.y);
    if (!sheet->HasSelection()) {
        Repaint();
        Cancel();
        return;
    }
    m_carrying = 1;
    m_drag.Begin(a, b);
    Repaint();
}

bool CDrawBlockDrag::TurnCarried(int mode)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet || !m_carrying || !sheet->HasSelection())
        return false;
    const std::vector<CDrawingObject*> turned = SelectedInPaintingOrder(*sheet, false);
    if (turned.empty())
        return false;
    // The turn centre comes from the selected objects taken in painting order.
    m_drag.Turn(TurnCentre(*sheet, turned), mode);
    sheet->RepaintAllViews();
    return true;
}

void CDrawBlockDrag::CarryBy(CDoublePoint d, CDoublePoint p)
{
    Repaint();
    m_drag.Move(d);
    a += d;
    b = p;
    Repaint();
}

void CDrawBlockDrag::Drop(CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    Repaint();
    sheet->UnselectAll();
    m_drag.End(false);
    sheet->SetModifiedFlag(true);
}

void CDrawBlockDrag::Cancel()
{
    if (IsIdle() && !m_carrying)
        return;
    Repaint();
    PutBack();
    Reset();
}

void CDrawBlockDrag::PutBack()
{
    // A turned block would only move back turned: the history puts back
    // what the carry changed, and its drag records go untidied.
    if (m_carrying && GetSheet()->GetCurrentUndoLevel() > m_levelBeforeCarry) {
        m_drag.End(true);
        TakeBackCarry();
        return;
    }
    MoveBackToAnchor();
    GetSheet()->UnselectAll();
    m_drag.End(false);
}

void CDrawBlockDrag::EndEdit()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    if (!IsIdle() || m_carrying) {
        PutBack();
        Repaint();
    }
    sheet->RedrawAllViews();
}
