/*
 * Implements the junction dot, a point marker that snaps to wires. It paints a filled circle of
 * radius 3 around a, and a marker at b while m_snapped is set. It is registered under its XML tag
 * and as legacy record 17.
 */
#include "objects/DrawJunction.h"

#include <cmath>

#include "model/UserColor.h"
#include "objects/ObjectFactory.h"
#include "objects/PaintColours.h"

namespace {
constexpr double kDotRadius = 3.0;
}

CDrawJunction::CDrawJunction(CTavrinDoc* sheet) : CPointMarker(sheet, MarkerSnap::ToWire, 4.0) {}

double CDrawJunction::Distance(CDoublePoint pt) const
{
    // A click near the centre picks the dot ahead of a wire passing close by.
    const double d = std::hypot(pt.x - a.x, pt.y - a.y);
    // A point 0.5 from the centre counts as an exact hit (0), one 3 away counts as distance 1, and
    // from 4.5 outward the true distance is returned.
    if (d < 4.5)
        return d < 1.0 ? 0.0 : 1.0;
    return d;
}

wxString& CDrawJunction::GetName(wxString& name) const
{
    name = wxS("Junction");
    return name;
}

void CDrawJunction::Paint(CContext& dc, int state)
{
    const COLORREF colour = StateColour(state, SheetColour(GetSheet(), CUserColor::COLOR_JUNCTION), 0x808080);
    dc.SetROP2(R2_COPYPEN);
    dc.SelectPen(0, 1, colour, PAINT_NORMAL);
    dc.SelectBrush(colour, 0);
    dc.DrawEllipseRect(a.x - kDotRadius, a.y - kDotRadius, a.x + kDotRadius, a.y + kDotRadius);
    if (m_snapped)
        dc.DrawMarker(b.x, b.y);
}

void RegisterJunctionObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawJunction>(sheet); };
    factory.RegisterXml(CDrawJunction::GetTag(), make);
    factory.RegisterLegacy(17, make);
}
