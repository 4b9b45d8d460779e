#pragma once
// Where a drawing lies on its sheet, and moving it onto the page. Library
// elements are often drawn about the point (0, 0), so half of such a drawing
// lies left of or above the page, under the frame; the symbol editor moves it
// in before the window first shows it. Placed symbols take a drawing relative
// to its own box, so the move changes nothing a placement shows.
#include "model/DoubleRect.h"

class CTavrinDoc;

// The normalised box of every object's two points a and b (unset points left
// out); an unset (NaN) rectangle when the sheet holds no object.
CDoubleRect DrawingBox(const CTavrinDoc& sheet);

// When the drawing's box reaches left of or above the page, every object
// moves by dx = max(0, 100 - left) and dy = max(0, 100 - top), so that each
// edge that was short of 100 lies at 100. The move is no edit of the element:
// no undo step, the modified flag stays, the views repaint the whole sheet.
// Returns the drawing's box after the move (unset without objects).
CDoubleRect BringDrawingOntoPage(CTavrinDoc& sheet);
