#pragma once
// Checks of a sheet's index against a walk of the whole list: whatever an
// object's own test takes (a rectangle it meets, a point within picking
// reach) the index must hand out, in list order, so that painting, picking
// and snapping see what they would have seen walking every object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"

namespace index_check {

inline std::string Describe(const std::vector<CDrawingObject*>& objects)
{
    std::ostringstream out;
    for (const CDrawingObject* o : objects)
        out << " kind " << o->GetKind() << " (" << o->a.x << "," << o->a.y << ")-(" << o->b.x << "," << o->b.y << ")";
    return out.str();
}

inline ::testing::AssertionResult InListOrder(CTavrinDoc& sheet, const std::vector<CDrawingObject*>& found)
{
    std::size_t at = 0;
    std::size_t next = 0;
    for (CDrawingObject* o : sheet.GetObjects()) {
        if (next < found.size() && found[next] == o)
            ++next;
        ++at;
    }
    if (next != found.size())
        return ::testing::AssertionFailure() << "the index answered objects out of list order or not on the list";
    return ::testing::AssertionSuccess();
}

// What the index handed out (near) and what a walk of the list finds must be
// the same objects once the object's own test (takes) has had its say.
template <typename Takes>
::testing::AssertionResult SameAsWalk(CTavrinDoc& sheet, const std::vector<CDrawingObject*>& near, Takes takes,
                                      const std::string& where)
{
    if (auto ordered = InListOrder(sheet, near); !ordered)
        return ordered;
    std::vector<CDrawingObject*> byIndex;
    std::copy_if(near.begin(), near.end(), std::back_inserter(byIndex), takes);
    std::vector<CDrawingObject*> byWalk;
    for (CDrawingObject* o : sheet.GetObjects())
        if (takes(o))
            byWalk.push_back(o);
    if (byIndex != byWalk)
        return ::testing::AssertionFailure() << where << ": index" << Describe(byIndex) << "\n walk" << Describe(byWalk);
    return ::testing::AssertionSuccess();
}

// The objects whose IntersectsRect takes the rectangle, by the index and by a walk.
inline ::testing::AssertionResult RectAgrees(CTavrinDoc& sheet, CDoubleRect r)
{
    r.Normalize();
    std::vector<CDrawingObject*> near;
    sheet.GetIndex().Query(r, near);
    std::ostringstream where;
    where << "rectangle (" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return SameAsWalk(
        sheet, near, [&r](const CDrawingObject* o) { return o->IntersectsRect(r.left, r.right, r.top, r.bottom); },
        where.str());
}

// The objects a pick at p may take (a point hit, or a distance within reach),
// by the index asked as the select tool asks it and by a walk.
inline ::testing::AssertionResult PointAgrees(CTavrinDoc& sheet, const CDoublePoint& p, double reach)
{
    const double zoom = sheet.GetViewTransform().GetZoomValue();
    std::vector<CDrawingObject*> near;
    sheet.GetIndex().Near(p, reach + 10.0 / zoom, near);
    std::ostringstream where;
    where << "point (" << p.x << "," << p.y << ")";
    return SameAsWalk(
        sheet, near,
        [&](const CDrawingObject* o) { return o->IntersectsRect(p.x, p.x, p.y, p.y) || o->Distance(p) < reach; },
        where.str());
}

// A spread of rectangles and points over the sheet and around each object's
// own corners (where a miss would hide), checked both ways.
inline ::testing::AssertionResult Agrees(CTavrinDoc& sheet, double reach = 100.0)
{
    std::vector<CDoubleRect> rects = {{-1e6, -1e6, 1e6, 1e6}, {0, 0, 200, 150}, {300, 100, 310, 400}};
    std::vector<CDoublePoint> points = {{0, 0}, {105, 55}};
    std::size_t k = 0;
    for (CDrawingObject* o : sheet.GetObjects()) {
        if (k++ % 3 != 0)
            continue;
        for (const CDoublePoint& c : {o->a, o->b}) {
            if (!std::isfinite(c.x) || !std::isfinite(c.y))
                continue;
            points.push_back(c);
            points.push_back(c + CDoublePoint(7, -3));
            rects.emplace_back(c.x - 1, c.y - 1, c.x + 1, c.y + 1);
            rects.emplace_back(c.x + 3, c.y + 3, c.x + 40, c.y + 25);
        }
    }
    for (const CDoubleRect& r : rects)
        if (auto result = RectAgrees(sheet, r); !result)
            return result;
    for (const CDoublePoint& p : points)
        if (auto result = PointAgrees(sheet, p, reach); !result)
            return result;
    return ::testing::AssertionSuccess();
}

}  // namespace index_check
