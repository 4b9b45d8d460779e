/*
 * Collects the points and wire segments an edit touched and, on Apply, keeps the sheet's junction
 * dots in step with them. A dot is added where more than two connections meet at a point and one
 * of them ends there, and a dot is removed where that no longer holds. With tidy set, removing a
 * dot also joins two wires that are both horizontal or both vertical, and a wire passing through a
 * new dot is split there. All of this depends on the sheet's auto-junction option.
 */
#include "objects/JunctionUtils.h"

#include "model/DesignOptions.h"
#include "model/LineUtils.h"
#include "objects/DrawLine.h"
#include "objects/DrawingObject.h"
#include "objects/ObjectCells.h"
#include "objects/TavrinDoc.h"

#include <algorithm>
#include <tuple>

namespace {

// The box of a and b grown by the segment tolerance contains p: a cheap test
// before the distance, so a point check costs little per object.
bool NearBox(const CDrawingObject& o, const CDoublePoint& p)
{
    return p.x >= std::min(o.a.x, o.b.x) - kSegmentTolerance && p.x <= std::max(o.a.x, o.b.x) + kSegmentTolerance &&
           p.y >= std::min(o.a.y, o.b.y) - kSegmentTolerance && p.y <= std::max(o.a.y, o.b.y) + kSegmentTolerance;
}

// The box rejection comes first, so the distance to the segment is computed only for points that
// could lie within kSegmentTolerance of it.
bool OnSegment(const CDoublePoint& a, const CDoublePoint& b, const CDoublePoint& p)
{
    if (p.x < std::min(a.x, b.x) - kSegmentTolerance || p.x > std::max(a.x, b.x) + kSegmentTolerance ||
        p.y < std::min(a.y, b.y) - kSegmentTolerance || p.y > std::max(a.y, b.y) + kSegmentTolerance)
        return false;
    CDoublePoint foot;
    return CLineUtils(a, b).DistanceToPoint(p.x, p.y, foot) <= kSegmentTolerance;
}

// These are exact comparisons: a wire off true horizontal or vertical by any amount is neither,
// and CheckPoint then does not join it.
bool IsHorizontal(const CDrawingObject& w) { return w.a.y == w.b.y; }
bool IsVertical(const CDrawingObject& w) { return w.a.x == w.b.x; }

}  // namespace

CJunctionUtils::CJunctionUtils(CTavrinDoc* sheet) : m_sheet(sheet) {}

CJunctionUtils::~CJunctionUtils() = default;

bool CJunctionUtils::Enabled() const { return m_sheet && m_sheet->GetOptions().GetAutoJunc(); }

void CJunctionUtils::AddObject(CDrawingObject* object)
{
    if (!object || !Enabled())
        return;
    // Any new record breaks the sorted order; SortRecords rebuilds it when it is next needed.
    m_sorted = false;
    // Dots and wires become records: a dot the point record a–a, a wire the segment a–b. Any other
    // kind adds one point record per connection point, so a three-pin symbol adds three.
    switch (object->GetKind()) {
    case KIND_JUNCTION:
        m_records.push_back({object->a, object->a});
        break;
    case KIND_WIRE:
        m_records.push_back({object->a, object->b});
        break;
    default:
        object->ForEachConnectionPoint([this](const CDoublePoint& p) { m_records.push_back({p, p}); });
        break;
    }
}

void CJunctionUtils::SortRecords() const
{
    if (m_sorted)
        return;
    // Ordered by the first point, then the second (points equal within the
    // tolerance share a key); of equal records the first recorded stays. The
    // keys are made once per record instead of once per comparison.
    struct Keyed {
        CDoublePointKey first;
        CDoublePointKey second;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_records.size());
    for (std::size_t i = 0; i < m_records.size(); ++i)
        keyed.push_back({CDoublePointKey(m_records[i].first), CDoublePointKey(m_records[i].second), i});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& l, const Keyed& r) {
        return std::tie(l.first, l.second, l.index) < std::tie(r.first, r.second, r.index);
    });
    std::vector<CWireSegment> sorted;
    sorted.reserve(keyed.size());
    // Only the first of each run of equal keys is kept, so two records of the same wire, or of one
    // shared pin point, give a single check.
    for (std::size_t k = 0; k < keyed.size(); ++k)
        if (k == 0 || keyed[k].first != keyed[k - 1].first || keyed[k].second != keyed[k - 1].second)
            sorted.push_back(m_records[keyed[k].index]);
    m_records = std::move(sorted);
    m_sorted = true;
}

std::size_t CJunctionUtils::GetRecordCount() const
{
    SortRecords();
    return m_records.size();
}

void CJunctionUtils::Apply(bool tidy)
{
    // With the option off the records are dropped, so edits made in the meantime are not checked
    // once the option is turned on.
    if (!Enabled()) {
        m_records.clear();
        return;
    }
    // Checks may add dots and split wires, never add records; take the
    // records first so the walk is over a stable copy.
    SortRecords();
    const auto records = std::move(m_records);
    m_records.clear();
    m_sorted = true;
    if (!records.empty()) {
        // Every check lies within the records' common box, so only the
        // objects near it are filed: a wire drawn or a symbol dragged with its
        // wires costs the same on any sheet, a large move what it covers.
        CDoubleRect area(records.begin()->first, records.begin()->first);
        // The box widens over every recorded point: records (0,0)–(200,0) and (150,300) give
        // 0..200 by 0..300.
        for (const CWireSegment& r : records)
            for (const CDoublePoint& p : {r.first, r.second}) {
                area.left = std::min(area.left, p.x);
                area.right = std::max(area.right, p.x);
                area.top = std::min(area.top, p.y);
                area.bottom = std::max(area.bottom, p.y);
            }
        m_cells = std::make_unique<CObjectCells>(*m_sheet, kSegmentTolerance, area);
    }
    for (const CWireSegment& r : records) {
        // A point record is checked where it lies; a segment record checks each dot, wire end or
        // connection point found on it.
        if (r.IsPoint())
            CheckPoint(r.first, tidy);
        else
            CheckSegment(r.first, r.second, tidy);
    }
    m_cells.reset();
    // Wires absorbed by joins stay on the sheet through the walk, skipped through m_remove, and
    // are removed only here, in the order they were absorbed.
    if (tidy) {
        for (CDrawingObject* wire : m_removeOrder)
            m_sheet->RemoveObject(wire);
        m_removeOrder.clear();
        m_remove.clear();
    }
}

void CJunctionUtils::CheckSegment(const CDoublePoint& a, const CDoublePoint& b, bool tidy)
{
    std::set<CDoublePoint, CDoublePointLess> points;
    const CLineUtils line(a, b);
    auto visit = [&](CDrawingObject* o) {
        const int kind = o->GetKind();
        if (kind == KIND_JUNCTION) {
            if (OnSegment(a, b, o->a))
                points.insert(o->a);
        } else if (kind == KIND_WIRE) {
            if (OnSegment(a, b, o->a))
                points.insert(o->a);
            if (OnSegment(a, b, o->b))
                points.insert(o->b);
        } else {
            const double x1 = std::min(o->a.x, o->b.x) - kSegmentTolerance;
            const double x2 = std::max(o->a.x, o->b.x) + kSegmentTolerance;
            const double y1 = std::min(o->a.y, o->b.y) - kSegmentTolerance;
            const double y2 = std::max(o->a.y, o->b.y) + kSegmentTolerance;
            if (!line.IntersectsRect(x1, x2, y1, y2))
                return;
            o->ForEachConnectionPoint([&](const CDoublePoint& c) {
                if (OnSegment(a, b, c))
                    points.insert(c);
            });
        }
    };
    std::vector<CDrawingObject*> near;
    // Without the grid (outside Apply), or when Along answers false, every object on the sheet is
    // visited.
    if (m_cells && m_cells->Along(a, b, near)) {
        for (CDrawingObject* o : near)
            visit(o);
    } else {
        for (CDrawingObject* o : m_sheet->GetObjects())
            visit(o);
    }
    // Checking after the visit keeps the dots and splits that CheckPoint may make out of the lists
    // being walked.
    for (const CDoublePoint& p : points)
        CheckPoint(p, tidy);
}

void CJunctionUtils::CheckPoint(const CDoublePoint& p, bool tidy)
{
    if (!Enabled())
        return;
    // count is the number of connections meeting at p: one per wire ending there, two per wire
    // passing through, and one per equal connection point of another object.
    int count = 0;
    bool endSeen = false;
    CDrawingObject* junction = nullptr;
    CDrawingObject* first = nullptr;
    CDrawingObject* second = nullptr;
    CDrawingObject* split = nullptr;
    auto visit = [&](CDrawingObject* o) {
        const int kind = o->GetKind();
        if (kind == KIND_JUNCTION) {
            if (o->a == p)
                junction = o;
        } else if (kind == KIND_WIRE) {
            if (m_remove.count(o) || o->a == o->b || !OnSegment(o->a, o->b, p))
                return;
            ++count;
            // first and second end up as the first and the last wire met; with exactly two wires
            // they are the pair that a join merges.
            if (!first)
                first = o;
            else
                second = o;
            if (p == o->a || p == o->b) {
                endSeen = true;
            } else {
                ++count;  // a wire passing through joins on both sides
                split = o;
            }
        } else if (NearBox(*o, p)) {
            o->ForEachConnectionPoint([&](const CDoublePoint& c) {
                if (c == p) {
                    ++count;
                    endSeen = true;
                }
            });
        }
    };
    if (m_cells) {
        for (CDrawingObject* o : m_cells->Near(p))
            visit(o);
    } else {
        // A check on its own (a wire's ends when it is drawn): the sheet's
        // index answers the objects whose box comes within the tolerance.
        std::vector<CDrawingObject*> near;
        m_sheet->GetIndex().Near(p, kSegmentTolerance, near);
        for (CDrawingObject* o : near)
            visit(o);
    }

    // A wire ending on the middle of another gives 1 + 2 = 3 with an end seen, so a dot is needed.
    // Two wires crossing give 4 but no end, so no dot. Two wires meeting end to end give 2, so no
    // dot.
    if (count > 2 && endSeen) {
        if (!junction) {
            // The new dot is filed in the grid, so later checks of the walk find it rather than
            // add another.
            CDrawingObject* dot = m_sheet->AddJunction(p);
            if (m_cells && dot)
                m_cells->Insert(dot);
        }
    } else if (junction) {
        if (m_cells)
            m_cells->Remove(junction);
        m_sheet->RemoveObject(junction);
        if (tidy && first && second) {
            const bool horizontal = IsHorizontal(*first) && IsHorizontal(*second);
            const bool vertical = !horizontal && IsVertical(*first) && IsVertical(*second);
            if (horizontal || vertical) {
                m_sheet->MarkChangeForUndo(first);
                first->Invalidate(1);
                auto coord = [horizontal](const CDoublePoint& q) -> double { return horizontal ? q.x : q.y; };
                // The joined wire spans the extreme coordinates of both along their axis: first
                // (0,0)–(100,0) and second (100,0)–(250,0) make first (0,0)–(250,0), and second is
                // queued for removal.
                const double lo = std::min({coord(first->a), coord(first->b), coord(second->a), coord(second->b)});
                const double hi = std::max({coord(first->a), coord(first->b), coord(second->a), coord(second->b)});
                CDoublePoint& low = coord(first->a) <= coord(first->b) ? first->a : first->b;
                CDoublePoint& high = &low == &first->a ? first->b : first->a;
                (horizontal ? low.x : low.y) = lo;
                (horizontal ? high.x : high.y) = hi;
                first->Invalidate(1);
                if (m_cells)
                    m_cells->Refile(first);
                if (m_remove.insert(second).second)
                    m_removeOrder.push_back(second);
            }
        }
    }

    // The last wire met that passes through p is cut there. A new wire copying its fields runs
    // from its a to p, and the old wire now starts at p: (0,0)–(200,0) cut at (80,0) gives a new
    // (0,0)–(80,0) and keeps (80,0)–(200,0).
    if (tidy && count > 2 && endSeen && split) {
        auto made = std::make_unique<CDrawLine>(m_sheet, KIND_WIRE);
        if (auto* source = dynamic_cast<CDrawLine*>(split))
            made->CopyFrom(*source);
        else
            made->CDrawingObject::CopyFrom(*split);
        made->a = split->a;
        made->b = p;
        CDrawLine* piece = m_sheet->Add(std::move(made));
        m_sheet->MarkChangeForUndo(split);
        split->Invalidate(1);
        split->a = p;
        piece->Invalidate(1);
        if (m_cells) {
            m_cells->Insert(piece);
            m_cells->Refile(split);
        }
    }
}

// Paints, in the given mode, each dot lying on a pending record, checking and changing nothing;
// the records stay for Apply.
void CJunctionUtils::RepaintJunctions(CContext& dc, int mode)
{
    if (!Enabled())
        return;
    SortRecords();
    for (CDrawingObject* o : m_sheet->GetObjects()) {
        if (o->GetKind() != KIND_JUNCTION)
            continue;
        for (const CWireSegment& r : m_records) {
            if (r.IsPoint() ? o->a == r.first : OnSegment(r.first, r.second, o->a)) {
                o->Paint(dc, mode);
                break;
            }
        }
    }
}
