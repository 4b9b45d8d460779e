/*
 * Buckets wire segments by grid cell so that a point query only looks at the segments near it. Add
 * places each segment in every 25-unit cell its box touches, after growing the box by a margin. A
 * segment that has an invalid end, or whose box covers too many cells, goes into one list instead.
 * Finish sorts the cell entries once, and it must run before any Candidates call. Candidates
 * merges the point's cell entries with that list, keeping the ids ascending.
 */
#include "netlist/SegmentIndex.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCellSize = 25.0;  // design units (5 mm)
constexpr double kMargin = 0.05;    // well above the on-segment tolerance of 0.01
constexpr std::int64_t kMaxCells = 1024;

// Divides by the cell size and clamps before the floor, so a huge coordinate gives the limit cell
// and never an out-of-range integer; for example 60.05 gives cell 2 and -0.05 gives cell -1.
std::int64_t CellOf(double v)
{
    return static_cast<std::int64_t>(std::floor(std::clamp(v / kCellSize, -kGridCellLimit, kGridCellLimit)));
}

}  // namespace

void CSegmentIndex::Add(int id, const CDoublePoint& a, const CDoublePoint& b)
{
    if (!a.IsValid() || !b.IsValid()) {
        m_large.push_back(id);
        return;
    }
    // A segment from (0,0) to (60,0) spans x cells -1..2 and y cells -1..0, which is 8 entries.
    const std::int64_t x0 = CellOf(std::min(a.x, b.x) - kMargin), x1 = CellOf(std::max(a.x, b.x) + kMargin);
    const std::int64_t y0 = CellOf(std::min(a.y, b.y) - kMargin), y1 = CellOf(std::max(a.y, b.y) + kMargin);
    // Each side is tested on its own first, so both factors are at most 1024 before they are
    // multiplied.
    if ((x1 - x0 + 1) > kMaxCells || (y1 - y0 + 1) > kMaxCells || (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
        m_large.push_back(id);
        return;
    }
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y)
            m_cells.emplace_back(CGridCell{x, y}, id);
}

// Pairs sort by cell and then by id, which the lower_bound in Candidates relies on.
void CSegmentIndex::Finish() { std::sort(m_cells.begin(), m_cells.end()); }

void CSegmentIndex::Candidates(const CDoublePoint& p, std::vector<int>& out) const
{
    out.clear();
    // An invalid point has no cell of its own, so it gets the large list only.
    if (p.IsValid()) {
        const CGridCell cell{CellOf(p.x), CellOf(p.y)};
        auto it = std::lower_bound(m_cells.begin(), m_cells.end(), cell,
                                   [](const std::pair<CGridCell, int>& e, const CGridCell& c) { return e.first < c; });
        for (; it != m_cells.end() && it->first == cell; ++it)
            out.push_back(it->second);
    }
    if (!m_large.empty()) {
        const std::size_t middle = out.size();
        out.insert(out.end(), m_large.begin(), m_large.end());
        // Both runs are ascending (a cell's ids are sorted, and ids are added in ascending order),
        // so the merge keeps the whole answer ascending.
        std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(middle), out.end());
    }
}
