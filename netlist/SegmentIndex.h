#pragma once
// Segments of one sheet bucketed in square cells, so that "which wires pass
// through this point" costs the wires near the point instead of all wires.
// Each segment is entered in every cell its box (grown by a margin above the
// on-segment tolerance) touches, so a point looks in its own cell only;
// segments whose box spans too many cells are kept in one list that every
// query walks. The cells are one sorted array, built once by Finish. Answers
// come in the order the segments were added.
#include "model/DoublePoint.h"
#include "netlist/GridCell.h"

#include <utility>
#include <vector>

class CSegmentIndex {
public:
    // Adds segment number id (ids ascend with the order of adding).
    void Add(int id, const CDoublePoint& a, const CDoublePoint& b);
    // Makes the added segments searchable.
    void Finish();
    // The ids of the segments whose grown box holds p, ascending; the caller
    // applies the exact test.
    void Candidates(const CDoublePoint& p, std::vector<int>& out) const;

private:
    std::vector<std::pair<CGridCell, int>> m_cells;  // sorted by cell, then id
    std::vector<int> m_large;
};
