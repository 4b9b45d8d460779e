#pragma once
// The view transform: design units to device pixels and back. A sheet keeps
// the one it was last shown with; a drawing context carries a copy, which a
// placed symbol re-orients while it draws its part in its own frame.
#include "model/DoublePoint.h"
#include "model/DoubleRect.h"
#include "platform/WinTypes.h"

class CGridSettings;

class CTransform {
public:
    // Orientation field: bits 0-1 the orientation code, bit 2 the mirror.
    static constexpr int kOrientationMask = 3;
    static constexpr int kMirror = 4;

    CTransform() = default;

    // Rounds a pixel value half away from zero, saturating at the device range
    // (NaN gives 0) so absurd coordinates cannot overflow an int.
    static int RoundPixel(double v);

    CPoint DesignToDevice(const CDoublePoint& p) const { return DesignToDevice(p.x, p.y); }
    CPoint DesignToDevice(double x, double y) const;
    // The two mapped corners in order (left, top) and (right, bottom), not normalised.
    CRect DesignRectToDevice(double left, double top, double right, double bottom) const;
    CRect DesignRectToDevice(const CDoubleRect& r) const { return DesignRectToDevice(r.left, r.top, r.right, r.bottom); }

    // Exact inverse of DesignToDevice (before rounding): undoes the device
    // offset, zoom, origin, scale and orientation. With a scale of 0 the
    // coordinate cannot be recovered and comes back NaN.
    CDoublePoint DeviceToDesign(int px, int py) const;
    CDoublePoint DeviceToDesign(const CPoint& p) const { return DeviceToDesign(p.x, p.y); }
    // DeviceToDesign with each coordinate snapped to the grid.
    CDoublePoint DeviceToDesignSnap(const CGridSettings& grid, int px, int py) const;
    CDoublePoint DeviceToDesignSnap(const CGridSettings& grid, const CPoint& p) const
    {
        return DeviceToDesignSnap(grid, p.x, p.y);
    }

    double DoubleToPixels(double length) const { return length * m_zoom; }
    double PixelsToDesign(int length) const { return length / m_zoom; }
    double UnscaleLength(double length) const { return length / m_zoom; }

    CDoublePoint GetOrigin() const { return CDoublePoint(m_originX, m_originY); }
    void SetOriginXY(double x, double y)
    {
        m_originX = x;
        m_originY = y;
    }
    void SetOriginXY(const CDoublePoint& p) { SetOriginXY(p.x, p.y); }
    void SetOriginX(double x) { m_originX = x; }
    void SetOriginY(double y) { m_originY = y; }

    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation & (kOrientationMask | kMirror); }

    double GetZoomValue() const { return m_zoom; }
    // Ignores values that are not positive finite numbers (the transform is
    // divided by its zoom).
    void SetZoom(double zoom);

    // The stored factors, swapped when the code (bits 0-1) is 2 or 3, because
    // orientation is applied before scale.
    void GetScale(int orientation, double& scaleX, double& scaleY) const;
    void SetScale(int orientation, double scaleX, double scaleY);

    // Places a local drawing with box (0,0)-(w,h) at (dx,dy) in the given
    // orientation: the box lands between (dx,dy) and (dx+w,dy+h), its sides
    // exchanged for codes 2 and 3, whatever their signs (a symbol's drawing
    // lies left of and above its corner). It owns the shift a turn or mirror
    // needs; its callers (placed symbols, the library previews) give only the
    // corner. Returns the previous origin, which the caller restores with
    // SetOriginNoOrientation.
    CDoublePoint SetPageOrientation(double dx, double dy, double width, double height, int orientation);
    void SetOriginNoOrientation(double x, double y)
    {
        SetOriginXY(x, y);
        m_orientation = 0;
    }
    void SetOriginNoOrientation(const CDoublePoint& p) { SetOriginNoOrientation(p.x, p.y); }

    void SetDeviceOffset(const CPoint& offset) { m_deviceOffset = offset; }
    CPoint GetDeviceOffset() const { return m_deviceOffset; }

    // Text direction code (0/1 vertical, 2/3 horizontal) of an object as it
    // appears on the device under this transform's orientation.
    int TextDirection(int direction) const;

private:
    double m_zoom = 0.9;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_originX = -1.0;
    double m_originY = -1.0;
    int m_orientation = 0;
    CPoint m_deviceOffset;
};
