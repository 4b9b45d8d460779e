#include "objects/DrawError.h"

#include <algorithm>

#include "model/Stream.h"
#include "model/UserColor.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "objects/EditorServices.h"
#include "objects/PaintColours.h"
#include "objects/TavrinDoc.h"

namespace {
constexpr double kMarkerRadius = 6.0;

}  // namespace

// ---- error marker -------------------------------------------------------------

CDrawError::CDrawError(CTavrinDoc* sheet, CDoublePoint point, int finding) : CDrawingObject(sheet), m_finding(finding)
{
    a = b = point;
}

CDrawError::CDrawError(const CDrawError& other) : CDrawingObject(other), m_finding(other.m_finding) {}

bool CDrawError::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    // The base box test on the circle's square, keeping its asymmetry.
    const double left = a.x - kMarkerRadius;
    const double right = a.x + kMarkerRadius;
    const double top = a.y - kMarkerRadius;
    const double bottom = a.y + kMarkerRadius;
    if (x1 > left && x1 >= right)
        return false;
    if (x2 < left && x2 <= right)
        return false;
    if (y1 > top && y1 >= bottom)
        return false;
    if (y2 < top && y2 <= bottom)
        return false;
    return true;
}

wxString& CDrawError::GetName(wxString& name) const
{
    name = wxS("Error");
    return name;
}

void CDrawError::ShowProperties(int)
{
    CEditorServices::Get().SelectFindingLine(m_finding);
    Invalidate(0);
}

void CDrawError::Invalidate(int erase)
{
    InvalidateRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), erase, 10.0,
                   false);
}

void CDrawError::Paint(CContext& dc, int state)
{
    const COLORREF colour = StateColour(state, 0x00007F, 0x2020FF, SheetColour(GetSheet(), CUserColor::COLOR_BUS));
    dc.SelectNullBrush();
    dc.SelectPen(0, 5, colour, PAINT_NORMAL);
    dc.SetROP2(R2_COPYPEN);
    dc.DrawEllipseRect(a.x + kMarkerRadius, a.y + kMarkerRadius, a.x - kMarkerRadius, a.y - kMarkerRadius);
}

std::unique_ptr<CDrawingObject> CDrawError::Copy() const { return std::make_unique<CDrawError>(*this); }

// ---- tag ----------------------------------------------------------------------

CDrawTag::CDrawTag(CTavrinDoc* sheet) : CDrawingObject(sheet) {}

CDrawTag::CDrawTag(const CDrawTag& other) : CDrawingObject(other), m_text(other.m_text) {}

void CDrawTag::LoadBinary(CStream& stream)
{
    b = ReadBinaryPoint(stream);
    a = b;
    // The string reader bounds its length by the bytes that remain.
    stream.ReadString(m_text);
}

void CDrawTag::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.AddChildText(m_text);
    writer.CloseTag();
}

void CDrawTag::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("pos"), a);
    reader.GetChildData(m_text);
    b = a;
}

bool CDrawTag::IntersectsRect(double, double, double, double) const { return false; }

std::unique_ptr<CDrawingObject> CDrawTag::Copy() const { return std::make_unique<CDrawTag>(*this); }

void RegisterErrorObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawTag>(sheet); };
    factory.RegisterXml(CDrawTag::GetTag(), make);
    factory.RegisterLegacy(48, make);
}
