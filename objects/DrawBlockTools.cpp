/*
 * Holds the block tools' shared click cycle and the drag, move, duplicate and rotate tools built
 * on it. CDrawBlockTool turns presses into the band, Pick and Drop, sends carried pointer steps to
 * CarryBy and sends right clicks to Cancel. Its state is placing and m_carrying, with a and b as
 * the band corners. Each subclass decides what a pick records, how the carried block moves, what a
 * drop keeps, and how Cancel and EndEdit put the sheet back.
 */
#include "objects/DrawBlockTools.h"

#include "objects/EditorServices.h"
#include "objects/RubberBand.h"
#include "objects/SelectionTransform.h"
#include "objects/TavrinDoc.h"


// ---- the common click cycle -----------------------------------------------------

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
    // The duplicate tool opts out here and opens its levels in Pick and Drop instead.
    if (PressOpensLevel())
        sheet->SetNewUndoLevel();
    // The first press makes a zero-size band at the click; later moves drag b.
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
        // When DropEndsCycle is false the tool stays carrying, so every further press drops again.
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
    // The step is measured from b, which CarryBy moves to p, so successive steps add up to the
    // pointer's path.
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
    // Feeds the anchor through OnMouseMove, so the block travels back by anchor minus b through
    // the subclass's CarryBy.
    if (m_carrying)
        OnMouseMove(m_anchor, m_anchor);
}

int CDrawBlockTool::OnRButtonUp(CDoublePoint, CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return 0;
    // Read before Cancel, because the cancels unselect.
    const bool selected = sheet->HasSelection();
    Cancel();
    return selected ? 1 : 0;
}

int CDrawBlockTool::GetCursor(CDoublePoint) const { return m_carrying ? CarryingCursor() : kAreaCursor; }

// ---- drag: the attached wires stretch ------------------------------------------

CDrawBlockDrag::CDrawBlockDrag(CTavrinDoc* sheet) : CDrawBlockTool(sheet), m_drag(sheet) {}

CDrawBlockDrag::CDrawBlockDrag(const CDrawBlockDrag& other) : CDrawBlockDrag(other.GetSheet()) {}

int CDrawBlockDrag::GetToolCommandId() const { return kCommandId; }

std::unique_ptr<CDrawingObject> CDrawBlockDrag::Copy() const { return std::make_unique<CDrawBlockDrag>(*this); }

void CDrawBlockDrag::ReleaseObject(const CDrawingObject* object) { m_drag.Release(object); }

void CDrawBlockDrag::Pick(CDoublePoint p)
{
    CTavrinDoc* sheet = GetSheet();
    // The anchor is the pick click, which equals b here, so MoveBackToAnchor later steps the block
    // back by the whole carry.
    m_anchor = p;
    sheet->SelectInRect(a.x, a.y, b.x, b.y);
    // Nothing was enclosed, so the tool cancels at once. With m_carrying still 0, MoveBackToAnchor
    // does nothing and Reset returns the tool to idle.
    if (!sheet->HasSelection()) {
        Repaint();
        Cancel();
        return;
    }
    m_carrying = 1;
    m_drag.Begin(a, b);
    Repaint();
}

void CDrawBlockDrag::CarryBy(CDoublePoint d, CDoublePoint p)
{
    Repaint();
    // Moving through the drag rather than through OffsetSelection lets the wires attached to the
    // block stretch.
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
    // The block moves back while the carry state still holds. Reset clears that state afterwards,
    // and MoveBackToAnchor does nothing once m_carrying is 0.
    MoveBackToAnchor();
    Repaint();
    GetSheet()->UnselectAll();
    m_drag.End(false);
    Reset();
}

void CDrawBlockDrag::EndEdit()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    if (!IsIdle() || m_carrying) {
        MoveBackToAnchor();
        sheet->UnselectAll();
        m_drag.End(false);
        Repaint();
    }
    sheet->RedrawAllViews();
}

// ---- move: the block alone ------------------------------------------------------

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
    // The anchor is at the pick click, so a cancel steps the block back by the whole carry.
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
    // Needs no idle check of its own, as it acts only while carrying.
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
    MoveBackToAnchor();
    if (!IsIdle() || m_carrying) {
        sheet->UnselectAll();
        Repaint();
    }
    sheet->RedrawAllViews();
}

// ---- duplicate: copies stay where each click drops them ------------------------------

CDrawBlockDup::CDrawBlockDup(CTavrinDoc* sheet) : CDrawBlockTool(sheet) {}

int CDrawBlockDup::GetToolCommandId() const { return kCommandId; }

std::unique_ptr<CDrawingObject> CDrawBlockDup::Copy() const { return std::make_unique<CDrawBlockDup>(GetSheet()); }

void CDrawBlockDup::Pick(CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    m_carrying = 1;
    // Opens the level that the first copies are recorded in, since this tool's presses open none.
    sheet->SetNewUndoLevel();
    sheet->SelectInRect(a.x, a.y, b.x, b.y);
    // The copies lie on the objects they copy and are carried.
    sheet->DuplicateSelection();
}

void CDrawBlockDup::Drop(CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    Repaint();
    // Each drop opens a fresh level before copying, so each set of copies is recorded in a level
    // of its own.
    sheet->SetNewUndoLevel();
    // The carried copies stay; fresh copies of them are carried on.
    sheet->DuplicateSelection();
    // Collapses the band onto the pointer; the fresh copies are carried on from there.
    a = b;
    sheet->SetModifiedFlag(true);
    Repaint();
}

void CDrawBlockDup::Cancel()
{
    if (IsIdle() && !m_carrying)
        return;
    CTavrinDoc* sheet = GetSheet();
    Repaint();
    // Only carried copies are deleted; a band cancelled before the pick deletes nothing.
    if (m_carrying)
        sheet->DeleteSelection();
    Reset();
    sheet->RedrawAllViews();
}

void CDrawBlockDup::EndEdit()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet || (IsIdle() && !m_carrying))
        return;
    sheet->UnselectAll();
    Repaint();
}

// ---- rotate: through the rotate panel ----------------------------------------------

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
    // The panel bound to this tool turns the block; Drop, Cancel and EndEdit detach it.
    CEditorServices::Get().AttachPanel(sheet, *this, CEditorServices::Panel::BlockRotate);
    // A zero move records the selection's state for undo before any turn.
    sheet->MarkSelectionMovedForUndo(0.0, 0.0);
    Repaint();
}

// Empty, so neither the block nor the band follows the pointer once the block is picked.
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
        // Collapses the band to b before the cancel's repaint.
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
    // The band corners turn too, so the outline stays around the turned block.
    a = TransformPoint(a, c.x, c.y, mode);
    b = TransformPoint(b, c.x, c.y, mode);
    Repaint();
    sheet->RedrawAllViews();
}
