#include "objects/DrawingOnPage.h"

#include <algorithm>
#include <cmath>

#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"

namespace {

// The margin a moved drawing keeps from the page's left and top edges.
constexpr double kPageMargin = 100.0;

}  // namespace

CDoubleRect DrawingBox(const CTavrinDoc& sheet)
{
    CDoubleRect box(NAN, NAN, NAN, NAN);
    for (const CDrawingObject* object : sheet.GetObjects()) {
        for (const CDoublePoint& p : {object->a, object->b})
            if (p.IsValid())
                box = box.Union(CDoubleRect(p, p));
    }
    return box;
}

CDoubleRect BringDrawingOntoPage(CTavrinDoc& sheet)
{
    CDoubleRect box = DrawingBox(sheet);
    if (!box.IsValid() || (box.left >= 0 && box.top >= 0))
        return box;
    const double dx = std::max(0.0, kPageMargin - box.left);
    const double dy = std::max(0.0, kPageMargin - box.top);
    for (CDrawingObject* object : sheet.GetObjects())
        object->Offset(dx, dy);
    // Every object moved without saying so: the index measures them again.
    sheet.NoteChange();
    sheet.RedrawAllViews();
    return box.Offset(dx, dy);
}
