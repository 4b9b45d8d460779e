#pragma once
// The cursor through which an object hands out its electrical connection
// points one at a time (CDrawingObject::BeginConnectionPoints /
// NextConnectionPoint). The sheet's snapping, the junction upkeep and the
// connectivity build all walk objects this way.
//
// The caller zeroes the iterator (a default-constructed one is zeroed) and
// calls BeginConnectionPoints once; every NextConnectionPoint that returns true
// leaves the point in `point`. How `position` and `end` are used is up to the
// object: a counter of calls for objects with a fixed set of points, or a range
// of indices into a cache the object keeps.
#include "model/DoublePoint.h"

#include <cstddef>

class CConnectionIterator {
public:
    // The connection point handed out by the last successful NextConnectionPoint.
    CDoublePoint point{0.0, 0.0};
    // The object's position: starts at 0.
    std::size_t position = 0;
    // End of a range the object walks (set by BeginConnectionPoints when used).
    std::size_t end = 0;

    // Back to the zeroed state, ready for another BeginConnectionPoints.
    void Reset() { *this = CConnectionIterator(); }
};
