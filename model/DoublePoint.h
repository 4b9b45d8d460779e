#pragma once
// A point on a sheet, in design units (0.2 mm). Coordinates are doubles so that
// millimetre values read from design files survive unchanged; comparisons are
// tolerant because those values pass through decimal text and arithmetic.
#include <cmath>
#include <cstdint>
#include <limits>

// Two points closer than this in both coordinates are the same point.
inline constexpr double kPointTolerance = 0.001;

class CDoublePoint {
public:
    double x;
    double y;

    // A default point is unset: both coordinates are NaN.
    constexpr CDoublePoint()
        : x(std::numeric_limits<double>::quiet_NaN()), y(std::numeric_limits<double>::quiet_NaN())
    {
    }
    constexpr CDoublePoint(double x_, double y_) : x(x_), y(y_) {}

    bool IsValid() const { return !std::isnan(x) && !std::isnan(y); }

    // Tolerant equality, |dx| < 0.001 and |dy| < 0.001. An unset coordinate
    // matches only an unset coordinate, so every point equals itself (an object
    // with an unset point still compares equal to its own copy).
    bool operator==(const CDoublePoint& o) const { return SameCoord(x, o.x) && SameCoord(y, o.y); }
    bool operator!=(const CDoublePoint& o) const { return !(*this == o); }

    // Tolerant ordering: x decides first, y breaks ties within the tolerance.
    // It is NOT a strict weak ordering (equivalence is not transitive), so
    // ordered containers must use CDoublePointLess / CDoublePointKey instead.
    bool operator<(const CDoublePoint& o) const
    {
        if (std::fabs(o.x - x) < kPointTolerance)
            return y < o.y - kPointTolerance;
        return x < o.x - kPointTolerance;
    }

    // Offsets: the argument carries (dx, dy).
    CDoublePoint& operator+=(const CDoublePoint& d)
    {
        x += d.x;
        y += d.y;
        return *this;
    }
    CDoublePoint& Subtract(const CDoublePoint& d) { return Subtract(d.x, d.y); }
    CDoublePoint& Subtract(double dx, double dy)
    {
        x -= dx;
        y -= dy;
        return *this;
    }
    CDoublePoint operator-(const CDoublePoint& d) const { return CDoublePoint(x - d.x, y - d.y); }
    CDoublePoint operator+(const CDoublePoint& d) const { return CDoublePoint(x + d.x, y + d.y); }

private:
    static bool SameCoord(double a, double b)
    {
        if (std::isnan(a) || std::isnan(b))
            return std::isnan(a) && std::isnan(b);
        return std::fabs(a - b) < kPointTolerance;
    }
};

// Strict key for ordered containers of points (maps and sets keyed by points):
// each coordinate rounded to the nearest multiple of the point tolerance.
// Points with equal keys are always equal under CDoublePoint::operator==; two
// equal points that straddle a rounding boundary get neighbouring keys, so a
// caller that must find such a neighbour looks up the adjacent cells too.
struct CDoublePointKey {
    std::int64_t ix = 0;
    std::int64_t iy = 0;

    CDoublePointKey() = default;
    explicit CDoublePointKey(const CDoublePoint& p) : ix(Cell(p.x)), iy(Cell(p.y)) {}

    // Grid cell of one coordinate; NaN gets a cell of its own below every
    // number and huge values saturate instead of overflowing.
    static std::int64_t Cell(double v);

    friend bool operator==(const CDoublePointKey&, const CDoublePointKey&) = default;
    friend auto operator<=>(const CDoublePointKey&, const CDoublePointKey&) = default;
};

// Comparator for std::map / std::set of CDoublePoint.
struct CDoublePointLess {
    bool operator()(const CDoublePoint& a, const CDoublePoint& b) const
    {
        return CDoublePointKey(a) < CDoublePointKey(b);
    }
};
