#pragma once
// The junction upkeep of one edit. The edit records every object it is about
// to change (its geometry before), changes the objects, records them again
// (their geometry after) and applies the upkeep: every recorded point and
// every point along a recorded wire is re-examined, junction dots are added
// where three or more connections meet and at least one of them ends there,
// and removed where that no longer holds. A tidying apply also splits a wire
// that another wire now ends on, and merges two collinear wires that met only
// at a removed dot.
//
// Built on the caller's stack for one sheet. Everything is a no-op while the
// sheet's automatic-junction option is off.
#include "model/DoublePoint.h"

#include <memory>
#include <unordered_set>
#include <vector>

class CContext;
class CObjectCells;
class CDrawingObject;
class CTavrinDoc;

// One recorded piece of geometry; a point is a segment with equal ends.
struct CWireSegment {
    CDoublePoint first;
    CDoublePoint second;

    bool IsPoint() const { return first == second; }
};

class CJunctionUtils {
public:
    explicit CJunctionUtils(CTavrinDoc* sheet);
    // Frees the records without applying them.
    virtual ~CJunctionUtils();
    CJunctionUtils(const CJunctionUtils&) = delete;
    CJunctionUtils& operator=(const CJunctionUtils&) = delete;

    // Records a junction as its position, a wire as its segment, any other
    // object as its connection points (buses have none and add nothing).
    void AddObject(CDrawingObject* object);
    // Re-examines every recorded point and segment, then clears the records.
    // With tidy, the wires merged away are removed from the sheet at the end.
    void Apply(bool tidy);
    // Re-examines one point now: adds or removes its dot, and with tidy
    // splits a wire passing through or merges two collinear wires.
    void CheckPoint(const CDoublePoint& point, bool tidy);
    // Paints every junction of the sheet that lies on a recorded segment or
    // point (a picture of a selection shows the dots of its wires this way).
    void RepaintJunctions(CContext& dc, int mode);

    std::size_t GetRecordCount() const;

private:
    bool Enabled() const;
    void CheckSegment(const CDoublePoint& a, const CDoublePoint& b, bool tidy);
    // Sorts the records and drops repeats (the first recorded stays).
    void SortRecords() const;

    // Appended as recorded and sorted once when read: a move of thousands of
    // objects records each point twice, and a tree insert per point cost more
    // than the upkeep itself.
    mutable std::vector<CWireSegment> m_records;
    mutable bool m_sorted = true;
    CTavrinDoc* m_sheet;
    // Wires merged away during the checks; removed by a tidying apply. Kept in
    // the order they were merged (the set only answers "is it in").
    std::vector<CDrawingObject*> m_removeOrder;
    std::unordered_set<CDrawingObject*> m_remove;
    // While an apply runs: the objects near its records by place, so that
    // each check looks at the objects near it instead of all. A check on its
    // own asks the sheet's index.
    std::unique_ptr<CObjectCells> m_cells;
};
