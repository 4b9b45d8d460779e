#pragma once
// A sheet's grid: spacing in tenths of a design unit (50 = 5 units = 1 mm) and
// the snap flag. Mouse positions and new object points are snapped through it.
#include "model/DoublePoint.h"

class CXMLReader;

class CGridSettings {
public:
    // The steps a sheet takes, in tenths of a design unit: 0.01 mm to 100 mm.
    // A finer step leaves points that a file's five decimals of a millimetre
    // cannot hold; a coarser one leaves no room on the largest sheet.
    static constexpr double kMinSpacing = 0.5;
    static constexpr double kMaxSpacing = 5000;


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

    // A step from the settings or elsewhere put into kMinSpacing to
    // kMaxSpacing; one that is no finite number above 0 gives fallback.
    static double BoundedSpacing(double spacing, double fallback);
    // The step the settings keep for new sheets ("GridSpacingF"), bounded so.
    static double StoredSpacing(double fallback);
    // The spacing and snap of a GRID element, each bounded by the reader
    // (snap 0 or 1).
    void ReadXml(CXMLReader& reader);

private:
    double m_spacing = 50.0;
    int m_snap = 1;
};
