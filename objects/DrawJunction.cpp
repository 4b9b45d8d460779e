#include "objects/DrawJunction.h"

#include <cmath>

#include "model/UserColor.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "objects/PaintColours.h"
#include "objects/PointMarkerTool.h"
#include "objects/TavrinDoc.h"

namespace {
constexpr double kDotRadius = 3.0;
}

CDrawJunction::CDrawJunction(CTavrinDoc* sheet) : CDrawingObject(sheet)
{
    placing = 1;
}

CDrawJunction::CDrawJunction(const CDrawJunction& other) : CDrawingObject(other), m_onWire(other.m_onWire) {}

void CDrawJunction::LoadBinary(CStream& stream)
{
    a = b = ReadBinaryPoint(stream);
    placing = 0;
}

void CDrawJunction::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.CloseTag();
}

void CDrawJunction::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("pos"), a);
    b = a;
}

double CDrawJunction::Distance(CDoublePoint pt) const
{
    // A click near the centre picks the dot ahead of a wire passing close by.
    const double d = std::hypot(pt.x - a.x, pt.y - a.y);
    if (d < 4.5)
        return d < 1.0 ? 0.0 : 1.0;
    return d;
}

bool CDrawJunction::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    return x1 <= a.x && a.x <= x2 && y1 <= a.y && a.y <= y2;
}

wxString& CDrawJunction::GetName(wxString& name) const
{
    name = wxS("Junction");
    return name;
}

void CDrawJunction::Invalidate(int erase)
{
    InvalidateRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), erase, 4.0,
                   false);
    if (m_onWire)
        InvalidateRect(a.x - 10, a.y - 10, a.x + 10, a.y + 10, erase, 3.0, false);
}

void CDrawJunction::Paint(CContext& dc, int state)
{
    const COLORREF colour = StateColour(state, SheetColour(GetSheet(), CUserColor::COLOR_JUNCTION), 0x808080);
    dc.SetROP2(R2_COPYPEN);
    dc.SelectPen(0, 1, colour, PAINT_NORMAL);
    dc.SelectBrush(colour, 0);
    dc.DrawEllipseRect(a.x - kDotRadius, a.y - kDotRadius, a.x + kDotRadius, a.y + kDotRadius);
    if (m_onWire)
        dc.DrawMarker(b.x, b.y);
}

void CDrawJunction::OnMouseMove(CDoublePoint snapped, CDoublePoint raw)
{
    MoveMarkerTool(*this, SnapMarkerPoint(*this, snapped, raw, MarkerSnap::ToWire, m_onWire));
}

void CDrawJunction::OnLButtonDown(CDoublePoint snapped, CDoublePoint raw)
{
    DropMarkerCopy(*this, SnapMarkerPoint(*this, snapped, raw, MarkerSnap::ToWire, m_onWire), m_onWire);
}

std::unique_ptr<CDrawingObject> CDrawJunction::Copy() const
{
    auto copy = std::make_unique<CDrawJunction>(*this);
    copy->m_onWire = 0;  // the tool's snap marker
    return copy;
}

void RegisterJunctionObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawJunction>(sheet); };
    factory.RegisterXml(CDrawJunction::GetTag(), make);
    factory.RegisterLegacy(17, make);
}
