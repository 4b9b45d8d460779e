#pragma once
// Copying the drawing a placed symbol shows into loose objects of a sheet
// (exploding symbols on symbol and hierarchical sheets).
#include "objects/TavrinDoc.h"

class CDrawMethod;

// Copies, bound to the sheet and not in its list, of the objects of the
// variant the instance shows, placed where the instance shows them (turned
// and mirrored by its orientation; the copies keep the drawing's own size).
CTavrinDoc::ObjectVector CopyPlacedDrawing(CTavrinDoc& sheet, CDrawMethod& symbol);
