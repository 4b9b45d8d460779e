#include "objects/DrawNoConnect.h"

#include <algorithm>
#include <cmath>

#include "model/UserColor.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "objects/PaintColours.h"
#include "objects/PointMarkerTool.h"
#include "objects/TavrinDoc.h"

namespace {
constexpr double kArm = 4.0;  // half the width of the cross
}

CDrawNoConnect::CDrawNoConnect(CTavrinDoc* sheet) : CDrawingObject(sheet)
{
    placing = 1;
}

CDrawNoConnect::CDrawNoConnect(const CDrawNoConnect& other)
    : CDrawingObject(other), m_onConnection(other.m_onConnection)
{
}

void CDrawNoConnect::LoadBinary(CStream& stream)
{
    a = b = ReadBinaryPoint(stream);
    placing = 0;
}

void CDrawNoConnect::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.CloseTag();
}

void CDrawNoConnect::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("pos"), a);
    b = a;
}

double CDrawNoConnect::Distance(CDoublePoint pt) const
{
    const double d = std::hypot(pt.x - a.x, pt.y - a.y);
    return d < kArm ? 0.0 : d;
}

bool CDrawNoConnect::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    return x1 <= a.x && a.x <= x2 && y1 <= a.y && a.y <= y2;
}

wxString& CDrawNoConnect::GetName(wxString& name) const
{
    name = wxS("No Connect");
    return name;
}

void CDrawNoConnect::Invalidate(int erase)
{
    InvalidateRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), erase, 6.0,
                   false);
    if (m_onConnection)
        InvalidateRect(a.x - 10, a.y - 10, a.x + 10, a.y + 10, erase, 3.0, false);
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
    if (m_onConnection)
        dc.DrawMarker(b.x, b.y);
}

void CDrawNoConnect::OnMouseMove(CDoublePoint snapped, CDoublePoint raw)
{
    MoveMarkerTool(*this, SnapMarkerPoint(*this, snapped, raw, MarkerSnap::ToConnection, m_onConnection));
}

void CDrawNoConnect::OnLButtonDown(CDoublePoint snapped, CDoublePoint raw)
{
    DropMarkerCopy(*this, SnapMarkerPoint(*this, snapped, raw, MarkerSnap::ToConnection, m_onConnection),
                   m_onConnection);
}

std::unique_ptr<CDrawingObject> CDrawNoConnect::Copy() const
{
    auto copy = std::make_unique<CDrawNoConnect>(*this);
    copy->m_onConnection = 0;  // the tool's snap marker
    return copy;
}

void RegisterNoConnectObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawNoConnect>(sheet); };
    factory.RegisterXml(CDrawNoConnect::GetTag(), make);
    factory.RegisterLegacy(16, make);
}
