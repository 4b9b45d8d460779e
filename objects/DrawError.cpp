/*
 * Implements the finding marker as a circle of radius 6 centred on the anchor a, with b set equal
 * to a. Hit tests use the circle's bounding square, painting draws a thick outline in a colour
 * chosen by state, and opening its properties selects the finding's line in place of a panel.
 */
#include "objects/DrawError.h"

#include <algorithm>

#include "model/UserColor.h"
#include "objects/EditorServices.h"
#include "objects/PaintColours.h"
#include "objects/TavrinDoc.h"

namespace {
constexpr double kMarkerRadius = 6.0;
}  // namespace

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
    // With a.x = 100 the square spans 94..106: a range with x1 = 106 is rejected, but one with x2
    // = 94 still counts, so only the right and bottom edges exclude a range that just touches
    // them.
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
