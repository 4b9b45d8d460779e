/*
 * Draws a ruler along one edge of the sheet view: a strip kThickness pixels thick with ticks and
 * numbers in millimetres or inches, counted from the sheet's zero point, plus a line marking the
 * mouse position. ComputeTicks turns the current sheet's view transform and options into pixel
 * positions. OnPaint caches the drawn ticks in a bitmap and redraws it only when the ticks or the
 * size change, so moving the mark only copies back the parts it uncovered. SetPosition must be
 * called whenever the view's rectangle changes, because m_length sets the range the ticks cover.
 */
#include "app/sheet/Ruler.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <cmath>

#include "model/DesignOptions.h"
#include "model/Transform.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"

namespace {

constexpr int kMillimetreBase = 50;  // tenths of a design unit in a millimetre
constexpr int kInchBase = 127;       // tenths of a design unit in a tenth of an inch
// This is the smallest gap in pixels between ticks; ComputeTicks doubles the step until the ticks
// are at least this far apart.
constexpr int kMinNumberSpacing = 25;

}  // namespace

Ruler::Ruler(CMultiSheetDoc* document, int orientation, const wxRect& clientRect, wxWindow* parentView)
    : wxWindow(parentView, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      m_document(document),
      m_orientation(orientation)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Its own colours and font: the paint's device context takes them from
    // the window without asking the theme on every mouse move.
    m_font = wxFont(wxFontInfo(wxSize(0, 12)).Family(wxFONTFAMILY_TELETYPE));
    SetOwnFont(m_font);
    SetOwnBackgroundColour(*wxLIGHT_GREY);
    SetOwnForegroundColour(wxColour(0x80, 0x80, 0x80));
    Bind(wxEVT_PAINT, &Ruler::OnPaint, this);
    SetPosition(clientRect);
}

void Ruler::SetPosition(const wxRect& r)
{
    if (IsHorizontal()) {
        m_length = r.width;
        // The horizontal ruler runs across the rectangle's top at its full width.
        SetSize(r.x, r.y, std::max(0, r.width), kThickness);
    } else {
        // The vertical ruler runs down the rectangle's right edge and starts kThickness below its
        // top; m_length is the height that remains.
        m_length = r.height - kThickness;
        SetSize(r.x + r.width - kThickness, r.y + kThickness, kThickness, std::max(0, m_length));
    }
    Refresh(false);
}

wxRect Ruler::MarkRect(const wxPoint& mark) const
{
    // This is a 3-pixel band around the mark. A vertical mark's y is in the rectangle's
    // coordinates, which lie kThickness above the ruler's own.
    return IsHorizontal() ? wxRect(mark.x - 1, 0, 3, kThickness) : wxRect(0, mark.y - kThickness - 1, kThickness, 3);
}

void Ruler::MoveCursorMark(int x, int y)
{
    const wxPoint mark(x, y);
    if (mark == m_mark)
        return;
    // Both the old and the new band are invalidated, so OnPaint restores the old spot from the
    // picture and draws the new line.
    RefreshRect(MarkRect(m_mark), false);
    m_mark = mark;
    RefreshRect(MarkRect(m_mark), false);
}

std::vector<Ruler::Tick> Ruler::ComputeTicks() const
{
    std::vector<Tick> ticks;
    CTavrinDoc* sheet = m_document ? m_document->GetCurrentSheet() : nullptr;
    if (!sheet || m_length <= 0)
        return ticks;
    const CTransform& t = sheet->GetViewTransform();
    const bool horizontal = IsHorizontal();
    // This is the ruler's length in design units; the vertical ruler adds back kThickness to cover
    // the rectangle's full height.
    const double ext = t.PixelsToDesign(horizontal ? m_length : m_length + kThickness);
    const bool inches = sheet->GetOptions().GetUnits() == 1;
    const int base = inches ? kInchBase : kMillimetreBase;
    int step = base;
    // The step starts at one millimetre or one tenth of an inch and doubles until ticks are at
    // least kMinNumberSpacing pixels apart; the cap ends the loop at any zoom.
    while (t.DoubleToPixels(step) < kMinNumberSpacing && step < (1 << 28))
        step *= 2;
    const CDoublePoint origin = t.GetOrigin();
    const CDoublePoint zeroAt = sheet->GetOptions().GetOrigin();
    // Positions are integers in tenths of a design unit, so the 127-tenth inch step stays exact.
    const long long start0 = 10LL * static_cast<long long>(horizontal ? origin.x : origin.y);
    const long long zero = 10LL * static_cast<long long>(horizontal ? zeroAt.x : zeroAt.y);
    // Aligns the first tick to a whole number of steps from the zero point: start0 730, zero 0 and
    // step 50 give 700.
    const long long start = start0 - (start0 - zero) % step;
    const int divisor = inches ? 10 * base : base;
    for (long long p = start; static_cast<double>(p) < static_cast<double>(start) + 10 * ext; p += step) {
        const long long fromZero = p - zero;
        // Every tenth step from zero is numbered and long, and every fifth step is long. In
        // millimetres at step 50, ticks are numbered every 500 tenths, and fromZero 500 prints 500
        // / 50 = 10.
        const bool numbered = fromZero % (10LL * step) == 0;
        const bool longTick = numbered || fromZero % (5LL * step) == 0;
        // Integer division turns tenths back into whole design units.
        const double at = static_cast<double>(p / 10);
        // Vertical pixels are shifted by kThickness because the ruler window starts that far below
        // the rectangle's top.
        const int pixel = horizontal ? t.DesignToDevice(at, 0).x : t.DesignToDevice(0, at).y - kThickness;
        ticks.push_back(Tick{pixel, longTick ? 10 : 5, numbered, static_cast<int>(fromZero / divisor)});
    }
    return ticks;
}

void Ruler::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // The ticks and numbers change only with the view (scroll, zoom, units):
    // they are drawn once into a picture, and the mark moving with the mouse
    // is drawn over a copy of the part it left.
    std::vector<Tick> ticks = ComputeTicks();
    // The picture is rebuilt only when it is missing or resized, or when the ticks differ from the
    // ones drawn last.
    if (!m_picture.IsOk() || m_picture.GetSize() != size || ticks != m_pictureTicks) {
        m_picture = wxBitmap(size, 24);
        wxMemoryDC memory(m_picture);
        DrawTicks(memory, ticks);
        // The bitmap is deselected before the second memory DC below selects it.
        memory.SelectObject(wxNullBitmap);
        m_pictureTicks = std::move(ticks);
    }
    {
        wxMemoryDC memory(m_picture);
        // Only the update region's rectangles are copied; after MoveCursorMark these are the two
        // mark bands.
        for (wxRegionIterator it(GetUpdateRegion()); it; ++it) {
            const wxRect r = it.GetRect();
            dc.Blit(r.x, r.y, r.width, r.height, &memory, r.x, r.y);
        }
        memory.SelectObject(wxNullBitmap);
    }
    dc.SetPen(*wxBLACK_PEN);
    // The mark line is drawn over the copied picture on every paint.
    if (IsHorizontal())
        dc.DrawLine(m_mark.x, kThickness, m_mark.x, 0);
    else
        dc.DrawLine(0, m_mark.y - kThickness, kThickness, m_mark.y - kThickness);
}

void Ruler::DrawTicks(wxDC& dc, const std::vector<Tick>& ticks)
{
    const wxRect r(wxPoint(0, 0), GetClientSize());
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxLIGHT_GREY_BRUSH);
    // Fills the background and draws a black border.
    dc.DrawRectangle(r);
    dc.SetFont(m_font);
    dc.SetTextForeground(wxColour(0x80, 0x80, 0x80));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const bool horizontal = IsHorizontal();
    for (const Tick& tick : ticks) {
        // Horizontal ticks rise from the bottom edge and vertical ones reach right from the left
        // edge, 5 or 10 pixels long.
        if (horizontal)
            dc.DrawLine(tick.pixel, kThickness, tick.pixel, kThickness - tick.length);
        else
            dc.DrawLine(0, tick.pixel, tick.length, tick.pixel);
        if (!tick.numbered)
            continue;
        const wxString text = wxString::Format(wxS("%d"), tick.number);
        wxCoord w = 0;
        wxCoord h = 0;
        wxCoord descent = 0;
        // h - descent is the text's ascent, which puts the baseline at the tick's end.
        dc.GetTextExtent(text, &w, &h, &descent);
        // Centred on the tick, its baseline at the tick's end.
        if (horizontal)
            dc.DrawText(text, tick.pixel - w / 2, kThickness - tick.length - (h - descent));
        else
            dc.DrawRotatedText(text, tick.length + (h - descent), tick.pixel - w / 2, 270);
    }
}
