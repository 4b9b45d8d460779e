/*
 * A spatial index over a sheet's objects. Each object's box is its a-b corners grown by the
 * margin. That box is filed under every 64-unit cell it covers, or on the single big list when it
 * covers more than 4096 cells or reaches 1e12. Each entry carries an order number given at
 * insertion, and every list stays sorted by it, so answers come in insertion order. Near answers a
 * point from its one cell plus the big list; Along answers a segment's box from all its cells. An
 * object whose corners change stays under its old cells until Refile is called.
 */
#include "objects/ObjectCells.h"

#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"

#include <algorithm>
#include <cmath>

namespace {
// Cell side in design units: a few grid steps, about one small symbol.
constexpr double kObjectCellSize = 64.0;
// More cells than this for one box: the object goes on the list of big ones
// (and a query that large walks the sheet).
constexpr std::int64_t kMaxObjectCells = 4096;
}  // namespace

CObjectCells::CObjectCells(const CTavrinDoc& sheet, double margin) : m_margin(margin)
{
    m_boxes.reserve(sheet.GetObjectCount());
    for (CDrawingObject* o : sheet.GetObjects())
        Insert(o);
}

CObjectCells::CObjectCells(CTavrinDoc& sheet, double margin, const CDoubleRect& area) : m_margin(margin)
{
    CDoubleRect grown = area;
    grown.Normalize();
    grown.Inflate(margin, margin, margin, margin);
    // The sheet's index answers the objects near the area in list order (its
    // boxes hold every a-b box), so the order numbers follow the list.
    std::vector<CDrawingObject*> near;
    sheet.GetIndex().Query(grown, near);
    for (CDrawingObject* o : near)
        Insert(o);
}

std::int64_t CObjectCells::Cell(double v) const
{
    // Floor, not truncation, keeps negative values in their own cell: -1 lies in cell -1 rather
    // than 0, and 64 lies in cell 1.
    return static_cast<std::int64_t>(std::floor(v / kObjectCellSize));
}

std::uint64_t CObjectCells::Key(std::int64_t cx, std::int64_t cy)
{
    // Each index is cut to its low 32 bits, cx in the high half and cy in the low: cell (1, -1)
    // gives the key 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
}

CObjectCells::Box CObjectCells::CellsOf(const CDrawingObject* o) const
{
    Box box{};
    const double x1 = std::min(o->a.x, o->b.x) - m_margin;
    const double x2 = std::max(o->a.x, o->b.x) + m_margin;
    const double y1 = std::min(o->a.y, o->b.y) - m_margin;
    const double y2 = std::max(o->a.y, o->b.y) + m_margin;
    constexpr double kFar = 1e12;
    // Written as a negated test so that NaN corners, which fail every comparison, also go to the
    // big list.
    if (!(std::fabs(x1) < kFar && std::fabs(x2) < kFar && std::fabs(y1) < kFar && std::fabs(y2) < kFar)) {
        box.big = true;
        return box;
    }
    box.x1 = Cell(x1);
    box.x2 = Cell(x2);
    box.y1 = Cell(y1);
    box.y2 = Cell(y2);
    // Example: a grown box spanning x 0 to 200 and y 0 to 64 covers cells 0..3 by 0..1, which is 8
    // cells and not big.
    box.big = (box.x2 - box.x1 + 1) * (box.y2 - box.y1 + 1) > kMaxObjectCells;
    return box;
}

void CObjectCells::File(CDrawingObject* object, const Box& box)
{
    const Entry entry{box.order, object};
    auto place = [&](std::vector<Entry>& list) {
        // Usually the newest: appended; a refiled object keeps its place.
        if (list.empty() || list.back().order < entry.order) {
            list.push_back(entry);
            return;
        }
        const auto at = std::lower_bound(list.begin(), list.end(), entry.order,
                                         [](const Entry& e, std::uint64_t order) { return e.order < order; });
        // The sorted insert keeps each list in order, which Near's merge relies on.
        list.insert(at, entry);
    };
    if (box.big) {
        place(m_big);
        return;
    }
    for (std::int64_t cx = box.x1; cx <= box.x2; ++cx)
        for (std::int64_t cy = box.y1; cy <= box.y2; ++cy)
            place(m_cells[Key(cx, cy)]);
}

void CObjectCells::Unfile(const CDrawingObject* object, const Box& box)
{
    auto drop = [object](std::vector<Entry>& list) {
        // Drops every entry of the object; a cell list left empty stays in the map.
        std::erase_if(list, [object](const Entry& e) { return e.object == object; });
    };
    if (box.big) {
        drop(m_big);
        return;
    }
    for (std::int64_t cx = box.x1; cx <= box.x2; ++cx)
        for (std::int64_t cy = box.y1; cy <= box.y2; ++cy) {
            const auto it = m_cells.find(Key(cx, cy));
            if (it != m_cells.end())
                drop(it->second);
        }
}

void CObjectCells::Insert(CDrawingObject* object)
{
    Box box = CellsOf(object);
    // Order numbers only grow, so a new object sorts last in every list it joins.
    box.order = m_next++;
    File(object, box);
    m_boxes[object] = box;
}

void CObjectCells::Remove(const CDrawingObject* object)
{
    const auto it = m_boxes.find(object);
    if (it == m_boxes.end())
        return;
    Unfile(object, it->second);
    m_boxes.erase(it);
}

void CObjectCells::Refile(CDrawingObject* object)
{
    const auto it = m_boxes.find(object);
    if (it == m_boxes.end()) {
        // An object not yet filed is inserted as new and takes the next order number.
        Insert(object);
        return;
    }
    Unfile(object, it->second);
    Box box = CellsOf(object);
    // Reusing the old number keeps a moved object's rank among the others.
    box.order = it->second.order;
    File(object, box);
    it->second = box;
}

const std::vector<CDrawingObject*>& CObjectCells::Near(const CDoublePoint& p)
{
    // The returned reference points at reused storage and holds only until the next Near call.
    m_result.clear();
    const std::vector<Entry>* cell = nullptr;
    // A point at or beyond 1e12, or NaN, reads no cell, only the big list.
    if (std::fabs(p.x) < 1e12 && std::fabs(p.y) < 1e12) {
        const auto it = m_cells.find(Key(Cell(p.x), Cell(p.y)));
        if (it != m_cells.end())
            cell = &it->second;
    }
    // Two lists each in order: merged.
    std::size_t i = 0;
    std::size_t j = 0;
    const std::size_t n = cell ? cell->size() : 0;
    while (i < n || j < m_big.size()) {
        // Takes the smaller order number first: cell orders 2 and 5 with big order 3 come out as
        // 2, 3, 5.
        if (j == m_big.size() || (i < n && (*cell)[i].order < m_big[j].order))
            m_result.push_back((*cell)[i++].object);
        else
            m_result.push_back(m_big[j++].object);
    }
    return m_result;
}

bool CObjectCells::Along(const CDoublePoint& a, const CDoublePoint& b, std::vector<CDrawingObject*>& out)
{
    out.clear();
    const double x1 = std::min(a.x, b.x) - m_margin;
    const double x2 = std::max(a.x, b.x) + m_margin;
    const double y1 = std::min(a.y, b.y) - m_margin;
    const double y2 = std::max(a.y, b.y) + m_margin;
    if (!(std::fabs(x1) < 1e12 && std::fabs(x2) < 1e12 && std::fabs(y1) < 1e12 && std::fabs(y2) < 1e12))
        return false;
    const std::int64_t cx1 = Cell(x1), cx2 = Cell(x2), cy1 = Cell(y1), cy2 = Cell(y2);
    if ((cx2 - cx1 + 1) * (cy2 - cy1 + 1) > kMaxObjectCells)
        return false;
    m_scratch.assign(m_big.begin(), m_big.end());
    for (std::int64_t cx = cx1; cx <= cx2; ++cx)
        for (std::int64_t cy = cy1; cy <= cy2; ++cy) {
            const auto it = m_cells.find(Key(cx, cy));
            if (it != m_cells.end())
                m_scratch.insert(m_scratch.end(), it->second.begin(), it->second.end());
        }
    // An object filed in several of the scanned cells appears once per cell. Sorting by order puts
    // its copies side by side, so the loop below keeps one of each, in insertion order.
    std::sort(m_scratch.begin(), m_scratch.end(), [](const Entry& l, const Entry& r) { return l.order < r.order; });
    for (std::size_t k = 0; k < m_scratch.size(); ++k)
        if (k == 0 || m_scratch[k].order != m_scratch[k - 1].order)
            out.push_back(m_scratch[k].object);
    return true;
}
