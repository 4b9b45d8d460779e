/*
 * Keeps points under cells of 0.01 in an open-addressed slot table; each used slot heads a chain
 * of entries, newest first, linked by index in m_entries. Find and Set both go through FindEntry,
 * so Set overwrites a tolerant match instead of adding one.
 */
#include "netlist/PointIndex.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCellsPerUnit = 100.0;                           // cells of 0.01
constexpr double kEdge = 0.5 - kPointTolerance * kCellsPerUnit;  // nearer the edge than this: look next door

// The cell coordinate of v and the side (-1, 0, 1) of a neighbour that may hold
// an equal value.
std::int64_t PointCellOf(double v, int& side)
{
    const double scaled = std::clamp(v * kCellsPerUnit, -kGridCellLimit, kGridCellLimit);
    // Rounding to the nearest cell puts multiples of 0.01 mid-cell: 0.03 scales to 3, cell 3,
    // offset 0.
    const double cell = std::nearbyint(scaled);
    const double offset = scaled - cell;
    // The offset lies between -0.5 and 0.5; beyond kEdge on one side, a tolerant match may be
    // stored in that neighbour.
    side = offset > kEdge ? 1 : (offset < -kEdge ? -1 : 0);
    return static_cast<std::int64_t>(cell);
}

}  // namespace

std::size_t CPointIndex::SlotOf(const CGridCell& cell) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = HashGridCell(cell) & mask;
    // Linear probing ends because the table is kept at most half full, so an empty slot is always
    // met.
    while (m_slots[i].first >= 0 && !(m_slots[i].cell == cell))
        i = (i + 1) & mask;
    return i;
}

int CPointIndex::FindInCell(const CGridCell& cell, const CDoublePoint& p) const
{
    if (m_slots.empty())
        return -1;
    const Slot& slot = m_slots[SlotOf(cell)];
    // The chain runs newest first; the oldest match wins.
    int found = -1;
    // Chains run newest first, so the last match met is the oldest.
    for (int i = slot.first; i >= 0; i = m_entries[static_cast<std::size_t>(i)].next) {
        if (m_entries[static_cast<std::size_t>(i)].point == p)
            found = i;
    }
    return found;
}

int CPointIndex::FindEntry(const CDoublePoint& p) const
{
    if (!p.IsValid())
        return -1;
    int sx = 0, sy = 0;
    const CGridCell home{PointCellOf(p.x, sx), PointCellOf(p.y, sy)};
    int best = FindInCell(home, p);
    auto consider = [&](const CGridCell& c) {
        const int i = FindInCell(c, p);
        // Entry indices grow with insertion, so the smallest index is the first stored, across
        // cells too.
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
    return i < 0 ? nullptr : &m_entries[static_cast<std::size_t>(i)].value;
}

void CPointIndex::Grow()
{
    // Only slots move; chains link entry indices, so m_entries stays as it is. The first table has
    // 64 slots.
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
    for (const Slot& slot : old)
        if (slot.first >= 0)
            m_slots[SlotOf(slot.cell)] = slot;
}

void CPointIndex::Set(const CDoublePoint& p, int value)
{
    if (!p.IsValid())
        return;
    const int i = FindEntry(p);
    if (i >= 0) {
        m_entries[static_cast<std::size_t>(i)].value = value;
        return;
    }
    if ((m_used + 1) * 2 > m_slots.size())
        Grow();
    int sx = 0, sy = 0;
    const CGridCell home{PointCellOf(p.x, sx), PointCellOf(p.y, sy)};
    Slot& slot = m_slots[SlotOf(home)];
    if (slot.first < 0) {
        slot.cell = home;
        ++m_used;
    }
    m_entries.push_back({p, value, slot.first});
    slot.first = static_cast<int>(m_entries.size()) - 1;
}

void CPointIndex::Clear()
{
    m_slots.clear();
    m_used = 0;
    m_entries.clear();
}

void CPointIndex::Reserve(std::size_t count)
{
    std::size_t size = 64;
    // Count 100: 64 doubles to 256, the first size of at least 200. The table is replaced only
    // while empty, since slots are not rehashed here.
    while (size < count * 2)
        size *= 2;
    if (size > m_slots.size() && m_used == 0)
        m_slots.assign(size, Slot{});
    m_entries.reserve(count);
}
