#pragma once
#include "platform/WinTypes.h"

// The tiling of one sheet over pages of the printable size (millimetres).
struct CPrintLayout {
    // Design units per millimetre.
    static constexpr double kUnitsPerMM = 5.0;
    // The scales (percent) the print dialog takes: "%3.3lg" shows every one
    // of them without an exponent.
    static constexpr double kMinScale = 1;
    static constexpr double kMaxScale = 999;

    int pagesAcross = 1;
    int pagesDown = 1;

    // Pages one side of a sheet takes: the whole pages, plus one more when the
    // rest is over a hundredth of a page (a sheet overshooting by up to 1 % is
    // cut at the page's edge); at least one.
    static int PagesFor(double pages);
    // The layout of a sheet of width x height design units at the scale on
    // pages of pageMM (printed in the sheet's own orientation: the long page
    // side along the sheet's long side).
    static CPrintLayout Make(CSize sheet, CSize pageMM, double scalePercent);
    // The largest scale (percent) at which the sheet fits on one page; a
    // sheet of less than a design unit a side counts as one unit.
    static double FitScale(CSize sheet, CSize pageMM);
    // Whether the print dialog takes the scale: kMinScale to kMaxScale.
    static bool IsDialogScale(double scale) { return scale >= kMinScale && scale <= kMaxScale; }
    // The scale brought within kMinScale..kMaxScale (what is no number: 100).
    static double DialogScale(double scale);
};
