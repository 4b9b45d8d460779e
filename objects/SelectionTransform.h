#pragma once
// Turning or mirroring the selected objects of a sheet, as the select tool and
// the block rotate tool do it.
#include "model/DoublePoint.h"

#include <vector>

class CDrawingObject;
class CTavrinDoc;

// The selected objects in painting order (so that what follows does not depend
// on where the objects lie in memory), drawing aids only when asked for.
std::vector<CDrawingObject*> SelectedInPaintingOrder(CTavrinDoc& sheet, bool withDrawingAids);

// Each object turned (modes 2, 3) or mirrored (4) about the centre, repainted
// before and after, with the junction upkeep of the change (without tidying).
void TransformWithJunctions(CTavrinDoc& sheet, const std::vector<CDrawingObject*>& objects,
                            const CDoublePoint& centre, int mode);

// The point the objects turn about: the grid point nearest the middle of their
// ends' box, moved by a step where that keeps the turned objects on the grid.
CDoublePoint TurnCentre(const CTavrinDoc& sheet, const std::vector<CDrawingObject*>& objects);
