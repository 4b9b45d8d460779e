/*
 * Paints the no-connect cross centred on a and registers the marker with the object factory;
 * snapping and placement come from CPointMarker.
 */
#include "objects/DrawNoConnect.h"

#include <cmath>

#include "model/UserColor.h"
#include "objects/ObjectFactory.h"
#include "objects/PaintColours.h"

namespace {
constexpr double kArm = 4.0;  // half the width of the cross
}

// The marker snaps to connection points.
CDrawNoConnect::CDrawNoConnect(CTavrinDoc* sheet) : CPointMarker(sheet, MarkerSnap::ToConnection, 6.0) {}

double CDrawNoConnect::Distance(CDoublePoint pt) const
{
    const double d = std::hypot(pt.x - a.x, pt.y - a.y);
    // Any point within kArm of the centre counts as a direct hit (distance 0); points farther away
    // get their real distance.
    return d < kArm ? 0.0 : d;
}

wxString& CDrawNoConnect::GetName(wxString& name) const
{
    name = wxS("No Connect");
    return name;
}

void CDrawNoConnect::Paint(CContext& dc, int state)
{
    const COLORREF colour = StateColour(state, SheetColour(GetSheet(), CUserColor::COLOR_NOCONNECT), 0x202020);
    dc.SelectPen(0, 1, colour, PAINT_NORMAL);
    dc.SetROP2(R2_COPYPEN);
    dc.MoveTo(a.x - kArm, a.y - kArm);
    dc.LineTo(a.x + kArm, a.y + kArm);
    dc.MoveTo(a.x - kArm, a.y + kArm);
    dc.LineTo(a.x + kArm, a.y - kArm);
    // After a snap, b is marked as well as the cross at a.
    if (m_snapped)
        dc.DrawMarker(b.x, b.y);
}

void RegisterNoConnectObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawNoConnect>(sheet); };
    factory.RegisterXml(CDrawNoConnect::GetTag(), make);
    factory.RegisterLegacy(16, make);
}
