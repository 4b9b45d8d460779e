#pragma once
// A rectangle on a sheet, in design units. It may be unnormalised (left > right
// or top > bottom) until Normalize is called.
#include "model/DoublePoint.h"

#include <utility>

class CDoubleRect {
public:
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    constexpr CDoubleRect() = default;
    constexpr CDoubleRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
    // The box spanned by two corner points (not normalised).
    CDoubleRect(const CDoublePoint& p1, const CDoublePoint& p2) : left(p1.x), top(p1.y), right(p2.x), bottom(p2.y) {}

    CDoubleRect& Set(double l, double t, double r, double b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
        return *this;
    }

    // Moves this rectangle and returns a copy of the moved rectangle.
    CDoubleRect Offset(double dx, double dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }

    CDoubleRect& Inflate(double a, double b, double c, double d)
    {
        left -= a;
        top -= b;
        right += c;
        bottom += d;
        return *this;
    }

    CDoubleRect& Normalize()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
        return *this;
    }

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }

    // Inside a normalised copy, edges included.
    bool PtInRect(double x, double y) const
    {
        const double l = left < right ? left : right;
        const double r = left < right ? right : left;
        const double t = top < bottom ? top : bottom;
        const double b = top < bottom ? bottom : top;
        return x >= l && x <= r && y >= t && y <= b;
    }
    bool PtInRect(const CDoublePoint& p) const { return PtInRect(p.x, p.y); }

    // True when the two rectangles (each taken normalised) share a point,
    // edges included.
    bool Intersects(const CDoubleRect& o) const;
    // The normalised union; an unset (NaN) rectangle contributes nothing.
    CDoubleRect Union(const CDoubleRect& o) const;
    bool IsValid() const { return !std::isnan(left) && !std::isnan(top) && !std::isnan(right) && !std::isnan(bottom); }
};
