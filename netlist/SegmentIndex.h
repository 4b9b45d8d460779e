#pragma once
// Segments of one sheet bucketed in square cells, so that "which wires pass
// through this point" costs the wires near the point instead of all wires.
// Each segment is entered in every cell its box (grown by a margin above the
// on-segment tolerance) touches, so a point looks in its own cell only;
// segments whose box spans too many cells are kept in one list that every
// query walks. Answers come in the order the segments were added.
#include "model/DoublePoint.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CSegmentIndex {
public:
    // Adds segment number id (ids ascend with the order of adding).
    void Add(int id, const CDoublePoint& a, const CDoublePoint& b);
    // The ids of the segments whose grown box holds p, ascending; the caller
    // applies the exact test.
    void Candidates(const CDoublePoint& p, std::vector<int>& out) const;
    bool IsEmpty() const { return m_count == 0; }

private:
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
    std::unordered_map<Cell, std::vector<int>, CellHash> m_cells;
    std::vector<int> m_large;
    int m_count = 0;
};
