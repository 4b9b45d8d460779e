/*
 * Prints a design's sheets as tiles of printer pages. OnPreparePrinting must run before any page
 * is asked for. It measures the printable area, settles the scale (the fit scale when asked), lays
 * the sheet out in pages across and down, and counts the pages for one sheet or for every sheet.
 * PlacePage maps each page number to a sheet and a design-unit origin. OnPrintPage paints that
 * sheet through a transform at the printer's resolution and the chosen scale.
 */
#include "app/widgets/SheetPrintout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

#include "app/widgets/SheetPainter.h"
#include "model/Context.h"
#include "model/DesignDetails.h"
#include "model/TavrinRegistry.h"
#include "model/WxDrawDevice.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"

CPrintOptions StoredPrintOptions(bool allSheets)
{
    CPrintOptions options;
    // The stored scale is read within the dialog's range.
    options.scalePercent = CTavrinRegistry::GetPrintScaleFactor(CPrintLayout::kMinScale, CPrintLayout::kMaxScale);
    options.blackAndWhite = CTavrinRegistry::GetPrintBandW();
    options.allSheets = allSheets;
    return options;
}

CSheetPrintout::CSheetPrintout(CMultiSheetDoc& design, int current, const CPrintOptions& options,
                               const wxString& title)
    : CAreaPrintout(title), m_design(design), m_current(current), m_options(options)
{
    // The negated test also catches NaN, so the later divisions by the scale never see zero, NaN
    // or infinity.
    if (!(m_options.scalePercent > 0) || !std::isfinite(m_options.scalePercent))
        m_options.scalePercent = 100.0;
}

void CSheetPrintout::OnPreparePrinting()
{
    CAreaPrintout::OnPreparePrinting();
    m_pageMM = GetAreaMillimetres();
    const CTavrinDoc* sheet = m_design.GetSheet(m_current);
    // A 1×1 size stands in for a missing sheet, so the layout arithmetic stays defined.
    const CSize size = sheet ? sheet->GetDetails().GetSheetSize() : CSize(1, 1);
    if (m_options.fitToPage) {
        const double fit = CPrintLayout::FitScale(size, m_pageMM);
        // The remembered flag tells whether the fit scale is one the dialog accepts. The layout
        // below is then made at the fit scale in place of the stored one.
        m_fitWithinDialogScales = CPrintLayout::IsDialogScale(fit);
        m_options.scalePercent = CPrintLayout::DialogScale(fit);
    }
    m_layout = CPrintLayout::Make(size, m_pageMM, m_options.scalePercent);
    // Each side takes at most 4096 pages, but every sheet of a large design
    // as many could pass an int: the job then stops at the largest count.
    long long pages = static_cast<long long>(m_layout.pagesAcross) * m_layout.pagesDown;
    if (m_options.allSheets)
        pages *= std::max(1, m_design.GetSheetCount());
    // For example, 4096 × 4096 tiles over 200 sheets is about 3.4 billion, which is cut to
    // INT_MAX.
    m_pages = static_cast<int>(std::min<long long>(pages, INT_MAX));
}

void CSheetPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = m_pages;
}

bool CSheetPrintout::HasPage(int page) { return page >= 1 && page <= m_pages; }

CSheetPrintout::PagePlace CSheetPrintout::PlacePage(int page) const
{
    const int p = page - 1;
    const int sheets = std::max(1, m_design.GetSheetCount());
    // With all sheets, the sheets cycle fastest. For 3 sheets, pages 1 to 3 are tile 0 of sheets
    // 0, 1 and 2, and page 4 is tile 1 of sheet 0.
    PagePlace place{m_current, 0, 0};
    int tile = p;
    if (m_options.allSheets) {
        place.sheet = p % sheets;
        tile = p / sheets;
    }
    // Tiles fill each column top to bottom: with 3 pages down, tile 4 is column 1, row 1.
    const int column = tile / m_layout.pagesDown;
    const int row = tile % m_layout.pagesDown;
    const double w = m_pageMM.cx * CPrintLayout::kUnitsPerMM;
    const double h = m_pageMM.cy * CPrintLayout::kUnitsPerMM;
    // A page's width in design units is divided by the scale: at 200 % a 1000-unit page covers 500
    // units of sheet, so column 2 starts at 1000 less kEdge.
    place.x = std::trunc(column * w / m_options.scalePercent * 100) - kEdge;
    place.y = std::trunc(row * h / m_options.scalePercent * 100) - kEdge;
    return place;
}

bool CSheetPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    // Returning false here, for a missing device or a page outside the count, stops the print job.
    if (!dc || !HasPage(page))
        return false;
    const PagePlace place = PlacePage(page);
    CTavrinDoc* sheet = m_design.GetSheet(place.sheet);
    if (!sheet)
        return false;
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    // A design unit is 1/127 inch: at 100 % the zoom is the printer's pixels
    // per design unit, in whole hundredths.
    const int q = ppiX * 1000 / 1270;
    // A preview draws the page into a bitmap of its zoom, smaller than the
    // printer's page: the page is drawn at that size.
    const double drawn = GetDrawnScale();
    {
        // The drawing ends before the page is checked.
        const std::unique_ptr<wxDC> printerPage = MakePageDC();
        // A separate page device, when the printout supplies one, is painted in place of the given
        // DC.
        wxDC& pageDC = printerPage ? *printerPage : *dc;
        const wxRect area = BeginPage(pageDC);
        CTransform transform;
        // For example, 472 × 150 / 100 / 100 gives 7.08 pixels per unit at 150 %, times the
        // preview's scale.
        transform.SetZoom(q * m_options.scalePercent / 100 / 100 * drawn);
        transform.SetOriginXY(place.x, place.y);
        CWxDrawDevice device(pageDC, true);
        // wxRect's right and bottom edges are inclusive, and the clip rectangle takes them one
        // past, hence the +1.
        device.SetClipRect(CRect(area.GetLeft(), area.GetTop(), area.GetRight() + 1, area.GetBottom() + 1));
        CContext context(&device, transform);
        context.SetMonochrome(m_options.blackAndWhite);
        const CSize size = sheet->GetDetails().GetSheetSize();
        // The cull reaches a sheet's size past each edge, so nothing is culled. The clip cuts out
        // the page.
        PaintSheetObjects(context, *sheet, CDoubleRect(-size.cx, -size.cy, 2.0 * size.cx, 2.0 * size.cy));
    }
    return EndPage(page);
}
