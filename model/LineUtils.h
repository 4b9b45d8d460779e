#pragma once
// Geometry of one segment A-B in design units: distances, projection, point on
// segment and rectangle tests, and the staircase repaint of long oblique lines.
// Built on the stack for one segment by wires, buses, polygons, pins, the
// junction upkeep and the netlist.
#include "model/DoublePoint.h"
#include "model/DoubleRect.h"

// A point within this distance of a segment lies on it.
inline constexpr double kSegmentTolerance = 0.01;

class CLineUtils {
public:
    CDoublePoint A;
    CDoublePoint B;

    CLineUtils(const CDoublePoint& a, const CDoublePoint& b) : A(a), B(b) {}
    virtual ~CLineUtils() = default;

    // Distance from P to the segment; foot receives the nearest point.
    double DistanceToPoint(double px, double py, CDoublePoint& foot) const;
    // Distance from P to the point of the segment reached by moving
    // horizontally (clamped to the segment's extent).
    double HorizontalDistance(double px, double py, CDoublePoint& foot) const;
    // The same, moving vertically.
    double VerticalDistance(double px, double py, CDoublePoint& foot) const;

    double Length() const;
    // A for t <= 0, B for t >= 1, else A + (B - A) * t.
    CDoublePoint PointAt(double t) const;
    // Neither vertical nor horizontal (exact comparisons).
    bool IsOblique() const { return A.x != B.x && A.y != B.y; }

    // The segment touches the rectangle [x1, x2] x [y1, y2] (x1 <= x2,
    // y1 <= y2). A rectangle collapsed to a point is a click test: true when
    // the point is strictly nearer than the segment tolerance.
    bool IntersectsRect(double x1, double x2, double y1, double y2) const;

    // P lies within the segment tolerance (inclusive); t receives |AP| / |AB|
    // (0 for a zero-length segment).
    bool PointOnSegment(double px, double py, double& t) const;

    // Calls f(const CDoubleRect&) for every rectangle that must be repainted
    // along the segment: its bounding box when it is vertical or horizontal,
    // then the bounding boxes of pieces about 100 units long.
    template <class F>
    void ForEachInvalidateRect(F&& f) const;

    // Asks the sheet to repaint along the segment: sheet->InvalidateRect(left,
    // top, right, bottom, mode, margin, false) for every rectangle above. A
    // template so that this geometry does not depend on the sheet class.
    template <class Sheet>
    void InvalidateAlong(Sheet* sheet, int mode, double margin) const
    {
        if (!sheet)
            return;
        ForEachInvalidateRect([&](const CDoubleRect& r) {
            sheet->InvalidateRect(r.left, r.top, r.right, r.bottom, mode, margin, false);
        });
    }

    // Upper bound on the pieces of one repaint; longer (or absurd) segments
    // repaint their bounding box instead of a staircase.
    static constexpr int kMaxInvalidatePieces = 1000;

    // Number of pieces InvalidateAlong splits the segment into (0 when the
    // bounding box is used instead).
    int InvalidatePieces() const;

private:
    void ClampFoot(double& fx, double& fy) const;
    // For a horizontal or vertical segment, the foot every distance shares (P
    // moved onto the segment's line); false for an oblique one.
    bool AxisFoot(double px, double py, double& fx, double& fy) const;
    // Clamps the foot (fx, fy) to the segment, stores it and returns its distance from (px, py).
    double DistanceToFoot(double px, double py, double fx, double fy, CDoublePoint& foot) const;
};

template <class F>
void CLineUtils::ForEachInvalidateRect(F&& f) const
{
    if (!A.IsValid() || !B.IsValid())
        return;
    const int n = InvalidatePieces();
    if (!IsOblique() || n == 0)
        f(CDoubleRect(A, B).Normalize());
    CDoublePoint prev = A;
    for (int i = 1; i <= n; ++i) {
        const CDoublePoint next = i == n ? B : PointAt(static_cast<double>(i) / n);
        f(CDoubleRect(prev, next).Normalize());
        prev = next;
    }
}
