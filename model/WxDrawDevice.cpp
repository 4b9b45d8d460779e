#include "model/WxDrawDevice.h"

#include "platform/SaturatingMath.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/fontenum.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/region.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The half extent of what a DC of unknown size is taken to show.
constexpr int kUnknownExtent = 1 << 28;


constexpr int kHatchSpacing = 8;       // pixels between hatch lines
constexpr double kHuge = 1.0e6;        // beyond this, segments are clipped before drawing

wxPoint W(CPoint p) { return wxPoint(p.x, p.y); }

// Outline of an ellipse (or part of one) as a polyline; angles in radians,
// counter-clockwise on screen.
std::vector<wxPoint> EllipsePoints(const CRect& box, double a0, double sweep, bool closeBack)
{
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = std::abs(box.right - box.left) / 2.0, ry = std::abs(box.bottom - box.top) / 2.0;
    const double perimeter = 2 * M_PI * std::max(rx, ry) * (std::abs(sweep) / (2 * M_PI));
    const int n = std::clamp(static_cast<int>(perimeter / 3.0), 8, 2000);
    std::vector<wxPoint> pts;
    pts.reserve(n + 2);
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        pts.emplace_back(static_cast<int>(std::lround(cx + rx * std::cos(a))),
                         static_cast<int>(std::lround(cy - ry * std::sin(a))));
    }
    if (closeBack)
        pts.push_back(pts.front());
    return pts;
}

// Liang-Barsky clip of a segment to a rectangle; returns false when nothing is left.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const wxRect& r, double* t0Out = nullptr)
{
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.x, r.GetRight() - x0, y0 - r.y, r.GetBottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
        } else {
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
    }
    if (t0 > t1)
        return false;
    const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = nx0;
    y0 = ny0;
    if (t0Out)
        *t0Out = t0;
    return true;
}

bool Huge(const std::vector<wxPoint>& pts)
{
    for (const wxPoint& p : pts)
        if (std::abs(p.x) > kHuge || std::abs(p.y) > kHuge)
            return true;
    return false;
}

// The box around the points (at least one), widened by margin on every side.
wxRect Bounds(const wxPoint* points, size_t count, int margin)
{
    int left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (size_t i = 1; i < count; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    return wxRect(left - margin, top - margin, right - left + 2 * margin, bottom - top + 2 * margin);
}

std::vector<wxPoint> RectOutline(const CRect& in)
{
    CRect r = in;
    r.NormalizeRect();
    // The outline lies inside the box; right and bottom are exclusive.
    const int R = std::max(r.left, r.right - 1), B = std::max(r.top, r.bottom - 1);
    return {wxPoint(r.left, r.top), wxPoint(R, r.top), wxPoint(R, B), wxPoint(r.left, B)};
}

} // namespace

// IsKindOf, not wxDynamicCast: the macro casts down before it checks the class.
CWxDrawDevice::CWxDrawDevice(wxDC& dc) : CWxDrawDevice(dc, dc.IsKindOf(wxCLASSINFO(wxPrinterDC))) {}

CWxDrawDevice::CWxDrawDevice(wxDC& dc, bool printing)
    : m_dc(dc), m_printing(printing), m_origPen(dc.GetPen()), m_origBrush(dc.GetBrush()), m_origFont(dc.GetFont()),
      m_origTextFg(dc.GetTextForeground()), m_origTextBg(dc.GetTextBackground()),
      m_origBgMode(dc.GetBackgroundMode()), m_origRop(dc.GetLogicalFunction())
{
    m_fonts = printing ? &m_ownFonts : &SharedFonts(dc.GetPPI().y);
}

CWxDrawDevice::FontMap& CWxDrawDevice::SharedFonts(int resolution)
{
    static std::map<int, FontMap> fonts;
    return fonts[resolution];
}

CWxDrawDevice::~CWxDrawDevice()
{
    m_dc.DestroyClippingRegion();
    m_dc.SetPen(m_origPen.IsOk() ? m_origPen : *wxBLACK_PEN);
    m_dc.SetBrush(m_origBrush.IsOk() ? m_origBrush : *wxTRANSPARENT_BRUSH);
    if (m_origFont.IsOk())
        m_dc.SetFont(m_origFont);
    m_dc.SetTextForeground(m_origTextFg);
    m_dc.SetTextBackground(m_origTextBg);
    m_dc.SetBackgroundMode(m_origBgMode);
    m_dc.SetLogicalFunction(m_origRop);
}

wxString CWxDrawDevice::MapFaceName(const wxString& face)
{
    static std::map<wxString, wxString> cache;
    auto it = cache.find(face);
    if (it != cache.end())
        return it->second;
    static const std::pair<const char*, const char*> subst[] = {
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"times new roman", "Liberation Serif"},
    };
    wxString result = face;
    const wxString lower = face.Lower();
    for (const auto& [from, to] : subst)
        if (lower == from && !wxFontEnumerator::IsValidFacename(face) && wxFontEnumerator::IsValidFacename(to)) {
            result = to;
            break;
        }
    cache.emplace(face, result);
    return result;
}

int CWxDrawDevice::SaveState()
{
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

void CWxDrawDevice::RestoreState(int saved)
{
    if (saved < 1 || saved > static_cast<int>(m_saved.size()))
        return;
    const bool clipChanged = m_state.clipped != m_saved[saved - 1].clipped || !(m_state.clip == m_saved[saved - 1].clip);
    const int rop = m_saved[saved - 1].rop;
    if (rop != m_state.rop)
        SetROP2(rop);
    m_state = m_saved[saved - 1];
    m_saved.resize(saved - 1);
    if (clipChanged)
        ApplyClip();
}

void CWxDrawDevice::SetFont(const LOGFONT& font)
{
    m_state.font = font;
    m_state.hasFont = true;
}

CWxDrawDevice::FontEntry* CWxDrawDevice::CurrentFont()
{
    if (!m_state.hasFont)
        return nullptr;
    auto it = m_fonts->find(m_state.font);
    if (it != m_fonts->end())
        return &it->second;
    const LOGFONT& lf = m_state.font;
    const int px = std::clamp(pelmar::SaturatingAbs(lf.lfHeight), 1, kMaxFontPixels);
    wxFontInfo info(wxSize(0, px));
    const wxString face = MapFaceName(lf.lfFaceName);
    if (!face.empty())
        info.FaceName(face);
    info.Weight(lf.lfWeight > 0 ? std::clamp(static_cast<int>(lf.lfWeight), 1, 1000) : wxFONTWEIGHT_NORMAL)
        .Italic(lf.lfItalic != 0)
        .Underlined(lf.lfUnderline != 0)
        .Strikethrough(lf.lfStrikeOut != 0);
    wxFont f(info);
    if (lf.lfHeight > 0 && f.IsOk()) {
        // A positive height is the whole cell (ascent + descent): shrink the em to fit.
        m_dc.SetFont(f);
        m_appliedFont = nullptr;
        wxCoord w = 0, h = 0;
        m_dc.GetTextExtent(wxS("Ag"), &w, &h);
        if (h > 0 && h != px)
            f.SetPixelSize(wxSize(0, std::max(1, static_cast<int>(std::lround(double(px) * px / h)))));
    }
    FontEntry& e = (*m_fonts)[lf];
    e.font = f;
    return &e;
}

// Setting a font on a cairo DC builds a new pango font each time: only a change is
// passed on. Nothing else sets the DC's font while this device draws on it.
void CWxDrawDevice::ApplyFont()
{
    FontEntry* f = CurrentFont();
    if (f && f != m_appliedFont && f->font.IsOk()) {
        m_dc.SetFont(f->font);
        m_appliedFont = f;
    }
}

int CWxDrawDevice::SetTextAlign(int align)
{
    const int old = m_state.align;
    m_state.align = align;
    return old;
}

int CWxDrawDevice::SetROP2(int rop)
{
    const int old = m_state.rop;
    m_state.rop = rop;
    m_dc.SetLogicalFunction(rop == R2_XORPEN ? wxXOR : rop == R2_NOTXORPEN ? wxEQUIV : rop == R2_NOT ? wxINVERT : wxCOPY);
    return old;
}

void CWxDrawDevice::ApplyClip()
{
    m_seenAreaKnown = false;
    m_cairoStrokes.Forget();
    m_dc.DestroyClippingRegion();
    if (m_state.clipped) {
        CRect r = m_state.clip;
        r.NormalizeRect();
        m_dc.SetClippingRegion(r.left, r.top, r.Width(), r.Height());
    }
}

void CWxDrawDevice::SetClipRect(const CRect& box)
{
    m_state.clipped = true;
    m_state.clip = box;
    ApplyClip();
}

void CWxDrawDevice::ResetClip()
{
    m_state.clipped = false;
    ApplyClip();
}

int CWxDrawDevice::PenWidth() const { return std::clamp(m_state.pen.width, 0, DevicePen::kMaxWidth); }

wxRect CWxDrawDevice::VisibleArea() const
{
    const wxSize s = m_dc.GetSize();
    // A DC that does not know its size (a graphics context over a surface made
    // elsewhere, as a PDF page) sees everything.
    if (s.x <= 0 || s.y <= 0)
        return wxRect(-kUnknownExtent, -kUnknownExtent, 2 * kUnknownExtent, 2 * kUnknownExtent);
    const int margin = 16 + 2 * PenWidth();
    return wxRect(-margin, -margin, std::max(1, s.x) + 2 * margin, std::max(1, s.y) + 2 * margin);
}

// A cairo DC builds a new pen or brush for every one set: only a change is passed on.
void CWxDrawDevice::SetDCPen(const wxPen& pen)
{
    if (m_dcPenSet && pen == m_dcPen)
        return;
    m_dc.SetPen(pen);
    m_dcPen = pen;
    m_dcPenSet = true;
}

void CWxDrawDevice::SetDCBrush(const wxBrush& brush)
{
    if (m_dcBrushSet && brush == m_dcBrush)
        return;
    m_dc.SetBrush(brush);
    m_dcBrush = brush;
    m_dcBrushSet = true;
}

void CWxDrawDevice::UseSolidPen(int width, COLORREF colour)
{
    width = std::max(1, width);
    if (m_dcPenSet && m_dcPen.IsOk() && m_dcPen.GetWidth() == width && m_dcPen.GetCap() == wxCAP_ROUND
        && m_dcPen.GetStyle() == wxPENSTYLE_SOLID && m_dcPen.GetColour() == ToColour(colour))
        return;
    wxPen pen(ToColour(colour), width, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_ROUND);
    pen.SetJoin(wxJOIN_ROUND);
    SetDCPen(pen);
}

void CWxDrawDevice::Stroke(const std::vector<wxPoint>& points, bool closed)
{
    if (m_state.pen.null || points.size() < 2)
        return;
    if (!m_state.pen.dashes.empty() || Huge(points)) {
        StrokeDashed(points, closed);
        return;
    }
    // Nothing of it can be seen: nothing to draw.
    if (!Bounds(points.data(), points.size(), PenWidth() + 2).Intersects(SeenArea()))
        return;
    if (StrokesOnCairo()) {
        m_cairoStrokes.Stroke(*m_dc.GetGraphicsContext(), points.data(), points.size(), closed,
                              std::max(1, PenWidth()), ToColour(m_state.pen.colour));
        return;
    }
    UseSolidPen(PenWidth(), m_state.pen.colour);
    SetDCBrush(*wxTRANSPARENT_BRUSH);
    if (closed)
        m_dc.DrawPolygon(static_cast<int>(points.size()), points.data());
    else
        m_dc.DrawLines(static_cast<int>(points.size()), points.data());
}

// Dashes are walked here (lengths exact in pixels, any length, continuous across
// corners). Segments are clipped to the visible area first so a long dashed line at
// a large zoom costs only what is seen; the phase still counts the hidden part.
void CWxDrawDevice::StrokeDashed(const std::vector<wxPoint>& input, bool closed)
{
    std::vector<wxPoint> pts = input;
    if (closed)
        pts.push_back(pts.front());
    std::vector<int> pattern = m_state.pen.dashes;
    if (pattern.empty())
        pattern = {1 << 30};   // solid: one dash longer than any segment
    double total = 0;
    for (int& d : pattern) {
        d = std::max(1, d);
        total += d;
    }
    UseSolidPen(PenWidth(), m_state.pen.colour);
    const wxRect area = VisibleArea();

    size_t idx = 0;
    double remaining = pattern[0];
    auto advance = [&](double len) {
        len = std::fmod(len, total);
        while (len > 0) {
            const double step = std::min(len, remaining);
            remaining -= step;
            len -= step;
            if (remaining <= 0) {
                idx = (idx + 1) % pattern.size();
                remaining = pattern[idx];
            }
        }
    };

    std::vector<wxPoint> run;
    auto flush = [&] {
        if (run.size() >= 2)
            m_dc.DrawLines(static_cast<int>(run.size()), run.data());
        run.clear();
    };
    for (size_t s = 0; s + 1 < pts.size(); ++s) {
        double x0 = pts[s].x, y0 = pts[s].y, x1 = pts[s + 1].x, y1 = pts[s + 1].y;
        const double fullLen = std::hypot(x1 - x0, y1 - y0);
        if (fullLen == 0)
            continue;
        double t0 = 0;
        if (!ClipSegment(x0, y0, x1, y1, area, &t0)) {
            flush();
            advance(fullLen);
            continue;
        }
        if (t0 > 0) {
            flush();
            advance(t0 * fullLen);
        }
        const double len = std::hypot(x1 - x0, y1 - y0);
        const double ux = (x1 - x0) / len, uy = (y1 - y0) / len;
        double pos = 0;
        while (pos < len) {
            const double step = std::min(remaining, len - pos);
            const bool on = (idx % 2) == 0;
            if (on) {
                const wxPoint a(static_cast<int>(std::lround(x0 + ux * pos)), static_cast<int>(std::lround(y0 + uy * pos)));
                const wxPoint b(static_cast<int>(std::lround(x0 + ux * (pos + step))),
                                static_cast<int>(std::lround(y0 + uy * (pos + step))));
                if (run.empty() || run.back() != a) {
                    flush();
                    run.push_back(a);
                }
                run.push_back(b);
            } else {
                flush();
            }
            pos += step;
            remaining -= step;
            if (remaining <= 1e-9) {
                idx = (idx + 1) % pattern.size();
                remaining = pattern[idx];
            }
        }
        const double rest = fullLen - len - t0 * fullLen;
        if (rest > 1e-9) {
            flush();
            advance(rest);
        }
    }
    flush();
}

void CWxDrawDevice::HatchFill(const std::vector<wxPoint>& outline)
{
    if (outline.size() < 3)
        return;
    const wxRect area = VisibleArea();
    wxRegion region(outline.size(), outline.data(), wxWINDING_RULE);
    region.Intersect(area);
    if (region.IsEmpty())
        return;
    const wxRect box = region.GetBox();
    if (m_state.bkMode == OPAQUE) {
        SetDCPen(*wxTRANSPARENT_PEN);
        SetDCBrush(wxBrush(ToColour(m_state.bkColour)));
        m_dc.DrawPolygon(static_cast<int>(outline.size()), outline.data(), 0, 0, wxWINDING_RULE);
    }
    // Hatch lines are attached to the brush origin (the shape's first point), so a
    // moved shape carries its hatching along.
    m_dc.SetDeviceClippingRegion(region);
    m_cairoStrokes.Forget();
    wxPen pen(ToColour(m_state.brush.colour), 1, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    SetDCPen(pen);
    const int ox = m_state.brushOrigin.x, oy = m_state.brushOrigin.y;
    auto firstAtOrAbove = [](long v, long origin) {
        long k = (v - origin) / kHatchSpacing;
        long r = origin + k * kHatchSpacing;
        while (r > v)
            r -= kHatchSpacing;
        return r;
    };
    const int L = box.x, T = box.y, R = box.GetRight() + 1, B = box.GetBottom() + 1;
    const int h = m_state.brush.hatch;
    if (h == HS_HORIZONTAL || h == HS_CROSS)
        for (long y = firstAtOrAbove(T, oy); y <= B; y += kHatchSpacing)
            m_dc.DrawLine(L, y, R, y);
    if (h == HS_VERTICAL || h == HS_CROSS)
        for (long x = firstAtOrAbove(L, ox); x <= R; x += kHatchSpacing)
            m_dc.DrawLine(x, T, x, B);
    if (h == HS_FDIAGONAL || h == HS_DIAGCROSS)   // x - y = c, falling to the right
        for (long c = firstAtOrAbove(L - B, ox - oy); c <= R - T; c += kHatchSpacing)
            m_dc.DrawLine(c + T, T, c + B, B);
    if (h == HS_BDIAGONAL || h == HS_DIAGCROSS)   // x + y = c, rising to the right
        for (long c = firstAtOrAbove(L + T, ox + oy); c <= R + B; c += kHatchSpacing)
            m_dc.DrawLine(c - T, T, c - B, B);
    ApplyClip();
}

void CWxDrawDevice::FillShape(const std::vector<wxPoint>& outline)
{
    if (outline.size() < 3)
        return;
    switch (m_state.brush.kind) {
    case DeviceBrush::Null:
        return;
    case DeviceBrush::Solid:
        SetDCPen(*wxTRANSPARENT_PEN);
        SetDCBrush(wxBrush(ToColour(m_state.brush.colour)));
        m_dc.DrawPolygon(static_cast<int>(outline.size()), outline.data(), 0, 0, wxWINDING_RULE);
        return;
    case DeviceBrush::Hatched:
        HatchFill(outline);
        return;
    }
}

void CWxDrawDevice::DrawLine(CPoint from, CPoint to)
{
    Stroke({W(from), W(to)}, false);
}

void CWxDrawDevice::DrawPolyline(const CPoint* points, int count)
{
    if (!points || count < 2)
        return;
    std::vector<wxPoint> pts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        pts[i] = W(points[i]);
    Stroke(pts, false);
}

void CWxDrawDevice::DrawPolygon(const CPoint* points, int count)
{
    if (!points || count < 2)
        return;
    std::vector<wxPoint> pts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        pts[i] = W(points[i]);
    FillShape(pts);
    Stroke(pts, true);
}

void CWxDrawDevice::DrawRectangle(const CRect& box)
{
    const std::vector<wxPoint> pts = RectOutline(box);
    if (m_state.brush.kind == DeviceBrush::Solid) {
        CRect r = box;
        r.NormalizeRect();
        SetDCPen(*wxTRANSPARENT_PEN);
        SetDCBrush(wxBrush(ToColour(m_state.brush.colour)));
        m_dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
    } else {
        FillShape(pts);
    }
    Stroke(pts, true);
}

void CWxDrawDevice::DrawEllipse(const CRect& box)
{
    CRect r = box;
    r.NormalizeRect();
    const bool plain = m_state.pen.dashes.empty() && m_state.brush.kind != DeviceBrush::Hatched
        && std::abs(r.left) < kHuge && std::abs(r.right) < kHuge && std::abs(r.top) < kHuge && std::abs(r.bottom) < kHuge;
    if (plain) {
        if (m_state.pen.null)
            SetDCPen(*wxTRANSPARENT_PEN);
        else
            UseSolidPen(PenWidth(), m_state.pen.colour);
        SetDCBrush(m_state.brush.kind == DeviceBrush::Solid ? wxBrush(ToColour(m_state.brush.colour))
                                                               : *wxTRANSPARENT_BRUSH);
        m_dc.DrawEllipse(r.left, r.top, std::max(1, r.Width() - 1), std::max(1, r.Height() - 1));
        return;
    }
    CRect inner(r.left, r.top, r.right - 1, r.bottom - 1);
    std::vector<wxPoint> pts = EllipsePoints(inner, 0, 2 * M_PI, false);
    FillShape(pts);
    Stroke(pts, true);
}

void CWxDrawDevice::DrawArc(const CRect& box, CPoint start, CPoint end)
{
    CRect r = box;
    r.NormalizeRect();
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    const double a0 = std::atan2(cy - start.y, start.x - cx);
    double a1 = std::atan2(cy - end.y, end.x - cx);
    while (a1 <= a0)
        a1 += 2 * M_PI;   // equal rays draw the whole ellipse
    Stroke(EllipsePoints(CRect(r.left, r.top, r.right - 1, r.bottom - 1), a0, a1 - a0, false), false);
}

void CWxDrawDevice::FillRect(const CRect& box, COLORREF colour)
{
    CRect r = box;
    r.NormalizeRect();
    SetDCPen(*wxTRANSPARENT_PEN);
    SetDCBrush(wxBrush(ToColour(colour)));
    m_dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
}

void CWxDrawDevice::DrawImage(const wxImage& image, const CRect& box)
{
    CRect r = box;
    r.NormalizeRect();
    if (!image.IsOk() || r.Width() <= 0 || r.Height() <= 0)
        return;
    // Scale only the part that can be seen: at a large zoom the whole picture would
    // not fit in memory.
    wxRect dest(r.left, r.top, r.Width(), r.Height());
    wxRect vis = dest.Intersect(VisibleArea());
    if (vis.IsEmpty())
        return;
    const double sx = double(image.GetWidth()) / dest.width, sy = double(image.GetHeight()) / dest.height;
    wxRect src(static_cast<int>((vis.x - dest.x) * sx), static_cast<int>((vis.y - dest.y) * sy),
               std::max(1, static_cast<int>(std::ceil(vis.width * sx))), std::max(1, static_cast<int>(std::ceil(vis.height * sy))));
    src = src.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    if (src.IsEmpty())
        return;
    wxImage part = image.GetSubImage(src).Scale(vis.width, vis.height, wxIMAGE_QUALITY_NORMAL);
    m_dc.DrawBitmap(wxBitmap(part), vis.x, vis.y, true);
}

CWxDrawDevice::TextExtent CWxDrawDevice::MeasureText(const wxString& text)
{
    FontEntry* f = CurrentFont();
    if (f) {
        auto it = f->extents.find(text);
        if (it != f->extents.end())
            return it->second;
    }
    ApplyFont();
    wxCoord w = 0, h = 0, descent = 0;
    m_dc.GetTextExtent(text.empty() ? wxString(wxS(" ")) : text, &w, &h, &descent);
    const TextExtent e{text.empty() ? 0 : w, h, descent};
    if (f) {
        if (f->extents.size() >= kMaxExtentsPerFont)
            f->extents.clear();
        f->extents.emplace(text, e);
    }
    return e;
}

CWxDrawDevice::TextExtent CWxDrawDevice::LineCell()
{
    FontEntry* f = CurrentFont();
    if (f && f->hasCell)
        return f->cell;
    ApplyFont();
    wxCoord w = 0, h = 0, descent = 0;
    m_dc.GetTextExtent(wxS("Ag"), &w, &h, &descent);
    const TextExtent cell{0, h, descent};
    if (f) {
        f->cell = cell;
        f->hasCell = true;
    }
    return cell;
}

int CWxDrawDevice::NaturalAdvance(FontEntry* font, wxUniChar c)
{
    if (font) {
        auto it = font->advance.find(c.GetValue());
        if (it != font->advance.end())
            return it->second;
    }
    // On cairo the advance is the one the drawn layouts use.
    double shaped = 0;
    wxCoord w = 0, h = 0;
    if (font && OnCairo() && font->font.IsOk() &&
        font->shaped.Measure(*m_dc.GetGraphicsContext(), font->font, wxString(c), nullptr, &shaped)) {
        w = static_cast<wxCoord>(std::lround(shaped));
    } else {
        ApplyFont();
        m_dc.GetTextExtent(wxString(c), &w, &h);
    }
    if (font)
        font->advance[c.GetValue()] = w;
    return w;
}

const std::vector<double>& CWxDrawDevice::Layout(const wxString& text)
{
    FontEntry* f = CurrentFont();
    if (f) {
        auto it = f->layouts.find(text);
        if (it != f->layouts.end())
            return it->second;
    }
    std::vector<double> layout;
    if (!(f && OnCairo() && f->font.IsOk() &&
          f->shaped.Measure(*m_dc.GetGraphicsContext(), f->font, text, &layout, nullptr))) {
        ApplyFont();
        wxArrayInt ends;
        m_dc.GetPartialTextExtents(text, ends);
        layout.assign(ends.begin(), ends.end());
    }
    layout.resize(text.length(), layout.empty() ? 0 : layout.back());
    if (!f) {
        m_scratchLayout = std::move(layout);
        return m_scratchLayout;
    }
    if (f->layouts.size() >= kMaxExtentsPerFont)
        f->layouts.clear();
    return f->layouts.emplace(text, std::move(layout)).first->second;
}

// What can be seen: the DC's surface within its clipping box, in the DC's logical
// units (which are our device pixels).
wxRect CWxDrawDevice::SeenArea()
{
    if (!m_seenAreaKnown) {
        const wxSize s = m_dc.GetSize();
        if (s.x <= 0 || s.y <= 0) {
            m_seenArea = wxRect(-kUnknownExtent, -kUnknownExtent, 2 * kUnknownExtent, 2 * kUnknownExtent);
            m_seenAreaKnown = true;
            return m_seenArea;
        }
        const int x0 = m_dc.DeviceToLogicalX(0), x1 = m_dc.DeviceToLogicalX(std::max(1, s.x));
        const int y0 = m_dc.DeviceToLogicalY(0), y1 = m_dc.DeviceToLogicalY(std::max(1, s.y));
        m_seenArea = wxRect(std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1);
        wxRect clip;
        if (m_dc.GetClippingBox(clip) && !clip.IsEmpty())
            m_seenArea.Intersect(clip);
        m_seenAreaKnown = true;
    }
    return m_seenArea;
}

template <class Place>
bool CWxDrawDevice::TextVisible(const Place& place, double u, double v, double w, double h)
{
    const wxPoint corners[4] = {place(u, v), place(u + w, v), place(u, v + h), place(u + w, v + h)};
    // Glyphs may reach a little outside their cell (italics, accents).
    const int margin = static_cast<int>(std::min(std::abs(h), 1.0e6)) / 2 + 2;
    return Bounds(corners, 4, margin).Intersects(SeenArea());
}

bool CWxDrawDevice::StrokesOnCairo()
{
    if (m_strokesOnCairo < 0)
        m_strokesOnCairo = CCairoStrokes::Supports(m_dc.GetGraphicsContext()) ? 1 : 0;
    return m_strokesOnCairo == 1 && m_state.rop == R2_COPYPEN;
}

bool CWxDrawDevice::OnCairo()
{
    if (m_cairoDC < 0)
        m_cairoDC = CCairoTextLayouts::Supports(m_dc.GetGraphicsContext()) ? 1 : 0;
    return m_cairoDC == 1;
}

bool CWxDrawDevice::DrawsShapedText()
{
    return OnCairo() && m_state.bkMode != OPAQUE && m_state.rop == R2_COPYPEN;
}

void CWxDrawDevice::ApplyTextState()
{
    ApplyFont();
    m_dc.SetTextForeground(ToColour(m_state.textColour));
    m_dc.SetTextBackground(ToColour(m_state.bkColour));
    m_dc.SetBackgroundMode(m_state.bkMode == OPAQUE ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
}

void CWxDrawDevice::DrawTextRun(const wxString& text, wxPoint at, double angle, double spacing)
{
    if (DrawsShapedText()) {
        FontEntry* f = CurrentFont();
        if (f && f->font.IsOk()) {
            if (f->shaped.Size() >= kMaxExtentsPerFont)
                f->shaped.Clear();
            f->shaped.Draw(*m_dc.GetGraphicsContext(), f->font, text, at.x, at.y, angle, ToColour(m_state.textColour),
                           spacing);
            return;
        }
    }
    ApplyTextState();
    if (angle == 0)
        m_dc.DrawText(text, at);
    else
        m_dc.DrawRotatedText(text, at, angle);
}

void CWxDrawDevice::DrawText(const wxString& text, CPoint at, const std::vector<int>* advances)
{
    if (text.empty())
        return;
    const bool spaced = advances && advances->size() >= text.length();
    // With advances the width is their sum; a line's height and descent belong to
    // the font, so a spaced text is never measured.
    const TextExtent extent = spaced ? LineCell() : MeasureText(text);
    double w = extent.width;
    if (spaced) {
        w = 0;
        for (size_t i = 0; i < text.length(); ++i)
            w += (*advances)[i];
    }
    const double h = extent.height;
    double ox = 0, oy = 0;
    switch (m_state.align & TA_HORZ_MASK) {
    case TA_RIGHT: ox = -w; break;
    case TA_CENTER: ox = -w / 2.0; break;
    default: break;
    }
    switch (m_state.align & TA_VERT_MASK) {
    case TA_BOTTOM: oy = -h; break;
    case TA_BASELINE: oy = -(h - extent.descent); break;
    default: break;
    }
    const double angle = m_state.hasFont ? m_state.font.lfEscapement / 10.0 : 0.0;
    const double ra = angle * M_PI / 180.0, c = std::cos(ra), s = std::sin(ra);
    auto place = [&](double u, double v) {
        return wxPoint(static_cast<int>(std::lround(at.x + u * c + v * s)),
                       static_cast<int>(std::lround(at.y - u * s + v * c)));
    };
    if (!TextVisible(place, ox, oy, w, h))
        return;
    if (!spaced) {
        DrawTextRun(text, place(ox, oy), angle);
        return;
    }
    // Each character belongs at the sum of the advances before it. Characters go out
    // in runs, one call each. A run keeps the font's own spacing and goes on while
    // that puts every character of it near where it belongs: within a pixel where the
    // spacing cannot be changed. Advances taken from the font at another size (the
    // reference size behind a zoom, a printer's) make a text up to a sixth wider or
    // narrower than the font lays it out at this one, and share the difference out
    // unevenly, a pixel or two here and there. Drawn by cairo, a run therefore gets
    // the same spacing added after each character, so that its last character is
    // where it belongs, and the others may be up to a quarter of a line (at most
    // three pixels) off theirs: the text keeps the font's spacing, spread evenly,
    // and covers its width instead of being torn into groups with gaps between them.
    // Spaces draw nothing and start no run.
    constexpr double kMaxSpread = 0.2;   // of the run's own width
    constexpr double kTolerance = 1.0;
    const bool spreads = DrawsShapedText();
    const double spreadTolerance = spreads ? std::clamp(0.25 * LineCell().height, kTolerance, 3.0) : kTolerance;
    const std::vector<double>& ends = Layout(text);
    auto laidOut = [&](size_t i) { return i == 0 ? 0.0 : ends[i - 1]; };   // where the font puts character i
    std::vector<int> belongs(text.length());
    int acc = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        belongs[i] = acc;
        acc += (*advances)[i];
    }
    // The spacing that puts the run's last character where it belongs, and how far
    // the others may then be from theirs; no spacing, and a pixel, when it would
    // change the run's width by more than kMaxSpread (a text spread on purpose).
    struct Spread {
        double spacing = 0;
        double tolerance = kTolerance;
    };
    auto spreadOf = [&](size_t first, size_t last) {
        const double natural = laidOut(last) - laidOut(first);
        if (!spreads || last == first || natural <= 0)
            return Spread{};
        const double change = (belongs[last] - belongs[first]) - natural;
        if (std::abs(change) > kMaxSpread * natural)
            return Spread{};
        return Spread{change / double(last - first), spreadTolerance};
    };
    // The spacings that keep every character of the run after its first within a
    // tolerance of where it belongs, narrowed as the run grows (a character's
    // distance from its place is linear in the spacing), so that a long text costs
    // one step a character.
    struct Interval {
        double lo = -HUGE_VAL;
        double hi = HUGE_VAL;
    };
    size_t runFirst = 0, runLength = 0;
    double runSpacing = 0;
    Interval strict, loose;
    auto narrow = [&](Interval& in, size_t i, double tolerance) {
        const double steps = double(i - runFirst);
        const double off = belongs[runFirst] + laidOut(i) - laidOut(runFirst) - belongs[i];
        in.lo = std::max(in.lo, (-tolerance - off) / steps);
        in.hi = std::min(in.hi, (tolerance - off) / steps);
    };
    auto fits = [&](size_t i, const Spread& spread) {
        Interval with = spread.tolerance == kTolerance ? strict : loose;
        narrow(with, i, spread.tolerance);
        return with.lo <= spread.spacing && spread.spacing <= with.hi;
    };
    auto flush = [&] {
        if (runLength)
            DrawTextRun(text.Mid(runFirst, runLength), place(ox + belongs[runFirst], oy), angle, runSpacing);
        runLength = 0;
    };
    size_t i = 0;
    for (wxString::const_iterator ch = text.begin(); ch != text.end(); ++ch, ++i) {
        if (runLength) {
            const Spread spread = spreadOf(runFirst, i);
            if (fits(i, spread)) {
                ++runLength;
                runSpacing = spread.spacing;
                narrow(strict, i, kTolerance);
                narrow(loose, i, spreadTolerance);
                continue;
            }
            flush();
        }
        if (*ch != ' ') {
            runFirst = i;
            runLength = 1;
            runSpacing = 0;
            strict = loose = Interval{};
        }
    }
    flush();
}

CSize CWxDrawDevice::GetTextExtent(const wxString& text)
{
    const TextExtent e = MeasureText(text);
    return CSize(e.width, e.height);
}

void CWxDrawDevice::GetCharAdvances(const wxString& text, std::vector<int>& advances)
{
    advances.resize(text.length());
    FontEntry* f = CurrentFont();
    size_t i = 0;
    for (wxString::const_iterator ch = text.begin(); ch != text.end(); ++ch, ++i)
        advances[i] = NaturalAdvance(f, *ch);
}
