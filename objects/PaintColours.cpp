/*
 * Looks up a colour in the sheet's table, or its default when there is no sheet.
 */
#include "objects/PaintColours.h"

#include "model/DesignOptions.h"
#include "model/UserColor.h"
#include "objects/TavrinDoc.h"

COLORREF SheetColour(const CTavrinDoc* sheet, int id)
{
    return sheet ? sheet->GetOptions().GetColorTable().Get(id) : CUserColor::DefaultColor(id);
}
