#pragma once
// A sheet's grid: spacing in tenths of a design unit (50 = 5 units = 1 mm) and
// the snap flag. Mouse positions and new object points are snapped through it.
#include "model/DoublePoint.h"

class CGridSettings {
public:
    CGridSettings() = default;
    CGridSettings(double spacing, int snap) : m_spacing(spacing), m_snap(snap) {}

    // Rounds to the nearest multiple of the grid step; an exact half step goes
    // to the lower multiple. Unchanged when snapping is off or the spacing is
    // not a positive finite number.
    double Snap(double x) const;
    CDoublePoint SnapPoint(double x, double y) const { return CDoublePoint(Snap(x), Snap(y)); }
    CDoublePoint SnapPoint(const CDoublePoint& p) const { return SnapPoint(p.x, p.y); }

    // The grid step in design units.
    double GetStep() const { return m_spacing / 10.0; }

    double GetSpacing() const { return m_spacing; }
    void SetSpacing(double spacing) { m_spacing = spacing; }
    int GetSnap() const { return m_snap; }
    void SetSnap(int snap) { m_snap = snap; }

    // Snapping actually happens (flag set and a usable spacing).
    bool IsSnapping() const;

private:
    double m_spacing = 50.0;
    int m_snap = 1;
};
