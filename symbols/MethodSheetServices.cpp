#include "symbols/MethodSheetServices.h"

#include <algorithm>
#include <memory>

#include "symbols/DrawMethod.h"
#include "symbols/SymbolDrawing.h"

namespace {

// The quarter turns and mirror (modes 2, 3, 4 about (0, 0)) whose product is
// the orientation's map of the variant's (x, y): mirror first, then turns.
struct OrientationSteps {
    bool mirror;
    int turns[2];  // 0 for none
};

constexpr OrientationSteps kSteps[8] = {
    {false, {0, 0}},                                          // (x, y)
    {true, {TRANSFORM_ROTATE_CW, TRANSFORM_ROTATE_CW}},       // (x, -y)
    {true, {TRANSFORM_ROTATE_CCW, 0}},                        // (y, x)
    {false, {TRANSFORM_ROTATE_CW, 0}},                        // (-y, x)
    {true, {0, 0}},                                           // (-x, y)
    {false, {TRANSFORM_ROTATE_CW, TRANSFORM_ROTATE_CW}},      // (-x, -y)
    {false, {TRANSFORM_ROTATE_CCW, 0}},                       // (y, -x)
    {true, {TRANSFORM_ROTATE_CW, 0}},                         // (-y, -x)
};

CDoublePoint MapPoint(const CDoublePoint& p, const OrientationSteps& steps)
{
    CDoublePoint q = p;
    if (steps.mirror)
        q = CDrawingObject::TransformPoint(q, 0, 0, TRANSFORM_MIRROR);
    for (int mode : steps.turns)
        if (mode)
            q = CDrawingObject::TransformPoint(q, 0, 0, mode);
    return q;
}

}  // namespace

CTavrinDoc::ObjectVector CopyPlacedDrawing(CTavrinDoc& sheet, CDrawMethod& symbol)
{
    CTavrinDoc::ObjectVector copies;
    SymbolDrawingView drawing;
    CDoublePoint extent;
    if (!symbol.GetDrawing(drawing, extent))
        return copies;

    // The variant's box (from its extent to (0, 0)) lands, turned, with its
    // largest corner on the instance's anchor corner a, as it does on the
    // screen for scale 1. Scale cannot be given to arbitrary objects, so the
    // copies keep the drawing's own size.
    const OrientationSteps& steps = kSteps[symbol.GetOrientation() & 7];
    // The extent comes scaled (and from the instance's own drawing for a
    // hierarchical symbol); the copies need the drawing's own.
    const double sx = symbol.GetScaleX();
    const double sy = symbol.GetScaleY();
    const CDoublePoint unscaled(sx != 0 ? extent.x / sx : extent.x, sy != 0 ? extent.y / sy : extent.y);
    const CDoublePoint c1 = MapPoint(CDoublePoint(0, 0), steps);
    const CDoublePoint c2 = MapPoint(unscaled, steps);
    const double dx = symbol.a.x - std::max(c1.x, c2.x);
    const double dy = symbol.a.y - std::max(c1.y, c2.y);

    for (CDrawingObject* object : drawing) {
        std::unique_ptr<CDrawingObject> copy = CopyObjectForSheet(*object, &sheet);
        if (!copy)
            continue;
        if (steps.mirror)
            copy->Transform(0, 0, TRANSFORM_MIRROR, false);
        for (int mode : steps.turns)
            if (mode)
                copy->Transform(0, 0, mode, false);
        copy->Offset(dx, dy);
        copies.push_back(std::move(copy));
    }
    return copies;
}
