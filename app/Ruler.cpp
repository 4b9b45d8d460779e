#include "app/Ruler.h"

#include <wx/dcbuffer.h>

#include <cmath>

#include "model/DesignOptions.h"
#include "model/Transform.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"

namespace {

constexpr int kMillimetreBase = 50;  // tenths of a design unit in a millimetre
constexpr int kInchBase = 127;       // tenths of a design unit in a tenth of an inch
constexpr int kMinNumberSpacing = 25;
// Half the widest number a tick carries, in pixels, with room to spare
// (before its size is known).
constexpr int kNumberReach = 48;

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
        SetSize(r.x, r.y, std::max(0, r.width), kThickness);
    } else {
        m_length = r.height - kThickness;
        SetSize(r.x + r.width - kThickness, r.y + kThickness, kThickness, std::max(0, m_length));
    }
    Refresh(false);
}

wxRect Ruler::MarkRect(const wxPoint& mark) const
{
    return IsHorizontal() ? wxRect(mark.x - 1, 0, 3, kThickness) : wxRect(0, mark.y - kThickness - 1, kThickness, 3);
}

void Ruler::MoveCursorMark(int x, int y)
{
    const wxPoint mark(x, y);
    if (mark == m_mark)
        return;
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
    const double ext = t.PixelsToDesign(horizontal ? m_length : m_length + kThickness);
    const bool inches = sheet->GetOptions().GetUnits() == 1;
    const int base = inches ? kInchBase : kMillimetreBase;
    int step = base;
    while (t.DoubleToPixels(step) < kMinNumberSpacing && step < (1 << 28))
        step *= 2;
    const CDoublePoint origin = t.GetOrigin();
    const CDoublePoint zeroAt = sheet->GetOptions().GetOrigin();
    const long long start0 = 10LL * static_cast<long long>(horizontal ? origin.x : origin.y);
    const long long zero = 10LL * static_cast<long long>(horizontal ? zeroAt.x : zeroAt.y);
    const long long start = start0 - (start0 - zero) % step;
    const int divisor = inches ? 10 * base : base;
    for (long long p = start; static_cast<double>(p) < static_cast<double>(start) + 10 * ext; p += step) {
        const long long fromZero = p - zero;
        const bool numbered = fromZero % (10LL * step) == 0;
        const bool longTick = numbered || fromZero % (5LL * step) == 0;
        const double at = static_cast<double>(p / 10);
        const int pixel = horizontal ? t.DesignToDevice(at, 0).x : t.DesignToDevice(0, at).y - kThickness;
        ticks.push_back(Tick{pixel, longTick ? 10 : 5, numbered, static_cast<int>(fromZero / divisor)});
    }
    return ticks;
}

void Ruler::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxRect r = GetClientRect();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxLIGHT_GREY_BRUSH);
    dc.DrawRectangle(r);
    dc.SetFont(m_font);
    dc.SetTextForeground(wxColour(0x80, 0x80, 0x80));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const bool horizontal = IsHorizontal();
    // The mouse mark moves on every mouse move and repaints a strip a few
    // pixels wide: only the ticks and numbers that reach into it are drawn.
    const wxRegion& update = GetUpdateRegion();
    const bool everything = update.IsEmpty();
    auto reaches = [&](int from, int size) {
        const wxRect span = horizontal ? wxRect(from, 0, size, kThickness) : wxRect(0, from, kThickness, size);
        return everything || update.Contains(span) != wxOutRegion;
    };
    for (const Tick& tick : ComputeTicks()) {
        if (reaches(tick.pixel - 1, 3)) {
            if (horizontal)
                dc.DrawLine(tick.pixel, kThickness, tick.pixel, kThickness - tick.length);
            else
                dc.DrawLine(0, tick.pixel, tick.length, tick.pixel);
        }
        if (!tick.numbered || !reaches(tick.pixel - kNumberReach, 2 * kNumberReach + 1))
            continue;
        const wxString text = wxString::Format(wxS("%d"), tick.number);
        // The same few numbers come back on every repaint of the mark.
        auto [size, added] = m_extents.try_emplace(text);
        if (added)
            dc.GetTextExtent(text, &size->second.x, &size->second.y, &size->second.z);
        const wxCoord w = size->second.x;
        const wxCoord h = size->second.y;
        const wxCoord descent = size->second.z;
        if (!reaches(tick.pixel - w / 2 - 1, w + 3))
            continue;
        // Centred on the tick, its baseline at the tick's end.
        if (horizontal)
            dc.DrawText(text, tick.pixel - w / 2, kThickness - tick.length - (h - descent));
        else
            dc.DrawRotatedText(text, tick.length + (h - descent), tick.pixel - w / 2, 270);
    }
    dc.SetPen(*wxBLACK_PEN);
    if (horizontal)
        dc.DrawLine(m_mark.x, kThickness, m_mark.x, 0);
    else
        dc.DrawLine(0, m_mark.y - kThickness, kThickness, m_mark.y - kThickness);
}
