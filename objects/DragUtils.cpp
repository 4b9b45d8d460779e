#include "objects/DragUtils.h"

#include "model/LineUtils.h"
#include "objects/DrawingObject.h"
#include "objects/ObjectCells.h"
#include "objects/SelectionTransform.h"
#include "objects/TavrinDoc.h"

#include <algorithm>

namespace {

bool IsLineObject(const CDrawingObject* o)
{
    const int kind = o->GetKind();
    return kind == KIND_WIRE || kind == KIND_BUS;
}

bool IsWire(const CDrawingObject* o) { return o->GetKind() == KIND_WIRE; }

bool OnLine(const CDrawingObject* line, const CDoublePoint& p, double& t)
{
    const double x1 = std::min(line->a.x, line->b.x) - kSegmentTolerance;
    const double x2 = std::max(line->a.x, line->b.x) + kSegmentTolerance;
    const double y1 = std::min(line->a.y, line->b.y) - kSegmentTolerance;
    const double y2 = std::max(line->a.y, line->b.y) + kSegmentTolerance;
    if (p.x < x1 || p.x > x2 || p.y < y1 || p.y > y2)
        return false;
    return CLineUtils(line->a, line->b).PointOnSegment(p.x, p.y, t);
}

bool OnLine(const CDrawingObject* line, const CDoublePoint& p)
{
    double t = 0.0;
    return OnLine(line, p, t);
}

// The box of a and b grown by the segment tolerance: every object with a
// point on the segment (within the tolerance) has a box that meets it.
CDoubleRect SegmentArea(const CDoublePoint& a, const CDoublePoint& b)
{
    CDoubleRect area(a, b);
    area.Normalize();
    area.Inflate(kSegmentTolerance, kSegmentTolerance, kSegmentTolerance, kSegmentTolerance);
    return area;
}

// From this many selected objects on, the collection files the sheet's
// objects by place first.
constexpr std::size_t kCellsFrom = 32;

// Marks the drag as changing the sheet for the length of one operation.
class BusyScope {
public:
    explicit BusyScope(int& busy) : m_busy(busy) { ++m_busy; }
    ~BusyScope() { --m_busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& m_busy;
};

}  // namespace

CDragUtils::CDragUtils(CTavrinDoc* sheet) : m_sheet(sheet), m_junctions(sheet) {}

CDragUtils::~CDragUtils() = default;

void CDragUtils::Clear()
{
    m_records.clear();
    m_index.clear();
    m_children.clear();
    m_deleteOrder.clear();
    m_deleteSet.clear();
    m_active = 0;
}

DragRecord* CDragUtils::Find(CDrawingObject* o)
{
    const auto it = m_index.find(o);
    return it == m_index.end() ? nullptr : &m_records[it->second];
}

void CDragUtils::Begin(const CDoublePoint& corner1, const CDoublePoint& corner2)
{
    Clear();
    m_corner1 = corner1;
    m_corner2 = corner2;
}

void CDragUtils::AddRecord(const DragRecord& first)
{
    // Collecting along a line object adds records that collect along their own
    // segment in turn; a work list instead of recursion keeps long chains of
    // wires from exhausting the stack.
    std::vector<DragRecord> pending{first};
    while (!pending.empty()) {
        const DragRecord r = pending.back();
        pending.pop_back();
        if (DragRecord* existing = Find(r.object)) {
            const std::size_t index = static_cast<std::size_t>(existing - m_records.data());
            if (r.moveA && !existing->moveA) {
                existing->moveA = 1;
                existing->parentA = r.parentA;
                existing->tA = r.tA;
                if (r.parentA)
                    m_children[r.parentA].emplace_back(index, 0);
            }
            if (r.moveB && !existing->moveB) {
                existing->moveB = 1;
                existing->parentB = r.parentB;
                existing->tB = r.tB;
                if (r.parentB)
                    m_children[r.parentB].emplace_back(index, 1);
            }
            continue;
        }
        const std::size_t index = m_records.size();
        m_records.push_back(r);
        m_index[r.object] = index;
        if (r.parentA)
            m_children[r.parentA].emplace_back(index, 0);
        if (r.parentB)
            m_children[r.parentB].emplace_back(index, 1);
        if (!IsLineObject(r.object) || !m_sheet)
            continue;
        // The line objects whose ends lie on this one's segment: their boxes
        // meet the segment's.
        CDrawingObject* p = r.object;
        std::vector<CDrawingObject*> near;
        m_sheet->GetIndex().Query(SegmentArea(p->a, p->b), near);
        for (CDrawingObject* d : near) {
            if (d == p || !IsLineObject(d))
                continue;
            double tA = 0.0;
            double tB = 0.0;
            const bool onA = OnLine(p, d->a, tA);
            const bool onB = OnLine(p, d->b, tB);
            if (!onA && !onB)
                continue;
            DragRecord child(d, onA ? 1 : 0, onB ? 1 : 0);
            bool follows = false;
            if (onA) {
                child.parentA = p;
                child.tA = tA;
                follows = follows || (r.moveA && tA < 1.0) || (r.moveB && tA > 0.0);
            }
            if (onB) {
                child.parentB = p;
                child.tB = tB;
                follows = follows || (r.moveA && tB < 1.0) || (r.moveB && tB > 0.0);
            }
            if (!follows)
                continue;
            m_sheet->MarkChangeForUndo(d);
            pending.push_back(child);
        }
    }
}

void CDragUtils::CollectAttached(const CDoublePoint& c)
{
    // A line object with an end at c has c in its box: the cells near c hold
    // it (in list order), else the sheet's index does.
    if (!m_cells)
        m_sheet->GetIndex().Near(c, kSegmentTolerance, m_near);
    const auto& candidates = m_cells ? m_cells->Near(c) : m_near;
    for (CDrawingObject* d : candidates) {
        if (!IsLineObject(d) || m_sheet->IsSelected(d))
            continue;
        const bool atA = d->a == c;
        const bool atB = d->b == c;
        if (!atA && !atB)
            continue;
        m_sheet->MarkChangeForUndo(d);
        AddRecord(DragRecord(d, atA ? 1 : 0, atB ? 1 : 0));
    }
}

void CDragUtils::Collect()
{
    m_active = 1;
    m_records.clear();
    m_index.clear();
    m_children.clear();
    if (!m_sheet)
        return;
    // A copy (marking for undo must not be confused by later changes of the
    // set), in painting order: the records' order decides which wire absorbs
    // which when the drag ends, and that must not depend on addresses.
    const std::vector<CDrawingObject*> selection = SelectedInPaintingOrder(*m_sheet, true);
    // Every selected object recorded (in list order, as one record each would be).
    m_sheet->MarkSelectionForUndo();
    // The points where attached wires are looked for, per selected object.
    std::vector<CDoublePoint> points;
    std::vector<std::size_t> ends;
    for (CDrawingObject* s : selection) {
        s->ForEachConnectionPoint([&](const CDoublePoint& c) { points.push_back(c); });
        ends.push_back(points.size());
    }
    // A large selection files the objects near all its points at once;
    // a small one asks the sheet's index at each point.
    if (selection.size() >= kCellsFrom && !points.empty()) {
        CDoubleRect area(points.front(), points.front());
        for (const CDoublePoint& c : points)
            area = area.Union(CDoubleRect(c, c));
        for (CDrawingObject* s : selection)
            if (IsLineObject(s))
                area = area.Union(CDoubleRect(s->a, s->b));
        m_cells = std::make_unique<CObjectCells>(*m_sheet, kSegmentTolerance, area);
    }
    std::size_t from = 0;
    for (std::size_t k = 0; k < selection.size(); ++k) {
        for (std::size_t i = from; i < ends[k]; ++i)
            CollectAttached(points[i]);
        from = ends[k];
    }
    const double x1 = std::min(m_corner1.x, m_corner2.x);
    const double x2 = std::max(m_corner1.x, m_corner2.x);
    const double y1 = std::min(m_corner1.y, m_corner2.y);
    const double y2 = std::max(m_corner1.y, m_corner2.y);
    auto inside = [&](const CDoublePoint& p) { return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; };
    for (CDrawingObject* r : selection) {
        if (!IsLineObject(r))
            continue;
        const bool inA = inside(r->a);
        const bool inB = inside(r->b);
        if (!inA && !inB) {
            CollectAttached(r->a);
            CollectAttached(r->b);
            AddRecord(DragRecord(r, 1, 1));
        } else {
            AddRecord(DragRecord(r, inA ? 1 : 0, inB ? 1 : 0));
        }
    }
    m_cells.reset();
    m_near.clear();
    m_levelSerial = m_sheet->GetUndoLevelSerial();
}

void CDragUtils::RecordInCurrentLevel()
{
    if (m_sheet->GetUndoLevelSerial() == m_levelSerial)
        return;
    // A drag kept open across presses (a wire's end dragged again) moves the
    // same objects in a new undo step: unless that step records them too, its
    // undo and redo would leave them where the previous step put them.
    m_sheet->MarkSelectionForUndo();
    for (const DragRecord& r : m_records)
        if (!m_sheet->IsSelected(r.object))
            m_sheet->MarkChangeForUndo(r.object);
    m_levelSerial = m_sheet->GetUndoLevelSerial();
}

void CDragUtils::MarkStale(CDrawingObject* o)
{
    // In a large step the views repaint whole once; the index still needs
    // to know which boxes changed.
    if (m_repaintAll)
        m_sheet->GetIndex().MarkStale(o);
    else
        o->Invalidate(1);
}

void CDragUtils::BeginStep(std::size_t moved) { m_repaintAll = moved >= CTavrinDoc::kRepaintAllFrom; }

void CDragUtils::EndStep()
{
    if (m_repaintAll)
        m_sheet->RepaintAllViews();
    m_repaintAll = false;
}

void CDragUtils::MoveWhole(CDrawingObject* o, const CDoublePoint& d)
{
    MarkStale(o);
    m_junctions.AddObject(o);
    o->Offset(d.x, d.y);
    m_junctions.AddObject(o);
    MarkStale(o);
}

void CDragUtils::RecordAllInJunctions(bool clearMarks)
{
    for (DragRecord& r : m_records) {
        m_junctions.AddObject(r.object);
        MarkStale(r.object);
        if (clearMarks)
            r.movedA = r.movedB = 0;
    }
}

void CDragUtils::UpdateChildren(CDrawingObject* parent)
{
    std::vector<CDrawingObject*> work{parent};
    while (!work.empty()) {
        CDrawingObject* p = work.back();
        work.pop_back();
        const auto it = m_children.find(p);
        if (it == m_children.end())
            continue;
        const CLineUtils line(p->a, p->b);
        for (const auto& [index, end] : it->second) {
            DragRecord& r = m_records[index];
            bool changed = false;
            if (end == 0 && !r.movedA && r.moveA && r.parentA == p) {
                r.object->a = line.PointAt(r.tA);
                r.movedA = 1;
                changed = true;
            }
            if (end == 1 && !r.movedB && r.moveB && r.parentB == p) {
                r.object->b = line.PointAt(r.tB);
                r.movedB = 1;
                changed = true;
            }
            if (changed) {
                MarkStale(r.object);
                work.push_back(r.object);
            }
        }
    }
}

void CDragUtils::Move(const CDoublePoint& d) { Step(d, false); }

void CDragUtils::MoveRigid(const CDoublePoint& d) { Step(d, true); }

void CDragUtils::Step(const CDoublePoint& d, bool rigid)
{
    if (!m_sheet)
        return;
    const BusyScope busy(m_busy);
    if (!m_active)
        Collect();
    if (d == CDoublePoint(0.0, 0.0))
        return;
    RecordInCurrentLevel();
    const std::vector<CDrawingObject*> selection(m_sheet->GetSelectionBegin(), m_sheet->GetSelectionEnd());
    if (rigid) {
        BeginStep(selection.size());
        for (CDrawingObject* s : selection)
            MoveWhole(s, d);
    } else {
        BeginStep(selection.size() + m_records.size());
        for (CDrawingObject* s : selection)
            if (!Find(s))
                MoveWhole(s, d);
        RecordAllInJunctions(true);
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            DragRecord& r = m_records[i];
            bool moved = false;
            if (r.moveA && !r.parentA && !r.movedA) {
                r.object->a += d;
                r.movedA = 1;
                moved = true;
            }
            if (r.moveB && !r.parentB && !r.movedB) {
                r.object->b += d;
                r.movedB = 1;
                moved = true;
            }
            if (moved)
                UpdateChildren(r.object);
        }
        RecordAllInJunctions(false);
    }
    m_corner1 += d;
    m_corner2 += d;
    m_junctions.Apply(false);
    EndStep();
}

void CDragUtils::Turn(const CDoublePoint& c, int mode)
{
    if (!m_sheet)
        return;
    const BusyScope busy(m_busy);
    if (!m_active)
        Collect();
    RecordInCurrentLevel();
    // As a move: what a record names turns by its following ends only (a wire
    // half in the block keeps its far end); the rest of the selection turns
    // whole, drawing aids staying where they are as the select tool leaves them.
    std::vector<CDrawingObject*> whole = SelectedInPaintingOrder(*m_sheet, false);
    std::erase_if(whole, [this](CDrawingObject* o) { return Find(o) != nullptr; });
    BeginStep(whole.size() + m_records.size());
    for (CDrawingObject* o : whole) {
        MarkStale(o);
        m_junctions.AddObject(o);
        o->Transform(c.x, c.y, mode);
        m_junctions.AddObject(o);
        MarkStale(o);
    }
    RecordAllInJunctions(true);
    for (DragRecord& r : m_records) {
        bool moved = false;
        if (r.moveA && !r.parentA && !r.movedA) {
            r.object->a = CDrawingObject::TransformPoint(r.object->a, c.x, c.y, mode);
            r.movedA = 1;
            moved = true;
        }
        if (r.moveB && !r.parentB && !r.movedB) {
            r.object->b = CDrawingObject::TransformPoint(r.object->b, c.x, c.y, mode);
            r.movedB = 1;
            moved = true;
        }
        if (moved)
            UpdateChildren(r.object);
    }
    RecordAllInJunctions(false);
    m_corner1 = CDrawingObject::TransformPoint(m_corner1, c.x, c.y, mode);
    m_corner2 = CDrawingObject::TransformPoint(m_corner2, c.x, c.y, mode);
    m_junctions.Apply(false);
    EndStep();
}

void CDragUtils::AddToDeleteSet(CDrawingObject* o)
{
    if (m_deleteSet.insert(o).second)
        m_deleteOrder.push_back(o);
}

void CDragUtils::Tidy()
{
    CDrawingObject* single = m_sheet->GetSingleSelection();
    for (const DragRecord& r : m_records) {
        CDrawingObject* w = r.object;
        if (!IsWire(w))
            continue;
        if (w->a == w->b) {
            AddToDeleteSet(w);
            continue;
        }
        if (m_deleteSet.count(w))
            continue;
        const bool vertical = w->a.x == w->b.x;
        const bool horizontal = w->a.y == w->b.y;
        bool junctionA = false;
        bool junctionB = false;
        CDrawingObject* partnerA = nullptr;
        CDrawingObject* partnerB = nullptr;
        CDrawingObject* cover = nullptr;  // a longer wire w lies wholly over
        std::vector<CDrawingObject*> overlaps;  // collinear wires w runs partly over
        // Only objects at w's ends count: their boxes meet w's.
        m_sheet->GetIndex().Query(SegmentArea(w->a, w->b), m_near);
        for (CDrawingObject* o : m_near) {
            if (o->GetKind() == KIND_JUNCTION) {
                junctionA = junctionA || o->a == w->a;
                junctionB = junctionB || o->a == w->b;
                continue;
            }
            if (o == w || m_deleteSet.count(o) || !IsWire(o) || o->a == o->b)
                continue;
            if (OnLine(w, o->a) && OnLine(w, o->b)) {
                AddToDeleteSet(o);  // o lies within w: a duplicate of its stretch
                continue;
            }
            const bool onA = OnLine(o, w->a);
            const bool onB = OnLine(o, w->b);
            if (!onA && !onB)
                continue;
            if (onA && onB && !cover)
                cover = o;
            const bool sameAxis = (vertical && o->a.x == o->b.x) || (horizontal && o->a.y == o->b.y);
            if (!sameAxis)
                continue;
            if (onA != onB) {
                // One end of w inside o, not at o's end: the two share a
                // stretch, which no dot and no selection may keep doubled.
                const CDoublePoint& inside = onA ? w->a : w->b;
                if (inside != o->a && inside != o->b) {
                    overlaps.push_back(o);
                    continue;
                }
            }
            if (o == single)
                continue;
            if (onA)
                partnerA = o;
            else
                partnerB = o;
        }
        // w absorbs a collinear partner: it spans both wires afterwards. (When
        // w lies inside a longer partner it takes the partner's whole extent,
        // so nothing of the partner is lost.)
        auto absorb = [&](CDrawingObject* o) {
            auto coord = [horizontal](const CDoublePoint& q) { return horizontal ? q.x : q.y; };
            const double lo = std::min({coord(w->a), coord(w->b), coord(o->a), coord(o->b)});
            const double hi = std::max({coord(w->a), coord(w->b), coord(o->a), coord(o->b)});
            m_sheet->MarkChangeForUndo(w);
            w->Invalidate(1);
            const bool aLow = coord(w->a) <= coord(w->b);
            (horizontal ? w->a.x : w->a.y) = aLow ? lo : hi;
            (horizontal ? w->b.x : w->b.y) = aLow ? hi : lo;
            w->Invalidate(1);
            AddToDeleteSet(o);
        };
        for (CDrawingObject* o : overlaps)
            if (!m_deleteSet.count(o))
                absorb(o);
        if (partnerA && !junctionA && !m_deleteSet.count(partnerA))
            absorb(partnerA);
        if (partnerB && !junctionB && !m_deleteSet.count(partnerB))
            absorb(partnerB);
        // Still lying over a longer wire (a dot at its end or the selection
        // kept it from absorbing that wire): w duplicates a stretch of it.
        if (cover && !m_deleteSet.count(cover) && OnLine(cover, w->a) && OnLine(cover, w->b))
            AddToDeleteSet(w);
    }
}

void CDragUtils::Flush()
{
    for (const DragRecord& r : m_records) {
        if (IsWire(r.object) && r.object->a == r.object->b)
            AddToDeleteSet(r.object);
        else if (!m_deleteSet.count(r.object))
            m_junctions.AddObject(r.object);
    }
    for (CDrawingObject* o : m_deleteOrder) {
        m_junctions.AddObject(o);
        m_sheet->RemoveObject(o);
    }
}

void CDragUtils::End(bool cancel)
{
    const BusyScope busy(m_busy);
    m_deleteOrder.clear();
    m_deleteSet.clear();
    if (!cancel && m_sheet) {
        // Records of objects that left the sheet meanwhile go. The sheet's
        // index knows; before it is built the sheet is walked against the
        // records, and not at all when nothing is recorded (ending an idle tool).
        if (!m_records.empty() && m_sheet->GetIndex().IsBuilt()) {
            std::erase_if(m_records, [&](const DragRecord& r) { return !m_sheet->Contains(r.object); });
        } else if (!m_records.empty()) {
            std::unordered_set<const CDrawingObject*> recorded;
            recorded.reserve(m_records.size());
            for (const DragRecord& r : m_records)
                recorded.insert(r.object);
            std::unordered_set<const CDrawingObject*> present;
            present.reserve(recorded.size());
            for (const CDrawingObject* o : m_sheet->GetObjects())
                if (recorded.count(o))
                    present.insert(o);
            std::erase_if(m_records, [&](const DragRecord& r) { return !present.count(r.object); });
        }
        m_index.clear();
        m_children.clear();
        Tidy();
        Flush();
        m_junctions.Apply(true);
    }
    Clear();
}

void CDragUtils::AddObject(CDrawingObject* object)
{
    Clear();
    if (!object || !m_sheet)
        return;
    m_records.emplace_back(object, 1, 1);
    End(false);
}

void CDragUtils::Adopt(CDragUtils& other)
{
    if (&other == this)
        return;
    for (const DragRecord& r : other.m_records) {
        if (Find(r.object))
            continue;
        m_index[r.object] = m_records.size();
        m_records.push_back(r);
    }
    m_active = (m_active || other.m_active) ? 1 : 0;
    other.Clear();
}

void CDragUtils::Release(const CDrawingObject* object)
{
    if (m_busy == 0 && m_index.count(const_cast<CDrawingObject*>(object)))
        Clear();
}
