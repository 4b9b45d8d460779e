#include "objects/DrawEditItem.h"

#include "objects/EditorServices.h"
#include "objects/JunctionUtils.h"
#include "objects/RubberBand.h"
#include "objects/SelectionTransform.h"
#include "objects/TavrinDoc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Picking reaches this far (design units) whatever the zoom.
constexpr double kFarthestPick = 100.0;
// Pixels within which the nearest object is picked.
constexpr double kPickPixels = 10.0;

bool IsCtrlDown() { return CEditorServices::Get().IsCtrlDown(); }
bool IsAltDown() { return CEditorServices::Get().IsAltDown(); }

bool ContainsPoint(const CDrawingObject* o, const CDoublePoint& p) { return o->IntersectsRect(p.x, p.x, p.y, p.y); }

}  // namespace

CDrawEditItem::CDrawEditItem(CTavrinDoc* sheet) : CDrawingObject(sheet), m_drag(sheet)
{
    placing = 1;  // detached: no panel shown through this tool yet
}

CDrawEditItem::CDrawEditItem(const CDrawEditItem& other) : CDrawEditItem(other.GetSheet()) {}

int CDrawEditItem::GetKind() const { return KIND_EDIT_TOOL; }

int CDrawEditItem::GetToolCommandId() const { return kCommandId; }

std::unique_ptr<CDrawingObject> CDrawEditItem::Copy() const { return std::make_unique<CDrawEditItem>(*this); }

double CDrawEditItem::PixelsToUnits(double pixels) const
{
    const double zoom = GetSheet() ? GetSheet()->GetViewTransform().GetZoomValue() : 1.0;
    return zoom > 0.0 ? pixels / zoom : pixels;
}

// ---- picking ------------------------------------------------------------------

CDrawingObject* CDrawEditItem::HitTest(CDoublePoint p) const
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return nullptr;
    CDrawingObject* best = nullptr;
    double bestDistance = kFarthestPick;
    CDrawingObject* exact = nullptr;
    // Only objects within picking reach can answer: the farthest pick, or
    // the few pixels within which objects take a point as a hit.
    std::vector<CDrawingObject*> near;
    sheet->GetIndex().Near(p, kFarthestPick + PixelsToUnits(kPickPixels), near);
    for (CDrawingObject* o : near) {
        const double d = o->Distance(p);
        if (d <= bestDistance) {  // among equals the later object wins
            best = o;
            bestDistance = d;
        }
        if (d == 0.0 || (o->GetKind() == KIND_SYMBOL && ContainsPoint(o, p)))
            exact = o;
    }
    if (!best)
        return nullptr;
    if (bestDistance == 0.0)
        return exact;
    if (bestDistance <= PixelsToUnits(kPickPixels))
        return best;
    return exact;
}

// ---- panels and edit state ----------------------------------------------------

void CDrawEditItem::ShowProperties(int)
{
    CTavrinDoc* sheet = GetSheet();
    if (CDrawingObject* single = sheet ? sheet->GetSingleSelection() : nullptr) {
        single->ShowProperties(1);
        placing = 0;
    }
}

void CDrawEditItem::AttachSingleSelection(bool openLevel)
{
    CTavrinDoc* sheet = GetSheet();
    CDrawingObject* single = sheet->GetSingleSelection();
    if (single && single->HasProperties()) {
        // A panel edits the object: its changes make one undo step of their own.
        if (openLevel)
            sheet->SetNewUndoLevel();
        single->ShowProperties(1);
        placing = 0;
    } else {
        placing = 1;
    }
}

void CDrawEditItem::CancelEdit()
{
    m_mode = 0;
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    if (!IsDetached()) {
        if (CDrawingObject* single = sheet->GetSingleSelection())
            single->EndEdit();
        if (CDrawingObject* single = sheet->GetSingleSelection())
            single->Invalidate(1);
    }
    placing = 1;
}

void CDrawEditItem::EndEditAndUnselect()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    m_drag.End(false);
    if (!IsDetached()) {
        if (CDrawingObject* single = sheet->GetSingleSelection())
            single->EndEdit();
        if (CDrawingObject* single = sheet->GetSingleSelection())
            single->Invalidate(1);
    }
    sheet->UnselectAll();
    placing = 1;
}

void CDrawEditItem::EndEdit()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    Invalidate(1);
    if (!IsDetached())
        if (CDrawingObject* single = sheet->GetSingleSelection())
            single->EndEdit();
    m_drag.End(false);
    sheet->UnselectAll();
    placing = 1;
    if (m_mode == 1) {
        // The button is still down: the move or reshape is taken back. Only
        // what this press recorded goes, never an earlier action, and no
        // redo brings it back.
        if (sheet->IsInGesture())
            sheet->CancelGesture();
        else if (sheet->GetCurrentUndoLevel() > m_levelAtPress)
            sheet->Undo(true);
        m_mode = 0;
    }
    m_handle = -1;
    EraseBand();
    sheet->UpdateFrameTitles();
}

void CDrawEditItem::RestartDrag(const CDoublePoint& corner1, const CDoublePoint& corner2)
{
    // A drag still open is finished first: dropping its records untidied
    // would leave the wires it moved to zero length or in pieces.
    if (m_drag.IsActive())
        m_drag.End(false);
    m_drag.Begin(corner1, corner2);
}

void CDrawEditItem::FinishDrop(bool handle)
{
    CTavrinDoc* sheet = GetSheet();
    const std::size_t selected = sheet->GetSelection().size();
    if (!handle)
        m_drag.End(false);
    else if (CDrawingObject* single = sheet->GetSingleSelection())
        single->DropHandle();
    if (sheet->GetSelection().size() == selected)
        return;
    // The tidying removed a selected wire (merged into another, lying over
    // one, or folded to nothing by its end): a panel it showed went with it.
    if (!sheet->IsSingleSelection())
        placing = 1;
    sheet->NotifySelectionChanged();
}

void CDrawEditItem::ReleaseObject(const CDrawingObject* object)
{
    m_drag.Release(object);
    // The edited object keeps drag records of its own (a wire's ends) that an
    // undo may leave pointing at objects it exchanged.
    if (CTavrinDoc* sheet = GetSheet())
        if (CDrawingObject* single = sheet->GetSingleSelection(); single && single != object)
            single->ReleaseObject(object);
}

// ---- rubber band ----------------------------------------------------------------

void CDrawEditItem::Invalidate(int erase) { InvalidateRubberBand(GetSheet(), a, b, erase); }

void CDrawEditItem::Paint(CContext& dc, int)
{
    if (m_band)
        PaintRubberBand(dc, a, b);
}

void CDrawEditItem::EraseBand()
{
    if (!m_band)
        return;
    Invalidate(1);
    m_band = 0;
    a = b = CDoublePoint(0.0, 0.0);
}

// ---- mouse --------------------------------------------------------------------

bool CDrawEditItem::SelectAt(CDoublePoint s, CDoublePoint r, bool ctrl, bool alt, bool& openedLevel)
{
    CTavrinDoc* sheet = GetSheet();
    m_last = s;
    if (alt)
        return false;
    if (CDrawingObject* single = sheet->GetSingleSelection()) {
        m_handle = single->HitHandle(r);
        if (m_handle != -1) {
            sheet->SetNewUndoLevel();
            sheet->MarkChangeForUndo(single);
            openedLevel = true;
            m_mode = 1;
            return true;
        }
    }
    CDrawingObject* hit = HitTest(r);
    if (!ctrl && (!hit || !sheet->IsSelected(hit))) {
        EndEditAndUnselect();
        hit = HitTest(r);
    }
    if (!hit)
        return true;
    if (!IsDetached()) {
        if (CDrawingObject* single = sheet->GetSingleSelection()) {
            single->EndEdit();
            hit = HitTest(r);
            placing = 1;
            if (!hit)
                return true;
        }
    }
    if (ctrl) {
        if (sheet->IsSelected(hit))
            sheet->Deselect(hit);
        else
            sheet->Select(hit);
    } else {
        sheet->SetNewUndoLevel();
        sheet->Select(hit);
        sheet->MarkChangeForUndo(hit);
        openedLevel = true;
    }
    hit->Invalidate(1);
    if (sheet->IsSingleSelection()) {
        RestartDrag(s, s);
        AttachSingleSelection(!openedLevel);
    } else {
        placing = 1;
    }
    return true;
}

void CDrawEditItem::OnLButtonDown(CDoublePoint s, CDoublePoint r)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    const bool ctrl = IsCtrlDown();
    const bool alt = IsAltDown();
    m_levelAtPress = sheet->GetCurrentUndoLevel();
    bool openedLevel = false;
    SelectAt(s, r, ctrl, alt, openedLevel);
    if (m_mode == 1 && m_handle != -1) {
        // A handle of the single selection was grabbed.
    } else if (!sheet->HasSelection() || alt) {
        a = b = r;
        m_mode = 0;
        m_band = 1;
        Invalidate(1);
    } else {
        // Each move is one undo step of its own, even when the press picked
        // nothing new (a Ctrl click beside the selection).
        if (!openedLevel)
            sheet->SetNewUndoLevel();
        // A handle of what the press left selected alone (picked or kept by
        // a Ctrl click) is dragged: its object is recorded before it changes.
        if (CDrawingObject* single = sheet->GetSingleSelection()) {
            m_handle = single->HitHandle(r);
            if (m_handle != -1)
                sheet->MarkChangeForUndo(single);
        }
        if (m_drag.IsActive()) {
            // A move whose release never reached the tool is finished
            // here (RestartDrag tidies it), and this move collects
            // afresh, so that its own level records everything it moves.
            const CDoubleRect area = m_drag.GetArea();
            RestartDrag(CDoublePoint(area.left, area.top), CDoublePoint(area.right, area.bottom));
        }
        m_mode = 1;
    }
    sheet->NotifySelectionChanged();
    sheet->UpdateFrameTitles();
}

void CDrawEditItem::OnMouseMove(CDoublePoint s, CDoublePoint r)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    CDoublePoint d = s - m_last;
    if (m_handle != -1 && m_mode == 1) {
        sheet->SetEditItem(nullptr);
        if (CDrawingObject* single = sheet->GetSingleSelection()) {
            if (IsCtrlDown() && single->HasRectHandles()) {
                // Corner handles keep the box square.
                const bool wide = std::fabs(d.x) > std::fabs(d.y);
                if (m_handle == 0 || m_handle == 2) {
                    if (wide)
                        d.y = d.x;
                    else
                        d.x = d.y;
                } else if (m_handle == 1 || m_handle == 3) {
                    if (wide)
                        d.y = -d.x;
                    else
                        d.x = -d.y;
                }
            }
            single->DragHandle(m_handle, d);
        }
    } else if (m_band) {
        sheet->SetEditItem(nullptr);
        if (b != r) {
            Invalidate(1);
            b = r;
            Invalidate(0);
        }
    } else if (m_mode == 1) {
        sheet->SetEditItem(nullptr);
        if (d != CDoublePoint(0.0, 0.0)) {
            bool stretch = !IsCtrlDown();
            if (!sheet->GetOptions().GetAutoDrag())
                stretch = !stretch;
            if (stretch)
                m_drag.Move(d);
            else
                m_drag.MoveRigid(d);
        }
    } else {
        CDrawingObject* single = sheet->GetSingleSelection();
        if (single && single->HitHandle(s) != -1)
            sheet->SetEditItem(nullptr);
        else
            sheet->SetEditItem(HitTest(r));
    }
    m_last = s;
}

void CDrawEditItem::OnLButtonUp(CDoublePoint s, CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    m_last = s;
    const bool handleDrag = m_handle != -1;
    m_handle = -1;
    if (m_mode == 1) {
        m_mode = 0;
        // The drop ends the move or the reshape: the wires it moved are
        // tidied now, within its own undo step, so that nothing is left for a
        // later click (which would otherwise make a step of its own of the
        // tidying).
        if (handleDrag || m_drag.IsActive())
            FinishDrop(handleDrag);
        return;
    }
    if (!m_band) {
        a = b = CDoublePoint(0.0, 0.0);
        return;
    }
    Invalidate(1);
    m_band = 0;
    if (a != b) {
        if (!IsCtrlDown())
            EndEditAndUnselect();
        sheet->SelectInRect(a.x, a.y, b.x, b.y);
        RestartDrag(a, b);
        a = b = CDoublePoint(0.0, 0.0);
        AttachSingleSelection(false);
        sheet->NotifySelectionChanged();
    }
}

int CDrawEditItem::OnRButtonUp(CDoublePoint s, CDoublePoint r)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return 1;
    bool openedLevel = false;
    m_levelAtPress = sheet->GetCurrentUndoLevel();
    SelectAt(s, r, IsCtrlDown(), IsAltDown(), openedLevel);
    m_handle = -1;
    m_mode = 0;
    EraseBand();
    sheet->NotifySelectionChanged();
    CDrawingObject* single = sheet->GetSingleSelection();
    const int menu = (IsDetached() || !single) ? kDefaultContextMenu : single->GetContextMenuId();
    CEditorServices::Get().ShowContextMenu(menu);
    return 1;
}

void CDrawEditItem::OnContextCommand(int commandId, CDoublePoint lastPoint)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    if (commandId == kDeleteCommand) {
        if (!sheet->HasSelection())
            return;
        CJunctionUtils junctions(sheet);
        for (CDrawingObject* o : sheet->GetSelection())
            junctions.AddObject(o);
        // The level first: what ending the edit tidies belongs to this step.
        sheet->SetNewUndoLevel();
        CancelEdit();
        sheet->DeleteSelection();
        junctions.Apply(true);
        sheet->RedrawAllViews();
        return;
    }
    if (IsDetached())
        return;
    CDrawingObject* single = sheet->GetSingleSelection();
    if (!single)
        return;
    // The command reshapes the object it was chosen on (a polygon's vertex or
    // arc, a wire made upright): recorded here, however it was selected.
    sheet->SetNewUndoLevel();
    sheet->MarkChangeForUndo(single);
    const std::size_t selected = sheet->GetSelection().size();
    single->OnContextCommand(commandId, lastPoint);
    // The tidying after it removed the object (a wire merged into another).
    if (sheet->GetSelection().size() != selected) {
        placing = 1;
        sheet->NotifySelectionChanged();
    }
}

int CDrawEditItem::GetCursor(CDoublePoint p) const
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet || m_band)
        return -1;
    const bool alt = IsAltDown();
    if (sheet->HasSelection() && !alt) {
        if (CDrawingObject* single = sheet->GetSingleSelection())
            return single->GetHitCursor(p);
        const double near = PixelsToUnits(kPickPixels);
        for (CDrawingObject* o : sheet->GetSelection())
            if (o->GetKind() == KIND_SYMBOL && (ContainsPoint(o, p) || o->Distance(p) <= near))
                return kMoveCursor;
        return -1;
    }
    if (m_handle == -1 && alt)
        return kAreaCursor;
    return -1;
}

void CDrawEditItem::ApplyDefaultStyle()
{
    if (CTavrinDoc* sheet = GetSheet()) {
        const std::vector<CDrawingObject*> selection(sheet->GetSelectionBegin(), sheet->GetSelectionEnd());
        for (CDrawingObject* o : selection)
            o->ApplyDefaultStyle();
    }
}

// ---- rotation -----------------------------------------------------------------

void CDrawEditItem::RotateSelection(int mode)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet || !sheet->HasSelection())
        return;
    const std::vector<CDrawingObject*> turned = SelectedInPaintingOrder(*sheet, false);
    if (sheet->GetTool() == this && m_mode == 1) {
        // The button is held. A reshape has no block to turn; a move turns
        // what it carries within its own step, the wires it stretches
        // following the turned pins as the block drag's do.
        if (m_handle != -1 || turned.empty())
            return;
        m_drag.Turn(TurnCentre(*sheet, turned), mode);
        sheet->RepaintAllViews();
        return;
    }
    if (sheet->GetTool() && sheet->GetTool()->GetKind() == KIND_EDIT_TOOL) {
        sheet->SetNewUndoLevel();
        for (CDrawingObject* o : turned)
            sheet->MarkChangeForUndo(o);
    }
    if (turned.empty())
        return;
    const CDoublePoint c = TurnCentre(*sheet, turned);
    TransformWithJunctions(*sheet, turned, c, mode);
    a = TransformPoint(a, c.x, c.y, mode);
    b = TransformPoint(b, c.x, c.y, mode);
    Invalidate(1);
    // Every turned object repainted itself before and after: only their
    // boxes are measured again, not the whole sheet's.
    sheet->RepaintAllViews();
}
