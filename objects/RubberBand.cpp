/*
 * Paints the rubber band's outline with a dash style chosen by the drag direction, and asks the
 * sheet to repaint the band's area.
 */
#include "objects/RubberBand.h"

#include "model/Context.h"
#include "model/DrawDevice.h"
#include "objects/TavrinDoc.h"

namespace {
constexpr int kTouchingDashes = 9;  // user dashes 4 on, 4 off, never scaled
constexpr int kInsideDashes = 10;   // 8 on, 4 off, 3 on, 4 off
}  // namespace

void PaintRubberBand(CContext& dc, const CDoublePoint& a, const CDoublePoint& b)
{
    dc.SelectNullBrush();
    // Only b lying right of a takes the touching dashes; equal x or a leftward drag takes the
    // inside ones.
    dc.SelectPen(b.x > a.x ? kTouchingDashes : kInsideDashes, 1, 0x000000, 0);
    // The old raster mode comes back afterwards, so later painting on the context keeps it.
    const int rop = dc.SetROP2(R2_COPYPEN);
    dc.Rectangle(a.x, a.y, b.x, b.y);
    dc.SetROP2(rop);
}

void InvalidateRubberBand(CTavrinDoc* sheet, const CDoublePoint& a, const CDoublePoint& b, int erase)
{
    if (sheet && a != b)
        sheet->InvalidateRect(a.x, a.y, b.x, b.y, erase, 2.0, true);
}
