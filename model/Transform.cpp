/*
 * Maps design coordinates to device pixels and back: mirror, orientation code, per-axis scale,
 * origin, zoom, rounding and device offset, applied in that order, with DeviceToDesign undoing
 * them in reverse. SetPageOrientation moves the origin so a flipped or mirrored page keeps its
 * place.
 */
#include "model/Transform.h"

#include "model/GridSettings.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Device coordinates are kept well inside the int range so that callers can
// still add offsets and widths without overflowing.
constexpr double kDeviceLimit = 1.0e9;

// Row d (text direction), column orientation code.
constexpr int kTextDirection[16] = {0, 1, 2, 3, 1, 0, 3, 2, 2, 2, 0, 0, 3, 3, 1, 1};

} // namespace

// Rounds half away from zero (2.5 to 3, -2.5 to -3, -0.4 to 0), gives 0 for NaN and pins anything
// beyond the limit to plus or minus one billion.
int CTransform::RoundPixel(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= kDeviceLimit)
        return static_cast<int>(kDeviceLimit);
    if (v <= -kDeviceLimit)
        return -static_cast<int>(kDeviceLimit);
    return static_cast<int>(v > -0.5 ? std::trunc(v + 0.5) : std::trunc(v - 0.5));
}

CPoint CTransform::DesignToDevice(double x, double y) const
{
    if (m_orientation & kMirror)
        x = -x;
    double ox = x;
    double oy = y;
    switch (m_orientation & kOrientationMask) {
    case 1:
        oy = -y;
        break;
    case 2:
        ox = y;
        oy = x;
        break;
    case 3:
        ox = -y;
        oy = x;
        break;
    default:
        break;
    }
    // With scale 1, origin 10, zoom 2 and device offset 5, design x 20 gives (20 - 10) * 2
    // rounded, plus 5, which is 25.
    return CPoint(RoundPixel((ox * m_scaleX - m_originX) * m_zoom) + m_deviceOffset.x,
                  RoundPixel((oy * m_scaleY - m_originY) * m_zoom) + m_deviceOffset.y);
}

CRect CTransform::DesignRectToDevice(double left, double top, double right, double bottom) const
{
    const CPoint a = DesignToDevice(left, top);
    const CPoint b = DesignToDevice(right, bottom);
    return CRect(a.x, a.y, b.x, b.y);
}

CDoublePoint CTransform::DeviceToDesign(int px, int py) const
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Oriented and scaled coordinates.
    const double sx = static_cast<double>(px - m_deviceOffset.x) / m_zoom + m_originX;
    const double sy = static_cast<double>(py - m_deviceOffset.y) / m_zoom + m_originY;
    // A zero scale has no inverse, so that axis comes back as NaN instead of dividing by zero.
    const double ox = m_scaleX != 0.0 ? sx / m_scaleX : nan;
    const double oy = m_scaleY != 0.0 ? sy / m_scaleY : nan;
    double x = ox;
    double y = oy;
    switch (m_orientation & kOrientationMask) {
    case 1: // (x, -y)
        y = -oy;
        break;
    case 2: // (y, x)
        x = oy;
        y = ox;
        break;
    case 3: // (-y, x)
        x = oy;
        y = -ox;
        break;
    default:
        break;
    }
    if (m_orientation & kMirror)
        x = -x;
    return CDoublePoint(x, y);
}

CDoublePoint CTransform::DeviceToDesignSnap(const CGridSettings& grid, int px, int py) const
{
    const CDoublePoint p = DeviceToDesign(px, py);
    return CDoublePoint(grid.Snap(p.x), grid.Snap(p.y));
}

void CTransform::SetZoom(double zoom)
{
    if (std::isfinite(zoom) && zoom > 0.0)
        m_zoom = zoom;
}

void CTransform::GetScale(int orientation, double& scaleX, double& scaleY) const
{
    scaleX = m_scaleX;
    scaleY = m_scaleY;
    // Codes 2 and 3 swap the axes, so scales are read and set in the page's terms and swapped into
    // the stored ones.
    if ((orientation & kOrientationMask) >= 2)
        std::swap(scaleX, scaleY);
}

void CTransform::SetScale(int orientation, double scaleX, double scaleY)
{
    if ((orientation & kOrientationMask) >= 2)
        std::swap(scaleX, scaleY);
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

CDoublePoint CTransform::SetPageOrientation(double dx, double dy, double width, double height, int orientation)
{
    const CDoublePoint previous = GetOrigin();
    m_originX -= dx;
    m_originY -= dy;
    SetOrientation(orientation);
    // Each axis the orientation negates is shifted by that design axis's extent along the device
    // axis it lands on: y by height for codes 1 and 3, and, when mirrored, x by width.
    const int code = m_orientation & kOrientationMask;
    if (code == 1)
        m_originY -= height;
    else if (code == 3)
        m_originX -= height;
    if (m_orientation & kMirror) {
        if (code <= 1)
            m_originX -= width;
        else
            m_originY -= width;
    }
    return previous;
}

int CTransform::TextDirection(int direction) const
{
    int d = direction & 3;
    if (m_orientation & kMirror) {
        if (d == 3)
            d = 2;
        else if (d == 2)
            d = 3;
    }
    // Mirroring swaps directions 2 and 3 before the lookup; for example direction 1 under code 2
    // reads entry 6, giving direction 3.
    return kTextDirection[4 * d + (m_orientation & kOrientationMask)];
}
