/*
 * Draws design-space shapes and text on a CDrawDevice, mapping each coordinate through the
 * transform to device pixels. Construction saves the device state and destruction restores it
 * before any owned device or DC is released. Pens, brushes and font pairs are cached in maps keyed
 * by their device values, so repeated selections reuse one object. Each font is kept twice: at
 * device size for drawing and at a fixed reference scale for measuring. DrawText spreads the
 * device glyphs so a line covers the width it has at the reference size.
 */
#include "model/Context.h"

#include "model/WxDrawDevice.h"
#include "platform/SaturatingMath.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Device values stay within +-2e9, so that the sums and differences of a few of
// them cannot overflow an int on absurd zooms or sizes either.
int Trunc(double v)
{
    return pelmar::TruncToInt(v, -2000000000, 2000000000);
}

// Segments used to flatten one cubic Bezier piece, from the length of its control polygon.
int BezierSteps(const double* x, const double* y)
{
    // Takes roughly one segment per three device pixels of control-polygon length, so a polygon 90
    // pixels long gives 30 segments. The floor of 2 gives even a tiny curve a midpoint, and the
    // cap of 200 bounds the work on huge zooms.
    double len = 0;
    for (int i = 0; i < 3; ++i)
        len += std::hypot(x[i + 1] - x[i], y[i + 1] - y[i]);
    return std::clamp(static_cast<int>(len / 3.0), 2, 200);
}

} // namespace

// The device is borrowed: this context neither owns nor deletes it.
CContext::CContext(CDrawDevice* device, const CTransform& transform, wxWindow* window)
    : m_device(device), m_window(window), m_transform(transform)
{
    Init();
}

// Wraps the DC in an owned CWxDrawDevice; the DC itself stays the caller's.
CContext::CContext(wxDC* dc, const CTransform& transform, wxWindow* window)
    : m_ownedDevice(std::make_unique<CWxDrawDevice>(*dc)), m_window(window), m_transform(transform)
{
    m_device = m_ownedDevice.get();
    Init();
}

// Opens and owns a client DC on the window and a device over it. The device is made in the body,
// once the DC exists.
CContext::CContext(wxWindow* window, const CTransform& transform)
    : m_ownedDC(std::make_unique<wxClientDC>(window)), m_window(window), m_transform(transform)
{
    m_ownedDevice = std::make_unique<CWxDrawDevice>(*m_ownedDC);
    m_device = m_ownedDevice.get();
    Init();
}

void CContext::Init()
{
    // Every constructor ends here, so the destructor always has a state to restore.
    m_savedState = m_device->SaveState();
}

CContext::~CContext()
{
    // Restore first so no cached object is still selected when the caches go.
    m_device->RestoreState(m_savedState);
    // The device is released before the DC it draws on.
    m_ownedDevice.reset();
    m_ownedDC.reset();
}

// Dash lengths are in device pixels at zoom 1. scalesWithZoom is false for solid styles and for
// codes 9 and 10, whose dashes keep their pixel lengths at every zoom.
std::vector<int> CContext::DashPattern(int style, bool* scalesWithZoom)
{
    bool scales = true;
    std::vector<int> p;
    switch (style) {
    case 1: p = {8, 8}; break;
    case 2: p = {4, 4}; break;
    case 3: p = {8, 4, 4, 4}; break;
    case 4: p = {8, 4, 4, 4, 4, 4}; break;
    case 8: p = {4, 4}; break;
    case 9: p = {4, 4}; scales = false; break;
    case 10: p = {8, 4, 3, 4}; scales = false; break;
    default: break;   // 0 solid; 5, 6, 7 and unknown codes have no pattern
    }
    if (scalesWithZoom)
        *scalesWithZoom = scales && !p.empty();
    return p;
}

COLORREF CContext::PaintColour(COLORREF colour, int mode)
{
    if (mode == PAINT_SELECTED)
        return kSelectionColour;
    if (mode == PAINT_PROPERTIES) {
        // Blue counts half in this brightness sum. White gives 255 + 255 + 127 = 637, so black;
        // pure red gives 255, so light grey.
        const unsigned sum = GetRValue(colour) + GetGValue(colour) + (GetBValue(colour) >> 1);
        return sum >= 384 ? 0x000000 : 0xC0C0C0;
    }
    return colour;
}

void CContext::SelectPen(int style, double width, COLORREF colour, int mode)
{
    // Monochrome output overrides every mode, selection included, with black.
    colour = m_monochrome ? 0x000000 : PaintColour(colour, mode);
    const double zoom = m_transform.GetZoomValue();
    // On screen, widths up to 1 keep their design value, so hairlines stay thin at any zoom. Wider
    // pens, and every printed pen, scale with the zoom: width 2 at zoom 3 gives 6.
    const int w = (width > 1 || m_device->IsPrinting()) ? Trunc(width * zoom) : Trunc(width);
    const auto key = std::make_tuple(w, colour, style);
    auto it = m_pens.find(key);
    if (it == m_pens.end()) {
        DevicePen pen;
        pen.width = std::clamp(w, 0, DevicePen::kMaxWidth);
        pen.colour = colour;
        bool scales = false;
        // Codes without a pattern (5, 6, 7, unknown) draw solid rather than leaving the
        // previous pen in effect.
        pen.dashes = DashPattern(style, &scales);
        // Scaling dashes are multiplied by the zoom: style 1 at zoom 0.1 gives 0.8, which
        // truncates to 0 and is then raised to 1.
        for (int& d : pen.dashes) {
            if (scales)
                d = Trunc(d * zoom);
            d = std::max(1, d);   // a zero-length dash would make the pattern vanish
        }
        it = m_pens.emplace(key, std::move(pen)).first;
    }
    m_device->SetPen(it->second);
}

void CContext::SelectNullPen()
{
    // Not cached, since a null pen carries no width, colour or dashes.
    DevicePen pen;
    pen.null = true;
    m_device->SetPen(pen);
}

void CContext::SelectBrush(COLORREF colour, int hatch)
{
    if (m_monochrome)
        colour = 0x000000;
    const auto key = std::make_pair(colour, hatch);
    auto it = m_brushes.find(key);
    if (it == m_brushes.end()) {
        DeviceBrush b;
        b.colour = colour;
        // Hatch codes are one above the device's hatch indices: 0 is solid, and 1 through
        // HS_DIAGCROSS + 1 map to hatch 0 through HS_DIAGCROSS.
        if (hatch == 0)
            b.kind = DeviceBrush::Solid;
        else if (hatch >= 1 && hatch <= HS_DIAGCROSS + 1) {
            b.kind = DeviceBrush::Hatched;
            b.hatch = hatch - 1;
        } else
            b.kind = DeviceBrush::Null;   // no such hatch: leave the shape unfilled
        it = m_brushes.emplace(key, b).first;
    }
    m_device->SetBrush(it->second);
}

void CContext::SelectNullBrush()
{
    m_device->SetBrush(DeviceBrush{});
}

void CContext::SelectFont(const LOGFONT& font, int direction)
{
    const double zoom = m_transform.GetZoomValue();
    // Heights keep the sign of lfHeight (0 counts as negative) and a magnitude of at least 1.
    // Height -8 at zoom 0.05 gives devAbs 0 and so device height -1, not 0.
    const int s = font.lfHeight > 0 ? 1 : -1;
    const int refHeight = s * std::max(1, s * Trunc(font.lfHeight * kReferenceScale));
    const int refWidth = Trunc(font.lfWidth * kReferenceScale);
    const int devAbs = Trunc(zoom * s * font.lfHeight);
    const int devHeight = s * (devAbs >= 1 ? devAbs : 1);
    // A width of 0 stays 0 at device size.
    const int devWidth = font.lfWidth != 0 ? Trunc(zoom * font.lfWidth) : 0;

    LOGFONT key = font;
    key.lfHeight = devHeight;
    key.lfWidth = devWidth;
    // Directions below 2 run vertically, so their font is turned 90 degrees (lfEscapement is in
    // tenths of a degree).
    key.lfEscapement = m_transform.TextDirection(direction) < 2 ? 900 : 0;
    key.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    key.lfQuality = ANTIALIASED_QUALITY;

    // The cache is keyed by the device font. Two design fonts that land on the same device font
    // share one pair, whose reference half comes from whichever was selected first.
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        FontPair pair;
        pair.device = key;
        pair.reference = key;
        pair.reference.lfHeight = refHeight;
        pair.reference.lfWidth = refWidth;
        it = m_fonts.emplace(key, std::move(pair)).first;
    }
    m_currentFont = &it->second;
}

void CContext::SelectDeviceFont(const LOGFONT* font)
{
    // Always forwarded: painters may select fonts on the device directly, so a
    // remembered selection could be stale. Devices keep their own font caches.
    if (font)
        m_device->SetFont(*font);
}

void CContext::SelectCurrentFont(bool reference)
{
    // Nothing is selected until SelectFont has run at least once.
    if (m_currentFont)
        SelectDeviceFont(reference ? &m_currentFont->reference : &m_currentFont->device);
}

void CContext::Advances(FontPair& pair, bool reference, const wxString& text, std::vector<int>& out)
{
    auto& cache = reference ? pair.referenceAdvance : pair.deviceAdvance;
    out.resize(text.length());
    // Characters not yet cached are collected once each, so the device is asked in a single call
    // and in the chosen font only.
    wxString missing;
    size_t i = 0;
    for (wxString::const_iterator c = text.begin(); c != text.end(); ++c, ++i) {
        auto f = cache.find((*c).GetValue());
        if (f != cache.end())
            out[i] = f->second;
        else if (missing.Find(*c) == wxNOT_FOUND)
            missing += *c;
    }
    if (!missing.empty()) {
        SelectDeviceFont(reference ? &pair.reference : &pair.device);
        std::vector<int> measured;
        m_device->GetCharAdvances(missing, measured);
        size_t j = 0;
        for (wxString::const_iterator c = missing.begin(); c != missing.end() && j < measured.size(); ++c, ++j)
            cache[(*c).GetValue()] = measured[j];
        i = 0;
        // Filled again from the start, because the first loop left the newly measured characters
        // unset.
        for (wxString::const_iterator c = text.begin(); c != text.end(); ++c, ++i)
            out[i] = cache[(*c).GetValue()];
    }
}

void CContext::MoveTo(double x, double y)
{
    // Only remembers the point; LineTo draws from it and then moves it on.
    m_position = Map(x, y);
}

void CContext::LineTo(double x, double y)
{
    const CPoint p = Map(x, y);
    m_device->DrawLine(m_position, p);
    m_position = p;
}

void CContext::Rectangle(double left, double top, double right, double bottom)
{
    m_device->DrawRectangle(m_transform.DesignRectToDevice(left, top, right, bottom));
}

void CContext::Ellipse(double left, double top, double right, double bottom)
{
    m_device->DrawEllipse(m_transform.DesignRectToDevice(left, top, right, bottom));
}

void CContext::DrawEllipseRect(double left, double top, double right, double bottom)
{
    CRect r = m_transform.DesignRectToDevice(left, top, right, bottom);
    // Unlike Ellipse, the mapped rectangle is widened by one pixel on the right and bottom before
    // drawing.
    r.right += 1;
    r.bottom += 1;
    m_device->DrawEllipse(r);
}

void CContext::Arc(double left, double top, double right, double bottom, double sx, double sy, double ex, double ey)
{
    m_device->DrawArc(m_transform.DesignRectToDevice(left, top, right, bottom), Map(sx, sy), Map(ex, ey));
}

void CContext::Polyline(const CDoublePoint* points, int count)
{
    // Fewer than two points make no line.
    if (!points || count < 2)
        return;
    std::vector<CPoint> dev(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        dev[i] = Map(points[i].x, points[i].y);
    m_device->DrawPolyline(dev.data(), count);
}

void CContext::DrawPolygon(const std::vector<CDoublePoint>& points, double dx, double dy, const FillStyleRecord* fill)
{
    DrawPolygon(points.data(), static_cast<int>(points.size()), dx, dy, fill);
}

void CContext::DrawPolygon(const CDoublePoint* points, int count, double dx, double dy, const FillStyleRecord* fill)
{
    if (!points || count <= 0)
        return;
    std::vector<CPoint> dev(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        dev[i] = Map(points[i].x + dx, points[i].y + dy);
    // Two points form a segment and are drawn as a line even when a fill is given. The brush
    // origin is the first vertex, so hatching moves with the shape.
    if (fill && count != 2) {
        SelectFillBrush(*fill);
        m_device->SetBrushOrigin(dev[0]);
        m_device->DrawPolygon(dev.data(), count);
    } else {
        m_device->DrawPolyline(dev.data(), count);
    }
}

void CContext::DrawBezier(const CDoublePoint* points, int count)
{
    if (!points || count < 4)
        return;
    // Points run: the start, then three per piece (two controls and an end), each piece beginning
    // at the previous end. Seven points make 2 pieces; points past the last whole piece are
    // ignored.
    const int pieces = (count - 1) / 3;
    std::vector<CPoint> out;
    // The start is added once. Each piece then adds n points, for t = 1/n through 1, its end
    // included.
    out.push_back(Map(points[0].x, points[0].y));
    for (int k = 0; k < pieces; ++k) {
        double x[4], y[4];
        for (int j = 0; j < 4; ++j) {
            // Control points are mapped first, so the curve is flattened in device space and
            // BezierSteps measures pixels.
            const CPoint p = Map(points[3 * k + j].x, points[3 * k + j].y);
            x[j] = p.x;
            y[j] = p.y;
        }
        const int n = BezierSteps(x, y);
        for (int s = 1; s <= n; ++s) {
            const double t = static_cast<double>(s) / n, u = 1 - t;
            // Cubic Bernstein weights; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            out.emplace_back(static_cast<int>(std::lround(a * x[0] + b * x[1] + c * x[2] + d * x[3])),
                             static_cast<int>(std::lround(a * y[0] + b * y[1] + c * y[2] + d * y[3])));
        }
    }
    m_device->DrawPolyline(out.data(), static_cast<int>(out.size()));
}

void CContext::FillRect(double left, double top, double right, double bottom, COLORREF colour)
{
    CRect r = m_transform.DesignRectToDevice(left, top, right, bottom);
    // NormalizeRect orders the corners, so the fill does not depend on which way the mapped
    // rectangle comes out.
    r.NormalizeRect();
    m_device->FillRect(r, m_monochrome ? 0x000000 : colour);
}

void CContext::DrawMarker(double x, double y)
{
    SelectNullBrush();
    // r is 10 design units zoomed, capped at 4000 pixels. The circle drawn reaches q = r / 1.5
    // each way, so zoom 3 gives r 30 and q 20.
    const int r = Trunc(std::min(10 * m_transform.GetZoomValue(), 4000.0));
    SelectPen(0, 0, 0x00FF00, PAINT_NORMAL);
    m_device->SetROP2(R2_COPYPEN);
    const int q = Trunc(r / 1.5);
    const CPoint p = Map(x, y);
    m_device->DrawEllipse(CRect(p.x + q, p.y + q, p.x - q, p.y - q));
}

void CContext::DrawTracker(double left, double top, double right, double bottom)
{
    CRect r = m_transform.DesignRectToDevice(left, top, right, bottom);
    r.NormalizeRect();
    // Grown by one pixel so the frame sits just outside the shape.
    r = CRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);

    // Dotted frame.
    DevicePen dotted;
    dotted.width = 0;
    dotted.colour = 0x000000;
    dotted.dashes = {1, 1};
    m_device->SetPen(dotted);
    m_device->SetBrush(DeviceBrush{});
    const CPoint frame[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    m_device->DrawPolyline(frame, 5);

    // Resize handles just outside the frame: corners and edge midpoints.
    constexpr int h = 7;
    // Handles are h = 7 pixels square. mx and my centre the middle handles on the frame's edges,
    // and the corner handles sit outside the frame. A frame from 0 to 20 puts handles at -7, 6 and
    // 20.
    const int mx = (r.left + r.right - h) / 2, my = (r.top + r.bottom - h) / 2;
    const int xs[3] = {r.left - h, mx, r.right};
    const int ys[3] = {r.top - h, my, r.bottom};
    // The centre cell of the 3 by 3 grid is skipped, leaving eight handles.
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix)
            if (ix != 1 || iy != 1)
                m_device->FillRect(CRect(xs[ix], ys[iy], xs[ix] + h, ys[iy] + h), 0x000000);
}

void CContext::TextOut(double x, double y, const wxString& text)
{
    // Drawn with the device font and no advances, so unlike DrawText the width is the device
    // font's own.
    SelectCurrentFont(false);
    m_device->DrawText(text, Map(x, y), nullptr);
}

CContext::ParsedText CContext::ParseOverbars(const wxString& text)
{
    // A backquote is dropped and marks the next character as overbarred. "`AB" gives visible "AB"
    // with flags true, false. A trailing backquote marks nothing, and two in a row mark the next
    // character once.
    ParsedText out;
    bool pending = false;
    for (wxString::const_iterator c = text.begin(); c != text.end(); ++c) {
        if (*c == '`') {
            pending = true;
            continue;
        }
        out.visible += *c;
        out.overbar.push_back(pending);
        pending = false;
    }
    return out;
}

CDoublePoint CContext::GetTextExtent(const wxString& text)
{
    // Measured in the reference font and divided by kReferenceScale, which gives design units
    // whatever the zoom.
    SelectCurrentFont(true);
    wxString visible = text;
    visible.Replace(wxS("`"), wxEmptyString);
    m_device->SetTextAlign(TA_BOTTOM | TA_LEFT);
    const CSize s = m_device->GetTextExtent(visible);
    return CDoublePoint(s.cx / kReferenceScale, s.cy / kReferenceScale);
}

void CContext::DrawText(const wxString& text, const CDoublePoint& position, int direction)
{
    const ParsedText parsed = ParseOverbars(text);
    const wxString& v = parsed.visible;
    const size_t k = v.length();
    CPoint p = Map(position.x, position.y);
    const int d = m_transform.TextDirection(direction);
    const double zoom = m_transform.GetZoomValue();

    // wRef holds each glyph's reference width in device pixels: the reference advance times zoom
    // over kReferenceScale.
    std::vector<double> wRef(k);
    std::vector<int> wDev(k);
    std::vector<int> dx(k);
    if (m_currentFont && k) {
        const double f = kReferenceScale / zoom;
        std::vector<int> ref;
        Advances(*m_currentFont, true, v, ref);
        Advances(*m_currentFont, false, v, wDev);
        for (size_t i = 0; i < k; ++i)
            wRef[i] = ref[i] / f;
    }

    // Spread the device glyphs so the text covers the width it has at the reference
    // size, loosening the per-glyph tolerance on each pass.
    double t = 0.0, ts = 0.2;
    double sumRef = 0.0;
    int sumDx = 0;
    int pass = 0;
    // On the first pass t is 0, so every glyph but a space keeps its device advance. After it t
    // becomes 0.1, and each later pass multiplies t and ts by 1.2. This stops after five passes,
    // or once the totals differ by at most 5 pixels. A glyph of device advance 10 asked to take 13
    // at t = 0.1 gets 11.
    do {
        sumRef = 0.0;
        sumDx = 0;
        size_t i = 0;
        for (wxString::const_iterator c = v.begin(); c != v.end(); ++c, ++i) {
            const double tol = (*c == ' ') ? ts : t;
            // The running difference is added to this glyph's reference width, so error left by
            // earlier glyphs is taken up here.
            int a = Trunc(sumRef - sumDx + wRef[i]);
            if (wDev[i] > 0) {
                const double ratio = static_cast<double>(a) / wDev[i];
                if (ratio < 1 - tol)
                    a = Trunc(wDev[i] * (1 - tol));
                if (static_cast<double>(a) / wDev[i] > 1 + tol)
                    a = Trunc(wDev[i] * (1 + tol));
            }
            sumRef += wRef[i];
            sumDx += a;
            dx[i] = a;
        }
        if (t < 0.1)
            t = 0.1;
        else {
            t *= 1.2;
            ts *= 1.2;
        }
    } while (std::fabs(sumRef - sumDx) > 5 && ++pass < 5);

    if (k == 0)
        return;

    const int oldAlign = m_device->SetTextAlign(TA_BOTTOM | TA_LEFT);
    m_device->SetROP2(R2_COPYPEN);
    m_device->SetBkMode(TRANSPARENT);
    // For directions 1 and 2, the anchor is moved back along the text by its whole device length,
    // so position lands at the other end of the drawn text.
    if (d == 1)
        p.y += sumDx;
    else if (d == 2)
        p.x -= sumDx;
    SelectCurrentFont(false);
    m_device->DrawText(v, p, &dx);

    if (std::find(parsed.overbar.begin(), parsed.overbar.end(), true) != parsed.overbar.end()) {
        // Overbars sit 0.92 of a capital A's height, zoomed, from the anchor and are drawn in the
        // selection colour. Each bar spans its glyph's dx.
        const double h = GetTextExtent(wxS("A")).y;
        const int off = Trunc(h * zoom * 0.92);
        SelectPen(0, 1, kSelectionColour, PAINT_NORMAL);
        int acc = 0;
        for (size_t i = 0; i < k; ++i) {
            if (parsed.overbar[i]) {
                // Directions 2 and up run along x, the others up along y, so the bar is offset
                // across the text accordingly.
                if (d >= 2)
                    m_device->DrawLine(CPoint(p.x + acc, p.y - off), CPoint(p.x + acc + dx[i], p.y - off));
                else
                    m_device->DrawLine(CPoint(p.x - off, p.y - acc), CPoint(p.x - off, p.y - acc - dx[i]));
            }
            acc += dx[i];
        }
    }
    // Only the alignment is put back; the pen, ROP and background mode set here stay selected.
    m_device->SetTextAlign(oldAlign);
}
