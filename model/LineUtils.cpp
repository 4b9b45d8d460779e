#include "model/LineUtils.h"

#include <algorithm>
#include <cmath>

namespace {

double Hypot(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

// A foot found on the segment's line is brought back onto the segment: first
// by x, then (with the foot as it then stands) by y; B wins ties.
void CLineUtils::ClampFoot(double& fx, double& fy) const
{
    // Past the segment's extent along one axis the foot becomes the end that
    // lies on that side.
    auto clampAlong = [&](double CDoublePoint::*axis, double value) {
        const CDoublePoint* end = nullptr;
        if (value < std::min(A.*axis, B.*axis))
            end = A.*axis < B.*axis ? &A : &B;
        else if (value > std::max(A.*axis, B.*axis))
            end = A.*axis > B.*axis ? &A : &B;
        if (end) {
            fx = end->x;
            fy = end->y;
        }
    };
    clampAlong(&CDoublePoint::x, fx);
    clampAlong(&CDoublePoint::y, fy);
}

bool CLineUtils::AxisFoot(double px, double py, double& fx, double& fy) const
{
    if (A.y == B.y) {
        fx = px;
        fy = A.y;
        return true;
    }
    if (A.x == B.x) {
        fx = A.x;
        fy = py;
        return true;
    }
    return false;
}

double CLineUtils::DistanceToPoint(double px, double py, CDoublePoint& foot) const
{
    double fx, fy;
    if (!AxisFoot(px, py, fx, fy)) {
        // Perpendicular foot by projection onto A->B; unlike the slope form
        // x = m*y + g this does not overflow for nearly horizontal segments.
        const double dx = B.x - A.x;
        const double dy = B.y - A.y;
        const double t = ((px - A.x) * dx + (py - A.y) * dy) / (dx * dx + dy * dy);
        fx = A.x + t * dx;
        fy = A.y + t * dy;
    }
    return DistanceToFoot(px, py, fx, fy, foot);
}

double CLineUtils::DistanceToFoot(double px, double py, double fx, double fy, CDoublePoint& foot) const
{
    ClampFoot(fx, fy);
    foot = CDoublePoint(fx, fy);
    return Hypot(px - fx, py - fy);
}

double CLineUtils::HorizontalDistance(double px, double py, CDoublePoint& foot) const
{
    double fx, fy;
    if (!AxisFoot(px, py, fx, fy)) {
        fx = A.x + (py - A.y) * (B.x - A.x) / (B.y - A.y);
        fy = py;
    }
    return DistanceToFoot(px, py, fx, fy, foot);
}

double CLineUtils::VerticalDistance(double px, double py, CDoublePoint& foot) const
{
    double fx, fy;
    if (!AxisFoot(px, py, fx, fy)) {
        fx = px;
        fy = A.y + (px - A.x) * (B.y - A.y) / (B.x - A.x);
    }
    return DistanceToFoot(px, py, fx, fy, foot);
}

double CLineUtils::Length() const
{
    return Hypot(A.x - B.x, A.y - B.y);
}

CDoublePoint CLineUtils::PointAt(double t) const
{
    if (t <= 0.0)
        return A;
    if (t >= 1.0)
        return B;
    return CDoublePoint(A.x + (B.x - A.x) * t, A.y + (B.y - A.y) * t);
}

bool CLineUtils::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    if (!A.IsValid() || !B.IsValid())
        return false;
    if (x1 == x2 && y1 == y2) {
        CDoublePoint foot;
        return DistanceToPoint(x2, y1, foot) < kSegmentTolerance;
    }
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    auto inside = [&](const CDoublePoint& p) { return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; };
    if (inside(A) || inside(B))
        return true;
    if ((A.x < x1 && B.x < x1) || (A.x > x2 && B.x > x2) || (A.y < y1 && B.y < y1) || (A.y > y2 && B.y > y2))
        return false;
    // Clip the parameter range of A + t(B - A) against the four edges; the
    // segment touches the closed rectangle when some t in [0, 1] survives.
    // Exact, so thin (zero-width) rectangles and grazing segments are found.
    const double dx = B.x - A.x;
    const double dy = B.y - A.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {A.x - x1, x2 - A.x, A.y - y1, y2 - A.y};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (std::isnan(r))
            return false;
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool CLineUtils::PointOnSegment(double px, double py, double& t) const
{
    CDoublePoint foot;
    const double d = DistanceToPoint(px, py, foot);
    // Written so that a NaN distance (unset point or segment) is "not on it".
    if (!(d <= kSegmentTolerance))
        return false;
    const double len = Length();
    t = len > 0.0 ? Hypot(A.x - px, A.y - py) / len : 0.0;
    return true;
}

int CLineUtils::InvalidatePieces() const
{
    const double steps = std::max(std::fabs(A.x - B.x) / 100.0, std::fabs(A.y - B.y) / 100.0);
    if (!(steps < static_cast<double>(kMaxInvalidatePieces) + 1.0))
        return 0;
    return std::max(1, static_cast<int>(steps));
}
