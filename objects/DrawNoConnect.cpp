#include "objects/DrawNoConnect.h"

#include <algorithm>
#include <cmath>

#include "model/UserColor.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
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
    COLORREF colour;
    if (state == PAINT_SELECTED)
        colour = kSelectionColour;
    else if (state == PAINT_PROPERTIES)
        colour = 0x202020;
    else if (const CTavrinDoc* sheet = GetSheet())
        colour = sheet->GetOptions().GetColorTable().Get(CUserColor::COLOR_NOCONNECT);
    else
        colour = CUserColor::DefaultColor(CUserColor::COLOR_NOCONNECT);
    dc.SelectPen(0, 1, colour, PAINT_NORMAL);
    dc.SetROP2(R2_COPYPEN);
    dc.MoveTo(a.x - kArm, a.y - kArm);
    dc.LineTo(a.x + kArm, a.y + kArm);
    dc.MoveTo(a.x - kArm, a.y + kArm);
    dc.LineTo(a.x + kArm, a.y - kArm);
    if (m_onConnection)
        dc.DrawMarker(b.x, b.y);
}

CDoublePoint CDrawNoConnect::SnapPoint(CDoublePoint snapped, CDoublePoint raw)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet) {
        m_onConnection = 0;
        return snapped;
    }
    int onConnection = 0;
    int unused = 0;
    const CDoublePoint p = sheet->SnapToPin(raw, true, false, onConnection, unused);
    m_onConnection = onConnection;
    return p;
}

void CDrawNoConnect::OnMouseMove(CDoublePoint snapped, CDoublePoint raw)
{
    Invalidate(1);
    a = b = SnapPoint(snapped, raw);
    placing = 0;
    Invalidate(1);
}

void CDrawNoConnect::OnLButtonDown(CDoublePoint snapped, CDoublePoint raw)
{
    SetNewUndoLevel();
    Invalidate(1);
    a = b = SnapPoint(snapped, raw);
    CDrawingObject* copy = Clone();
    if (!TakesClones())
        delete copy;  // no sheet took it
    Invalidate(1);
}

CDrawingObject* CDrawNoConnect::Clone()
{
    // The copy never carries the tool's snap marker.
    m_onConnection = 0;
    return AddToSheet(new CDrawNoConnect(*this));
}

void RegisterNoConnectObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawNoConnect>(sheet); };
    factory.RegisterXml(CDrawNoConnect::GetTag(), make);
    factory.RegisterLegacy(16, make);
}
