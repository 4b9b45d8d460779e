#include "netlist/PointIndex.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCellsPerUnit = 100.0;                       // cells of 0.01
constexpr double kEdge = 0.5 - kPointTolerance * kCellsPerUnit;  // nearer the edge than this: look next door
constexpr double kLimit = 1e15;                               // far beyond any sheet; keeps llround defined

// The cell coordinate of v and the side (-1, 0, 1) of a neighbour that may hold
// an equal value.
std::int64_t CellOf(double v, int& side)
{
    const double scaled = std::clamp(v * kCellsPerUnit, -kLimit, kLimit);
    const double cell = std::nearbyint(scaled);
    const double offset = scaled - cell;
    side = offset > kEdge ? 1 : (offset < -kEdge ? -1 : 0);
    return static_cast<std::int64_t>(cell);
}

}  // namespace

int CPointIndex::FindInCell(const Cell& cell, const CDoublePoint& p) const
{
    const auto it = m_cells.find(cell);
    if (it == m_cells.end())
        return -1;
    // The chain runs newest first; the oldest match wins.
    int found = -1;
    for (int i = it->second; i >= 0; i = m_entries[i].next) {
        if (m_entries[i].point == p)
            found = i;
    }
    return found;
}

int CPointIndex::FindEntry(const CDoublePoint& p) const
{
    if (!p.IsValid())
        return -1;
    int sx = 0, sy = 0;
    const Cell home{CellOf(p.x, sx), CellOf(p.y, sy)};
    int best = FindInCell(home, p);
    auto consider = [&](const Cell& c) {
        const int i = FindInCell(c, p);
        if (i >= 0 && (best < 0 || i < best))
            best = i;
    };
    if (sx)
        consider({home.x + sx, home.y});
    if (sy)
        consider({home.x, home.y + sy});
    if (sx && sy)
        consider({home.x + sx, home.y + sy});
    return best;
}

const int* CPointIndex::Find(const CDoublePoint& p) const
{
    const int i = FindEntry(p);
    return i < 0 ? nullptr : &m_entries[i].value;
}

void CPointIndex::Set(const CDoublePoint& p, int value)
{
    if (!p.IsValid())
        return;
    const int i = FindEntry(p);
    if (i >= 0) {
        m_entries[i].value = value;
        return;
    }
    int sx = 0, sy = 0;
    const Cell home{CellOf(p.x, sx), CellOf(p.y, sy)};
    auto [it, inserted] = m_cells.try_emplace(home, -1);
    m_entries.push_back({p, value, it->second});
    it->second = static_cast<int>(m_entries.size()) - 1;
}

void CPointIndex::Clear()
{
    m_cells.clear();
    m_entries.clear();
}

void CPointIndex::Reserve(std::size_t count)
{
    m_cells.reserve(count);
    m_entries.reserve(count);
}
