#include "app/widgets/SymbolPreview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "model/Context.h"
#include "model/DoublePoint.h"
#include "model/Transform.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/LibraryStoreName.h"
#include "symbols/LibraryStoreNameSet.h"

void PaintSymbolPreview(wxDC& dc, const wxSize& size, CLibraryStoreName* name, const SymbolPreviewScale& limits)
{
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(wxPoint(0, 0), size);
    PaintSymbolDrawing(dc, wxRect(wxPoint(0, 0), size), name, limits);
}

void PaintSymbolDrawing(wxDC& dc, const wxRect& area, CLibraryStoreName* name, const SymbolPreviewScale& limits,
                        int fitWidth, double unit)
{
    if (!name || area.width <= 0 || area.height <= 0 || unit <= 0)
        return;
    CTavrinDoc sheet(nullptr);
    std::unique_ptr<CDesignFileSymbol> definition = name->LoadSymbol(&sheet);
    // Read after the drawing: a stored element takes its orientation from it.
    // The mirror bit counts too, as it does for a placed symbol.
    const int orientation =
        name->GetOwner() ? name->GetOwner()->ORIENTATION & (CTransform::kOrientationMask | CTransform::kMirror) : 0;
    // A drawing that cannot be read is scaled as a small one, and nothing is drawn.
    CDoublePoint extent(-75, -15);
    SymbolDrawingView drawing;
    if (definition) {
        definition->GetPartDrawing(0, false, drawing);
        extent = definition->GetExtent(0, false);
    }
    // The box as shown: a quarter turn exchanges its sides.
    double ex = extent.x;
    double ey = extent.y;
    if (orientation & 2)
        std::swap(ex, ey);
    // Three quarters of the fitted width and of the height, in units.
    const double w = area.width / unit;
    const double h = area.height / unit;
    const double fitted = (fitWidth > 0 ? fitWidth : area.width) / unit;
    double scale = limits.most;
    if (ex != 0)
        scale = std::min(scale, 75 * fitted / std::fabs(ex));
    if (ey != 0)
        scale = std::min(scale, 75 * h / std::fabs(ey));
    scale = std::max(scale, limits.least);
    if (scale <= 0)
        return;
    // From the area's corner: a default transform starts a unit before it,
    // the margin a sheet's view keeps, which would push the drawing off the middle.
    CTransform transform;
    transform.SetOriginXY(0, 0);
    CContext context(&dc, transform);
    context.SetZoom(scale / 100 * unit);
    // The area in design units of the preview's zoom, its corner first.
    const double across = w * 100 / scale;
    const double down = h * 100 / scale;
    const double left = area.x / unit * 100 / scale;
    const double top = area.y / unit * 100 / scale;
    // The drawing lies left of and above its reference corner (the extent is
    // negative). The page orientation turns it and lays it into the box
    // whose far corner is given, as it does for a placed symbol, so the
    // corner that centres the box is the same for every orientation.
    context.SetPageOrientation(left + (across - ex) / 2, top + (down - ey) / 2, extent.x, extent.y, orientation);
    for (CDrawingObject* object : drawing)
        object->Paint(context, PAINT_NORMAL);
}
