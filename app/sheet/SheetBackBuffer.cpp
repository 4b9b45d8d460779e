/*
 * Keeps a bitmap copy of a sheet view's client area between paints and answers paint events from
 * it. Invalidate, InvalidateAll and Shift add to the stale region m_stale. Paint repaints into the
 * buffer, through PaintRegion, only the stale part of what the window asks for, then copies the
 * asked box to the window. Where the tool's area meets the request, the buffer is first copied
 * into m_picture and the tool is drawn there. A window too large to buffer drops both bitmaps and
 * has the asked box painted straight by PaintArea.
 */
#include "app/sheet/SheetBackBuffer.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/window.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/sheet/SheetPainter.h"
#include "model/ClipRectangles.h"
#include "model/Context.h"
#include "model/Transform.h"
#include "model/WxDrawDevice.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"

namespace {

// The part of the window a paint event asks for: the toolkit's box, or the
// rectangles themselves where the window's context tells them.
wxRegion AskedRegion(wxDC& dc, const wxRegion& update, const wxSize& client)
{
    const wxRegion box(update.GetBox().Intersect(wxRect(client)));
    // The context's own clip rectangles are cut to the toolkit's box, so the result never reaches
    // beyond it.
    wxRegion exact = ClipRectangles(dc.GetGraphicsContext());
    exact.Intersect(box);
    // No rectangles from the context (an empty result) falls back to the whole box.
    return exact.IsEmpty() ? box : exact;
}

}  // namespace

void CSheetBackBuffer::Invalidate(wxWindow& window, const wxRect& rect, bool toolOnly)
{
    // A rectangle wholly outside the client area is ignored.
    const wxRect r = rect.Intersect(wxRect(window.GetClientSize()));
    if (r.IsEmpty())
        return;
    // With toolOnly the stale region is left alone, so the next Paint copies the objects from the
    // buffer and only the tool is drawn anew.
    if (!toolOnly)
        m_stale.Union(r);
    window.RefreshRect(r, false);
}

void CSheetBackBuffer::InvalidateAll(wxWindow& window)
{
    // Replaces any earlier stale region, so the next Paint repaints the whole buffer.
    m_stale = wxRegion(wxRect(window.GetClientSize()));
    window.Refresh(false);
}

bool CSheetBackBuffer::Paint(wxWindow& window, CTavrinDoc* sheet, const CTransform* transform)
{
    const Target target{&window, sheet, transform};
    wxPaintDC dc(&window);
    const wxSize client = window.GetClientSize();
    // Nothing to paint: returns false without touching the bitmaps.
    const wxRegion asked = AskedRegion(dc, window.GetUpdateRegion(), client);
    if (asked.IsEmpty())
        return false;
    if (!CanBuffer(client)) {
        m_buffer = wxBitmap();
        m_picture = wxBitmap();
        const wxRect box = asked.GetBox();
        m_lastPaintArea = box;
        m_lastPaintedObjects = 0;
        // Offset (0,0) because dc is the window itself; this path counts as painted anew and
        // returns true.
        PaintArea(target, dc, box, wxPoint(0, 0));
        return true;
    }
    // A new bitmap's pixels hold nothing of the sheet yet, so its whole area is marked stale.
    if (!m_buffer.IsOk() || m_buffer.GetSize() != client) {
        m_buffer = wxBitmap(client, 24);
        m_stale = wxRegion(wxRect(client));
    }
    wxMemoryDC memory(m_buffer);
    // What the window asks for that the buffer does not hold yet is painted
    // anew; the rest (an uncovered window, a scrolled picture, where a rubber
    // band was) is copied.
    wxRegion fresh = m_stale;
    // Stale parts outside what was asked stay stale for a later paint.
    fresh.Intersect(asked);
    if (!fresh.IsEmpty()) {
        m_lastPaintArea = fresh.GetBox();
        m_lastPaintedObjects = 0;
        // The clip keeps objects reaching past the fresh region from overwriting buffer pixels
        // that are still valid.
        memory.SetDeviceClippingRegion(fresh);
        PaintRegion(target, memory, fresh);
        memory.DestroyClippingRegion();
    }
    m_stale.Subtract(fresh);
    // The tool is never in the buffer: where it paints, it is drawn over a copy.
    const wxRect tool = ToolArea(target);
    bool toolShown = false;
    // Each asked rectangle is tested rather than their box, so a tool lying in a gap between
    // rectangles needs no copy; the loop stops at the first hit.
    for (wxRegionIterator it(asked); it && !toolShown; ++it)
        toolShown = it.GetRect().Intersects(tool);
    const wxRect box = asked.GetBox();
    std::optional<wxMemoryDC> picture;
    if (toolShown) {
        // m_picture is kept between paints and reallocated only on a size change; only the asked
        // rectangles are copied into it.
        if (!m_picture.IsOk() || m_picture.GetSize() != client)
            m_picture = wxBitmap(client, 24);
        picture.emplace(m_picture);
        for (wxRegionIterator it(asked); it; ++it) {
            const wxRect r = it.GetRect();
            picture->Blit(r.x, r.y, r.width, r.height, &memory, r.x, r.y);
        }
        // Clipped to one box: a clip of many rectangles costs cairo more than
        // the few pixels drawn outside them, which are never shown.
        picture->SetDeviceClippingRegion(box);
        PaintTool(target, *picture);
        picture->DestroyClippingRegion();
    }
    // The window clips a copy to the rectangles it asked for: one copy of
    // their box costs less than one for each.
    dc.Blit(box.x, box.y, box.width, box.height, picture ? &*picture : &memory, box.x, box.y);
    if (picture)
        picture->SelectObject(wxNullBitmap);
    // Selecting wxNullBitmap releases the bitmap from the memory DC before the DC goes away.
    memory.SelectObject(wxNullBitmap);
    return !fresh.IsEmpty();
}

// No buffer, or one of another size than the client, returns false so that the caller has the
// window painted anew.
bool CSheetBackBuffer::Shift(wxWindow& window, int dx, int dy)
{
    if (!m_buffer.IsOk() || m_buffer.GetSize() != window.GetClientSize())
        return false;
    const wxSize size = m_buffer.GetSize();
    wxBitmap shifted(size, 24);
    {
        wxMemoryDC target(shifted);
        wxMemoryDC source(m_buffer);
        // Pixels shifted past the edge are lost, and the uncovered strip of the new bitmap holds
        // nothing of the sheet; for example dx=30 on an 800-wide buffer leaves x 0..29 to be
        // marked below, dx=-30 leaves x 770..799.
        target.Blit(dx, dy, size.x, size.y, &source, 0, 0);
    }
    m_buffer = shifted;
    // Stale parts move with the picture; the intersection below drops those shifted outside it.
    m_stale.Offset(dx, dy);
    if (dx > 0)
        m_stale.Union(wxRect(0, 0, dx, size.y));
    else if (dx < 0)
        m_stale.Union(wxRect(size.x + dx, 0, -dx, size.y));
    if (dy > 0)
        m_stale.Union(wxRect(0, 0, size.x, dy));
    else if (dy < 0)
        m_stale.Union(wxRect(0, size.y + dy, size.x, -dy));
    m_stale.Intersect(wxRect(size));
    // The whole window is refreshed, but Paint repaints only the stale parts and copies the rest.
    window.Refresh(false);
    return true;
}

void CSheetBackBuffer::PaintArea(const Target& target, wxDC& dc, const wxRect& area, wxPoint offset)
{
    CTavrinDoc* sheet = target.sheet;
    if (!sheet) {
        dc.SetBrush(*wxLIGHT_GREY_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        // No sheet: the area is filled light grey and nothing else is drawn.
        dc.DrawRectangle(area.x + offset.x, area.y + offset.y, area.width, area.height);
        return;
    }
    // The drawing transform carries the device offset, while the unshifted screen transform turns
    // the area's window pixels into design coordinates.
    CTransform transform = *target.transform;
    transform.SetDeviceOffset(CPoint(offset.x, offset.y));
    const CTransform& screen = *target.transform;
    const CDoublePoint a = screen.DeviceToDesign(area.x, area.y);
    const CDoublePoint b = screen.DeviceToDesign(area.x + area.width, area.y + area.height);
    PaintSheetBackground(dc, *sheet, transform, a, b);
    CWxDrawDevice device(dc);
    CContext context(&device, transform, target.window);
    // The cull box is the area grown by 10 design units on each side.
    const CDoubleRect cull(a.x - 10, a.y - 10, b.x + 10, b.y + 10);
    m_lastPaintedObjects += PaintSheetObjects(context, *sheet, cull);
}

void CSheetBackBuffer::PaintRegion(const Target& target, wxDC& dc, const wxRegion& region)
{
    CTavrinDoc* sheet = target.sheet;
    if (!sheet) {
        for (wxRegionIterator it(region); it; ++it)
            PaintArea(target, dc, it.GetRect(), wxPoint(0, 0));
        return;
    }
    const CTransform transform = *target.transform;
    std::vector<std::pair<CDoublePoint, CDoublePoint>> areas;
    std::vector<CDoubleRect> culls;
    // One design area and one grown cull box per rectangle; the objects are then painted in one
    // pass, so an object meeting several rectangles is drawn once.
    for (wxRegionIterator it(region); it; ++it) {
        const wxRect area = it.GetRect();
        const CDoublePoint a = transform.DeviceToDesign(area.x, area.y);
        const CDoublePoint b = transform.DeviceToDesign(area.x + area.width, area.y + area.height);
        areas.emplace_back(a, b);
        culls.emplace_back(a.x - 10, a.y - 10, b.x + 10, b.y + 10);
    }
    PaintSheetBackground(dc, *sheet, transform, areas);
    CWxDrawDevice device(dc);
    CContext context(&device, transform, target.window);
    // kWithoutTool keeps the tool out of the buffer; it is drawn on the copy by PaintTool.
    m_lastPaintedObjects += PaintSheetObjects(context, *sheet, culls, SheetLayers::kWithoutTool);
}

wxRect CSheetBackBuffer::ToolArea(const Target& target)
{
    CTavrinDoc* sheet = target.sheet;
    CDrawingObject* tool = sheet && sheet->IsToolPlaced() ? sheet->GetTool() : nullptr;
    const CTransform* t = target.transform;
    // Empty when no tool is placed, there is no sheet or transform, or the repaint area is
    // invalid.
    if (!tool || !t)
        return wxRect();
    // What the tool repaints when it moves holds all it draws.
    const CDoubleRect area = sheet->RepaintAreaOf(*tool);
    if (!area.IsValid())
        return wxRect();
    CRect box = t->DesignRectToDevice(area);
    box.NormalizeRect();
    // Grown by 2 pixels on the left and top and 3 on the right and bottom: a box at x=100 of width
    // 20 gives x=98, width 25.
    return wxRect(box.left - 2, box.top - 2, box.Width() + 5, box.Height() + 5);
}

void CSheetBackBuffer::PaintTool(const Target& target, wxDC& dc)
{
    CTavrinDoc* sheet = target.sheet;
    if (!sheet)
        return;
    CWxDrawDevice device(dc);
    CContext context(&device, *target.transform, target.window);
    PaintSheetTool(context, *sheet);
}
