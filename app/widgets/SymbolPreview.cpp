#include "app/widgets/SymbolPreview.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/dcbuffer.h>

#include "model/Context.h"
#include "objects/TavrinDoc.h"
#include "symbols/DesignFileSymbol.h"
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
    const int orientation = name->GetOwner() ? name->GetOwner()->ORIENTATION & 3 : 0;
    // A drawing that cannot be read is scaled as a small one, and nothing is drawn.
    double ex = -75;
    double ey = -15;
    SymbolDrawingView drawing;
    if (definition) {
        definition->GetPartDrawing(0, false, drawing);
        const CDoublePoint extent = definition->GetExtent(0, false);
        ex = extent.x;
        ey = extent.y;
    }
    if (orientation == 2 || orientation == 3)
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
    CTransform transform;
    CContext context(&dc, transform);
    context.SetZoom(scale / 100 * unit);
    // The area in design units of the preview's zoom, its corner first.
    const double across = std::trunc(w * 100 / scale);
    const double down = std::trunc(h * 100 / scale);
    const double left = area.x / unit * 100 / scale;
    const double top = area.y / unit * 100 / scale;
    const double dx = orientation == 3 ? std::trunc(across / 2) + ex / 2 : (across - ex) / 2;
    context.SetPageOrientation(left + dx, top + (down - ey) / 2, std::fabs(ex), std::fabs(ey), orientation);
    for (CDrawingObject* object : drawing)
        object->Paint(context, PAINT_NORMAL);
}
