/*
 * Models a bus entry as a slanted stroke of fixed size hanging from its anchor a. EndFor always
 * derives the other end from a and a 0/1 direction flag, and b is only a copy of that end,
 * refreshed after each change. Loading, saving, hit testing, painting, invalidation and connection
 * points all work from a and the direction. While the slash is being placed, the pointer moves the
 * anchor and each left click calls Clone. Turning or mirroring picks a new anchor and slant so the
 * same rule holds.
 */
#include "objects/DrawBusSlash.h"

#include <algorithm>

#include "model/LineUtils.h"
#include "model/Stream.h"
#include "model/UserColor.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "objects/PaintColours.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

namespace {
// Both legs of the stroke: 20 across and 20 up or down.
constexpr double kSlashSize = 20.0;
}

CDrawBusSlash::CDrawBusSlash(CTavrinDoc* sheet, int direction)
    : CDrawingObject(sheet), m_direction(direction ? 1 : 0)
{
    placing = 1;
    UpdateEnd();
}

CDrawBusSlash::CDrawBusSlash(const CDrawBusSlash& other) : CDrawingObject(other), m_direction(other.m_direction)
{
    UpdateEnd();
}

CDoublePoint CDrawBusSlash::EndFor(const CDoublePoint& anchor, int direction)
{
    // An anchor of (100,100) gives (80,80) with direction 1 and (80,120) with direction 0, so the
    // end always lies to the left of the anchor.
    return CDoublePoint(anchor.x - kSlashSize, direction ? anchor.y - kSlashSize : anchor.y + kSlashSize);
}

void CDrawBusSlash::UpdateEnd() { b = EndFor(a, m_direction); }

void CDrawBusSlash::SetDirection(int direction)
{
    m_direction = direction ? 1 : 0;
    UpdateEnd();
}

void CDrawBusSlash::LoadBinary(CStream& stream)
{
    a = ReadBinaryPoint(stream);
    BYTE direction = 0;
    // A missing direction byte aborts the load with the stream exception.
    if (!stream.ReadByte(direction))
        throw CStreamException(pelmar::ResourceText(2628));
    m_direction = direction ? 1 : 0;
    // A loaded slash counts as placed, not as one following the pointer.
    placing = 0;
    UpdateEnd();
}

void CDrawBusSlash::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.AddAttribute(wxS("direction"), m_direction != 0);
    writer.CloseTag();
}

void CDrawBusSlash::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("pos"), a);
    // An absent attribute keeps the current direction.
    bool direction = m_direction != 0;
    reader.GetAttribute(wxS("direction"), direction);
    m_direction = direction ? 1 : 0;
    UpdateEnd();
}

void CDrawBusSlash::BeginConnectionPoints(CConnectionIterator& it) { it.position = 0; }

bool CDrawBusSlash::NextConnectionPoint(CConnectionIterator& it)
{
    switch (it.position++) {
    case 0:
        it.point = a;
        return true;
    case 1:
        it.point = EndFor(a, m_direction);
        return true;
    default:
        // Clamped so that further calls keep returning false.
        it.position = 2;
        return false;
    }
}

double CDrawBusSlash::Distance(CDoublePoint pt) const
{
    CDoublePoint foot;
    return CLineUtils(a, EndFor(a, m_direction)).DistanceToPoint(pt.x, pt.y, foot);
}

bool CDrawBusSlash::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    return CLineUtils(a, EndFor(a, m_direction)).IntersectsRect(x1, x2, y1, y2);
}

wxString& CDrawBusSlash::GetName(wxString& name) const
{
    name = wxS("Bus Entry");
    return name;
}

void CDrawBusSlash::Invalidate(int erase)
{
    // The geometry comes from a and the slant alone, whatever b holds.
    const CDoublePoint e = EndFor(a, m_direction);
    InvalidateRect(std::min(a.x, e.x), std::min(a.y, e.y), std::max(a.x, e.x), std::max(a.y, e.y), erase, 2.0,
                   false);
}

void CDrawBusSlash::Paint(CContext& dc, int state)
{
    const COLORREF colour = StateColour(state, SheetColour(GetSheet(), CUserColor::COLOR_PIN), 0x8080C0);
    dc.SelectPen(0, 1, colour, PAINT_NORMAL);
    dc.SetROP2(R2_COPYPEN);
    // Refreshes b so the drawn stroke matches a and the slant, whatever b held before.
    UpdateEnd();
    dc.MoveTo(b);
    dc.LineTo(a);
}

void CDrawBusSlash::Offset(double dx, double dy)
{
    CDrawingObject::Offset(dx, dy);
    // b is recomputed from the moved a.
    UpdateEnd();
}

void CDrawBusSlash::OnMouseMove(CDoublePoint snapped, CDoublePoint)
{
    Invalidate(1);
    a = snapped;
    UpdateEnd();
    placing = 0;
    Invalidate(1);
}

void CDrawBusSlash::OnLButtonDown(CDoublePoint snapped, CDoublePoint)
{
    SetNewUndoLevel();
    Invalidate(1);
    a = snapped;
    UpdateEnd();
    Clone();
    Invalidate(1);
}

std::unique_ptr<CDrawingObject> CDrawBusSlash::Copy() const { return std::make_unique<CDrawBusSlash>(*this); }

void CDrawBusSlash::Transform(double cx, double cy, int mode, bool inPlace)
{
    // Any other mode leaves the slash as it is.
    if (mode < TRANSFORM_ROTATE_CCW || mode > TRANSFORM_MIRROR)
        return;
    if (!inPlace) {
        // Both ends go to their images; the turned stroke slants the other way
        // and its right-hand end is the new anchor.
        const CDoublePoint p = TransformPoint(a, cx, cy, mode);
        const CDoublePoint q = TransformPoint(EndFor(a, m_direction), cx, cy, mode);
        // The end lies left of the anchor, so the image further right becomes the anchor. For
        // example, images p=(120,100) and q=(100,80) give a=(120,100); the other end is above, so
        // the direction becomes 1, and EndFor gives (100,80) again.
        a = p.x > q.x ? p : q;
        const CDoublePoint& other = p.x > q.x ? q : p;
        m_direction = other.y < a.y ? 1 : 0;
    } else {
        // In place only the slant flips; the anchor stays.
        m_direction ^= 1;
    }
    UpdateEnd();
}

void RegisterBusEntryObjects(CObjectFactory& factory)
{
    // Both loaders start with direction 0; the stored direction is read when the object loads.
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawBusSlash>(sheet, 0); };
    factory.RegisterXml(CDrawBusSlash::GetTag(), make);
    factory.RegisterLegacy(24, make);
}
