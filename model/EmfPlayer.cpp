/*
 * Replays a parsed enhanced metafile onto a drawing device, one record at a time. Play reads the
 * header's reference resolution, sizes the handle table and saves the device state. It then pushes
 * the initial pen, brush, clip and text settings and hands each record to Record until EMR_EOF.
 * Record updates m_state, the current settings that SAVEDC copies onto m_saved, or calls a drawing
 * helper. Every mapping or world change recomputes m_full, which Map uses to turn logical points
 * into device pixels. Between BEGINPATH and a fill, stroke or clip record, shape records add
 * device-space figures to m_path instead of drawing.
 */
#include "model/EmfPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/DibDecoder.h"

using namespace emf;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Bitmap operations without a source: fill with the brush, black or white.
constexpr std::uint32_t kPatCopy = 0x00F00021, kBlackness = 0x00000042, kWhiteness = 0x00FF0062;
// Limits that keep a damaged record from costing more than a picture could.
constexpr std::uint32_t kMaxPolygons = 1u << 20;
constexpr std::uint32_t kMaxTextChars = 1u << 16;

int RoundToPixel(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v, -1.0e8, 1.0e8)));
}

// The box is seeded from the first point, so the vector must not be empty; the only caller checks
// this first.
CRect BoxOf(const std::vector<CPoint>& points)
{
    CRect box(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const CPoint& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// When the rectangles do not overlap, right and bottom are pulled back to left and top, giving an
// empty but well-ordered rectangle. For example, (0,0,10,10) and (20,0,30,10) give left 20 and
// right 10, which becomes a zero-width rectangle at x 20.
CRect Intersect(const CRect& a, const CRect& b)
{
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

}  // namespace

// Composes for row-vector points: the linear parts multiply as this times n, and this translation
// is pushed through n's matrix before n's own translation is added. The result therefore acts as
// this followed by n. A shift of 5 in x followed by a uniform scale of 2 gives dx = 10.
CAffine CAffine::Then(const CAffine& n) const
{
    CAffine r;
    r.m11 = m11 * n.m11 + m12 * n.m21;
    r.m12 = m11 * n.m12 + m12 * n.m22;
    r.m21 = m21 * n.m11 + m22 * n.m21;
    r.m22 = m21 * n.m12 + m22 * n.m22;
    r.dx = dx * n.m11 + dy * n.m21 + n.dx;
    r.dy = dx * n.m12 + dy * n.m22 + n.dy;
    return r;
}

CEmfPlayer::CEmfPlayer(CDrawDevice& device, const CAffine& toDevice, const CRect& clip, bool mirrored)
    : m_device(device), m_toDevice(toDevice), m_bounds(clip), m_mirrored(mirrored)
{
    // Bounds are normalized so that Intersect and the clip records always start from a
    // well-ordered rectangle.
    m_bounds.NormalizeRect();
    m_state.clip = m_bounds;
    // A default font is set because TextRecord reads m_state.font even when no font record has
    // been selected.
    m_state.font.lfHeight = -12;
    m_state.font.lfFaceName = wxS("Arial");
}

void CEmfPlayer::Play(const CEmfFile& file)
{
    if (!file.IsValid())
        return;
    const CEmfFile::Header& h = file.GetHeader();
    // Reference pixels per millimetre are the header's device size divided by its size in
    // millimetres. The metric map modes in PageTransform need them. A zero or negative size leaves
    // the earlier value.
    if (h.device.cx > 0 && h.millimeters.cx > 0)
        m_refPixelsPerMmX = double(h.device.cx) / h.millimeters.cx;
    if (h.device.cy > 0 && h.millimeters.cy > 0)
        m_refPixelsPerMmY = double(h.device.cy) / h.millimeters.cy;
    // The handle table as the header declares it (slot 0 is the metafile itself),
    // grown only by records that really create objects.
    m_objects.assign(std::min<std::size_t>(h.handles, 4096), Object{});
    // Everything the records set on the device is undone by the matching RestoreState once
    // playback ends.
    const int saved = m_device.SaveState();
    // Records only push changes, so the full starting state has to reach the device before the
    // first record draws.
    UpdateTransform();
    ApplyClip();
    ApplyPen();
    ApplyBrush();
    m_device.SetTextColour(m_state.textColour);
    m_device.SetBkColour(m_state.bkColour);
    m_device.SetBkMode(m_state.bkMode);
    const auto& records = file.Records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Records after the end-of-file record are never played.
        if (records[i].type == EMR_EOF)
            break;
        // The record's position is passed along because BitmapRecord uses it as the key of the
        // decoded-image cache.
        Record(records[i], i);
    }
    m_device.RestoreState(saved);
}

// ---- transforms ------------------------------------------------------------------

CAffine CEmfPlayer::PageTransform() const
{
    // Builds the window-to-viewport step. The metric modes give the device pixels per logical
    // unit, negated in y because those modes count y upwards. With 4 pixels per mm, MM_HIMETRIC
    // gives sx 0.04 and sy -0.04. MM_TEXT and unknown modes keep a scale of 1.
    const State& s = m_state;
    double sx = 1, sy = 1;
    switch (s.mapMode) {
    case MM_LOMETRIC: sx = 0.1 * m_refPixelsPerMmX; sy = -0.1 * m_refPixelsPerMmY; break;
    case MM_HIMETRIC: sx = 0.01 * m_refPixelsPerMmX; sy = -0.01 * m_refPixelsPerMmY; break;
    case MM_LOENGLISH: sx = 0.254 * m_refPixelsPerMmX; sy = -0.254 * m_refPixelsPerMmY; break;
    case MM_HIENGLISH: sx = 0.0254 * m_refPixelsPerMmX; sy = -0.0254 * m_refPixelsPerMmY; break;
    case MM_TWIPS: sx = 25.4 / 1440 * m_refPixelsPerMmX; sy = -25.4 / 1440 * m_refPixelsPerMmY; break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        sx = s.viewportExtX / s.windowExtX;
        sy = s.viewportExtY / s.windowExtY;
        // Isotropic mode keeps the smaller scale on both axes but each axis keeps its own sign.
        // Viewport extents 100 and -50 over window extents 10 and 10 give 10 and -5, which become
        // 5 and -5.
        if (s.mapMode == MM_ISOTROPIC) {
            const double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    default: break;
    }
    CAffine page;
    page.m11 = sx;
    page.m22 = sy;
    // The window origin lands on the viewport origin: x' = (x - windowOrg) * sx + viewportOrg.
    page.dx = s.viewportOrgX - s.windowOrgX * sx;
    page.dy = s.viewportOrgY - s.windowOrgY * sy;
    return page;
}

// Points pass through the world transform, then the page transform, then the player's device
// transform. Every change to any of them must call this before drawing, or Map uses a stale
// m_full.
void CEmfPlayer::UpdateTransform() { m_full = m_state.world.Then(PageTransform()).Then(m_toDevice); }

CPoint CEmfPlayer::Map(double x, double y) const
{
    double ox = 0, oy = 0;
    m_full.Apply(x, y, ox, oy);
    return CPoint(RoundToPixel(ox), RoundToPixel(oy));
}

// The square root of the absolute determinant is the mean scale of the two axes, and rotation does
// not change it. Scales of 2 in x and 8 in y give a determinant of 16, so lengths grow by 4.
double CEmfPlayer::ScaleLength(double length) const { return length * std::sqrt(std::fabs(m_full.Determinant())); }

// ---- pens, brushes, clipping --------------------------------------------------

void CEmfPlayer::ApplyPen()
{
    const Pen& p = m_state.pen;
    DevicePen pen;
    // Only the low three bytes carry the RGB colour; the top byte is dropped.
    pen.colour = p.colour & 0xFFFFFF;
    // The style sits in the low byte, while higher bits such as PS_GEOMETRIC are flags.
    pen.null = (p.style & 0xFF) == PS_NULL;
    const double width = p.width > 0 ? ScaleLength(p.width) : 0;
    // A scaled width below one pixel becomes 0, the device's thinnest line, and wide pens are
    // capped at 10000 pixels.
    pen.width = width < 1 ? 0 : std::min(RoundToPixel(width), 10000);
    // Dash lengths are multiples of the pen width, so patterns grow with the line. A 3-pixel
    // PS_DASH pen gives 18 on and 6 off.
    const int unit = std::max(1, pen.width);
    switch (p.style & 0xFF) {
    case PS_DASH: pen.dashes = {6 * unit, 2 * unit}; break;
    case PS_DOT: pen.dashes = {unit, unit}; break;
    case PS_DASHDOT: pen.dashes = {6 * unit, 2 * unit, unit, 2 * unit}; break;
    case PS_DASHDOTDOT: pen.dashes = {6 * unit, 2 * unit, unit, 2 * unit, unit, 2 * unit}; break;
    default: break;
    }
    m_device.SetPen(pen);
}

void CEmfPlayer::ApplyBrush()
{
    const Brush& b = m_state.brush;
    DeviceBrush brush;
    // Any style other than solid or hatched leaves the default-constructed DeviceBrush. Hatch
    // indices are clamped to 0 through 5.
    if (b.style == BS_SOLID)
        brush = DeviceBrush{DeviceBrush::Solid, b.colour & 0xFFFFFF};
    else if (b.style == BS_HATCHED)
        brush = DeviceBrush{DeviceBrush::Hatched, b.colour & 0xFFFFFF, std::clamp(b.hatch, 0, 5)};
    m_device.SetBrush(brush);
}

void CEmfPlayer::ApplyClip() { m_device.SetClipRect(m_state.clip); }

void CEmfPlayer::IntersectClip(const CRect& deviceBox, bool replace)
{
    CRect box = deviceBox;
    box.NormalizeRect();
    // With replace, the new box is intersected with the player's bounds rather than the current
    // clip, so the clip can never extend past m_bounds.
    m_state.clip = Intersect(replace ? m_bounds : m_state.clip, box);
    ApplyClip();
}

// ---- objects ---------------------------------------------------------------------

void CEmfPlayer::CreateObject(const emf::Record& r)
{
    // The handle sits at offset 8. Handle 0 belongs to the metafile itself, and handles of 65536
    // or more are dropped, so the table never grows past 65536 slots.
    const std::uint32_t handle = r.U32(8);
    if (handle == 0 || handle >= 65536)
        return;
    if (handle >= m_objects.size())
        m_objects.resize(handle + 1);
    Object& o = m_objects[handle];
    // The slot is reset first so that fields from an object that used this handle before do not
    // leak into the new one.
    o = Object{};
    switch (r.type) {
    case EMR_CREATEPEN:
        o.kind = Object::PenObject;
        o.pen.style = r.I32(12);
        o.pen.width = r.I32(16);
        o.pen.colour = r.U32(24);
        break;
    case EMR_EXTCREATEPEN:
        o.kind = Object::PenObject;
        o.pen.style = r.I32(28);
        // A cosmetic pen is one pixel whatever its width says.
        o.pen.width = (o.pen.style & PS_GEOMETRIC) ? r.I32(32) : 0;
        o.pen.colour = r.U32(40);
        // A pen whose brush style is BS_NULL draws nothing, so it is turned into a null pen.
        if (r.U32(36) == BS_NULL)
            o.pen.style = PS_NULL;
        break;
    case EMR_CREATEBRUSHINDIRECT:
        o.kind = Object::BrushObject;
        o.brush.style = r.I32(12);
        o.brush.colour = r.U32(16);
        o.brush.hatch = r.I32(20);
        // Brush styles other than solid and hatched, such as pattern brushes, become null, so
        // shapes drawn with them are only outlined.
        if (o.brush.style != BS_SOLID && o.brush.style != BS_HATCHED)
            o.brush.style = BS_NULL;
        break;
    case EMR_EXTCREATEFONTINDIRECTW: {
        o.kind = Object::FontObject;
        LOGFONT& f = o.font;
        f.lfHeight = r.I32(12);
        f.lfWidth = r.I32(16);
        f.lfEscapement = r.I32(20);
        f.lfOrientation = r.I32(24);
        f.lfWeight = r.I32(28);
        // The italic, underline, strike-out and charset bytes are read only when the record is
        // long enough to hold them.
        if (r.Has(32, 8)) {
            f.lfItalic = r.bytes[32];
            f.lfUnderline = r.bytes[33];
            f.lfStrikeOut = r.bytes[34];
            f.lfCharSet = r.bytes[35];
        }
        wxString face;
        // The face name is up to 32 UTF-16 units from offset 40. It stops at a zero unit or at the
        // record's end, and an empty name falls back to Arial.
        for (std::size_t i = 0; i < 32 && r.Has(40 + 2 * i, 2); ++i) {
            const std::uint16_t c = ReadU16(r.bytes + 40 + 2 * i);
            if (c == 0)
                break;
            face += wxUniChar(c);
        }
        f.lfFaceName = face.empty() ? wxString(wxS("Arial")) : face;
        break;
    }
    default: break;
    }
}

void CEmfPlayer::SelectObject(std::uint32_t handle)
{
    // Stock objects carry the high bit. Indices 0 to 5 are brushes, 6 to 8 are pens and 18 and 19
    // are the DC brush and DC pen. Indices 10 to 17 reset the font to the default, and other
    // indices change nothing.
    if (handle & kStockObject) {
        switch (handle & 0x7FFFFFFF) {
        case 0: m_state.brush = Brush{BS_SOLID, 0xFFFFFF}; break;
        case 1: m_state.brush = Brush{BS_SOLID, 0xC0C0C0}; break;
        case 2: m_state.brush = Brush{BS_SOLID, 0x808080}; break;
        case 3: m_state.brush = Brush{BS_SOLID, 0x404040}; break;
        case 4: m_state.brush = Brush{BS_SOLID, 0}; break;
        case 5: m_state.brush = Brush{BS_NULL, 0}; break;
        case 6: m_state.pen = Pen{PS_SOLID, 0, 0xFFFFFF}; break;
        case 7: m_state.pen = Pen{PS_SOLID, 0, 0}; break;
        case 8: m_state.pen = Pen{PS_NULL, 0, 0}; break;
        case 18: m_state.brush = Brush{BS_SOLID, 0xFFFFFF}; break;  // DC brush
        case 19: m_state.pen = Pen{PS_SOLID, 0, 0}; break;          // DC pen
        default:
            if ((handle & 0x7FFFFFFF) >= 10 && (handle & 0x7FFFFFFF) <= 17) {
                m_state.font = LOGFONT{};
                m_state.font.lfHeight = -12;
                m_state.font.lfFaceName = wxS("Arial");
            }
            break;
        }
    } else if (handle < m_objects.size()) {
        const Object& o = m_objects[handle];
        if (o.kind == Object::PenObject)
            m_state.pen = o.pen;
        else if (o.kind == Object::BrushObject)
            m_state.brush = o.brush;
        else if (o.kind == Object::FontObject)
            m_state.font = o.font;
    }
    // Pen and brush are re-sent after every select, including font selects. Fonts reach the device
    // only in TextRecord.
    ApplyPen();
    ApplyBrush();
}

// ---- geometry ----------------------------------------------------------------------

bool CEmfPlayer::ReadPoints(const emf::Record& r, std::size_t offset, std::uint32_t count, bool small,
                            std::vector<std::pair<double, double>>& out) const
{
    // The 16-bit forms take 4 bytes per point. The size is computed in size_t so a huge count
    // cannot wrap. On a false return, out is left untouched.
    const std::size_t each = small ? 4 : 8;
    if (count == 0 || !r.Has(offset, std::size_t(count) * each))
        return false;
    out.clear();
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = offset + i * each;
        if (small)
            out.emplace_back(r.I16(at), r.I16(at + 2));
        else
            out.emplace_back(r.I32(at), r.I32(at + 4));
    }
    return true;
}

void CEmfPlayer::Bezier(const std::vector<std::pair<double, double>>& from, std::size_t first, std::size_t count,
                        std::vector<std::pair<double, double>>& out) const
{
    // from[first - 1] is the start; every three points make one curve.
    constexpr int kSteps = 16;
    // Each complete group of three points after from[first-1] makes one curve, and leftover points
    // are dropped. With first 1 and count 6, i takes the values 1 and 4, giving two curves and 32
    // points. Points start at t = 1/16 because the curve's start is already in out.
    for (std::size_t i = first; i + 2 < first + count && i + 2 < from.size(); i += 3) {
        const auto p0 = from[i - 1], p1 = from[i], p2 = from[i + 1], p3 = from[i + 2];
        for (int s = 1; s <= kSteps; ++s) {
            const double t = double(s) / kSteps, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            out.emplace_back(a * p0.first + b * p1.first + c * p2.first + d * p3.first,
                             a * p0.second + b * p1.second + c * p2.second + d * p3.second);
        }
    }
}

void CEmfPlayer::DrawShape(const std::vector<CPoint>& device, bool closed, bool fill, bool stroke)
{
    // Fewer than two points draw nothing.
    if (device.size() < 2)
        return;
    // Only a closed shape with at least three points is filled. For a fill without a stroke, the
    // pen is nulled for that polygon and then the state pen is restored.
    if (fill && closed && device.size() > 2) {
        if (!stroke) {
            DevicePen none;
            none.null = true;
            m_device.SetPen(none);
        }
        m_device.DrawPolygon(device.data(), static_cast<int>(device.size()));
        if (!stroke)
            ApplyPen();
        return;
    }
    if (!stroke)
        return;
    if (closed) {
        std::vector<CPoint> ring = device;
        // A closed outline is drawn as a polyline that returns to its first point.
        ring.push_back(device.front());
        m_device.DrawPolyline(ring.data(), static_cast<int>(ring.size()));
    } else {
        m_device.DrawPolyline(device.data(), static_cast<int>(device.size()));
    }
}

void CEmfPlayer::StrokeOrCollect(const std::vector<std::pair<double, double>>& logical, bool closed, bool fill)
{
    std::vector<CPoint> device;
    device.reserve(logical.size());
    // Points are mapped now, so a path figure keeps the transform that was current when its record
    // was played, even if the transform changes before the path is drawn.
    for (const auto& p : logical)
        device.push_back(Map(p.first, p.second));
    // While a path is open nothing is drawn; the figure waits for FinishPath or SELECTCLIPPATH.
    if (m_inPath) {
        m_path.push_back(Figure{std::move(device), closed});
        return;
    }
    if (fill && closed) {
        // A polygon whose brush is null is only outlined.
        DrawShape(device, true, m_state.brush.style != BS_NULL, true);
    } else {
        DrawShape(device, closed, false, true);
    }
}

void CEmfPlayer::EllipsePoints(double l, double t, double r, double b, double a0, double sweep,
                               std::vector<std::pair<double, double>>& out) const
{
    // Works from the box's centre and half-sizes, so the box may be given in either corner order.
    const double cx = (l + r) / 2, cy = (t + b) / 2, rx = std::fabs(r - l) / 2, ry = std::fabs(b - t) / 2;
    const double radius = ScaleLength(std::max(rx, ry));
    // The number of steps per full turn follows the radius in device pixels, capped at 1000, and
    // is clamped to 8 through 720. A full ellipse 100 pixels across its larger radius gets 100
    // steps, and the output holds steps + 1 points, including both ends.
    const int steps = std::clamp(static_cast<int>(std::fabs(sweep) / (2 * kPi) * std::min(radius, 1000.0)), 8, 720);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + sweep * i / steps;
        // Angles count counter-clockwise as seen with y pointing down.
        out.emplace_back(cx + rx * std::cos(a), cy - ry * std::sin(a));
    }
}

void CEmfPlayer::ArcRecord(const emf::Record& r)
{
    double l = r.I32(8), t = r.I32(12), rr = r.I32(16), b = r.I32(20);
    const double cx = (l + rr) / 2, cy = (t + b) / 2;
    // Radii have a floor of 1e-9 so that a flat box does not divide by zero below.
    const double rx = std::max(1e-9, std::fabs(rr - l) / 2), ry = std::max(1e-9, std::fabs(b - t) / 2);
    // The radial end points are divided by the radii, giving their angles on the unit circle. y is
    // negated to match EllipsePoints.
    const double a0 = std::atan2(-(r.I32(28) - cy) / ry, (r.I32(24) - cx) / rx);
    const double a1 = std::atan2(-(r.I32(36) - cy) / ry, (r.I32(32) - cx) / rx);
    double sweep = a1 - a0;
    // A clockwise arc needs a negative sweep and a counter-clockwise arc a positive one, and equal
    // angles make a full turn. Angles 0 and π/2 sweep π/2 counter-clockwise, or π/2 - 2π = -3π/2
    // clockwise.
    if (m_state.arcDirection == AD_CLOCKWISE) {
        if (sweep >= 0)
            sweep -= 2 * kPi;
    } else if (sweep <= 0) {
        sweep += 2 * kPi;
    }
    std::vector<std::pair<double, double>> points;
    // ArcTo starts with a line from the current point to the arc's start, and the current point
    // then moves to the arc's end.
    if (r.type == EMR_ARCTO)
        points.emplace_back(m_state.curX, m_state.curY);
    EllipsePoints(l, t, rr, b, a0, sweep, points);
    switch (r.type) {
    case EMR_ARC: StrokeOrCollect(points, false, false); break;
    case EMR_ARCTO:
        StrokeOrCollect(points, false, false);
        m_state.curX = points.back().first;
        m_state.curY = points.back().second;
        break;
    case EMR_CHORD: StrokeOrCollect(points, true, true); break;
    default:  // pie
        // A pie closes through the centre; a chord closes straight across.
        points.emplace_back(cx, cy);
        StrokeOrCollect(points, true, true);
        break;
    }
}

void CEmfPlayer::PolyRecord(const emf::Record& r)
{
    // The 16-bit record types form one contiguous range, and the count at offset 24 is followed by
    // the points at 28.
    const bool small = r.type >= EMR_POLYBEZIER16 && r.type <= EMR_POLYLINETO16;
    std::vector<std::pair<double, double>> points;
    if (!ReadPoints(r, 28, r.U32(24), small, points))
        return;
    // Each 16-bit type is mapped to its 32-bit counterpart by one fixed offset. This holds when
    // both ranges list the same record kinds in the same order.
    const std::uint32_t base = small ? r.type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER) : r.type;
    std::vector<std::pair<double, double>> shape;
    switch (base) {
    case EMR_POLYGON: StrokeOrCollect(points, true, true); return;
    case EMR_POLYLINE: StrokeOrCollect(points, false, false); return;
    case EMR_POLYBEZIER:
        shape.push_back(points[0]);
        // The first point is the curve's start, and the rest go to Bezier in groups of three.
        Bezier(points, 1, points.size() - 1, shape);
        StrokeOrCollect(shape, false, false);
        return;
    case EMR_POLYLINETO:
    case EMR_POLYBEZIERTO: {
        // The "to" forms start at the current point, which becomes element 0 of from.
        std::vector<std::pair<double, double>> from{{m_state.curX, m_state.curY}};
        from.insert(from.end(), points.begin(), points.end());
        if (base == EMR_POLYLINETO)
            shape = from;
        else {
            shape.push_back(from[0]);
            Bezier(from, 1, from.size() - 1, shape);
        }
        // The current point moves to the last given point. For béziers this is also the last
        // flattened point, since t reaches 1.
        m_state.curX = points.back().first;
        m_state.curY = points.back().second;
        // Inside a path with an open last figure, the points continue that figure. shape[0], the
        // current point, is skipped because it is already the figure's end.
        if (m_inPath && !m_path.empty() && !m_path.back().closed) {
            // Continues the open figure.
            for (std::size_t i = 1; i < shape.size(); ++i)
                m_path.back().points.push_back(Map(shape[i].first, shape[i].second));
            return;
        }
        StrokeOrCollect(shape, false, false);
        return;
    }
    default: return;
    }
}

void CEmfPlayer::PolyPolyRecord(const emf::Record& r)
{
    const bool small = r.type == EMR_POLYPOLYLINE16 || r.type == EMR_POLYPOLYGON16;
    const bool polygon = r.type == EMR_POLYPOLYGON || r.type == EMR_POLYPOLYGON16;
    const std::uint32_t polygons = r.U32(24), total = r.U32(28);
    // The per-polygon counts start at offset 32 and must all fit in the record, and the points
    // follow them.
    if (polygons == 0 || polygons > kMaxPolygons || !r.Has(32, std::size_t(polygons) * 4))
        return;
    std::vector<std::pair<double, double>> points;
    if (!ReadPoints(r, 32 + std::size_t(polygons) * 4, total, small, points))
        return;
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < polygons; ++i) {
        const std::uint32_t n = r.U32(32 + 4 * std::size_t(i));
        // Each count is checked against the points still left; at never exceeds the size, so the
        // subtraction cannot wrap. Polygons before the first bad count are still drawn. Counts 3
        // and 4 with a total of 7 take points 0 to 2, then 3 to 6.
        if (n > points.size() - at)
            return;
        std::vector<std::pair<double, double>> one(points.begin() + at, points.begin() + at + n);
        at += n;
        if (!one.empty())
            StrokeOrCollect(one, polygon, polygon);
    }
}

void CEmfPlayer::FinishPath(bool fill, bool stroke)
{
    m_inPath = false;
    const bool hasBrush = m_state.brush.style != BS_NULL;
    // All fills come before any outlines, so strokes stay on top. A figure is treated as closed
    // whenever it is filled. This pass passes stroke as false, so it draws nothing unless fill is
    // set and a brush exists.
    for (const Figure& f : m_path)
        DrawShape(f.points, f.closed || fill, fill && hasBrush, false);
    if (stroke)
        for (const Figure& f : m_path)
            DrawShape(f.points, f.closed, false, true);
    m_path.clear();
}

// ---- text ------------------------------------------------------------------------

void CEmfPlayer::TextRecord(const emf::Record& r, bool wide)
{
    // The reference point is at offsets 36 and 40, the count at 44, the string offset at 48, the
    // options at 52, the rectangle at 56 to 68 and the advance offset at 72.
    const std::uint32_t chars = r.U32(44), offString = r.U32(48), options = r.U32(52), offDx = r.U32(72);
    if (chars == 0 || chars > kMaxTextChars || !r.Has(offString, std::size_t(chars) * (wide ? 2 : 1)))
        return;
    wxString text;
    for (std::uint32_t i = 0; i < chars; ++i)
        text += wide ? wxUniChar(ReadU16(r.bytes + offString + 2 * i)) : wxUniChar(r.bytes[offString + i]);

    double x = r.I32(36), y = r.I32(40);
    if (m_state.textAlign & TA_UPDATECP) {
        x = m_state.curX;
        y = m_state.curY;
    }
    if (options & 2) {  // opaque: the rectangle is filled with the background colour
        const CPoint a = Map(r.I32(56), r.I32(60)), b = Map(r.I32(64), r.I32(68));
        CRect box(a.x, a.y, b.x, b.y);
        box.NormalizeRect();
        m_device.FillRect(box, m_state.bkColour & 0xFFFFFF);
    }
    // Clip and font changes for this text are undone by the RestoreState at the end.
    const int saved = m_device.SaveState();
    if (options & ETO_CLIPPED) {
        const CPoint a = Map(r.I32(56), r.I32(60)), b = Map(r.I32(64), r.I32(68));
        CRect box(a.x, a.y, b.x, b.y);
        box.NormalizeRect();
        m_device.SetClipRect(Intersect(m_state.clip, box));
    }

    // The baseline's direction on the device: the escapement turned by the transforms.
    const double e = m_state.font.lfEscapement / 10.0 * kPi / 180;
    const double bx = std::cos(e), by = -std::sin(e);
    CAffine linear = m_state.world.Then(m_toDevice);
    // Only the direction matters, so the translation is zeroed and just the world and device
    // linear parts turn the baseline.
    linear.dx = linear.dy = 0;
    double dx = 0, dy = 0;
    linear.Apply(bx, by, dx, dy);
    int align = m_state.textAlign & (TA_HORZ_MASK | TA_VERT_MASK);
    // The direction is reversed and left and right alignment swap, so the string's far end is
    // anchored where its start would be.
    if (m_mirrored) {
        // Glyphs cannot be mirrored: the text reads forward from the other end.
        dx = -dx;
        dy = -dy;
        const int h = align & TA_HORZ_MASK;
        align = (align & ~TA_HORZ_MASK) | (h == TA_LEFT ? TA_RIGHT : h == TA_RIGHT ? TA_LEFT : h);
    }
    // Back to degrees with y flipped: a device direction of (0, -1) gives 90.
    double angle = std::atan2(-dy, dx) * 180 / kPi;
    LOGFONT font = m_state.font;
    const double scale = ScaleLength(1.0);
    // Height and width are scaled by the mean transform scale. With a scale of 2, a height of -12
    // becomes -24.
    font.lfHeight = RoundToPixel(std::clamp(font.lfHeight * scale, -20000.0, 20000.0));
    font.lfWidth = RoundToPixel(std::clamp(font.lfWidth * scale, 0.0, 20000.0));
    // A height of 0 falls back to 12 logical units, scaled, and never less than one pixel.
    if (font.lfHeight == 0)
        font.lfHeight = -std::max(1, RoundToPixel(12 * scale));
    font.lfEscapement = font.lfOrientation = RoundToPixel(angle * 10);
    m_device.SetFont(font);
    m_device.SetTextColour(m_state.textColour & 0xFFFFFF);
    m_device.SetBkColour(m_state.bkColour & 0xFFFFFF);
    m_device.SetBkMode(m_state.bkMode);
    m_device.SetTextAlign(align);

    std::vector<int> advances;
    // With ETO_PDY each entry is an x,y pair, so the stride is 8 and only the x values are used.
    // Advances are read only when the whole array fits, are scaled, and are never negative.
    const std::size_t step = (options & ETO_PDY) ? 8 : 4;
    if (offDx != 0 && r.Has(offDx, std::size_t(chars) * step)) {
        advances.reserve(chars);
        for (std::uint32_t i = 0; i < chars; ++i)
            advances.push_back(std::max(0, RoundToPixel(r.I32(offDx + i * step) * scale)));
    }
    m_device.DrawText(text, Map(x, y), advances.empty() ? nullptr : &advances);
    m_device.RestoreState(saved);
}

// ---- bitmaps -----------------------------------------------------------------------

void CEmfPlayer::DrawBitmap(const wxImage& image, double x, double y, double cx, double cy)
{
    if (!image.IsOk() || cx == 0 || cy == 0)
        return;
    double x0, y0, x1, y1, x2, y2;
    // Three corners are mapped: e runs along the bitmap's rows and f down its columns.
    m_full.Apply(x, y, x0, y0);
    m_full.Apply(x + cx, y, x1, y1);   // along the bitmap's rows
    m_full.Apply(x, y + cy, x2, y2);   // down its columns
    const double ex = x1 - x0, ey = y1 - y0, fx = x2 - x0, fy = y2 - y0;
    wxImage shown = image;
    const double eps = 0.5;
    // When the mapping is axis-aligned to within half a pixel, a negative e mirrors the image
    // horizontally and a negative f flips it vertically. A metric map mode, whose y points up,
    // therefore turns the image upside down on screen.
    if (std::fabs(ey) < eps && std::fabs(fx) < eps) {
        if (ex < 0)
            shown = shown.Mirror(true);
        if (fy < 0)
            shown = shown.Mirror(false);
    } else if (std::fabs(ex) < eps && std::fabs(fy) < eps) {
        // Turned a quarter: rows run down the device, columns across it.
        shown = shown.Rotate90(true);
        if (ey < 0)
            shown = shown.Mirror(false);
        if (fx > 0)
            shown = shown.Mirror(true);
    }
    // The fourth corner is x1 + fx, y1 + fy. Any other angle draws the image unrotated into the
    // box around all four corners.
    CRect box(RoundToPixel(std::min({x0, x1, x2, x1 + fx})), RoundToPixel(std::min({y0, y1, y2, y1 + fy})),
              RoundToPixel(std::max({x0, x1, x2, x1 + fx})), RoundToPixel(std::max({y0, y1, y2, y1 + fy})));
    if (box.IsRectEmpty())
        return;
    m_device.DrawImage(shown, box);
}

void CEmfPlayer::BitmapRecord(const emf::Record& r, std::size_t index)
{
    std::size_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
    double x = 0, y = 0, cx = 0, cy = 0;
    std::int32_t sx = 0, sy = 0, scx = 0, scy = 0;
    std::uint32_t rop = 0;
    switch (r.type) {
    case EMR_STRETCHDIBITS:
        // StretchDIBits carries its own destination size at offsets 72 and 76 besides the source
        // rectangle.
        x = r.I32(24), y = r.I32(28), sx = r.I32(32), sy = r.I32(36), scx = r.I32(40), scy = r.I32(44);
        offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
        rop = r.U32(68);
        cx = r.I32(72), cy = r.I32(76);
        break;
    case EMR_SETDIBITSTODEVICE:
        x = r.I32(24), y = r.I32(28), sx = r.I32(32), sy = r.I32(36), scx = r.I32(40), scy = r.I32(44);
        offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
        // SetDIBitsToDevice has no destination size, so the bitmap is drawn at its source size in
        // logical units.
        cx = scx, cy = scy;
        break;
    default:  // bit and stretch blits
        x = r.I32(24), y = r.I32(28), cx = r.I32(32), cy = r.I32(36), rop = r.U32(40);
        sx = r.I32(44), sy = r.I32(48);
        offBmi = r.U32(84), cbBmi = r.U32(88), offBits = r.U32(92), cbBits = r.U32(96);
        // Only StretchBlt has a source size; BitBlt copies the same size as its destination.
        scx = r.type == EMR_STRETCHBLT ? r.I32(100) : static_cast<std::int32_t>(cx);
        scy = r.type == EMR_STRETCHBLT ? r.I32(104) : static_cast<std::int32_t>(cy);
        if (cbBmi == 0) {
            // No source: a fill of the rectangle.
            COLORREF colour = 0;
            // A patterned copy fills with the brush colour only when the brush is solid. Whiteness
            // fills white and blackness keeps 0. Any other operation without a source is skipped.
            if (rop == kPatCopy && m_state.brush.style == BS_SOLID)
                colour = m_state.brush.colour;
            else if (rop == kWhiteness)
                colour = 0xFFFFFF;
            else if (rop != kBlackness)
                return;
            std::vector<std::pair<double, double>> box{{x, y}, {x + cx, y}, {x + cx, y + cy}, {x, y + cy}};
            std::vector<CPoint> device;
            for (const auto& p : box)
                device.push_back(Map(p.first, p.second));
            DevicePen none;
            none.null = true;
            m_device.SetPen(none);
            m_device.SetBrush(DeviceBrush{DeviceBrush::Solid, colour & 0xFFFFFF});
            m_device.DrawPolygon(device.data(), 4);
            // The fill replaced both pen and brush on the device, so the state versions are sent
            // again.
            ApplyPen();
            ApplyBrush();
            return;
        }
        break;
    }
    (void)rop;
    // Both the header and the bits must lie inside the record.
    if (!r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits) || cbBmi == 0)
        return;
    wxImage image;
    // Decoded images are cached by record position, so playing again skips decoding. A shared
    // cache must only ever see the same file, since the key is nothing but the position.
    if (m_images) {
        auto it = m_images->find(index);
        if (it == m_images->end()) {
            DecodeDib(r.bytes + offBmi, cbBmi, r.bytes + offBits, cbBits, image);
            it = m_images->emplace(index, image).first;  // failures are kept too
        }
        image = it->second;
    } else {
        DecodeDib(r.bytes + offBmi, cbBmi, r.bytes + offBits, cbBits, image);
    }
    if (!image.IsOk())
        return;
    // The source part; the bitmap's own y counts from its bottom row.
    // Worked in 64 bits: a damaged record puts the source anywhere in the 32-bit range.
    if (scx > 0 && scy > 0 && (sx != 0 || sy != 0 || scx != image.GetWidth() || scy != image.GetHeight())) {
        const std::int64_t width = image.GetWidth(), height = image.GetHeight();
        // DIB rows count from the bottom, so the first row of the source is height - sy - scy.
        // With a height of 100, sy 10 and scy 30, that is row 60, and rows 60 to 89 are kept. The
        // part is clipped to the image, and nothing is drawn if it is empty.
        const std::int64_t top = height - sy - scy;
        const std::int64_t left = std::max<std::int64_t>(sx, 0), right = std::min<std::int64_t>(std::int64_t(sx) + scx, width);
        const std::int64_t first = std::max<std::int64_t>(top, 0), last = std::min<std::int64_t>(top + scy, height);
        if (left >= right || first >= last)
            return;
        image = image.GetSubImage(wxRect(static_cast<int>(left), static_cast<int>(first), static_cast<int>(right - left),
                                         static_cast<int>(last - first)));
    }
    DrawBitmap(image, x, y, cx, cy);
}

// ---- the records ---------------------------------------------------------------------

void CEmfPlayer::Record(const emf::Record& r, std::size_t index)
{
    State& s = m_state;
    switch (r.type) {
    case EMR_SETMAPMODE:
        // A map mode out of range falls back to MM_TEXT.
        s.mapMode = r.I32(8) >= MM_TEXT && r.I32(8) <= MM_ANISOTROPIC ? r.I32(8) : MM_TEXT;
        UpdateTransform();
        break;
    case EMR_SETWINDOWEXTEX:
        // Zero extents are ignored, since PageTransform divides by the window extents.
        if (r.I32(8) != 0 && r.I32(12) != 0) {
            s.windowExtX = r.I32(8);
            s.windowExtY = r.I32(12);
            UpdateTransform();
        }
        break;
    case EMR_SETVIEWPORTEXTEX:
        if (r.I32(8) != 0 && r.I32(12) != 0) {
            s.viewportExtX = r.I32(8);
            s.viewportExtY = r.I32(12);
            UpdateTransform();
        }
        break;
    case EMR_SETWINDOWORGEX:
        s.windowOrgX = r.I32(8);
        s.windowOrgY = r.I32(12);
        UpdateTransform();
        break;
    case EMR_SETVIEWPORTORGEX:
        s.viewportOrgX = r.I32(8);
        s.viewportOrgY = r.I32(12);
        UpdateTransform();
        break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
        const double xn = r.I32(8), xd = r.I32(12), yn = r.I32(16), yd = r.I32(20);
        if (xn == 0 || xd == 0 || yn == 0 || yd == 0)
            break;
        double& ex = r.type == EMR_SCALEVIEWPORTEXTEX ? s.viewportExtX : s.windowExtX;
        double& ey = r.type == EMR_SCALEVIEWPORTEXTEX ? s.viewportExtY : s.windowExtY;
        // Extents are multiplied by numerator over denominator. Any zero part was rejected above,
        // so neither a divide by zero nor a zero extent can come from this record.
        ex = ex * xn / xd;
        ey = ey * yn / yd;
        UpdateTransform();
        break;
    }
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
        CAffine x{r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28)};
        // A transform with any non-finite element is ignored so that m_full stays usable.
        if (!std::isfinite(x.m11) || !std::isfinite(x.m12) || !std::isfinite(x.m21) || !std::isfinite(x.m22) ||
            !std::isfinite(x.dx) || !std::isfinite(x.dy))
            break;
        // With left-multiply, the new matrix acts before the current world transform; with
        // right-multiply, after it. Unknown modes leave the world transform as it was.
        const int mode = r.type == EMR_SETWORLDTRANSFORM ? MWT_SET : r.I32(32);
        if (mode == MWT_IDENTITY)
            s.world = CAffine{};
        else if (mode == MWT_LEFTMULTIPLY)
            s.world = x.Then(s.world);
        else if (mode == MWT_RIGHTMULTIPLY)
            s.world = s.world.Then(x);
        else if (mode == MWT_SET)
            s.world = x;
        UpdateTransform();
        break;
    }
    case EMR_SAVEDC:
        // The saved-state stack is capped at 1024 entries, and further saves are dropped.
        if (m_saved.size() < 1024)
            m_saved.push_back(s);
        break;
    case EMR_RESTOREDC: {
        const std::int32_t which = r.I32(8);
        // A negative index counts back from the top: with three states saved, -1 restores entry 2
        // and leaves 2 on the stack. A positive index is 1-based and absolute. Zero and
        // out-of-range values do nothing.
        const std::int64_t level = which < 0 ? std::int64_t(m_saved.size()) + which : std::int64_t(which) - 1;
        if (level < 0 || level >= std::int64_t(m_saved.size()))
            break;
        s = m_saved[static_cast<std::size_t>(level)];
        m_saved.resize(static_cast<std::size_t>(level));
        // The restored state must be pushed to the device in full, because the device still holds
        // whatever was set after the save.
        UpdateTransform();
        ApplyPen();
        ApplyBrush();
        ApplyClip();
        m_device.SetTextColour(s.textColour & 0xFFFFFF);
        m_device.SetBkColour(s.bkColour & 0xFFFFFF);
        m_device.SetBkMode(s.bkMode);
        break;
    }
    case EMR_SETBKMODE:
        // Any value other than TRANSPARENT is taken as OPAQUE.
        s.bkMode = r.I32(8) == TRANSPARENT ? TRANSPARENT : OPAQUE;
        m_device.SetBkMode(s.bkMode);
        break;
    // Alignment and colours are only stored here; TextRecord and restores send them to the device.
    case EMR_SETTEXTALIGN: s.textAlign = r.I32(8); break;
    case EMR_SETTEXTCOLOR: s.textColour = r.U32(8); break;
    case EMR_SETBKCOLOR: s.bkColour = r.U32(8); break;
    case EMR_SETARCDIRECTION: s.arcDirection = r.I32(8); break;
    case EMR_CREATEPEN:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_EXTCREATEFONTINDIRECTW: CreateObject(r); break;
    case EMR_SELECTOBJECT: SelectObject(r.U32(8)); break;
    case EMR_DELETEOBJECT:
        // Stock handles, with the high bit set, always exceed the table and are ignored. Deleting
        // the selected object leaves the state's copy in use.
        if (r.U32(8) < m_objects.size())
            m_objects[r.U32(8)] = Object{};
        break;
    case EMR_MOVETOEX:
        s.curX = r.I32(8);
        s.curY = r.I32(12);
        if (m_inPath)
            m_path.push_back(Figure{{Map(s.curX, s.curY)}, false});
        break;
    case EMR_LINETO: {
        const double x = r.I32(8), y = r.I32(12);
        if (m_inPath) {
            // A LineTo with no open figure starts one at the current point.
            if (m_path.empty() || m_path.back().closed)
                m_path.push_back(Figure{{Map(s.curX, s.curY)}, false});
            m_path.back().points.push_back(Map(x, y));
        } else {
            m_device.DrawLine(Map(s.curX, s.curY), Map(x, y));
        }
        s.curX = x;
        s.curY = y;
        break;
    }
    case EMR_RECTANGLE:
    case EMR_ROUNDRECT: {
        const double l = r.I32(8), t = r.I32(12), rr = r.I32(16), b = r.I32(20);
        // Rounded corners are not drawn; both records give the plain rectangle.
        StrokeOrCollect({{l, t}, {rr, t}, {rr, b}, {l, b}}, true, true);
        break;
    }
    case EMR_ELLIPSE: {
        std::vector<std::pair<double, double>> points;
        EllipsePoints(r.I32(8), r.I32(12), r.I32(16), r.I32(20), 0, 2 * kPi, points);
        // The last point of a full turn repeats the first, so it is removed before the shape is
        // closed.
        points.pop_back();
        StrokeOrCollect(points, true, true);
        break;
    }
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE: ArcRecord(r); break;
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: PolyRecord(r); break;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: PolyPolyRecord(r); break;
    case EMR_SETPIXELV: {
        const CPoint p = Map(r.I32(8), r.I32(12));
        // A pixel is a 1 by 1 device-pixel fill at the mapped point.
        m_device.FillRect(CRect(p.x, p.y, p.x + 1, p.y + 1), r.U32(16) & 0xFFFFFF);
        break;
    }
    case EMR_BEGINPATH:
        m_inPath = true;
        m_path.clear();
        break;
    // Ending the path keeps its figures for a later fill, stroke or clip record.
    case EMR_ENDPATH: m_inPath = false; break;
    case EMR_ABORTPATH:
        m_inPath = false;
        m_path.clear();
        break;
    case EMR_CLOSEFIGURE:
        if (!m_path.empty())
            m_path.back().closed = true;
        break;
    case EMR_FILLPATH: FinishPath(true, false); break;
    case EMR_STROKEPATH: FinishPath(false, true); break;
    case EMR_STROKEANDFILLPATH: FinishPath(true, true); break;
    case EMR_SELECTCLIPPATH: {
        std::vector<CPoint> all;
        for (const Figure& f : m_path)
            all.insert(all.end(), f.points.begin(), f.points.end());
        // The clip becomes the bounding box of every path point. RGN_COPY replaces the clip, and
        // any other mode intersects with it.
        if (!all.empty())
            IntersectClip(BoxOf(all), r.I32(8) == RGN_COPY);
        m_path.clear();
        m_inPath = false;
        break;
    }
    case EMR_INTERSECTCLIPRECT: {
        const CPoint a = Map(r.I32(8), r.I32(12)), b = Map(r.I32(16), r.I32(20));
        IntersectClip(CRect(a.x, a.y, b.x, b.y), false);
        break;
    }
    case EMR_EXTSELECTCLIPRGN: {
        const std::uint32_t bytes = r.U32(8);
        const std::int32_t mode = r.I32(12);
        // A record without region data resets the clip to the player's bounds when its mode is
        // RGN_COPY.
        if (bytes == 0 || !r.Has(16, 32)) {
            if (mode == RGN_COPY) {
                s.clip = m_bounds;
                ApplyClip();
            }
            break;
        }
        if (mode != RGN_COPY && mode != RGN_AND)
            break;
        // The region's bounding box, in the reference device's pixels.
        double x0, y0, x1, y1;
        // The region's bounds at offsets 32 to 44 are already in reference device units, so only
        // m_toDevice maps them.
        m_toDevice.Apply(r.I32(32), r.I32(36), x0, y0);
        m_toDevice.Apply(r.I32(40), r.I32(44), x1, y1);
        IntersectClip(CRect(RoundToPixel(x0), RoundToPixel(y0), RoundToPixel(x1), RoundToPixel(y1)), mode == RGN_COPY);
        break;
    }
    case EMR_EXTTEXTOUTW: TextRecord(r, true); break;
    case EMR_EXTTEXTOUTA: TextRecord(r, false); break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS: BitmapRecord(r, index); break;
    default: break;
    }
}
