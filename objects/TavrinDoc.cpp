#include "objects/TavrinDoc.h"

#include "model/LineUtils.h"
#include "model/TavrinRegistry.h"
#include "objects/DrawBlockImport.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawingObject.h"
#include "objects/EditorServices.h"
#include "objects/JunctionUtils.h"
#include "objects/ObjectFactory.h"
#include "objects/ReferenceHolder.h"
#include "objects/SelectionTransform.h"
#include "objects/SheetImport.h"
#include "objects/SheetPicture.h"
#include "objects/SheetSymbolServices.h"
#include "platform/Paths.h"

#include <wx/filename.h>

#include <atomic>
#include <cmath>
#include <limits>

namespace {

bool IsErrorMarker(const CDrawingObject* object) { return object->GetKind() == KIND_ERROR; }

}  // namespace

std::atomic<std::uint64_t> CTavrinDoc::s_changeStamps{0};

void CTavrinDoc::NoteChange() { m_changeStamp = s_changeStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

// ---- construction -----------------------------------------------------------

CTavrinDoc::CTavrinDoc(CSheetOwner* owner)
    : m_owner(owner), m_index(m_objects, [](CDrawingObject& object) { return object.ComputeBounds(); })
{
    NoteChange();
    m_options.Init(this);
    m_transform.SetZoom(0.9);
    m_transform.SetOriginXY(0.0, 0.0);
    SelectTool(std::make_unique<CDrawEditItem>(this));
    m_grid.SetSpacing(CGridSettings::StoredSpacing(50.0));
    m_grid.SetSnap(RegReadBool(wxS("GridSnap"), true) ? 1 : 0);
}

CTavrinDoc::~CTavrinDoc()
{
    RegWriteDouble(wxS("GridSpacingF"), m_grid.GetSpacing());
    RegWriteInt(wxS("GridSnap"), m_grid.GetSnap());
    // The owner is being taken down with its sheets: no more hints or flags.
    m_owner = nullptr;
    if (m_tool) {
        m_tool->EndEdit();
        m_tool.reset();
    }
    CEditorServices::Get().SheetClosing(*this);
    m_retiredTools.clear();
    m_selection.clear();
    m_editItem = nullptr;
    m_index.Cleared();
    m_objects.clear();
    m_positions.Cleared();
    m_currentLevel = 0;
    m_levels.clear();
    m_fileLevel = 0;
}

// ---- virtual operations -----------------------------------------------------

wxString CTavrinDoc::GetSheetName() const { return m_name; }
void CTavrinDoc::SetSheetName(const wxString& name) { m_name = name; }
bool CTavrinDoc::IsHierarchicalSymbol() const { return false; }
bool CTavrinDoc::UsesLibraryStore(const CLibraryStore*) const { return false; }
wxString CTavrinDoc::GetRootTag() const { return wxS("Tavro"); }
bool CTavrinDoc::IsSymbolSheet() const { return false; }
int CTavrinDoc::GetCurrentPart() const { return m_owner ? m_owner->GetCurrentPart() : 0; }
void CTavrinDoc::ExplodeSelectedSymbols() {}
wxString CTavrinDoc::GetDefaultReference() const { return wxS("H?"); }

void CTavrinDoc::PlaceSymbol(const CLibraryStoreName& name)
{
    SelectTool(std::make_unique<CDrawEditItem>(this));
    if (std::unique_ptr<CDrawingObject> tool = CSheetSymbolServices::Get().MakePlacementTool(*this, name))
        SelectTool(std::move(tool));
}

// ---- list helpers -----------------------------------------------------------

CTavrinDoc::ObjectPos CTavrinDoc::FindObject(const CDrawingObject* object)
{
    // Once painting or a pick has built the index it knows every object's
    // place: a removal costs the same on any sheet.
    if (m_index.IsBuilt()) {
        ObjectPos pos;
        return m_index.PositionOf(object, pos) ? pos : m_objects.end();
    }
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it)
        if (it->get() == object)
            return it;
    return m_objects.end();
}

CTavrinDoc::ObjectPos CTavrinDoc::FirstErrorMarker()
{
    auto it = m_objects.end();
    while (it != m_objects.begin()) {
        auto prev = std::prev(it);
        if (!IsErrorMarker(prev->get()))
            break;
        it = prev;
    }
    return it;
}

CTavrinDoc::ObjectPos CTavrinDoc::PositionAt(int index)
{
    auto it = m_objects.begin();
    for (int i = 0; i < index && it != m_objects.end() && !IsErrorMarker(it->get()); ++i)
        ++it;
    return it;
}

CDrawingObject* CTavrinDoc::InsertBeforeErrorMarkers(std::unique_ptr<CDrawingObject> object)
{
    return ListInsert(FirstErrorMarker(), std::move(object))->get();
}

CTavrinDoc::ObjectPos CTavrinDoc::ListInsert(ObjectPos at, std::unique_ptr<CDrawingObject> object)
{
    const ObjectPos pos = m_objects.insert(at, std::move(object));
    m_positions.Inserted(pos);
    if (!IsErrorMarker(pos->get()))
        NoteChange();
    m_index.Inserted(pos);
    return pos;
}

CTavrinDoc::ObjectPos CTavrinDoc::ListErase(ObjectPos pos)
{
    m_positions.Erasing(pos);
    if (!IsErrorMarker(pos->get()))
        NoteChange();
    m_index.Erasing(pos->get());
    return m_objects.erase(pos);
}

bool CTavrinDoc::Contains(const CDrawingObject* object) const
{
    if (m_index.IsBuilt()) {
        ObjectPos pos;
        return m_index.PositionOf(object, pos);
    }
    for (const auto& o : m_objects)
        if (o.get() == object)
            return true;
    return false;
}

void CTavrinDoc::ForgetObject(CDrawingObject* object)
{
    if (m_editItem == object)
        m_editItem = nullptr;
    m_selection.erase(object);
    // A property panel must not go on pointing at an object that leaves the
    // sheet (deleted, undone, swapped with its undo copy).
    CEditorServices::Get().DetachPanel(*object);
    // Tools keep observer pointers (drag records, a carried block) that must
    // not outlive the object.
    if (m_tool && m_tool.get() != object)
        m_tool->ReleaseObject(object);
}

void CTavrinDoc::DestroyAt(ObjectPos pos)
{
    ForgetObject(pos->get());
    ListErase(pos);
}

// ---- object list ------------------------------------------------------------

CDrawingObject* CTavrinDoc::Add(std::unique_ptr<CDrawingObject> object)
{
    if (!object)
        return nullptr;
    if (m_marking != 0 || IsErrorMarker(object.get()))
        return ListInsert(m_objects.end(), std::move(object))->get();
    CDrawingObject* added = InsertBeforeErrorMarkers(std::move(object));
    MarkAddForUndo(added);
    SetModifiedFlag(true);
    return added;
}

CDrawingObject* CTavrinDoc::AddJunction(const CDoublePoint& point)
{
    std::unique_ptr<CDrawingObject> junction = CObjectFactory::Get().CreateByName(wxS("JUNCTION"), this);
    if (!junction)
        return nullptr;
    junction->a = junction->b = point;
    // Before the error markers, like every other object: a dot behind them
    // could not be recorded, and its undo would leave it on the sheet.
    CDrawingObject* dot = InsertBeforeErrorMarkers(std::move(junction));
    MarkAddForUndo(dot);
    dot->Invalidate(1);
    return dot;
}

void CTavrinDoc::InsertPicture(std::unique_ptr<CDrawingObject> picture)
{
    if (!picture)
        return;
    // What the running tool still carries (an earlier paste) is discarded
    // first, within its own step; the picture is a step of its own, so that
    // undoing it brings back nothing that was never dropped.
    SelectTool(std::make_unique<CDrawEditItem>(this));
    UnselectAll();
    SetNewUndoLevel();
    CDrawingObject* added = Add(std::move(picture));
    auto* import = SelectTool(std::make_unique<CDrawBlockImport>(this));
    Select(added);
    import->BeginImport();
}

void CTavrinDoc::RemoveObject(CDrawingObject* object)
{
    const auto it = FindObject(object);
    if (it != m_objects.end())
        EraseObject(it);
}

void CTavrinDoc::EraseObject(ObjectPos pos)
{
    CDrawingObject* object = pos->get();
    object->Invalidate(1);
    if (m_editItem == object)
        m_editItem = nullptr;
    Deselect(object);
    MarkDeleteForUndo(object);
    DestroyAt(pos);
    SetModifiedFlag(true);
}

void CTavrinDoc::RemoveErrorMarkers()
{
    SelectTool(std::make_unique<CDrawEditItem>(this));
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (IsErrorMarker(it->get())) {
            ForgetObject(it->get());
            it = ListErase(it);
        } else {
            ++it;
        }
    }
    RedrawAllViews();
}

// ---- selection --------------------------------------------------------------

void CTavrinDoc::Select(CDrawingObject* object)
{
    if (object)
        m_selection.insert(object);
}

void CTavrinDoc::Deselect(CDrawingObject* object) { m_selection.erase(object); }

CDrawingObject* CTavrinDoc::GetSingleSelection() const
{
    return m_selection.size() == 1 ? *m_selection.begin() : nullptr;
}

void CTavrinDoc::UnselectAll()
{
    for (CDrawingObject* object : m_selection)
        object->Invalidate(1);
    m_selection.clear();
}

void CTavrinDoc::SelectAll()
{
    for (const auto& object : m_objects) {
        object->Invalidate(1);
        m_selection.insert(object.get());
    }
}

void CTavrinDoc::SelectInRect(double x1, double y1, double x2, double y2)
{
    const double xmin = std::min(x1, x2);
    const double xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2);
    const double ymax = std::max(y1, y2);
    const bool touching = x2 > x1;
    const bool autoJunctions = m_options.GetAutoJunc();
    std::vector<CDrawingObject*> added;
    std::vector<CDrawingObject*> near;
    m_index.Query(CDoubleRect(xmin, ymin, xmax, ymax), near);
    for (CDrawingObject* object : near) {
        const bool taken = touching ? object->IntersectsRect(xmin, xmax, ymin, ymax)
                                    : object->IsInsideRect(xmin, xmax, ymin, ymax);
        if (!taken || (object->GetKind() == KIND_JUNCTION && autoJunctions))
            continue;
        if (m_selection.insert(object).second)
            added.push_back(object);
    }
    if (added.size() >= kRepaintAllFrom) {
        // Only the selection changed: every box still holds.
        Hint(HINT_REPAINT_ALL);
        return;
    }
    for (CDrawingObject* object : added)
        object->Invalidate(1);
}

bool CTavrinDoc::DeleteSelection(bool resetReferences)
{
    if (m_selection.empty())
        return false;
    CJunctionUtils junctions(this);
    // Indices for the undo records are counted as we go (the list shrinks
    // behind us), so a large deletion stays linear.
    int index = 0;
    bool pastMarkers = false;
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        CDrawingObject* object = it->get();
        const bool marker = IsErrorMarker(object);
        pastMarkers = pastMarkers || marker;
        if (resetReferences && object->GetKind() == KIND_SYMBOL) {
            auto* holder = dynamic_cast<CReferenceHolder*>(object);
            if (holder && holder->NeedsReferenceReset()) {
                // Recorded, so that undoing the deletion brings the numbers back.
                if (!pastMarkers)
                    RecordAt(UNDO_CHANGED, object, index);
                holder->ResetReference();
            }
        }
        if (!m_selection.count(object)) {
            ++it;
            ++index;
            continue;
        }
        if (m_editItem == object)
            m_editItem = nullptr;
        junctions.AddObject(object);
        if (!marker && !pastMarkers)
            RecordAt(UNDO_DELETED, object, index);
        if (!marker)
            NoteChange();
        // Repainted where it was before it goes.
        m_positions.Erasing(it);
        m_index.Erasing(object);
        std::unique_ptr<CDrawingObject> taken = std::move(*it);
        it = m_objects.erase(it);
        taken->Invalidate(1);
        ForgetObject(object);
    }
    m_selection.clear();
    junctions.Apply(true);
    SetModifiedFlag(true);
    return true;
}

void CTavrinDoc::DuplicateSelection()
{
    // In painting order, so that the copies' order on the list does not
    // depend on where the originals lie in memory.
    const std::vector<CDrawingObject*> originals = SelectedInPaintingOrder(*this, true);
    std::vector<CDrawingObject*> copies;
    for (CDrawingObject* object : originals) {
        if (CDrawingObject* copy = object->Clone())
            copies.push_back(copy);
        object->Invalidate(1);
    }
    UnselectAll();
    for (CDrawingObject* copy : copies) {
        Select(copy);
        MarkChangeForUndo(copy);
    }
}

void CTavrinDoc::OffsetSelection(double dx, double dy)
{
    if (m_selection.empty())
        return;
    NoteChange();
    CJunctionUtils junctions(this);
    for (CDrawingObject* object : m_selection) {
        object->Invalidate(1);
        junctions.AddObject(object);
        object->Offset(dx, dy);
        junctions.AddObject(object);
        object->Invalidate(1);
    }
    junctions.Apply(false);
}

// Takes the selected objects out of the list in painting order, recording each
// removal for undo. Error markers stay where they are: always on top, never recorded.
std::vector<std::unique_ptr<CDrawingObject>> CTavrinDoc::TakeOutSelection()
{
    std::vector<std::unique_ptr<CDrawingObject>> moved;
    int index = 0;
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        CDrawingObject* object = it->get();
        if (IsErrorMarker(object))
            break;
        if (!m_selection.count(object)) {
            ++it;
            ++index;
            continue;
        }
        RecordAt(UNDO_DELETED, object, index);
        m_positions.Erasing(it);
        m_index.Erasing(object);
        moved.push_back(std::move(*it));
        it = m_objects.erase(it);
    }
    return moved;
}

void CTavrinDoc::BringToFront()
{
    if (m_selection.empty())
        return;
    std::vector<std::unique_ptr<CDrawingObject>> moved = TakeOutSelection();
    // On top of every other object, but below the error markers: an object
    // behind the markers could not be recorded as added, and undo would then
    // put the old copy back beside it.
    const auto insertAt = FirstErrorMarker();
    int count = 0;
    for (auto it = m_objects.begin(); it != insertAt; ++it)
        ++count;
    std::vector<CDrawingObject*> placed;
    for (auto& object : moved)
        placed.push_back(ListInsert(insertAt, std::move(object))->get());
    for (std::size_t k = 0; k < placed.size(); ++k) {
        RecordAt(UNDO_ADDED, placed[k], count + static_cast<int>(k));
        placed[k]->Invalidate(1);
    }
}

void CTavrinDoc::SendToBack()
{
    if (m_selection.empty())
        return;
    std::vector<std::unique_ptr<CDrawingObject>> moved = TakeOutSelection();
    std::vector<CDrawingObject*> placed;
    for (auto& object : moved)
        placed.push_back(object.get());
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        ListInsert(m_objects.begin(), std::move(*it));
    for (std::size_t k = 0; k < placed.size(); ++k) {
        RecordAt(UNDO_ADDED, placed[k], static_cast<int>(k));
        placed[k]->Invalidate(1);
    }
}

// ---- tool ---------------------------------------------------------------------

CDrawingObject* CTavrinDoc::SelectTool(std::unique_ptr<CDrawingObject> tool)
{
    if (m_tool) {
        std::unique_ptr<CDrawingObject> old = std::move(m_tool);
        old->EndEdit();
        RetireTool(std::move(old));
    }
    // Replaced from outside while its button is held (Esc, another window in
    // front): the press's gesture ends with the tool that had it, which took
    // back what it would not finish. A tool replacing itself from its own
    // handler leaves the press to its release.
    if (m_gesture.byPress && m_toolDispatchDepth == 0)
        EndGesture();
    if (tool) {
        const int kind = tool->GetKind();
        if (kind != KIND_EDIT_TOOL && kind != KIND_BLOCK_TOOL)
            m_newLevel = 1;
        tool->ShowProperties(0);
    }
    UpdateFrameTitles();
    m_tool = std::move(tool);
    // A placement tool is placed at the pointer by the view the pointer is
    // over. The select tool and the block tools show nothing before a press,
    // and a pasted block stays where it was copied until the pointer moves.
    m_toolPlaced = false;
    if (m_tool && m_tool->GetKind() != KIND_EDIT_TOOL && m_tool->GetKind() != KIND_BLOCK_TOOL)
        Hint(HINT_TOOL_CHANGED);
    return m_tool.get();
}

void CTavrinDoc::RetireTool(std::unique_ptr<CDrawingObject> tool)
{
    // A tool may install its successor from inside its own handler; it is
    // deleted once that handler has returned.
    if (m_toolDispatchDepth > 0)
        m_retiredTools.push_back(std::move(tool));
}

void CTavrinDoc::FlushRetiredTools()
{
    // Deleting a tool may not touch the list being cleared.
    std::vector<std::unique_ptr<CDrawingObject>> retired;
    retired.swap(m_retiredTools);
}

CTavrinDoc::ToolDispatch::ToolDispatch(CTavrinDoc& sheet) : m_sheet(sheet) { ++m_sheet.m_toolDispatchDepth; }

CTavrinDoc::ToolDispatch::~ToolDispatch()
{
    if (--m_sheet.m_toolDispatchDepth == 0)
        m_sheet.FlushRetiredTools();
}

void CTavrinDoc::ToolMouseMove(CDoublePoint snapped, CDoublePoint raw)
{
    ToolDispatch dispatch(*this);
    CDrawingObject* tool = m_tool.get();
    if (!tool)
        return;
    // A rubber band repaints only itself: the views keep the objects under it.
    const CDrawingObject* outer = m_toolFollowingMouse;
    m_toolFollowingMouse = tool->MoveChangesOnlyItself() ? tool : nullptr;
    struct Restore {
        const CDrawingObject*& slot;
        const CDrawingObject* value;
        ~Restore() { slot = value; }
    } restore{m_toolFollowingMouse, outer};
    const bool first = !m_toolPlaced;
    m_toolPlaced = true;
    tool->OnMouseMove(snapped, raw);
    // Shown for the first time: painted where it stands now, even when the
    // move left it where it was.
    if (first && m_tool.get() == tool)
        tool->Invalidate(1);
}

void CTavrinDoc::ToolLButtonDown(CDoublePoint snapped, CDoublePoint raw)
{
    ToolDispatch dispatch(*this);
    m_toolPlaced = true;
    if (!m_tool)
        return;
    // A press whose release never came (a second press of a double click)
    // ends its gesture here.
    if (m_gesture.byPress)
        EndGesture();
    if (m_tool->GetKind() != KIND_BLOCK_TOOL) {
        BeginGesture();
        m_gesture.byPress = true;
    }
    m_tool->OnLButtonDown(snapped, raw);
}

void CTavrinDoc::ToolLButtonUp(CDoublePoint snapped, CDoublePoint raw)
{
    ToolDispatch dispatch(*this);
    m_toolPlaced = true;
    if (m_tool)
        m_tool->OnLButtonUp(snapped, raw);
    if (m_gesture.byPress)
        EndGesture();
}

void CTavrinDoc::ToolLButtonDblClk(CDoublePoint snapped, CDoublePoint raw)
{
    ToolDispatch dispatch(*this);
    m_toolPlaced = true;
    if (m_tool)
        m_tool->OnLButtonDblClk(snapped, raw);
}

int CTavrinDoc::ToolRButtonUp(CDoublePoint snapped, CDoublePoint raw)
{
    ToolDispatch dispatch(*this);
    CDrawingObject* tool = m_tool.get();
    if (!tool)
        return 0;
    m_toolPlaced = true;
    // With what its menu runs; a block tool's right click cancels its carry
    // through its own steps.
    const bool gesture = tool->GetKind() != KIND_BLOCK_TOOL;
    if (gesture)
        BeginGesture();
    const int keep = tool->OnRButtonUp(snapped, raw);
    if (keep == 0)
        SelectTool(std::make_unique<CDrawEditItem>(this));
    else if (m_tool.get() == tool)
        tool->OnRButtonAction(snapped, raw);
    if (gesture)
        EndGesture();
    return keep;
}

void CTavrinDoc::ToolContextCommand(int commandId, CDoublePoint lastPoint)
{
    ToolDispatch dispatch(*this);
    if (!m_tool)
        return;
    BeginGesture();
    m_tool->OnContextCommand(commandId, lastPoint);
    EndGesture();
}

void CTavrinDoc::ToolFinishDrawing(CDoublePoint pt)
{
    ToolDispatch dispatch(*this);
    if (!m_tool)
        return;
    BeginGesture();
    m_tool->FinishDrawing(pt);
    EndGesture();
}

void CTavrinDoc::SetEditItem(CDrawingObject* object)
{
    if (m_editItem == object)
        return;
    if (m_editItem)
        m_editItem->Invalidate(0);
    m_editItem = object;
    if (m_editItem)
        m_editItem->Invalidate(0);
}

// ---- repainting and notification --------------------------------------------

void CTavrinDoc::Hint(int hint, const doc_invalidrect* object)
{
    // Every change repaints what it changed: a panel showing an object of the
    // sheet follows it from here, whichever command made the change.
    CEditorServices::Get().SheetRepainting(*this);
    if (m_owner)
        m_owner->OnSheetUpdate(hint, object);
}

void CTavrinDoc::RedrawAllViews()
{
    // Called after edits too large to repaint object by object: their
    // objects did not say which they were.
    m_index.MarkAllStale();
    Hint(HINT_REPAINT_ALL);
}

void CTavrinDoc::RepaintAllViews() { Hint(HINT_REPAINT_ALL); }

CDoubleRect CTavrinDoc::RepaintAreaOf(CDrawingObject& object)
{
    CDoubleRect area(NAN, NAN, NAN, NAN);
    CDoubleRect* outer = m_boundsCapture;
    m_boundsCapture = &area;
    object.Invalidate(1);
    m_boundsCapture = outer;
    return area;
}

void CTavrinDoc::InvalidateRect(double left, double top, double right, double bottom, int erase, double margin,
                                bool edgesOnly, bool toolOnly)
{
    if (m_boundsCapture) {
        CDoubleRect r(left, top, right, bottom);
        r.Normalize();
        r.Inflate(margin, margin, margin, margin);
        *m_boundsCapture = m_boundsCapture->Union(r);
        return;
    }
    if (!m_owner)
        return;
    if (edgesOnly) {
        InvalidateRect(left, top, right, top, erase, margin, false, toolOnly);
        InvalidateRect(right, top, right, bottom, erase, margin, false, toolOnly);
        InvalidateRect(right, bottom, left, bottom, erase, margin, false, toolOnly);
        InvalidateRect(left, bottom, left, top, erase, margin, false, toolOnly);
        return;
    }
    doc_invalidrect rect(CDoubleRect(left, top, right, bottom), static_cast<int>(margin));
    rect.m_toolOnly = toolOnly;
    Hint(erase ? HINT_INVALIDATE_ERASE : HINT_INVALIDATE, &rect);
}

void CTavrinDoc::NotifySelectionChanged() { Hint(HINT_SELECTION_CHANGED); }

void CTavrinDoc::NotifyContentChanged() { Hint(HINT_CONTENT_CHANGED); }

void CTavrinDoc::UpdateFrameTitles()
{
    if (m_owner)
        m_owner->UpdateFrameTitles();
}

void CTavrinDoc::DrawDetails(CContext& dc)
{
    m_details.Draw(dc, m_options, m_owner ? m_owner->GetDesignPath() : wxString());
}

void CTavrinDoc::ReplaceSymbolId(short oldId, short newId, bool keepFields)
{
    NoteChange();
    CSheetSymbolServices& symbols = CSheetSymbolServices::Get();
    for (CDrawingObject* object : GetObjects()) {
        if (object->GetKind() != KIND_SYMBOL)
            continue;
        symbols.ReplaceSymbolId(*object, oldId, newId, keepFields);
        object->Invalidate(1);
    }
}

// ---- snapping -----------------------------------------------------------------

double CTavrinDoc::GetSnapRange() const
{
    double range = m_options.GetAutoDragRange();
    const double zoom = m_transform.GetZoomValue();
    if (zoom > 1.0) {
        range /= zoom;
        const double step = m_grid.GetStep() * 0.71;
        if (step > range)
            range = step;
    }
    return range;
}

CDoublePoint CTavrinDoc::SnapToPin(const CDoublePoint& p, bool toConnectionPoints, bool toWires, int& onConnection,
                                   int& needsJunction)
{
    const double range = GetSnapRange();
    const CDoublePoint g = m_grid.SnapPoint(p);
    const CDoublePoint h(g.x, p.y);
    const CDoublePoint v(p.x, g.y);
    onConnection = 0;
    needsJunction = 0;
    if (!m_options.GetAutoSnap())
        return g;

    CDoublePoint best(0.0, 0.0);
    bool first = true;
    int count = 0;
    double bestDistance = 0.0;
    auto consider = [&](const CDoublePoint& c, double d, bool insideWire) {
        // The first candidate starts the count whatever point it is.
        if (!first && c == best)
            ++count;
        if (first || bestDistance > d) {
            if (first || c != best)
                count = insideWire ? 2 : 1;
            best = c;
            bestDistance = d;
            first = false;
        }
    };
    auto distance = [](const CDoublePoint& a, const CDoublePoint& b) { return std::hypot(a.x - b.x, a.y - b.y); };

    // Only what lies within the range can be taken; the rest would only be
    // passed over (the answer depends on the nearest candidates alone).
    std::vector<CDrawingObject*> near;
    m_index.Near(p, range + 1.0, near);
    for (CDrawingObject* object : near) {
        if (object->GetKind() == KIND_WIRE) {
            if (!toWires)
                continue;
            const CLineUtils line(object->a, object->b);
            CDoublePoint c;
            if (line.IsOblique()) {
                CDoublePoint c1;
                CDoublePoint c2;
                const double d1 = line.VerticalDistance(h.x, h.y, c1);
                const double d2 = line.HorizontalDistance(v.x, v.y, c2);
                c = d2 < d1 ? c2 : c1;
            } else {
                line.DistanceToPoint(g.x, g.y, c);
            }
            consider(c, distance(p, c), c != object->a && c != object->b);
        } else {
            if (!toConnectionPoints)
                continue;
            const double left = std::min(object->a.x, object->b.x) - range;
            const double right = std::max(object->a.x, object->b.x) + range;
            const double top = std::min(object->a.y, object->b.y) - range;
            const double bottom = std::max(object->a.y, object->b.y) + range;
            if (p.x < left || p.x > right || p.y < top || p.y > bottom)
                continue;
            object->ForEachConnectionPoint([&](const CDoublePoint& cp) { consider(cp, distance(p, cp), false); });
        }
    }
    if (!first && bestDistance <= range) {
        onConnection = 1;
        needsJunction = (m_options.GetAutoJunc() && count > 1) ? 1 : 0;
        return best;
    }
    return g;
}

// ---- paths --------------------------------------------------------------------

wxString CTavrinDoc::GetFileTitle(const wxString& path)
{
    const wxString normal = pelmar::NormalizeStoredPath(path);
    const int slash = normal.Find('/', true);
    return slash == wxNOT_FOUND ? normal : normal.Mid(slash + 1);
}

// The design's path may be relative to the working directory (a name given
// on the command line): its folder is taken whole, so that the names read
// become whole paths and those written are relative to the file's folder.
wxString CTavrinDoc::MakeRelativePath(const wxString& file) const
{
    const wxString design = m_owner ? m_owner->GetDesignPath() : wxString();
    if (design.empty())
        return file;
    return pelmar::MakeRelativeIn(pelmar::AbsoluteFolderOf(design), file);
}

wxString CTavrinDoc::MakeAbsolutePath(const wxString& file) const
{
    const wxString design = m_owner ? m_owner->GetDesignPath() : wxString();
    if (design.empty())
        return file;
    return pelmar::MakeAbsoluteIn(pelmar::AbsoluteFolderOf(design), file);
}

// ---- import -------------------------------------------------------------------

bool CTavrinDoc::ImportFile(CStream& stream) { return CSheetImport(*this).FromStream(stream); }

bool CTavrinDoc::ImportDesign(bool startTool, std::function<wxString()> chooser)
{
    return CSheetImport(*this).FromChosenFile(startTool, chooser);
}

void CTavrinDoc::PlaceSymbolAsDrawing(const CLibraryStoreName& name)
{
    SelectTool(nullptr);
    SetNewUndoLevel();
    for (auto& copy : CSheetSymbolServices::Get().CopyLibraryDrawing(*this, name))
        Select(Add(std::move(copy)));
    CSheetImport(*this).CarrySelection();
}

// ---- pictures -------------------------------------------------------------------

bool CTavrinDoc::ExportPicture(const wxString& path, int scalePercent, bool blackAndWhite)
{
    return CSheetPicture(*this).WriteRaster(path, scalePercent, blackAndWhite);
}

bool CTavrinDoc::ExportPalettePng(const wxString& path, int scalePercent, bool blackAndWhite, bool quarterTurn)
{
    return CSheetPicture(*this).WritePalettePng(path, scalePercent, blackAndWhite, quarterTurn);
}

std::vector<BYTE> CTavrinDoc::ExportMetafile(const wxString& path, bool blackAndWhite)
{
    return CSheetPicture(*this).Metafile(path, blackAndWhite);
}
