#include "app/widgets/SheetPainter.h"

#include <wx/app.h>
#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/widgets/SheetViewGeometry.h"
#include "model/Context.h"
#include "model/DesignDetails.h"
#include "model/DesignOptions.h"
#include "model/GridSettings.h"
#include "model/UserColor.h"
#include "model/WxDrawDevice.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "platform/FileReport.h"

namespace {

int PaintSheetContent(CContext& context, CTavrinDoc& sheet, std::span<const CDoubleRect> culls, SheetLayers layers);

const wxColour kSurroundings(192, 192, 192);
const wxColour kGridDot(196, 196, 196);

// Fills the device pixels of the rectangle.
void FillPixels(wxDC& dc, const wxRect& pixels, const wxColour& colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(pixels);
}

void PaintGridDots(wxDC& dc, CTavrinDoc& sheet, const CTransform& t, const CDoublePoint& a, const CDoublePoint& b)
{
    const CGridSettings& grid = sheet.GetGrid();
    const double step = grid.GetStep();
    const double k = sheetview::GridDotFactor(step, t.GetZoomValue());
    if (k == 0 || !sheet.GetOptions().GetShowGrid())
        return;
    CGridSettings snap = grid;
    snap.SetSnap(1);
    const CSize size = sheet.GetDetails().GetSheetSize();
    const double dot = k * step;
    // The dots are counted from the sheet's corner, not from the scroll
    // position: the view paints a part of its window at a time, scrolled
    // between the parts, and every part must put its dots where the others
    // did. One dot more on each side of the area: a dot snapped to the grid
    // may fall inside it from just outside (the device clips the rest).
    const double xs = std::max(0.0, (std::floor(a.x / dot) - 1) * dot);
    const double ys = std::max(0.0, (std::floor(a.y / dot) - 1) * dot);
    // No more dots than pixels: at least a pixel apart, and a step that no
    // longer moves a coordinate ends the row.
    if (!(dot * t.GetZoomValue() >= 1) || xs + dot == xs || ys + dot == ys)
        return;
    dc.SetPen(wxPen(kGridDot, 1));
    for (double x = xs; x < b.x + dot; x += dot) {
        const double sx = snap.Snap(x);
        if (sx >= size.cx)
            break;
        for (double y = ys; y < b.y + dot; y += dot) {
            const double sy = snap.Snap(y);
            if (sy >= size.cy)
                break;
            const CPoint p = t.DesignToDevice(sx, sy);
            dc.DrawPoint(p.x, p.y);
        }
    }
}

// The sheet's background colour over the area, grey outside the page.
void PaintColours(wxDC& dc, CTavrinDoc& sheet, const CTransform& t, const CDoublePoint& a, const CDoublePoint& b);

}  // namespace

void PaintSheetBackground(wxDC& dc, CTavrinDoc& sheet, const CTransform& t, const CDoublePoint& a,
                          const CDoublePoint& b)
{
    const std::pair<CDoublePoint, CDoublePoint> area(a, b);
    PaintSheetBackground(dc, sheet, t, std::span(&area, 1));
}

void PaintSheetBackground(wxDC& dc, CTavrinDoc& sheet, const CTransform& t,
                          std::span<const std::pair<CDoublePoint, CDoublePoint>> areas)
{
    // Each colour reaches a little past its rectangle (the rounding of its
    // edges): the dots come after all of them.
    for (const auto& [a, b] : areas)
        PaintColours(dc, sheet, t, a, b);
    for (const auto& [a, b] : areas)
        PaintGridDots(dc, sheet, t, a, b);
}

namespace {

void PaintColours(wxDC& dc, CTavrinDoc& sheet, const CTransform& t, const CDoublePoint& a, const CDoublePoint& b)
{
    // Each pixel takes the colour of the place it shows, whatever area is
    // being painted: the areas of one paint reach a little past their edges
    // and over each other, and a window painted piece by piece must show
    // what one paint of the whole shows. The page's colour fills the inside
    // of its edges; the edges and all around them are light grey.
    CRect area = t.DesignRectToDevice(a.x - 2, a.y - 2, b.x + 2, b.y + 2);
    area.NormalizeRect();
    const wxRect pixels(area.left, area.top, area.Width() + 1, area.Height() + 1);
    const CSize size = sheet.GetDetails().GetSheetSize();
    CRect page = t.DesignRectToDevice(0, 0, size.cx, size.cy);
    page.NormalizeRect();
    FillPixels(dc, pixels, kSurroundings);
    if (page.Width() < 2 || page.Height() < 2)
        return;
    const wxRect inside = wxRect(page.left + 1, page.top + 1, page.Width() - 1, page.Height() - 1).Intersect(pixels);
    if (!inside.IsEmpty()) {
        const COLORREF back = sheet.GetOptions().GetColorTable().Get(CUserColor::COLOR_BACKGROUND);
        FillPixels(dc, inside, CWxDrawDevice::ToColour(back));
    }
}

}  // namespace

int PaintSheetObjects(CContext& context, CTavrinDoc& sheet, const CDoubleRect& cull)
{
    return PaintSheetObjects(context, sheet, std::span<const CDoubleRect>(&cull, 1));
}

int PaintSheetObjects(CContext& context, CTavrinDoc& sheet, std::span<const CDoubleRect> culls, SheetLayers layers)
{
    // An object that reads another file when it is first painted (a sub-circuit
    // symbol's design) may have something to say, a missing file: said once the
    // paint is over, never from inside it, where a message box would paint over
    // half a sheet and run the events of a window being painted.
    if (CurrentFileReport() || !wxTheApp)
        return PaintSheetContent(context, sheet, culls, layers);
    auto report = std::make_shared<CFileReport>();
    int painted = 0;
    {
        const CFileReportScope scope(*report);
        painted = PaintSheetContent(context, sheet, culls, layers);
    }
    if (!report->IsEmpty())
        wxTheApp->CallAfter([report] { report->Show(); });
    return painted;
}

namespace {

int PaintSheetContent(CContext& context, CTavrinDoc& sheet, std::span<const CDoubleRect> culls, SheetLayers layers)
{
    int painted = 0;
    // A print shows the objects and the title block only: no edited object,
    // handles or tool.
    if (context.IsPrinting()) {
        for (CDrawingObject* object : sheet.GetObjects()) {
            if (object->IsDrawingAid())
                continue;
            object->Paint(context, PAINT_NORMAL);
            ++painted;
        }
        sheet.DrawDetails(context);
        return painted;
    }
    if (culls.empty())
        return painted;
    // On the screen only the objects near the painted areas are asked whether
    // they meet one of them: a small repaint costs the same on any sheet, and
    // an object across several areas is painted once.
    CDoubleRect all = culls.front();
    for (const CDoubleRect& cull : culls)
        all = all.Union(cull);
    std::vector<CDrawingObject*> near;
    sheet.GetIndex().Query(all, near);
    CSheetIndex& index = sheet.GetIndex();
    for (CDrawingObject* object : near) {
        const CDoubleRect box = culls.size() > 1 ? index.BoundsOf(object) : all;
        const bool meets = std::any_of(culls.begin(), culls.end(), [&](const CDoubleRect& cull) {
            return (culls.size() == 1 || !box.IsValid() || box.Intersects(cull)) &&
                   object->IntersectsRect(cull.left, cull.right, cull.top, cull.bottom);
        });
        if (!meets)
            continue;
        object->Paint(context, sheet.IsSelected(object) ? PAINT_SELECTED : PAINT_NORMAL);
        ++painted;
    }
    if (CDrawingObject* item = sheet.GetEditItem(); item && !sheet.IsSelected(item))
        item->Paint(context, PAINT_PROPERTIES);
    if (sheet.IsSingleSelection())
        if (CDrawingObject* single = sheet.GetSingleSelection())
            single->DrawHandles(context);
    if (layers == SheetLayers::kAll)
        PaintSheetTool(context, sheet);
    sheet.DrawDetails(context);
    return painted;
}

}  // namespace

void PaintSheetTool(CContext& context, CTavrinDoc& sheet)
{
    // A tool not yet told where the pointer is would show at wherever it was made.
    if (CDrawingObject* tool = sheet.GetTool(); tool && sheet.IsToolPlaced())
        tool->Paint(context, PAINT_SELECTED);
}
