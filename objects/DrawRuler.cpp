/*
 * Loads, saves, hit-tests, paints and places the sight line. Only the anchor a is saved, and b is
 * kept equal to it. Paint rebuilds m_lineStart, m_lineEnd and m_labelBox from the current view
 * each time. Invalidate and ComputeBounds read those painted values. MovePainted shifts them
 * together with the anchor, so a move made before the next paint still repaints the right area.
 */
#include "objects/DrawRuler.h"

#include <algorithm>
#include <cmath>

#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "objects/PaintColours.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

CDrawRuler::CDrawRuler(CTavrinDoc* sheet, bool horizontal) : CDrawingObject(sheet), m_horizontal(horizontal ? 1 : 0)
{
    placing = 0;
}

void CDrawRuler::LoadBinary(CStream& stream)
{
    // The legacy record is one point followed by a 32-bit flag, and a short read throws. The
    // painted line collapses onto the anchor until the first paint.
    a = b = ReadBinaryPoint(stream);
    std::int32_t flag = 0;
    if (!stream.ReadInt32(flag))
        throw CStreamException(pelmar::ResourceText(2617));
    // The flag is stored as read; Distance, IntersectsRect and Paint treat any nonzero value as
    // horizontal.
    m_horizontal = flag;
    m_lineStart = m_lineEnd = a;
}

void CDrawRuler::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.WriteIntAttribute(wxS("horizontal"), m_horizontal);
    writer.CloseTag();
}

void CDrawRuler::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("pos"), a);
    reader.ReadIntAttribute(wxS("horizontal"), m_horizontal, 0, 1);
    b = a;
    m_lineStart = m_lineEnd = a;
}

double CDrawRuler::Distance(CDoublePoint pt) const
{
    // Only the distance across the line counts. A horizontal ruler at a.y = 100 is 3 away from
    // (5000, 103), however far along the point is.
    return m_horizontal ? std::fabs(pt.y - a.y) : std::fabs(pt.x - a.x);
}

bool CDrawRuler::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    // Both bounds are inclusive, so a zero-size rectangle works as a point test (GetHitCursor uses
    // it that way).
    return m_horizontal ? (y1 <= a.y && a.y <= y2) : (x1 <= a.x && a.x <= x2);
}

wxString& CDrawRuler::GetName(wxString& name) const
{
    name = wxS("Ruler");
    return name;
}

void CDrawRuler::Invalidate(int erase)
{
    const CDoublePoint s = m_lineStart, e = m_lineEnd;
    // Before any paint both boxes sit on the anchor or are empty, so only a small area is
    // repainted.
    InvalidateRect(std::min(s.x, e.x), std::min(s.y, e.y), std::max(s.x, e.x), std::max(s.y, e.y), erase, 4.0, false);
    const CDoubleRect l = CDoubleRect(m_labelBox).Normalize();
    InvalidateRect(l.left, l.top, l.right, l.bottom, erase, 4.0, false);
}

wxString CDrawRuler::GetLabel() const
{
    const CTavrinDoc* sheet = GetSheet();
    // Without a sheet there is no origin or format, and the label is empty.
    if (!sheet)
        return wxString();
    const CDoublePoint origin = sheet->GetOptions().GetOrigin();
    return sheet->GetOptions().FormatCoord(a.x - origin.x, a.y - origin.y, m_horizontal);
}

void CDrawRuler::Paint(CContext& dc, int state)
{
    const int style = state == PAINT_SELECTED ? 0 : 2;
    const COLORREF colour = StateColour(state, 0xC8C8C8, 0x808080, 0x808080);
    dc.SelectPen(style, 1, colour, 0);
    dc.SetTextColor(colour);

    const CTavrinDoc* sheet = GetSheet();
    CSize size(0, 0);
    if (sheet) {
        size = sheet->GetDetails().GetSheetSize();
        dc.SelectFont(sheet->GetOptions().GetLogFont(2), m_horizontal ? 2 : 0);
    }
    const wxString label = GetLabel();
    const CDoublePoint extent = dc.GetTextExtent(label);
    const double w = extent.x, h = extent.y;
    const CTransform& t = dc.GetTransform();
    // The line spans the visible part of the sheet and the label sits at the
    // window's left or top edge. Only the painted geometry follows the window;
    // the anchor a (what is saved) stays.
    if (m_horizontal) {
        // The line starts at the design x of the window's left device edge and ends 150 units past
        // the sheet's width. The label box spans the text width w along the line and its height h
        // beside it.
        m_lineStart = CDoublePoint(t.DeviceToDesign(0, 0).x, a.y);
        m_lineEnd = CDoublePoint(size.cx + 150.0, a.y);
        dc.TextOut(m_lineStart.x, m_lineStart.y, label);
        m_labelBox = CDoubleRect(m_lineStart.x, a.y, m_lineStart.x + w, a.y - h);
    } else {
        m_lineStart = CDoublePoint(a.x, t.DeviceToDesign(0, 20).y);
        m_lineEnd = CDoublePoint(a.x, size.cy + 150.0);
        // The label's text point is w along the line from the start, and its box covers the
        // stretch from the start to that point.
        dc.TextOut(a.x, m_lineStart.y + w, label);
        m_labelBox = CDoubleRect(a.x, m_lineStart.y + w, a.x - h, m_lineStart.y);
    }
    dc.MoveTo(m_lineStart);
    dc.LineTo(m_lineEnd);
}

void CDrawRuler::MovePainted(CDoublePoint shift)
{
    // The same shift moves the line ends and the label box, so the next Invalidate covers where
    // they now are.
    m_lineStart += shift;
    m_lineEnd += shift;
    m_labelBox.Offset(shift.x, shift.y);
}

void CDrawRuler::Offset(double dx, double dy)
{
    CDrawingObject::Offset(dx, dy);
    MovePainted(CDoublePoint(dx, dy));
}

void CDrawRuler::OnMouseMove(CDoublePoint snapped, CDoublePoint)
{
    // Only the coordinate across the line follows the cursor. For a horizontal ruler with a = (0,
    // 100) and a snapped point (37, 140), the anchor becomes (0, 140) and the painted parts move
    // by (0, 40). Invalidating before and after erases the old place and draws the new one.
    Invalidate(1);
    const CDoublePoint anchor = m_horizontal ? CDoublePoint(a.x, snapped.y) : CDoublePoint(snapped.x, a.y);
    MovePainted(anchor - a);
    a = b = anchor;
    Invalidate(1);
}

void CDrawRuler::OnLButtonDown(CDoublePoint snapped, CDoublePoint)
{
    // The undo level is opened before the anchor changes. A click takes both snapped coordinates,
    // unlike a mouse move.
    SetNewUndoLevel();
    Invalidate(1);
    MovePainted(snapped - a);
    a = b = snapped;
    Clone();
    Invalidate(1);
}

int CDrawRuler::GetHitCursor(CDoublePoint pt) const
{
    if (!IntersectsRect(pt.x, pt.x, pt.y, pt.y))
        return -1;
    // These are the cursor indices that the rectangle tracker uses for its top-edge and right-edge
    // handles.
    return m_horizontal ? 4 : 5;
}

std::unique_ptr<CDrawingObject> CDrawRuler::Copy() const { return std::make_unique<CDrawRuler>(*this); }

void RegisterRulerObjects(CObjectFactory& factory)
{
    // A new ruler is vertical until its element or record says otherwise.
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawRuler>(sheet, false); };
    factory.RegisterXml(CDrawRuler::GetTag(), make);
    // The same factory serves XML and legacy record 49, and loading then sets the direction.
    factory.RegisterLegacy(49, make);
}

CDoubleRect CDrawRuler::ComputeBounds()
{
    // The line runs across the whole plane (IntersectsRect and Distance see no ends).
    constexpr double kAll = HUGE_VAL;
    // HUGE_VAL gives infinite extents along the line. The label box is inflated by the same 4
    // units that Invalidate uses as its margin.
    CDoubleRect box = m_horizontal ? CDoubleRect(-kAll, a.y, kAll, a.y) : CDoubleRect(a.x, -kAll, a.x, kAll);
    // The label and the drawn line as Invalidate repaints them.
    const CDoubleRect l = CDoubleRect(m_labelBox).Normalize();
    return box.Union(CDoubleRect(l).Inflate(4, 4, 4, 4));
}
