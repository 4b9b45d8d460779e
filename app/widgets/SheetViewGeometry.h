#pragma once
// The arithmetic of the sheet view's scrolling and zoom, apart from any window:
// zoom steps, the clamped scroll origin, scroll steps and the grid-dot spacing.
#include "model/DoublePoint.h"
#include "platform/WinTypes.h"

namespace sheetview {

// Zoom steps in percent, from 40 to 500; a value off the steps goes to 100.
int ZoomInPercent(int percent);
int ZoomOutPercent(int percent);
// The zoom of a step: percent / 100 times the base, kept within 0.3 and 5.0.
double ZoomForPercent(int percent, double baseScale);

// The margin around a sheet of this size: a tenth of each side.
CSize SheetMargin(CSize sheet);
// The origin (x, y) kept so that the window shows no more than the sheet and
// its margins; the lower bound wins when the window is larger than both.
CDoublePoint ClampOrigin(double x, double y, CSize client, double zoom, CSize sheet);

// A scroll bar over one side of the sheet and its margins, in design units:
// the window's first unit, its width and the whole range, each kept within
// an int.
struct ScrollBarSetting {
    int position;
    int thumb;
    int range;
};
ScrollBarSetting ScrollBarFor(double origin, int clientPixels, double zoom, int sheetSide);

// Line (a fifth) and page (four fifths) steps in design units of a window
// side of so many pixels.
struct ScrollSteps {
    int line;
    int page;
};
ScrollSteps StepsFor(int clientPixels, double zoom);

// The grid step's multiple between drawn dots (dots 5 to 10 pixels apart for
// fine grids, however fine), or 0 when no dots are drawn at this zoom.
double GridDotFactor(double step, double zoom);

}  // namespace sheetview
