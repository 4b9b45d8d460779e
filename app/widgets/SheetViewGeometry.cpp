/*
 * Window-free arithmetic for the sheet view: zoom steps over a fixed list of percents, the clamped
 * zoom factor, an origin kept within the sheet and its tenth-side margins, scroll bar figures,
 * scroll steps and the grid-dot spacing. The zoom is pixels per design unit, so pixels divided by
 * the zoom give design units. The calls share no state.
 */
#include "app/widgets/SheetViewGeometry.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace sheetview {

namespace {

constexpr std::array<int, 11> kSteps = {40, 50, 60, 80, 100, 120, 150, 200, 300, 400, 500};
constexpr double kMinZoom = 0.3;
constexpr double kMaxZoom = 5.0;

int IndexOf(int percent)
{
    const auto it = std::find(kSteps.begin(), kSteps.end(), percent);
    return it == kSteps.end() ? -1 : static_cast<int>(it - kSteps.begin());
}

}  // namespace

int ZoomInPercent(int percent)
{
    const int i = IndexOf(percent);
    // A value off the list returns 100 whichever way the step goes. The ends hold: 500 stays 500,
    // and 40 stays 40.
    if (i < 0)
        return 100;
    return kSteps[static_cast<size_t>(std::min(i + 1, static_cast<int>(kSteps.size()) - 1))];
}

int ZoomOutPercent(int percent)
{
    const int i = IndexOf(percent);
    if (i < 0)
        return 100;
    return kSteps[static_cast<size_t>(std::max(i - 1, 0))];
}

double ZoomForPercent(int percent, double baseScale)
{
    return std::clamp(percent / 100.0 * baseScale, kMinZoom, kMaxZoom);
}

CSize SheetMargin(CSize sheet) { return CSize(sheet.cx / 10, sheet.cy / 10); }

CDoublePoint ClampOrigin(double x, double y, CSize client, double zoom, CSize sheet)
{
    // In doubles: a side and its margins may pass an int.
    const double cw = std::trunc(client.cx / zoom);
    const double ch = std::trunc(client.cy / zoom);
    const CSize m = SheetMargin(sheet);
    // For example, with a sheet of 1000, a margin of 100 and a window of 500 units, x 800 becomes
    // 600. With a window of 1500 units, x becomes -400 and is then lifted to -100.
    if (cw + x > static_cast<double>(sheet.cx) + m.cx)
        x = static_cast<double>(sheet.cx) + m.cx - cw;
    if (ch + y > static_cast<double>(sheet.cy) + m.cy)
        y = static_cast<double>(sheet.cy) + m.cy - ch;
    if (x < -m.cx)
        x = -m.cx;
    if (y < -m.cy)
        y = -m.cy;
    return CDoublePoint(x, y);
}

ScrollBarSetting ScrollBarFor(double origin, int clientPixels, double zoom, int sheetSide)
{
    const auto toInt = [](double value) {
        return static_cast<int>(std::clamp(std::trunc(value), 0.0, static_cast<double>(INT_MAX)));
    };
    // This is integer division, as in SheetMargin: a side of 1005 gives a margin of 100.
    const double margin = sheetSide / 10;
    const int thumb = toInt(clientPixels / zoom);
    // Adding the margin makes the sheet's -margin edge position 0.
    return ScrollBarSetting{toInt(std::trunc(origin) + margin), thumb, toInt(sheetSide + 2 * margin)};
}

ScrollSteps StepsFor(int clientPixels, double zoom)
{
    const int w = static_cast<int>(clientPixels / zoom);
    // For example, a window of 500 units gives a line step of 100 and a page step of 400.
    return ScrollSteps{(w * 20) / 100, (w * 16) / 20};
}

double GridDotFactor(double step, double zoom)
{
    const double p = step * zoom;
    // No dots are drawn at zoom 0.6 or below. p is the pixel distance of one grid step.
    if (!(step > 0) || !(zoom > 0.6) || !std::isfinite(step) || !(p > 0))
        return 0;
    if (step > 5)
        return 1;
    // In doubles: a step far below a pixel has a multiple beyond any int.
    const double factor = std::max(1.0, std::trunc(10 / p));
    return std::isfinite(factor) ? factor : 0;
}

}  // namespace sheetview
