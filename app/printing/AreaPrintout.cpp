/*
 * Draws printout pages on the printable area. Preparing reads the area from the source, or from
 * the page's pixels when the area is unknown. Each page moves its context's origin to the area's
 * corner and clips to the area. A printer DC is wrapped in a graphics DC. Each page's end checks
 * cairo's state and stops the job at the first failure.
 */
#include "app/printing/AreaPrintout.h"

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcprint.h>

#include <cairo/cairo.h>

#include <algorithm>
#include <cmath>

void CAreaPrintout::OnPreparePrinting()
{
    // This is cleared per job, so a failure from an earlier run is not reported again.
    m_failedPage = 0;
    m_area = m_areaSource ? m_areaSource() : CPrinterArea{};
    if (m_area.IsKnown())
        return;
    int w = 0, h = 0, ppiX = 0, ppiY = 0;
    GetPageSizePixels(&w, &h);
    GetPPIPrinter(&ppiX, &ppiY);
    // The page's pixels come from whole millimetres.
    if (ppiX > 0 && ppiY > 0) {
        // For example, 4960 px at 600 ppi gives 4960 × 25.4 / 600 = 209.97, rounded to 210 mm.
        m_area.width = std::lround(w * 25.4 / ppiX);
        m_area.height = std::lround(h * 25.4 / ppiY);
    }
}

CSize CAreaPrintout::GetAreaMillimetres() const
{
    const CSize whole = m_area.WholeMillimetres();
    return CSize(std::max(1, whole.cx), std::max(1, whole.cy));
}

double CAreaPrintout::GetDrawnScale() const
{
    int pageWidth = 0, pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    const wxDC* dc = GetDC();
    const int drawn = dc ? dc->GetSize().x : 0;
    // A preview bitmap 2480 px wide for a 4960 px page gives 0.5. An equal or unknown width gives
    // 1.
    return pageWidth > 0 && drawn > 0 && drawn != pageWidth ? static_cast<double>(drawn) / pageWidth : 1.0;
}

wxRect CAreaPrintout::BeginPage(wxDC& dc) const
{
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    const double scale = GetDrawnScale();
    // These are device pixels per millimetre. At 600 ppi and scale 1 that is 23.62, so a left
    // margin of 5 mm puts the origin at 118 px.
    const double x = ppiX / 25.4 * scale;
    const double y = ppiY / 25.4 * scale;
    dc.SetDeviceOrigin(static_cast<wxCoord>(std::lround(m_area.left * x)),
                       static_cast<wxCoord>(std::lround(m_area.top * y)));
    // The area in the context's own units, which a preview may have scaled.
    double userX = 1, userY = 1;
    dc.GetUserScale(&userX, &userY);
    // Dividing by the user scale turns device pixels into the context's units; the ceiling keeps a
    // partial pixel inside the clip.
    const wxRect area(0, 0, static_cast<int>(std::ceil(m_area.width * x / userX)),
                      static_cast<int>(std::ceil(m_area.height * y / userY)));
    // The old clip is cleared first, since setting a clip intersects with any one already present.
    dc.DestroyClippingRegion();
    dc.SetClippingRegion(area);
    return area;
}

std::unique_ptr<wxDC> CAreaPrintout::MakePageDC() const
{
    // Asked before any cast: a preview draws on a memory context, which is no printer's.
    wxDC* dc = GetDC();
    if (!dc || !dc->IsKindOf(wxCLASSINFO(wxPrinterDC)))
        return nullptr;
    auto page = std::make_unique<wxGCDC>(*static_cast<wxPrinterDC*>(dc));
    if (!page->IsOk())
        return nullptr;
    return page;
}

bool CAreaPrintout::EndPage(int page)
{
    wxDC* dc = GetDC();
    auto* cr = dc ? static_cast<cairo_t*>(dc->GetImpl()->GetCairoContext()) : nullptr;
    // Having no cairo context counts as success; only a failed status of the context or of its
    // target surface fails the page.
    if (!cr || (cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
                cairo_surface_status(cairo_get_target(cr)) == CAIRO_STATUS_SUCCESS))
        return true;
    // Only the first failing page is kept, and the job stop runs once.
    if (m_failedPage == 0) {
        m_failedPage = page;
        if (m_jobStop)
            m_jobStop();
    }
    return false;
}
