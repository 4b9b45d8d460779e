/*
 * Implements the origin marker of a symbol drawing and keeps the point stored in the sheet's
 * options in step with the markers. Placing, moving and undo records write to that point, and
 * where several markers carry a position, the first in sheet order wins. Because rulers measure
 * from the origin, each repaint redraws every view.
 */
#include "objects/DrawOrigin.h"

#include <cmath>

#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "objects/PaintColours.h"
#include "objects/TavrinDoc.h"

CDrawOrigin::CDrawOrigin(CTavrinDoc* sheet) : CDrawingObject(sheet)
{
    // Until the first click the marker has no position, and a bare tool paints nothing.
    a = b = CDoublePoint();  // no position yet
    placing = 1;
}

void CDrawOrigin::LoadBinary(CStream& stream)
{
    a = b = ReadBinaryPoint(stream);
    placing = 0;
}

void CDrawOrigin::SaveXml(CXMLWriter& writer) const
{
    // A marker without a position is not written, so it is gone after a save and reload.
    if (!a.IsValid())
        return;
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.CloseTag();
}

void CDrawOrigin::LoadXml(CXMLReader& reader)
{
    // Without a "pos" attribute, a stays as it was; b is copied from it either way.
    reader.GetAttribute(wxS("pos"), a);
    b = a;
}

double CDrawOrigin::Distance(CDoublePoint pt) const
{
    // With no position the marker gives a distance large enough that no click picks it.
    if (!a.IsValid())
        return 100000.0;
    const double d = std::hypot(pt.x - a.x, pt.y - a.y);
    return d < 4 ? 0.0 : d;
}

bool CDrawOrigin::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    return x1 <= a.x && a.x <= x2 && y1 <= a.y && a.y <= y2;  // false for an unset point
}

wxString& CDrawOrigin::GetName(wxString& name) const
{
    name = wxS("Origin");
    return name;
}

void CDrawOrigin::OnUndoRecord(int undoKind)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    // The first marker with a point (other than `skip`) on the sheet.
    auto firstSet = [&](const CDrawingObject* skip) -> CDoublePoint {
        for (const CDrawingObject* object : sheet->GetObjects())
            if (object != skip && object->GetKind() == KIND_ORIGIN && object->a.IsValid())
                return object->a;
        return CDoublePoint();
    };
    // Case 0 concerns only a marker with a position. On a schematic sheet its position is dropped;
    // on a symbol sheet it is dropped too if another marker already has one. Only a marker that
    // still has a position writes it as the origin.
    switch (undoKind) {
    case 0:
        if (!a.IsValid())
            return;
        if (!sheet->IsSymbolSheet()) {
            a = b = CDoublePoint();  // only symbol drawings keep an origin
            return;
        }
        if (firstSet(this).IsValid())
            a = b = CDoublePoint();  // the first marker keeps the origin
        if (a.IsValid()) {
            sheet->GetOptions().SetOrigin(a);
            sheet->NotifyContentChanged();
        }
        break;
    case 1:
        if (!sheet->IsSymbolSheet())
            return;
        // Case 1 skips this marker, so the origin passes to the first other marker, or becomes
        // unset when there is none.
        sheet->GetOptions().SetOrigin(firstSet(this));
        sheet->NotifyContentChanged();
        break;
    case 2:
        if (!sheet->IsSymbolSheet())
            return;
        // Case 2 counts this marker too.
        sheet->GetOptions().SetOrigin(firstSet(nullptr));
        sheet->NotifyContentChanged();
        break;
    default:
        break;
    }
}

void CDrawOrigin::Invalidate(int)
{
    // The rulers and coordinate displays measure from the origin: everything repaints.
    if (CTavrinDoc* sheet = GetSheet()) {
        sheet->RedrawAllViews();
        sheet->NotifyContentChanged();
    }
}

void CDrawOrigin::Paint(CContext& dc, int state)
{
    if (!a.IsValid())
        return;
    const COLORREF colour = StateColour(state, 0xD0D0D0, 0x8080C0, 0x808080);
    dc.SelectPen(0, 1, colour, 0);
    dc.SelectNullBrush();
    dc.SetROP2(R2_COPYPEN);
    // When not selected, the marker is a cross 12 units wide.
    if (state != PAINT_SELECTED) {
        dc.MoveTo(a.x - 6, a.y);
        dc.LineTo(a.x + 6, a.y);
        dc.MoveTo(a.x, a.y - 6);
        dc.LineTo(a.x, a.y + 6);
        return;
    }
    CSize size(0, 0);
    if (const CTavrinDoc* sheet = GetSheet())
        size = sheet->GetDetails().GetSheetSize();
    const CTransform& t = dc.GetTransform();
    // When selected, the axes run from the view's top-left corner to 150 units past the sheet's
    // size, with a circle of radius 4 in the selection colour at the point.
    dc.MoveTo(t.DeviceToDesign(0, 0).x, a.y);
    dc.LineTo(size.cx + 150.0, a.y);
    dc.MoveTo(a.x, t.DeviceToDesign(0, 20).y);
    dc.LineTo(a.x, size.cy + 150.0);
    dc.SelectPen(0, 1, kSelectionColour, 0);
    dc.DrawEllipseRect(a.x - 4, a.y - 4, a.x + 4, a.y + 4);
}

void CDrawOrigin::Offset(double dx, double dy)
{
    // On a symbol sheet the origin follows the moved marker.
    CDrawingObject::Offset(dx, dy);
    // Only a symbol's drawing keeps an origin: a marker that came onto a
    // schematic sheet moves without giving it one.
    if (a.IsValid())
        if (CTavrinDoc* sheet = GetSheet(); sheet && sheet->IsSymbolSheet())
            sheet->GetOptions().SetOrigin(a);
}

CDoublePoint CDrawOrigin::SnapPoint(CDoublePoint raw) const
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return raw;
    int onConnection = 0, needsJunction = 0;
    // The two result flags of SnapToPin are not used.
    return sheet->SnapToPin(raw, true, false, onConnection, needsJunction);
}

void CDrawOrigin::OnMouseMove(CDoublePoint, CDoublePoint raw)
{
    // Invalidate is called before and after the move, and each call repaints every view.
    Invalidate(1);
    a = b = SnapPoint(raw);
    Invalidate(1);
}

void CDrawOrigin::OnLButtonDown(CDoublePoint, CDoublePoint raw)
{
    // The click starts its own undo level.
    SetNewUndoLevel();
    Invalidate(1);
    a = b = SnapPoint(raw);
    CTavrinDoc* sheet = GetSheet();
    CDrawingObject* existing = nullptr;
    if (sheet)
        for (CDrawingObject* object : sheet->GetObjects())
            if (object->GetKind() == KIND_ORIGIN && object->a.IsValid())
                existing = object;
    if (existing) {
        // The existing marker is recorded for undo before it takes the tool's position, so the
        // change can be undone. Only when there is none is the tool cloned.
        sheet->MarkChangeForUndo(existing);
        existing->CopyFrom(*this);
    } else {
        Clone();
    }
    if (a.IsValid() && sheet)
        sheet->GetOptions().SetOrigin(a);
    Invalidate(1);
}

// The move cursor appears within 10 units, farther out than the 4 units that Distance counts as a
// hit.
int CDrawOrigin::GetHitCursor(CDoublePoint pt) const { return Distance(pt) < 10 ? kMoveCursor : -1; }

std::unique_ptr<CDrawingObject> CDrawOrigin::Copy() const { return std::make_unique<CDrawOrigin>(*this); }

void RegisterOriginObjects(CObjectFactory& factory)
{
    // Legacy record 29 has no body in the stream and makes no marker.
    factory.RegisterXml(CDrawOrigin::GetTag(), [](CTavrinDoc* sheet) { return std::make_unique<CDrawOrigin>(sheet); });
}

CDoubleRect CDrawOrigin::ComputeBounds()
{
    // Its Invalidate repaints every view; the marker itself is small. Unset:
    // NaN, which every query looks at and no test takes.
    constexpr double kMarker = 20.0;
    // A box 40 units square, centred on the marker.
    return CDoubleRect(a.x - kMarker, a.y - kMarker, a.x + kMarker, a.y + kMarker);
}
