#pragma once
// A hash map from points to ints that treats points within the point
// tolerance (0.001 in both coordinates) as one key, in expected constant time.
// Coordinates are hashed in cells of 0.01 centred on multiples of 0.01, so
// grid points lie mid-cell; a point within the tolerance of a cell edge also
// looks in the neighbouring cell. Distinct points sharing a cell are chained.
// When several stored points match, the first stored wins.
#include "model/DoublePoint.h"

#include <cstdint>
#include <unordered_map>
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

    struct Cell {
        std::int64_t x, y;
        bool operator==(const Cell&) const = default;
    };
    struct CellHash {
        std::size_t operator()(const Cell& c) const
        {
            std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
            h ^= static_cast<std::uint64_t>(c.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
            return static_cast<std::size_t>(h);
        }
    };

private:
    struct Entry {
        CDoublePoint point;
        int value;
        int next;  // next entry of the same cell, -1 at the end
    };
    int FindEntry(const CDoublePoint& p) const;
    int FindInCell(const Cell& cell, const CDoublePoint& p) const;

    std::unordered_map<Cell, int, CellHash> m_cells;  // cell -> first entry
    std::vector<Entry> m_entries;
};
