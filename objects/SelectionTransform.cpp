/*
 * Turns or mirrors a selection: the selected objects are listed in sheet-list order, a grid point
 * is picked to turn about, and each object is transformed with its repaints and junction upkeep.
 */
#include "objects/SelectionTransform.h"

#include "objects/DrawingObject.h"
#include "objects/JunctionUtils.h"
#include "objects/TavrinDoc.h"

#include <algorithm>
#include <limits>

std::vector<CDrawingObject*> SelectedInPaintingOrder(CTavrinDoc& sheet, bool withDrawingAids)
{
    std::vector<CDrawingObject*> selected = sheet.GetIndex().InListOrder(sheet.GetSelection());
    if (!withDrawingAids)
        std::erase_if(selected, [](const CDrawingObject* o) { return o->IsDrawingAid(); });
    return selected;
}

void TransformWithJunctions(CTavrinDoc& sheet, const std::vector<CDrawingObject*>& objects,
                            const CDoublePoint& centre, int mode)
{
    // Each object goes to the junction helper before and after its transform, so both its old and
    // new ends are known; the upkeep runs once, after the loop.
    CJunctionUtils junctions(&sheet);
    for (CDrawingObject* o : objects) {
        o->Invalidate(1);
        junctions.AddObject(o);
        o->Transform(centre.x, centre.y, mode);
        junctions.AddObject(o);
        o->Invalidate(1);
    }
    junctions.Apply(false);
}

CDoublePoint TurnCentre(const CTavrinDoc& sheet, const std::vector<CDrawingObject*>& objects)
{
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = std::numeric_limits<double>::lowest();
    double bottom = right;
    for (const CDrawingObject* o : objects) {
        left = std::min({left, o->a.x, o->b.x});
        right = std::max({right, o->a.x, o->b.x});
        top = std::min({top, o->a.y, o->b.y});
        bottom = std::max({bottom, o->a.y, o->b.y});
    }
    const CGridSettings& grid = sheet.GetGrid();
    CDoublePoint c = grid.SnapPoint((left + right) / 2.0, (top + bottom) / 2.0);
    const double g = grid.GetStep();
    if (g != 0.0) {
        // A box whose snapped centre falls on the middle of its snapped
        // corners in one axis only turns about the next grid point, so that
        // the turned objects stay on the grid.
        const CDoublePoint p1 = grid.SnapPoint(left, top);
        const CDoublePoint p2 = grid.SnapPoint(right, bottom);
        const CDoublePoint m((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0);
        // Example with step 10: corners snapping to (0, 0) and (20, 30) give m = (10, 15); a
        // centre snapped to (10, 10) matches m in x only and moves to (10, 20).
        if (c.x == m.x && c.y != m.y)
            c.y += g;
        else if (c.y == m.y && c.x != m.x)
            c.x += g;
    }
    return c;
}
