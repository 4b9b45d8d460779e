/*
 * Tiles a sheet over printed pages: PagesFor rounds one side's page count, Make applies it across
 * and down with the page turned to match the sheet, FitScale finds the largest one-page scale, and
 * DialogScale brings a scale into the dialog's range.
 */
#include "app/printing/PrintLayout.h"

#include <algorithm>
#include <cmath>

int CPrintLayout::PagesFor(double pages)
{
    // Zero, negative, NaN or infinite counts give one page.
    if (!(pages > 0) || !std::isfinite(pages))
        return 1;
    const double whole = std::trunc(pages);
    // For example, 2.005 gives 2 pages and 2.02 gives 3; the whole part is capped at 4095 before
    // the int cast.
    const int count = static_cast<int>(std::min(whole, 4095.0)) + (pages - whole > 0.01 ? 1 : 0);
    return std::max(1, count);
}

CPrintLayout CPrintLayout::Make(CSize sheet, CSize pageMM, double scalePercent)
{
    const double longSide = std::max(pageMM.cx, pageMM.cy) * kUnitsPerMM;
    const double shortSide = std::max(1.0, std::min(pageMM.cx, pageMM.cy) * kUnitsPerMM);
    const bool portrait = sheet.cx < sheet.cy;
    const double p = scalePercent;
    CPrintLayout layout;
    layout.pagesAcross = PagesFor(sheet.cx * p / (portrait ? shortSide : longSide) / 100);
    layout.pagesDown = PagesFor(sheet.cy * p / (portrait ? longSide : shortSide) / 100);
    return layout;
}

double CPrintLayout::FitScale(CSize sheet, CSize pageMM)
{
    const double l = std::max(pageMM.cx, pageMM.cy);
    const double s = std::min(pageMM.cx, pageMM.cy);
    const double w = std::max(1, sheet.cx);
    const double h = std::max(1, sheet.cy);
    // 500: 100 % times 5 design units per millimetre.
    if (sheet.cx < sheet.cy)
        return std::min(l * 500 / h, s * 500 / w);
    return std::min(l * 500 / w, s * 500 / h);
}

double CPrintLayout::DialogScale(double scale)
{
    // Infinities clamp to the nearer bound.
    return std::isnan(scale) ? 100.0 : std::clamp(scale, kMinScale, kMaxScale);
}
