#pragma once
// Small builders for the shape tests.
#include "objects/DrawPolygon.h"

// A polygon vertex; arc non-zero: the segment from it is an arc.
inline PolygonVertex V(double x, double y, int arc = 0)
{
    PolygonVertex v;
    v.x = x;
    v.y = y;
    v.arc = arc;
    return v;
}
