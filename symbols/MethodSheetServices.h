#pragma once
// The sheet's services that need placed symbols: switching instances to another
// definition (the sheet's "replace every instance" command) and copying the
// drawing a placed symbol shows (exploding symbols on symbol and hierarchical
// sheets). Installed at start; entries installed by others stay.
#include "objects/TavrinDoc.h"

class CDrawMethod;

void InstallMethodSheetServices();

// Copies, bound to the sheet and not in its list, of the objects of the
// variant the instance shows, placed where the instance shows them (turned
// and mirrored by its orientation; the copies keep the drawing's own size).
CTavrinDoc::ObjectVector CopyPlacedDrawing(CTavrinDoc& sheet, CDrawMethod& symbol);
