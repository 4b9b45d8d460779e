#include "objects/SheetIndex.h"

#include "model/TextMeasurer.h"
#include "objects/DrawingObject.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Cell side in design units: about one small symbol with its fields.
constexpr double kCellSize = 128.0;
// A box over more cells than this goes on the list every query looks at.
constexpr std::int64_t kMaxCells = 4096;
// Coordinates beyond this (or not numbers at all) are not filed in cells.
constexpr double kFar = 1e15;
// Order numbers: the list's objects this far apart, the first this far from 0,
// so that insertions between two neighbours and at either end rarely renumber.
constexpr std::uint64_t kStep = std::uint64_t{1} << 20;
constexpr std::uint64_t kFirst = std::uint64_t{1} << 40;

std::int64_t Cell(double v) { return static_cast<std::int64_t>(std::floor(v / kCellSize)); }

bool Usable(const CDoubleRect& r)
{
    return std::fabs(r.left) < kFar && std::fabs(r.right) < kFar && std::fabs(r.top) < kFar &&
           std::fabs(r.bottom) < kFar;
}

// Closed intervals; a box with NaN meets nothing.
bool Meets(const CDoubleRect& box, const CDoubleRect& area)
{
    return box.left <= area.right && area.left <= box.right && box.top <= area.bottom && area.top <= box.bottom;
}

}  // namespace

CSheetIndex::CSheetIndex(List& list, Measure measure) : m_list(list), m_measure(std::move(measure)) {}

std::uint64_t CSheetIndex::Key(std::int64_t cx, std::int64_t cy)
{
    // Cells far apart may share a key: they share a list, which the box
    // test of every query sorts out.
    return static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(cy);
}

CSheetIndex::Entry* CSheetIndex::Find(const CDrawingObject* object)
{
    const auto it = m_entries.find(object);
    return it == m_entries.end() ? nullptr : &it->second;
}

const CSheetIndex::Entry* CSheetIndex::Find(const CDrawingObject* object) const
{
    const auto it = m_entries.find(object);
    return it == m_entries.end() ? nullptr : &it->second;
}

// ---- keeping in step with the list --------------------------------------------------

void CSheetIndex::Build()
{
    m_lastMarked = nullptr;
    m_entries.clear();
    m_cells.clear();
    m_big.clear();
    m_stale.clear();
    m_allStale = false;
    m_measureGeneration = CTextMeasurer::GetGeneration();
    m_entries.reserve(m_list.size());
    std::uint64_t order = kFirst;
    for (auto pos = m_list.begin(); pos != m_list.end(); ++pos) {
        Entry& entry = m_entries[pos->get()];
        entry.object = pos->get();
        entry.pos = pos;
        entry.order = order;
        order += kStep;
        Refile(entry);
    }
    m_built = true;
}

void CSheetIndex::Renumber()
{
    std::uint64_t order = kFirst;
    for (const auto& owned : m_list) {
        if (Entry* entry = Find(owned.get())) {
            entry->order = order;
            order += kStep;
        }
    }
}

void CSheetIndex::Inserted(Pos pos)
{
    if (!m_built)
        return;
    CDrawingObject* object = pos->get();
    Entry& entry = m_entries[object];
    if (entry.object) {
        // Already filed (it cannot be on the list twice): start again.
        m_built = false;
        return;
    }
    entry.object = object;
    entry.pos = pos;
    const Entry* before = pos == m_list.begin() ? nullptr : Find(std::prev(pos)->get());
    const auto after = std::next(pos);
    const Entry* next = after == m_list.end() ? nullptr : Find(after->get());
    if ((pos != m_list.begin() && !before) || (after != m_list.end() && !next)) {
        m_built = false;
        return;
    }
    if (before && next) {
        if (next->order - before->order >= 2)
            entry.order = before->order + (next->order - before->order) / 2;
        else
            Renumber();
    } else if (before) {
        if (before->order < UINT64_MAX - kStep)
            entry.order = before->order + kStep;
        else
            Renumber();
    } else if (next) {
        if (next->order > kStep)
            entry.order = next->order - kStep;
        else
            Renumber();
    } else {
        entry.order = kFirst;
    }
    entry.stale = true;
    m_stale.push_back(object);
}

void CSheetIndex::Erasing(const CDrawingObject* object)
{
    m_lastMarked = nullptr;
    if (!m_built)
        return;
    const auto it = m_entries.find(object);
    if (it == m_entries.end())
        return;
    Unfile(it->second);
    m_entries.erase(it);
}

void CSheetIndex::Replaced(const CDrawingObject* old, CDrawingObject* now)
{
    if (!m_built)
        return;
    const auto it = m_entries.find(old);
    if (it == m_entries.end() || m_entries.count(now)) {
        m_built = false;
        return;
    }
    // The entry keeps its place in memory (the cells point at it) and its
    // order; it is filed again at the next query. An undo of a large edit
    // exchanges thousands of objects this way.
    auto node = m_entries.extract(it);
    node.key() = now;
    Entry& entry = node.mapped();
    entry.object = now;
    entry.stale = true;
    m_entries.insert(std::move(node));
    // Even when the old object was waiting already: its pointer on the list
    // finds nothing any more.
    m_stale.push_back(now);
    m_lastMarked = now;
}

void CSheetIndex::Cleared()
{
    m_lastMarked = nullptr;
    m_entries.clear();
    m_cells.clear();
    m_big.clear();
    m_stale.clear();
    m_built = false;
}

void CSheetIndex::MarkStale(const CDrawingObject* object)
{
    // An object repaints itself in several rectangles in a row.
    if (!m_built || m_allStale || object == m_lastMarked)
        return;
    Entry* entry = Find(object);
    if (!entry || entry->stale)
        return;
    entry->stale = true;
    m_stale.push_back(object);
    m_lastMarked = object;
}

void CSheetIndex::MarkAllStale()
{
    if (!m_built)
        return;
    m_allStale = true;
    m_stale.clear();
}

// ---- filing ---------------------------------------------------------------------------

void CSheetIndex::File(Entry& entry)
{
    const CDoubleRect& box = entry.box;
    if (!Usable(box)) {
        entry.big = true;
    } else {
        entry.x1 = Cell(box.left);
        entry.x2 = Cell(box.right);
        entry.y1 = Cell(box.top);
        entry.y2 = Cell(box.bottom);
        // Counted in doubles: a box across most of kFar has more cells than
        // any integer product holds.
        const double cells = (static_cast<double>(entry.x2) - entry.x1 + 1) * (static_cast<double>(entry.y2) - entry.y1 + 1);
        entry.big = cells > static_cast<double>(kMaxCells);
    }
    if (entry.big) {
        m_big.push_back(&entry);
    } else {
        for (std::int64_t cx = entry.x1; cx <= entry.x2; ++cx)
            for (std::int64_t cy = entry.y1; cy <= entry.y2; ++cy)
                m_cells[Key(cx, cy)].push_back(&entry);
    }
    entry.filed = true;
}

void CSheetIndex::Unfile(Entry& entry)
{
    if (!entry.filed)
        return;
    auto drop = [&entry](std::vector<Entry*>& list) {
        const auto it = std::find(list.begin(), list.end(), &entry);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    if (entry.big) {
        drop(m_big);
    } else {
        for (std::int64_t cx = entry.x1; cx <= entry.x2; ++cx)
            for (std::int64_t cy = entry.y1; cy <= entry.y2; ++cy) {
                const auto it = m_cells.find(Key(cx, cy));
                if (it == m_cells.end())
                    continue;
                drop(it->second);
                if (it->second.empty())
                    m_cells.erase(it);
            }
    }
    entry.filed = false;
}

void CSheetIndex::Refile(Entry& entry)
{
    if (entry.object == m_lastMarked)
        m_lastMarked = nullptr;
    Unfile(entry);
    CDoubleRect box = m_measure(*entry.object);
    box.Normalize();
    entry.box = box;
    entry.stale = false;
    ++m_measured;
    File(entry);
}

void CSheetIndex::Settle()
{
    if (!m_built) {
        Build();
        return;
    }
    if (m_measureGeneration != CTextMeasurer::GetGeneration()) {
        // Another measurer: every text may have another size.
        m_measureGeneration = CTextMeasurer::GetGeneration();
        m_allStale = true;
    }
    if (m_allStale) {
        m_allStale = false;
        m_stale.clear();
        m_cells.clear();
        m_big.clear();
        for (auto& [object, entry] : m_entries) {
            entry.filed = false;
            Refile(entry);
        }
        return;
    }
    // Measuring may repaint nothing and file nothing new, but take the list
    // first all the same.
    std::vector<const CDrawingObject*> stale;
    stale.swap(m_stale);
    for (const CDrawingObject* object : stale)
        if (Entry* entry = Find(object); entry && entry->stale)
            Refile(*entry);
}

// ---- queries --------------------------------------------------------------------------

void CSheetIndex::Collect(const CDoubleRect& asked)
{
    m_found.clear();
    CDoubleRect area = asked;
    area.Normalize();
    if (++m_visit == 0) {
        for (auto& [object, entry] : m_entries)
            entry.visit = 0;
        m_visit = 1;
    }
    auto take = [this, &area](Entry* entry) {
        if (entry->visit == m_visit)
            return;
        entry->visit = m_visit;
        if (entry->big || Meets(entry->box, area))
            m_found.push_back(entry);
    };
    bool walkAll = !Usable(area);
    std::int64_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    if (!walkAll) {
        x1 = Cell(area.left);
        x2 = Cell(area.right);
        y1 = Cell(area.top);
        y2 = Cell(area.bottom);
        const double cells = (static_cast<double>(x2) - x1 + 1) * (static_cast<double>(y2) - y1 + 1);
        walkAll = cells > static_cast<double>(m_entries.size());
    }
    if (walkAll) {
        for (auto& [object, entry] : m_entries)
            take(&entry);
    } else {
        for (Entry* entry : m_big)
            take(entry);
        for (std::int64_t cx = x1; cx <= x2; ++cx)
            for (std::int64_t cy = y1; cy <= y2; ++cy) {
                const auto it = m_cells.find(Key(cx, cy));
                if (it == m_cells.end())
                    continue;
                for (Entry* entry : it->second)
                    take(entry);
            }
    }
    std::sort(m_found.begin(), m_found.end(), [](const Entry* l, const Entry* r) { return l->order < r->order; });
}

void CSheetIndex::Query(const CDoubleRect& area, std::vector<CDrawingObject*>& out)
{
    Settle();
    Collect(area);
    out.clear();
    out.reserve(m_found.size());
    for (const Entry* entry : m_found)
        out.push_back(entry->object);
}

void CSheetIndex::Near(const CDoublePoint& p, double radius, std::vector<CDrawingObject*>& out)
{
    const double r = std::fabs(radius);
    Query(CDoubleRect(p.x - r, p.y - r, p.x + r, p.y + r), out);
}

CDoubleRect CSheetIndex::BoundsOf(const CDrawingObject* object)
{
    Settle();
    const Entry* entry = Find(object);
    return entry ? entry->box : CDoubleRect(NAN, NAN, NAN, NAN);
}

bool CSheetIndex::PositionOf(const CDrawingObject* object, Pos& pos) const
{
    const Entry* entry = m_built ? Find(object) : nullptr;
    if (!entry)
        return false;
    pos = entry->pos;
    return true;
}

bool CSheetIndex::SortInListOrder(std::vector<CDrawingObject*>& objects) const
{
    if (!m_built)
        return false;
    std::vector<std::pair<std::uint64_t, CDrawingObject*>> keyed;
    keyed.reserve(objects.size());
    for (CDrawingObject* object : objects) {
        const Entry* entry = Find(object);
        if (!entry)
            return false;
        keyed.emplace_back(entry->order, object);
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& l, const auto& r) { return l.first < r.first; });
    for (std::size_t k = 0; k < keyed.size(); ++k)
        objects[k] = keyed[k].second;
    return true;
}

std::vector<CDrawingObject*> CSheetIndex::InListOrder(const std::set<CDrawingObject*>& objects) const
{
    std::vector<CDrawingObject*> ordered;
    // Sorting k objects by their order beats a walk of n from about k < n / 4.
    if (objects.size() * 4 < m_list.size()) {
        ordered.assign(objects.begin(), objects.end());
        if (SortInListOrder(ordered))
            return ordered;
        ordered.clear();
    }
    ordered.reserve(objects.size());
    for (const auto& object : m_list)
        if (objects.count(object.get()))
            ordered.push_back(object.get());
    return ordered;
}
