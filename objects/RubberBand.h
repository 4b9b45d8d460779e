#pragma once
// The rubber band of the select tool and the block tools: a rectangle from a
// to b, dashed 4-on-4-off when dragged to the right (objects touching it are
// taken) and 8-4-3-4 otherwise (only objects wholly inside it).
#include "model/DoublePoint.h"

class CContext;
class CTavrinDoc;

// Paints the band's outline, black, one pixel wide, unfilled.
void PaintRubberBand(CContext& dc, const CDoublePoint& a, const CDoublePoint& b);
// Repaints the four edges of the band (nothing while a equals b).
void InvalidateRubberBand(CTavrinDoc* sheet, const CDoublePoint& a, const CDoublePoint& b, int erase);
