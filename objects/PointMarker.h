#pragma once
// What the one-point markers share (junction dots, no-connect crosses): a is the
// marked point and b always equals a, and the file forms hold that one point.
// Their tool follows the mouse, snapped to what it marks (wires, or connection
// points), and each click drops a copy onto the sheet.
#include "objects/DrawingObject.h"

// What the tool snaps to: wires (junction dots) or connection points (no-connects).
enum class MarkerSnap { ToWire, ToConnection };

class CPointMarker : public CDrawingObject {
public:
    // One legacy point into a; placing 0.
    void LoadBinary(CStream& stream) override;
    // The element with the attribute "pos".
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    void Invalidate(int erase) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;

    // Tool only: the cursor point was snapped onto what the marker marks (the
    // snap marker shows). Always 0 in markers on the sheet.
    int m_snapped = 0;

protected:
    // margin: how far around the point the marker paints.
    CPointMarker(CTavrinDoc* sheet, MarkerSnap snap, double margin);
    CPointMarker(const CPointMarker& other) = default;

    // The element name of the file form.
    virtual wxString GetElementName() const = 0;
    // A copy as the sheet keeps it: without the tool's snap marker.
    template <class Marker>
    std::unique_ptr<CDrawingObject> CopyOnSheet() const
    {
        auto copy = std::make_unique<Marker>(static_cast<const Marker&>(*this));
        copy->m_snapped = 0;
        return copy;
    }

private:
    // The point under the mouse for the tool; sets m_snapped.
    CDoublePoint SnapPoint(CDoublePoint snapped, CDoublePoint raw);

    MarkerSnap m_snap;
    double m_margin;
};
