#include "model/CairoStrokes.h"

#include <wx/graphics.h>

#ifdef __WXGTK__
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

// The coverage cairo gives a one-pixel line with round caps at its ends, a dot, and
// the corners of a rectangle with round joins (stroked from its top left corner
// clockwise back to it), everything else of such a shape being fully covered.
struct Coverage {
    bool ok = false;   // cairo strokes these as assumed here
    uint8_t left = 0, right = 0, top = 0, bottom = 0, dot = 0;
    uint8_t topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    bool smallRectangles = false;   // rectangles one pixel wide or high have these corners too
};

void StrokePath(cairo_t* cr, const wxPoint* points, size_t count, bool closed, double offset)
{
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x + offset, points[0].y + offset);
    for (size_t i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x + offset, points[i].y + offset);
    if (closed && points[count - 1] != points[0])
        cairo_line_to(cr, points[0].x + offset, points[0].y + offset);
    if (closed)
        cairo_close_path(cr);
}

// Strokes the shape on a clear coverage surface and checks that it covers exactly the
// pixels listed (x, y, coverage, with 255 for the ones given as 0), nothing else.
struct Probe {
    static constexpr int kSize = 48;
    Probe() : surface(cairo_image_surface_create(CAIRO_FORMAT_A8, kSize, kSize)), cr(cairo_create(surface)) {}
    ~Probe()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    uint8_t At(int x, int y) const
    {
        return cairo_image_surface_get_data(surface)[y * cairo_image_surface_get_stride(surface) + x];
    }
    // Strokes and returns the coverage at each of the probes, or false when anything
    // outside the expected run is touched or inside it is not fully covered.
    bool Stroke(std::initializer_list<wxPoint> points, bool closed, const std::vector<wxPoint>& ends,
                std::vector<uint8_t>& coverage, const std::vector<wxPoint>& run)
    {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::vector<wxPoint> pts(points);
        StrokePath(cr, pts.data(), pts.size(), closed, 0.5);
        cairo_set_line_width(cr, 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_surface_flush(surface);
        coverage.clear();
        for (const wxPoint& e : ends)
            coverage.push_back(At(e.x, e.y));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const wxPoint p(x, y);
                const bool end = std::find(ends.begin(), ends.end(), p) != ends.end();
                const bool inRun = std::find(run.begin(), run.end(), p) != run.end();
                if (!end && At(x, y) != (inRun ? 255 : 0))
                    return false;
            }
        return true;
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

std::vector<wxPoint> Between(wxPoint a, wxPoint b)   // the pixels strictly between a and b, level or upright
{
    std::vector<wxPoint> out;
    const int n = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    for (int i = 1; i < n; ++i)
        out.emplace_back(a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n);
    return out;
}

Coverage Measure()
{
    Coverage c;
    Probe probe;
    std::vector<uint8_t> v, w, w2;
    const wxPoint a(10, 10), b(20, 10), d(10, 25);
    if (!probe.Stroke({a, b}, false, {a, b}, v, Between(a, b)) || !probe.Stroke({b, a}, false, {a, b}, w, Between(a, b))
        || v != w)
        return c;
    c.left = v[0];
    c.right = v[1];
    if (!probe.Stroke({a, d}, false, {a, d}, v, Between(a, d)) || !probe.Stroke({d, a}, false, {a, d}, w, Between(a, d))
        || v != w)
        return c;
    c.top = v[0];
    c.bottom = v[1];
    if (!probe.Stroke({a, a}, false, {a}, v, {}))
        return c;
    c.dot = v[0];
    // Corners of a rectangle w x h pixels with its top left at (5, 30).
    auto corners = [&](int w, int h, std::vector<uint8_t>& out) {
        const wxPoint tl(5, 30), tr(5 + w, 30), br(5 + w, 30 + h), bl(5, 30 + h);
        std::vector<wxPoint> edges;
        for (auto [p, q] : {std::pair{tl, tr}, {tr, br}, {br, bl}, {bl, tl}})
            for (const wxPoint& e : Between(p, q))
                edges.push_back(e);
        return probe.Stroke({tl, tr, br, bl}, true, {tl, tr, br, bl}, out, edges);
    };
    if (!corners(15, 10, v))
        return c;
    c.topLeft = v[0];
    c.topRight = v[1];
    c.bottomRight = v[2];
    c.bottomLeft = v[3];
    c.ok = true;
    c.smallRectangles = true;
    for (auto [w, h] : {std::pair{1, 1}, {2, 1}, {1, 2}, {1, 6}, {6, 1}, {2, 2}})
        c.smallRectangles = c.smallRectangles && corners(w, h, w2) && w2 == v;
    return c;
}

const Coverage& Covered()
{
    static const Coverage c = Measure();
    return c;
}

// cairo's blend of an opaque colour over a pixel with coverage a (its own rounding, so
// that the pixels come out as its stroke makes them).
inline uint32_t Mul8x2(uint32_t a, uint8_t b)
{
    const uint32_t t = (a & 0xff00ff) * b + 0x7f007f;
    return ((t + ((t >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
}

inline uint32_t Add8x2(uint32_t a, uint32_t b)
{
    uint32_t t = a + b;
    t |= 0x1000100 - ((t >> 8) & 0xff00ff);
    return t & 0xff00ff;
}

inline uint32_t Lerp(uint32_t src, uint8_t a, uint32_t dst)
{
    const uint8_t na = static_cast<uint8_t>(~a);
    return Add8x2(Mul8x2(src, a), Mul8x2(dst, na)) | Add8x2(Mul8x2(src >> 8, a), Mul8x2(dst >> 8, na)) << 8;
}

bool Whole(double v) { return v == std::floor(v) && std::abs(v) < (1 << 28); }

} // namespace

bool CCairoStrokes::Supports(wxGraphicsContext* gc)
{
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || !gc->GetNativeContext())
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(static_cast<cairo_t*>(gc->GetNativeContext()), &m);
    return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0;
}

// Whether strokes can be written on the target's pixels, and where and within what.
void CCairoStrokes::Learn(cairo_t* cr)
{
    m_known = true;
    m_cr = cr;
    m_pixels = false;
    m_clip.clear();
    cairo_surface_t* target = cairo_get_target(cr);
    if (!Covered().ok || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return;
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER || cairo_get_antialias(cr) != CAIRO_ANTIALIAS_DEFAULT
        || cairo_get_tolerance(cr) != 0.1)
        return;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(target, &sx, &sy);
    if (sx != 1 || sy != 1 || !Whole(m.x0 + ox) || !Whole(m.y0 + oy))
        return;
    m_dx = static_cast<int>(m.x0 + ox);
    m_dy = static_cast<int>(m.y0 + oy);
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    const Box whole{0, 0, width, height};
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    if (list->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            if (!Whole(r.x) || !Whole(r.y) || !Whole(r.width) || !Whole(r.height)) {
                cairo_rectangle_list_destroy(list);
                return;
            }
            Box b{static_cast<int>(r.x) + m_dx, static_cast<int>(r.y) + m_dy, static_cast<int>(r.x + r.width) + m_dx,
                  static_cast<int>(r.y + r.height) + m_dy};
            b = {std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, width), std::min(b.bottom, height)};
            if (b.left < b.right && b.top < b.bottom)
                m_clip.push_back(b);
        }
    } else {
        // No clip at all is not a list of rectangles either: what it lets through is
        // then the whole surface.
        double x0, y0, x1, y1;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        if (x0 + m_dx > 0 || y0 + m_dy > 0 || x1 + m_dx < width || y1 + m_dy < height) {
            cairo_rectangle_list_destroy(list);
            return;
        }
        m_clip.push_back(whole);
    }
    cairo_rectangle_list_destroy(list);
    m_data = cairo_image_surface_get_data(target);
    m_stride = cairo_image_surface_get_stride(target);
    m_pixels = m_data != nullptr;
}

void CCairoStrokes::Put(int x, int y, uint8_t a)
{
    for (const Box& b : m_clip)
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) {
            uint32_t* p = reinterpret_cast<uint32_t*>(m_data + static_cast<ptrdiff_t>(y) * m_stride) + x;
            *p = a == 255 ? m_pixel : Lerp(m_pixel, a, *p);
            return;
        }
}

void CCairoStrokes::Run(int x0, int x1, int y, uint8_t a)
{
    for (const Box& b : m_clip) {
        if (y < b.top || y >= b.bottom)
            continue;
        const int from = std::max(x0, b.left), to = std::min(x1, b.right - 1);
        uint32_t* row = reinterpret_cast<uint32_t*>(m_data + static_cast<ptrdiff_t>(y) * m_stride);
        for (int x = from; x <= to; ++x)
            row[x] = a == 255 ? m_pixel : Lerp(m_pixel, a, row[x]);
    }
}

void CCairoStrokes::Column(int x, int y0, int y1, uint8_t a)
{
    for (const Box& b : m_clip) {
        if (x < b.left || x >= b.right)
            continue;
        const int from = std::max(y0, b.top), to = std::min(y1, b.bottom - 1);
        for (int y = from; y <= to; ++y) {
            uint32_t* p = reinterpret_cast<uint32_t*>(m_data + static_cast<ptrdiff_t>(y) * m_stride) + x;
            *p = a == 255 ? m_pixel : Lerp(m_pixel, a, *p);
        }
    }
}

bool CCairoStrokes::WritePixels(const wxPoint* points, size_t count, bool closed, const wxColour& colour)
{
    if (colour.Alpha() != 255)
        return false;
    const Coverage& c = Covered();
    m_pixel = 0xff000000u | static_cast<uint32_t>(colour.Red()) << 16 | static_cast<uint32_t>(colour.Green()) << 8
        | colour.Blue();
    auto put = [&](wxPoint p, uint8_t a) { Put(p.x + m_dx, p.y + m_dy, a); };
    if (!closed && count == 2) {
        wxPoint a = points[0], b = points[1];
        if (a == b) {
            put(a, c.dot);
        } else if (a.y == b.y) {
            if (a.x > b.x)
                std::swap(a, b);
            put(a, c.left);
            Run(a.x + 1 + m_dx, b.x - 1 + m_dx, a.y + m_dy, 255);
            put(b, c.right);
        } else if (a.x == b.x) {
            if (a.y > b.y)
                std::swap(a, b);
            put(a, c.top);
            Column(a.x + m_dx, a.y + 1 + m_dy, b.y - 1 + m_dy, 255);
            put(b, c.bottom);
        } else {
            return false;
        }
        return true;
    }
    // A rectangle as the device outlines one: top left, top right, bottom right,
    // bottom left (and back), at least two pixels each way or, where cairo gives the
    // small ones the same corners, one.
    if (closed && (count == 4 || (count == 5 && points[4] == points[0]))) {
        const wxPoint tl = points[0], tr = points[1], br = points[2], bl = points[3];
        const int least = c.smallRectangles ? 1 : 2;
        if (tl.y != tr.y || tr.x != br.x || br.y != bl.y || bl.x != tl.x || tr.x - tl.x < least || bl.y - tl.y < least)
            return false;
        put(tl, c.topLeft);
        put(tr, c.topRight);
        put(br, c.bottomRight);
        put(bl, c.bottomLeft);
        Run(tl.x + 1 + m_dx, tr.x - 1 + m_dx, tl.y + m_dy, 255);
        Run(bl.x + 1 + m_dx, br.x - 1 + m_dx, bl.y + m_dy, 255);
        Column(tl.x + m_dx, tl.y + 1 + m_dy, bl.y - 1 + m_dy, 255);
        Column(tr.x + m_dx, tr.y + 1 + m_dy, br.y - 1 + m_dy, 255);
        return true;
    }
    return false;
}

void CCairoStrokes::Stroke(wxGraphicsContext& gc, const wxPoint* points, size_t count, bool closed, int width,
                           const wxColour& colour)
{
    if (count < 2)
        return;
    cairo_t* cr = static_cast<cairo_t*>(gc.GetNativeContext());
    if (!m_known || cr != m_cr)
        Learn(cr);
    if (m_pixels && width == 1) {
        cairo_surface_t* target = cairo_get_target(cr);
        cairo_surface_flush(target);
        if (WritePixels(points, count, closed, colour)) {
            cairo_surface_mark_dirty(target);
            return;
        }
    }
    // Odd widths are centred on pixel centres, as wx offsets them.
    StrokePath(cr, points, count, closed, width % 2 == 1 ? 0.5 : 0.0);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
}

#else

bool CCairoStrokes::Supports(wxGraphicsContext*) { return false; }
void CCairoStrokes::Stroke(wxGraphicsContext&, const wxPoint*, size_t, bool, int, const wxColour&) {}
bool CCairoStrokes::WritePixels(const wxPoint*, size_t, bool, const wxColour&) { return false; }
void CCairoStrokes::Learn(cairo_t*) {}
void CCairoStrokes::Put(int, int, uint8_t) {}
void CCairoStrokes::Run(int, int, int, uint8_t) {}
void CCairoStrokes::Column(int, int, int, uint8_t) {}

#endif
