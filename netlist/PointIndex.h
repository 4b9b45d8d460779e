#pragma once
// A hash map from points to ints that treats points within the point
// tolerance (0.001 in both coordinates) as one key, in expected constant time.
// Coordinates are hashed in cells of 0.01 centred on multiples of 0.01, so
// grid points lie mid-cell; a point within the tolerance of a cell edge also
// looks in the neighbouring cell. Distinct points sharing a cell are chained.
// When several stored points match, the first stored wins. The table is open
// addressed, so a build of many points allocates a few large blocks only.
#include "model/DoublePoint.h"
#include "netlist/GridCell.h"

#include <vector>

class CPointIndex {
public:
    // The value stored for a point equal to p, or null.
    const int* Find(const CDoublePoint& p) const;
    // Stores value for p; a point already present (tolerantly) is overwritten.
    void Set(const CDoublePoint& p, int value);
    void Clear();
    void Reserve(std::size_t count);
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        CDoublePoint point;
        int value;
        int next;  // next entry of the same cell, -1 at the end
    };
    struct Slot {
        CGridCell cell;
        int first = -1;  // -1: empty slot
    };
    int FindEntry(const CDoublePoint& p) const;
    int FindInCell(const CGridCell& cell, const CDoublePoint& p) const;
    // The slot of the cell, or the empty slot where it would go.
    std::size_t SlotOf(const CGridCell& cell) const;
    void Grow();

    std::vector<Slot> m_slots;  // size a power of two, at most half full
    std::size_t m_used = 0;
    std::vector<Entry> m_entries;
};
