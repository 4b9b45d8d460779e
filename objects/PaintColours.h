#pragma once
// The colours objects paint in: a colour of the sheet's colour table, and the pen
// colour chosen by paint state.
#include "model/Context.h"

class CTavrinDoc;

// Colour `id` of the sheet's colour table; its default when there is no sheet.
COLORREF SheetColour(const CTavrinDoc* sheet, int id);

// The colour for a paint state: `selected` when selected (the selection colour unless
// the object has its own), `properties` while its property panel is open, `normal`
// otherwise.
constexpr COLORREF StateColour(int state, COLORREF normal, COLORREF properties,
                               COLORREF selected = kSelectionColour)
{
    return state == PAINT_SELECTED ? selected : state == PAINT_PROPERTIES ? properties : normal;
}
