/*
 * Implements a polygon or polyline shape that doubles as the tool which draws it click by click.
 * Vertices are stored relative to corner a. RebuildOutline expands them into m_outline, sampling
 * arced segments as cubic Bezier curves. Normalize then moves a and b to the truncated box of that
 * outline and shifts the vertices to match. Picking, painting and invalidation all work on the
 * outline offset by a, so every edit (dragging, transforming, context commands, loading) ends with
 * Normalize to keep vertices, outline and box in step. Shapes load from XML or from legacy binary
 * records, and save to XML.
 */
#include "objects/DrawPolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/DocResource.h"
#include "model/LineUtils.h"
#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawRectOutline.h"
#include "objects/EditorServices.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

namespace {

// Shared failure path of the binary readers below: it throws a stream exception carrying resource
// text 2623, so a short record aborts the load.
[[noreturn]] void PolygonTruncated()
{
    throw CStreamException(pelmar::ResourceText(2623));
}

// Reads a 16-bit value or throws, so callers never go on with the zero default after a failed
// read.
std::int16_t ReadShort(CStream& stream)
{
    std::int16_t v = 0;
    if (!stream.ReadInt16(v))
        PolygonTruncated();
    return v;
}

// The 32-bit counterpart of ReadShort, with the same throw on a short stream.
std::int32_t ReadInt(CStream& stream)
{
    std::int32_t v = 0;
    if (!stream.ReadInt32(v))
        PolygonTruncated();
    return v;
}
}  // namespace

// ---- construction -----------------------------------------------------------------

CDrawPolygon::CDrawPolygon(CTavrinDoc* sheet, int recordCode) : CDrawingObject(sheet), m_code(recordCode)
{
    // placing = 1 marks a finished shape. For the tool, it means the next click starts a new shape
    // (see OnLButtonDown).
    placing = 1;
    // Record code 33 gets line style 1. Codes 43 and 51 take the sheet's default polygon style.
    // Any other code keeps style 0 until the loader sets it.
    if (recordCode == 33)
        m_style = 1;
    else if ((recordCode == 43 || recordCode == 51) && sheet)
        m_style = static_cast<std::uint16_t>(sheet->GetOptions().GetDefaultLineStyle(KIND_POLYGON));
}

void CDrawPolygon::SetVertices(std::vector<PolygonVertex> vertices)
{
    m_vertices = std::move(vertices);
    // Normalize rebuilds the outline and the box from the new vertices.
    Normalize();
}

// ---- geometry ---------------------------------------------------------------------

void CDrawPolygon::AppendArc(std::vector<CDoublePoint>& out, CDoublePoint A, CDoublePoint B, int mode)
{
    // Both control points come from the midpoint M. Mode 2 puts c1 at (A.x, M.y), so the curve
    // leaves A vertically, and c2 at (M.x, B.y), so it meets B horizontally; any other mode does
    // the reverse. For example, A=(0,0) and B=(20,10) give M=(10,5); mode 2 gives c1=(0,5) and
    // c2=(10,10), while mode 1 gives c1=(10,0) and c2=(20,5).
    const CDoublePoint M((A.x + B.x) / 2, (A.y + B.y) / 2);
    CDoublePoint c1, c2;
    if (mode == 2) {
        c1 = CDoublePoint(A.x, M.y);  // leaves A vertically
        c2 = CDoublePoint(M.x, B.y);  // meets B horizontally
    } else {
        c1 = CDoublePoint(M.x, A.y);
        c2 = CDoublePoint(B.x, M.y);
    }
    // A and B are pushed explicitly around the samples. Whether the accumulated t still reaches 1
    // depends on rounding, so without the final push the arc might stop short of B.
    out.push_back(A);
    // The step is accumulated (not i * 0.05) so that the samples, and with
    // them the box of stored shapes, stay what they always were.
    for (double t = 0; t <= 1.0; t += 0.05) {
        const double s = 1 - t;
        // These are the cubic Bernstein weights and they always sum to 1. At t=0.5 they are 0.125,
        // 0.375, 0.375 and 0.125.
        const double k0 = s * s * s, k1 = 3 * t * s * s, k2 = 3 * t * t * s, k3 = t * t * t;
        out.emplace_back(k0 * A.x + k1 * c1.x + k2 * c2.x + k3 * B.x, k0 * A.y + k1 * c1.y + k2 * c2.y + k3 * B.y);
    }
    out.push_back(B);
}

void CDrawPolygon::RebuildOutline()
{
    // Regenerates the outline from scratch in the frame of the current a. Every vertex's end is
    // the outline size after its points, so vertex i owns outline points from the previous end up
    // to its own end; NearestSegment relies on this.
    m_outline.clear();
    // One point per corner at least (arcs add theirs).
    m_outline.reserve(m_vertices.size());
    // An arc ends at its vertex and starts at the one before: the first
    // vertex has none (the one left first when a vertex is removed included).
    if (!m_vertices.empty())
        m_vertices.front().arc = 0;
    // prev is only read for arcs, and the first vertex's arc has just been forced to 0, so its
    // (0,0) start is never drawn.
    CDoublePoint prev(0, 0);
    for (PolygonVertex& v : m_vertices) {
        const CDoublePoint p(v.x, v.y);
        if (v.arc != 0)
            AppendArc(m_outline, prev, p, v.arc);
        else
            m_outline.push_back(p);
        // For example, two straight vertices give ends 1 and 2. An arced third vertex then appends
        // A, the samples and B after index 2, and its end is the new outline size.
        v.end = static_cast<int>(m_outline.size());
        prev = p;
    }
}

// Needs the outline in the old frame to find the box, so it rebuilds once before measuring and
// once after moving the vertices.
void CDrawPolygon::Normalize()
{
    RebuildOutline();
    // With an empty outline the loop never runs, so a stays as it is and b collapses onto a.
    double minX = a.x, minY = a.y, maxX = a.x, maxY = a.y;
    if (!m_outline.empty()) {
        minX = maxX = std::trunc(m_outline[0].x + a.x);
        minY = maxY = std::trunc(m_outline[0].y + a.y);
    }
    for (const CDoublePoint& p : m_outline) {
        const double x = p.x + a.x, y = p.y + a.y;
        // Truncation is applied after each comparison and rounds toward zero. So 3.7 becomes 3 and
        // -3.7 becomes -3, and the box corners are always whole units.
        minX = std::trunc(std::min(minX, x));
        minY = std::trunc(std::min(minY, y));
        maxX = std::trunc(std::max(maxX, x));
        maxY = std::trunc(std::max(maxY, y));
    }
    // Example: with a=(100,50) and outline extremes starting at absolute (97.4, 52.9), the box
    // corner becomes (97,52). Then sx=3 and sy=-2, so the vertices move by (3,-2) while a moves by
    // (-3,2), and every absolute position stays put.
    const double sx = a.x - minX, sy = a.y - minY;
    for (PolygonVertex& v : m_vertices) {
        v.x += sx;
        v.y += sy;
    }
    a = CDoublePoint(minX, minY);
    b = CDoublePoint(maxX, maxY);
    // The outline built above was relative to the old a, so it has to be rebuilt for the shifted
    // vertices.
    RebuildOutline();
}

// Even-odd ray test to the right against the closed outline; the edge from the last point back to
// the first is included.
bool CDrawPolygon::IsInside(double x, double y) const
{
    const std::size_t n = m_outline.size();
    if (n == 0)
        return false;
    int crossings = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const CDoublePoint p = m_outline[i == 0 ? n - 1 : i - 1] + a;
        const CDoublePoint q = m_outline[i] + a;
        // Horizontal edges never cross a horizontal ray, and skipping them also avoids dividing by
        // zero below.
        if (p.y == q.y)
            continue;
        double X;
        if (p.x == q.x) {
            if (y < std::min(p.y, q.y) || y > std::max(p.y, q.y))
                continue;
            X = p.x;
        } else {
            // The crossing is taken half a unit below y and is then bounded by the edge's x range.
            // For example, the edge (0,0)-(10,10) at y=4 gives X=4.5, so a point with x=2 counts
            // one crossing.
            X = p.x + (y + 0.5 - p.y) * (q.x - p.x) / (q.y - p.y);
            if (X < std::min(p.x, q.x) || X > std::max(p.x, q.x))
                continue;
        }
        if (x < X)
            ++crossings;
    }
    // An odd number of crossings means inside.
    return (crossings & 1) != 0;
}

// Returns the index of the vertex that ends the nearest outline segment, or 0 for the closing edge
// from the last point to the first. Because the test is <=, a tie goes to the later segment.
int CDrawPolygon::NearestSegment(CDoublePoint pt) const
{
    const std::size_t n = m_outline.size();
    if (n == 0)
        return 0;
    double best = 1e10;
    int answer = 0;
    CDoublePoint foot;
    const double closing = CLineUtils(m_outline[n - 1] + a, m_outline[0] + a).DistanceToPoint(pt.x, pt.y, foot);
    if (closing <= best) {
        best = closing;
        answer = 0;
    }
    std::size_t vertex = 0;
    for (std::size_t i = 1; i < n; ++i) {
        // The vertex whose stretch of outline holds point i ends this segment.
        while (vertex < m_vertices.size() && static_cast<std::size_t>(m_vertices[vertex].end) <= i)
            ++vertex;
        const double d = CLineUtils(m_outline[i - 1] + a, m_outline[i] + a).DistanceToPoint(pt.x, pt.y, foot);
        if (d <= best) {
            best = d;
            // Clamped to the last vertex index in case end values run out before the outline does.
            answer = static_cast<int>(std::min(vertex, m_vertices.empty() ? 0 : m_vertices.size() - 1));
        }
    }
    return answer;
}

// Compares squared distances from the vertices' absolute positions. On a tie the first vertex
// wins, and 0 is returned when there are no vertices.
int CDrawPolygon::NearestVertex(CDoublePoint pt) const
{
    int answer = 0;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        const double dx = m_vertices[i].x + a.x - pt.x, dy = m_vertices[i].y + a.y - pt.y;
        const double d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            answer = static_cast<int>(i);
        }
    }
    return answer;
}

// ---- picking ----------------------------------------------------------------------

double CDrawPolygon::Distance(CDoublePoint pt) const
{
    // Anything more than 10 units outside the box on either axis is rejected with 100, the same
    // cap the segment search starts from. Each bound is tested against both corners, so the check
    // holds whichever corner is smaller.
    if ((pt.x < a.x - 10 && pt.x < b.x - 10) || (pt.x > a.x + 10 && pt.x > b.x + 10) ||
        (pt.y < a.y - 10 && pt.y < b.y - 10) || (pt.y > a.y + 10 && pt.y > b.y + 10))
        return 100.0;
    // For a filled shape, any interior point counts as a direct hit.
    if (m_fill != 0 && IsInside(pt.x, pt.y))
        return 0.0;
    double best = 100.0;
    CDoublePoint foot;
    const std::size_t n = m_outline.size();
    for (std::size_t i = 1; i < n; ++i)
        best = std::min(best, CLineUtils(m_outline[i - 1] + a, m_outline[i] + a).DistanceToPoint(pt.x, pt.y, foot));
    // Only filled shapes with at least three outline points measure the closing edge, so an
    // unfilled polyline is picked only along the segments it draws.
    if (m_fill != 0 && n >= 3)
        best = std::min(best, CLineUtils(m_outline[n - 1] + a, m_outline[0] + a).DistanceToPoint(pt.x, pt.y, foot));
    return best;
}

bool CDrawPolygon::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    // The base class's box test runs first as a cheap reject before any segment is examined.
    if (!CDrawingObject::IntersectsRect(x1, x2, y1, y2))
        return false;
    // A degenerate rectangle is a single click.
    const bool point = x1 == x2 && y1 == y2;
    const std::size_t n = m_outline.size();
    if (m_fill != 0 || !point) {
        for (std::size_t i = 1; i < n; ++i)
            if (CLineUtils(m_outline[i - 1] + a, m_outline[i] + a).IntersectsRect(x1, x2, y1, y2))
                return true;
        // An unfilled shape under a real selection rectangle, outside panel mode, counts only when
        // a segment crosses the rectangle.
        if (m_fill == 0 && m_panelMode == 0 && !point)
            return false;
        // Catches a rectangle lying wholly inside the shape, which no segment crosses.
        return IsInside(x1, y1) || IsInside(x2, y1) || IsInside(x2, y2) || IsInside(x1, y2);
    }
    if (n > 2) {
        const CDoublePoint d = m_outline[n - 1] - m_outline[0];
        // An unfilled outline whose last point lies within 0.5 of its first is treated as closed,
        // so a click inside it picks it.
        if (std::hypot(d.x, d.y) <= 0.5 && IsInside(x1, y1))
            return true;
    }
    double zoom = 0.9;
    if (CTavrinDoc* sheet = GetSheet())
        zoom = sheet->GetViewTransform().GetZoomValue();
    // The tolerance is 10 screen units converted to document units. At zoom 2 a click must fall
    // within 5 units; without a sheet the zoom defaults to 0.9.
    return Distance(CDoublePoint(x1, y1)) < 10.0 / zoom;
}

// ---- properties -------------------------------------------------------------------

wxString& CDrawPolygon::GetName(wxString& name) const
{
    name = pelmar::LoadResourceString(2784);
    return name;
}

void CDrawPolygon::MarkResourcesUsed()
{
    if (CTavrinDoc* sheet = GetSheet()) {
        // Reports this shape's style and fill ids to the sheet options as in use.
        sheet->GetOptions().MarkStyleUsed(static_cast<short>(m_style));
        sheet->GetOptions().MarkFillUsed(static_cast<short>(m_fill));
    }
}

void CDrawPolygon::ShowProperties(int mode)
{
    // Opening properties marks the object as finished, and makes its style and fill the defaults
    // for the next polygon.
    placing = 1;
    if (CTavrinDoc* sheet = GetSheet()) {
        sheet->GetOptions().SetDefaultLineStyle(KIND_POLYGON, static_cast<short>(m_style));
        sheet->GetOptions().SetDefaultFillStyle(KIND_POLYGON, static_cast<short>(m_fill));
    }
    // Drawing: the drawing-mode panel; selected: the style panel.
    m_panelMode = mode;
    // Mode 0 is the drawing-mode panel; the tool starts it without an elbow.
    if (mode == 0)
        m_elbow = 0;
    CEditorServices::Get().AttachPanel(GetSheet(), *this,
                                       mode == 0 ? CEditorServices::Panel::DrawingMode
                                                 : CEditorServices::Panel::Properties);
}

void CDrawPolygon::EndEdit()
{
    Invalidate(1);
    CEditorServices::Get().DetachPanel(*this);
    // Resetting the panel mode stops IntersectsRect from using its panel-mode inside test.
    m_panelMode = 0;
}

void CDrawPolygon::ApplyDefaultStyle()
{
    // Invalidated before and after the change, so the areas of both the old and the new style are
    // repainted.
    Invalidate(1);
    if (CTavrinDoc* sheet = GetSheet()) {
        m_style = static_cast<std::uint16_t>(sheet->GetOptions().GetDefaultLineStyle(KIND_POLYGON));
        m_fill = static_cast<std::uint16_t>(sheet->GetOptions().GetDefaultFillStyle(KIND_POLYGON));
    }
    Invalidate(1);
}

// ---- painting ---------------------------------------------------------------------

void CDrawPolygon::Invalidate(int erase)
{
    // The union of the box and the outline is needed because, while drawing, b follows the cursor
    // and need not lie inside the outline.
    double l = std::min(a.x, b.x), t = std::min(a.y, b.y), r = std::max(a.x, b.x), btm = std::max(a.y, b.y);
    for (const CDoublePoint& p : m_outline) {
        l = std::min(l, p.x + a.x);
        r = std::max(r, p.x + a.x);
        t = std::min(t, p.y + a.y);
        btm = std::max(btm, p.y + a.y);
    }
    InvalidateRect(l, t, r, btm, erase, 40.0, false);
}

void CDrawPolygon::Paint(CContext& dc, int state)
{
    const CTavrinDoc* sheet = GetSheet();
    // Without a sheet, a default-constructed line style is used.
    dc.SelectStylePen(sheet ? sheet->GetOptions().FindLineStyle(static_cast<short>(m_style)) : LineStyleRecord{},
                      state);
    dc.SetROP2(R2_COPYPEN);
    // Only finished shapes outside properties painting get the fill brush.
    if (m_fill != 0 && placing && state != PAINT_PROPERTIES && sheet) {
        const FillStyleRecord fill = sheet->GetOptions().FindFillStyle(static_cast<short>(m_fill));
        dc.DrawPolygon(m_outline, a.x, a.y, &fill);
    } else if (m_fill != 0 && state == PAINT_PROPERTIES && m_outline.size() > 2) {
        std::vector<CDoublePoint> closed(m_outline);
        closed.push_back(m_outline.front());
        dc.DrawPolygon(closed, a.x, a.y, nullptr);
    } else {
        dc.DrawPolygon(m_outline, a.x, a.y, nullptr);
    }
    // Everything below runs only while drawing (placing is 0).
    if (placing)
        return;
    // Rubber band from the last point to the cursor, through the elbow corner.
    std::vector<CDoublePoint> band;
    // The band starts at the last outline point, relative to a. Elbow 1 goes horizontally to the
    // cursor's x first, and elbow 2 goes vertically first. For example, s=(10,10) with b-a=(40,30)
    // and elbow 1 gives the corner (40,10).
    CDoublePoint s = m_outline.empty() ? CDoublePoint(0, 0) : m_outline.back();
    band.push_back(s);
    const int orientation = m_elbow;
    if (orientation == 1)
        s = CDoublePoint(b.x - a.x, s.y);
    else if (orientation == 2)
        s = CDoublePoint(s.x, b.y - a.y);
    if (orientation == 1 || orientation == 2)
        band.push_back(s);
    const CDoublePoint e = b - a;
    // The last leg follows the tool's current arc mode, so the preview matches what the next click
    // adds.
    const int arc = CDrawingToolSettings::Current().GetArcMode();
    if (arc != 0)
        AppendArc(band, s, e, arc);
    else
        band.push_back(e);
    dc.DrawPolygon(band, a.x, a.y, nullptr);
}

void CDrawPolygon::DrawHandles(CContext& dc)
{
    // Each vertex gets a 4-by-4 black square, and the tracker sits 5 units outside the box.
    dc.SelectBrush(0x000000, 0);
    dc.SelectPen(0, 0, 0x000000, 0);
    for (const PolygonVertex& v : m_vertices)
        dc.Rectangle(v.x + a.x - 2, v.y + a.y - 2, v.x + a.x + 2, v.y + a.y + 2);
    // The box is kept normalised by every operation that changes the shape, so
    // drawing the handles changes nothing of what the sheet saves.
    dc.DrawTracker(a.x - 5, a.y - 5, b.x + 5, b.y + 5);
}

// ---- handles ----------------------------------------------------------------------

int CDrawPolygon::HitHandle(CDoublePoint pt) const
{
    // Vertex handles are tested before the tracker and return kVertexHandle plus the vertex index.
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        const double x = m_vertices[i].x + a.x, y = m_vertices[i].y + a.y;
        if (pt.x >= x - 2 && pt.x <= x + 2 && pt.y >= y - 2 && pt.y <= y + 2)
            return kVertexHandle + static_cast<int>(i);
    }
    // The tracker test works in whole pixels, so both the box and the point are truncated and
    // rounded the same way.
    auto whole = [](double v) { return CTransform::RoundPixel(std::trunc(v)); };
    const CRect box(whole(a.x - 5), whole(a.y - 5), whole(b.x + 5), whole(b.y + 5));
    return CDrawRectOutline::HitTracker(box, CPoint(whole(pt.x), whole(pt.y)));
}

int CDrawPolygon::GetHitCursor(CDoublePoint pt) const
{
    const int h = HitHandle(pt);
    // Any vertex handle maps to cursor 8. A tracker result other than -1 is passed through, and an
    // interior point gives the move cursor.
    if (h >= kVertexHandle)
        return 8;
    if (h != -1)
        return h;
    return IsInside(pt.x, pt.y) ? kMoveCursor : -1;
}

void CDrawPolygon::DragHandle(int handle, CDoublePoint offset)
{
    Invalidate(1);
    // A vertex handle moves only that vertex; an index past the end changes nothing before
    // Normalize.
    if (handle >= kVertexHandle) {
        const std::size_t i = static_cast<std::size_t>(handle - kVertexHandle);
        if (i < m_vertices.size()) {
            m_vertices[i].x += offset.x;
            m_vertices[i].y += offset.y;
        }
    } else {
        double left = a.x, top = a.y, right = b.x, bottom = b.y;
        const double dx = offset.x, dy = offset.y;
        // Handles 0 to 3 move the corners (top-left, top-right, bottom-right, bottom-left), 4 to 7
        // move the top, right, bottom and left edges, and 8 or the move cursor translates the
        // whole box.
        switch (handle) {
        case 0: left += dx; top += dy; break;
        case 1: right += dx; top += dy; break;
        case 2: right += dx; bottom += dy; break;
        case 3: left += dx; bottom += dy; break;
        case 4: top += dy; break;
        case 5: right += dx; break;
        case 6: bottom += dy; break;
        case 7: left += dx; break;
        case 8:
        case kMoveCursor: left += dx; right += dx; top += dy; bottom += dy; break;
        default: break;
        }
        // Vertices are scaled about a by the new size over the old. For example, a box 100 wide
        // whose right edge is dragged by +50 gives sx=1.5. A zero old size gives inf or NaN, and
        // that case falls back to 1.
        double sx = std::fabs(right - left) / std::fabs(a.x - b.x);
        double sy = std::fabs(bottom - top) / std::fabs(a.y - b.y);
        if (!std::isfinite(sx))
            sx = 1;
        if (!std::isfinite(sy))
            sy = 1;
        a = CDoublePoint(left, top);
        b = CDoublePoint(right, bottom);
        for (PolygonVertex& v : m_vertices) {
            v.x *= sx;
            v.y *= sy;
        }
    }
    // Normalised here rather than when the handles are next drawn, so that
    // painting never changes the object.
    Normalize();
    Invalidate(1);
}

// ---- transformation ---------------------------------------------------------------

void CDrawPolygon::Transform(double cx, double cy, int mode, bool inPlace)
{
    // Only the two quarter turns and the mirror change the shape; every other mode returns
    // untouched.
    if (mode != TRANSFORM_ROTATE_CCW && mode != TRANSFORM_ROTATE_CW && mode != TRANSFORM_MIRROR)
        return;
    // In place, the turn is made about the top-left corner.
    if (inPlace) {
        cx = a.x;
        cy = a.y;
    }
    for (PolygonVertex& v : m_vertices) {
        const double px = v.x + a.x - cx, py = v.y + a.y - cy;
        double nx = px, ny = py;
        // Each vertex is taken relative to the pivot. A counter-clockwise turn maps (px,py) to
        // (py,-px), so (10,0) becomes (0,-10); the mirror negates x only.
        if (mode == TRANSFORM_ROTATE_CCW) {
            nx = py;
            ny = -px;
        } else if (mode == TRANSFORM_ROTATE_CW) {
            nx = -py;
            ny = px;
        } else {
            nx = -px;
        }
        // A quarter turn makes a curve that leaves horizontally leave vertically.
        if (mode != TRANSFORM_MIRROR && (v.arc == 1 || v.arc == 2))
            v.arc = 3 - v.arc;
        // The result is expressed relative to the old a again, and Normalize then moves a onto the
        // new box.
        v.x = nx + cx - a.x;
        v.y = ny + cy - a.y;
    }
    Normalize();
}

// ---- drawing tool -----------------------------------------------------------------

CDoublePoint CDrawPolygon::LastPoint() const
{
    // Returns the absolute position of the last vertex, or a when there are none.
    if (m_vertices.empty())
        return a;
    return CDoublePoint(m_vertices.back().x + a.x, m_vertices.back().y + a.y);
}

void CDrawPolygon::ApplyAngleMode()
{
    const CDoublePoint L = LastPoint();
    const int mode = CDrawingToolSettings::Current().GetPolygonMode();
    // In 90-degree mode, a cursor in line vertically with the last point gives elbow 2 and one in
    // line horizontally gives 1; 1 wins when both hold. Otherwise the previous elbow is kept,
    // defaulting to 1.
    if (mode == CDrawingToolSettings::MODE_90) {
        int orientation = m_elbow;
        if (L.x == b.x)
            orientation = 2;
        if (L.y == b.y)
            orientation = 1;
        if (orientation == 0)
            orientation = 1;
        m_elbow = orientation;
    } else if (mode == CDrawingToolSettings::MODE_45) {
        m_elbow = 0;
        const double dx = std::fabs(L.x - b.x), dy = std::fabs(L.y - b.y), d = std::fabs(dx - dy);
        // In 45-degree mode, b snaps to vertical, horizontal or diagonal. From L=(0,0): b=(3,10)
        // becomes vertical (x=0), b=(10,3) becomes horizontal (y=0), and b=(8,10) becomes diagonal
        // with x=10.
        if (dy > dx && d > dx)
            b.x = std::trunc(L.x);
        else if (d > dy)
            b.y = std::trunc(L.y);
        else
            b.x = std::trunc(b.x > L.x ? L.x + dy : L.x - dy);
    } else {
        m_elbow = 0;
    }
}

void CDrawPolygon::OnLButtonDown(CDoublePoint snapped, CDoublePoint)
{
    SetNewUndoLevel();
    // The first click starts the shape with a single vertex at a, which is where the rubber band
    // starts.
    if (placing) {
        a = b = snapped;
        placing = 0;
        m_vertices.assign(1, PolygonVertex{});
        RebuildOutline();
    } else {
        b = snapped;
        ApplyAngleMode();
        Invalidate(1);
        const CDoublePoint L = LastPoint();
        CDoublePoint r = b;
        const int orientation = m_elbow;
        // With an elbow, the vertex stored is the truncated corner, not the cursor, and the band
        // continues from that corner.
        if (orientation == 1)
            r = CDoublePoint(std::trunc(b.x), std::trunc(L.y));
        else if (orientation == 2)
            r = CDoublePoint(std::trunc(L.x), std::trunc(b.y));
        r = r - a;
        PolygonVertex v;
        v.x = r.x;
        v.y = r.y;
        v.arc = CDrawingToolSettings::Current().GetArcMode();
        // A click on the same spot as the last vertex adds nothing, which absorbs the second click
        // of a double click.
        if (m_vertices.empty() || m_vertices.back().x != v.x || m_vertices.back().y != v.y)
            m_vertices.push_back(v);
        RebuildOutline();
        Invalidate(1);
        placing = 0;
        // The elbow is recomputed against the new last point.
        ApplyAngleMode();
    }
    Invalidate(1);
}

void CDrawPolygon::OnMouseMove(CDoublePoint snapped, CDoublePoint)
{
    // Before the first click there is nothing to preview.
    if (placing)
        return;
    Invalidate(1);
    b = snapped;
    RebuildOutline();
    ApplyAngleMode();
    Invalidate(1);
}

void CDrawPolygon::OnLButtonDblClk(CDoublePoint snapped, CDoublePoint) { FinishDrawing(snapped); }

int CDrawPolygon::OnRButtonUp(CDoublePoint, CDoublePoint)
{
    // The drawing menu (finish, line, arcs); its choice comes back through
    // the view as FinishDrawing or OnContextCommand, which may end this tool
    // before the menu returns. The tool always stays itself.
    CEditorServices::Get().ShowContextMenu(kDrawingMenu);
    // Returns 1 whatever was chosen.
    return 1;
}

void CDrawPolygon::FinishDrawing(CDoublePoint pt)
{
    CTavrinDoc* sheet = GetSheet();
    // Adds the finishing point with one click while drawing, then clicks again. When already
    // drawing, the second click repeats the same point and is dropped as a duplicate. When not
    // drawing, it is the click that starts a one-vertex shape.
    const CDoublePoint p = sheet ? sheet->GetGrid().SnapPoint(pt) : pt;
    if (!placing)
        OnLButtonDown(p, pt);
    OnLButtonDown(p, pt);
    CDrawingObject* copy = nullptr;
    // A single click makes no shape: nothing would be shown or saved.
    if (m_vertices.size() >= 2)
        copy = Clone();
    // The tool is emptied and marked finished so the next click starts a new shape.
    m_vertices.clear();
    m_outline.clear();
    placing = 1;
    if (!sheet)
        return;
    sheet->UnselectAll();
    if (copy)
        sheet->Select(copy);
    // Drawing ends by switching to the edit tool with the new copy, if any, as the only selection.
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
}

void CDrawPolygon::OnContextCommand(int id, CDoublePoint point)
{
    // While drawing, these commands only set the arc mode for the segments that follow.
    if (!placing) {
        // The band to the mouse bends the new way at once.
        Invalidate(1);
        if (id == CMD_ARC_CONCAVE)
            CDrawingToolSettings::Current().SetArcMode(1);
        else if (id == CMD_ARC_CONVEX)
            CDrawingToolSettings::Current().SetArcMode(2);
        else if (id == CMD_LINE)
            CDrawingToolSettings::Current().SetArcMode(0);
        Invalidate(1);
        return;
    }
    Invalidate(1);
    const int s = NearestSegment(point);
    const int v = NearestVertex(point);
    switch (id) {
    case CMD_ARC_CONCAVE:
    case CMD_ARC_CONVEX:
    case CMD_LINE:
        // Segment 0 is the closing edge and the first vertex's arc is always cleared, so only
        // segments 1 and up can take an arc.
        if (s >= 1 && static_cast<std::size_t>(s) < m_vertices.size())
            m_vertices[s].arc = id == CMD_ARC_CONCAVE ? 1 : id == CMD_ARC_CONVEX ? 2 : 0;
        break;
    case CMD_ADD_NODE: {
        CTavrinDoc* sheet = GetSheet();
        const CDoublePoint p = (sheet ? sheet->GetGrid().SnapPoint(point) : point) - a;
        PolygonVertex nv;
        nv.x = p.x;
        nv.y = p.y;
        // The node is inserted before vertex s, that is between s-1 and s. For the closing edge
        // (s=0) it goes at the front, which places it on that edge.
        const std::size_t at = std::min(static_cast<std::size_t>(s), m_vertices.size());
        m_vertices.insert(m_vertices.begin() + static_cast<std::ptrdiff_t>(at), nv);
        break;
    }
    case CMD_REMOVE_NODE:
        // Removal needs at least three vertices, so the shape never drops below the two that
        // IsEmpty requires.
        if (m_vertices.size() >= 3)
            m_vertices.erase(m_vertices.begin() + v);
        break;
    default:
        break;
    }
    // Also clears the arc of whichever vertex has become first.
    Normalize();
    Invalidate(1);
}

std::unique_ptr<CDrawingObject> CDrawPolygon::Copy() const
{
    auto copy = std::make_unique<CDrawPolygon>(*this);
    // The copy is a finished shape saved under code 43.
    copy->placing = 1;
    copy->m_code = 43;
    // The tool's box still ends at the cursor; the copy gets its real box.
    copy->Normalize();
    return copy;
}

// ---- files ------------------------------------------------------------------------

void CDrawPolygon::SaveXml(CXMLWriter& writer) const
{
    // Shapes with fewer than two vertices are not written.
    if (IsEmpty())
        return;
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.AddAttribute(wxS("style"), static_cast<unsigned short>(m_style));
    writer.AddAttribute(wxS("fill"), static_cast<unsigned short>(m_fill));
    for (const PolygonVertex& v : m_vertices) {
        writer.AddTag(wxS("POINT"));
        // Vertex positions are written relative to a; end is not saved because the outline rebuild
        // restores it.
        writer.AddAttribute(wxS("pos"), CDoublePoint(v.x, v.y));
        writer.WriteIntAttribute(wxS("arc"), v.arc);
        writer.CloseTag();
    }
    writer.CloseTag();
}

void CDrawPolygon::AdoptLoadedStyle()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    // The polygon's style is the default for the next polygon.
    sheet->GetOptions().SetDefaultLineStyle(KIND_POLYGON, static_cast<short>(m_style));
}

void CDrawPolygon::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("pos"), a);
    // Style and fill are read as file ids, defaulting to the current values, and are mapped to
    // sheet ids below.
    short style = static_cast<short>(m_style), fill = static_cast<short>(m_fill);
    ReadResourceReference(reader, L"style", style);
    ReadResourceReference(reader, L"fill", fill);
    m_vertices.clear();
    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        // Children other than POINT are skipped.
        if (name != wxS("POINT"))
            continue;
        CDoublePoint p(0, 0);
        reader.GetAttribute(wxS("pos"), p);
        PolygonVertex v;
        v.x = p.x;
        v.y = p.y;
        // The arc value is read with the bounds 0 and 2.
        reader.ReadIntAttribute(wxS("arc"), v.arc, 0, 2);
        m_vertices.push_back(v);
    }
    reader.OutOfTag();
    CTavrinDoc* sheet = GetSheet();
    // The style is mapped before AdoptLoadedStyle, so the default it sets is a sheet id rather
    // than a file id.
    m_style = sheet ? static_cast<std::uint16_t>(sheet->GetOptions().MapStyleFileId(static_cast<short>(style))) : style;
    AdoptLoadedStyle();
    m_fill = sheet ? static_cast<std::uint16_t>(sheet->GetOptions().MapFillFileId(static_cast<short>(fill))) : fill;
    m_code = 46;
    Normalize();
}

void CDrawPolygon::LoadBinary(CStream& stream) { LoadLegacy(stream); }

void CDrawPolygon::LoadLegacy(CStream& stream)
{
    CTavrinDoc* sheet = GetSheet();
    auto mapStyle = [&](std::int16_t id) {
        return static_cast<std::uint16_t>(sheet ? sheet->GetOptions().MapStyleFileId(id) : id);
    };
    m_vertices.clear();
    // Every code except 51 holds just two points. They become vertices (0,0) and b-a, and codes 42
    // and 46 make the second segment a convex arc.
    if (m_code != 51) {
        a = ReadBinaryPoint(stream);
        b = ReadBinaryPoint(stream);
        PolygonVertex first, second;
        second.x = b.x - a.x;
        second.y = b.y - a.y;
        second.arc = (m_code == 42 || m_code == 46) ? 2 : 0;
        m_vertices = {first, second};
        switch (m_code) {
        // Codes 32 and 33 keep the constructor's style and the fill already set; 37 does the same
        // but becomes 46.
        case 32:
        case 33:
            m_code = 43;
            break;
        case 37:
            m_code = 46;
            break;
        case 38:
        // Codes 38 and 42 store a pen width byte, which becomes a new line style of that
        // thickness, style 0 and colour 0.
        case 42: {
            BYTE width = 0;
            if (!stream.ReadByte(width))
                PolygonTruncated();
            LineStyleRecord pen;
            pen.style = 0;
            pen.thickness = width;
            pen.colour = 0;
            m_style = static_cast<std::uint16_t>(sheet ? sheet->GetOptions().AddLineStyle(pen, -1) : 0);
            m_fill = 0;
            if (m_code == 42)
                m_code = 46;
            break;
        }
        default:  // 43, 46
            m_style = mapStyle(ReadShort(stream));
            m_fill = 0;
            break;
        }
    } else {
        // A code 51 record holds a flag, a count, the origin, then one record per vertex: x and y,
        // plus an arc when the flag is set.
        const bool withArcs = ReadInt(stream) != 0;
        const std::int32_t count = ReadInt(stream);
        a = ReadBinaryPoint(stream);
        const long long recordSize = withArcs ? 12 : 8;
        const long long remaining = stream.BytesRemaining();
        // The count is only believed as far as the record's bytes reach.
        if (count < 0 || (remaining >= 0 && count * recordSize > remaining))
            throw CStreamException(pelmar::ResourceText(2624));
        if (remaining >= 0)
            m_vertices.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            PolygonVertex v;
            v.x = ReadInt(stream);
            v.y = ReadInt(stream);
            v.arc = withArcs ? ReadInt(stream) : 0;
            m_vertices.push_back(v);
        }
        m_style = mapStyle(ReadShort(stream));
        const std::int16_t fill = ReadShort(stream);
        m_fill = static_cast<std::uint16_t>(sheet ? sheet->GetOptions().MapFillFileId(fill) : fill);
    }
    AdoptLoadedStyle();
    Normalize();
}

// ---- registration -----------------------------------------------------------------

void RegisterPolygonObjects(CObjectFactory& factory)
{
    // XML shapes are created as code 46.
    factory.RegisterXml(CDrawPolygon::GetTag(), [](CTavrinDoc* sheet) { return std::make_unique<CDrawPolygon>(sheet, 46); });
    for (int code : {32, 33, 37, 38, 42, 43, 46, 51}) {
        // The record code is passed to the constructor, so both its style choice and LoadLegacy's
        // switch see it.
        factory.RegisterLegacyLoader(code, [](CTavrinDoc* sheet, CStream& stream, int c) {
            auto object = std::make_unique<CDrawPolygon>(sheet, c);
            object->LoadBinary(stream);
            return std::unique_ptr<CDrawingObject>(std::move(object));
        });
    }
}
