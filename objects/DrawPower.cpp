/*
 * Draws a power or earth symbol anchored at a. A stem runs from a in m_direction, a glyph chosen
 * by m_shape sits beyond it, and the name text is placed past the glyph. GetGeometry and TextPoint
 * derive every drawn point from a, the direction and the shape. The name's box (m_corner1,
 * m_corner2) is cached by Paint or ComputeTextBox and is then read by picking and invalidation.
 * While placing, the symbol follows the cursor, snapping to pins; each click clones it and adds a
 * junction when the snap asks for one.
 */
#include "objects/DrawPower.h"

#include <algorithm>
#include <cmath>

#include "model/LineUtils.h"
#include "model/TextMeasurer.h"
#include "model/Stream.h"
#include "model/UserColor.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/EditorServices.h"
#include "objects/ObjectFactory.h"
#include "objects/PaintColours.h"
#include "objects/ReshapeAndRepaint.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

namespace {

// Font slot 1 of the sheet options. The stem runs from a to S (14 units), and F lies 28 units
// along.
constexpr short kPowerFont = 1;
constexpr double kStem = 14.0;
constexpr double kFarStem = 28.0;

CDoublePoint Mid(const CDoublePoint& p, const CDoublePoint& q) { return CDoublePoint((p.x + q.x) / 2, (p.y + q.y) / 2); }

CDoublePoint Scaled(const CDoublePoint& d, double f) { return CDoublePoint(d.x * f, d.y * f); }

LOGFONT PowerFont(const CTavrinDoc* sheet)
{
    if (sheet)
        return sheet->GetOptions().GetLogFont(kPowerFont);
    // Only objects without a sheet (never on one) get here.
    LOGFONT font;
    font.lfHeight = -10;
    font.lfFaceName = wxS("Arial");
    return font;
}

}  // namespace

CDrawPower::CDrawPower(CTavrinDoc* sheet) : CDrawingObject(sheet)
{
    placing = 1;
}

// Copies the base object and each member, including the cached name box and the connection flags.
CDrawPower::CDrawPower(const CDrawPower& other)
    : CDrawingObject(other),
      m_corner1(other.m_corner1),
      m_corner2(other.m_corner2),
      m_onConnection(other.m_onConnection),
      m_needsJunction(other.m_needsJunction),
      m_text(other.m_text),
      m_direction(other.m_direction),
      m_shape(other.m_shape)
{
}

CDrawPower::~CDrawPower() = default;

// ---- persistence --------------------------------------------------------------

void CDrawPower::LoadBinary(CStream& stream)
{
    // The shape and direction bytes are stored as read. GetGeometry's default case and Paint's
    // default case cover values outside the known set.
    a = ReadBinaryPoint(stream);
    BYTE shape = 0;
    BYTE direction = 0;
    if (!stream.ReadByte(shape) || !stream.ReadByte(direction))
        throw CStreamException(pelmar::ResourceText(2622));
    m_shape = shape;
    m_direction = direction;
    // The string reader bounds its length by the bytes that remain.
    stream.ReadString(m_text);
    // b mirrors a for a loaded symbol, and placing 0 makes it an object shown on the sheet.
    b = a;
    placing = 0;
}

void CDrawPower::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.WriteIntAttribute(wxS("which"), m_shape);
    writer.WriteIntAttribute(wxS("direction"), m_direction);
    writer.AddChildText(m_text);
    writer.CloseTag();
}

void CDrawPower::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("pos"), a);
    int value = m_shape;
    // The shape and direction keep their current values unless the attribute is read within the
    // given bounds.
    if (reader.ReadIntAttribute(wxS("which"), value, SHAPE_BAR, SHAPE_EARTH))
        m_shape = static_cast<std::uint8_t>(value);
    value = m_direction;
    if (reader.ReadIntAttribute(wxS("direction"), value, DIR_UP, DIR_RIGHT))
        m_direction = static_cast<std::uint8_t>(value);
    reader.GetChildData(m_text);
    b = a;
    // Laid out at the next painting or transform.
    m_corner1 = a;
}

// ---- connection and picking ---------------------------------------------------

void CDrawPower::BeginConnectionPoints(CConnectionIterator&) {}

bool CDrawPower::NextConnectionPoint(CConnectionIterator& it)
{
    // The only connection point is a, yielded once.
    if (it.position != 0)
        return false;
    it.position = 1;
    it.point = a;
    return true;
}

// u runs along the symbol and s across it. For DIR_UP with a=(100,100): S=(100,86), F=(100,72),
// and a bar gives L=(85,86) and R=(115,86). Circle and arrow use 7 and 8 across instead of 15 on
// each side.
CDrawPower::Geometry CDrawPower::GetGeometry() const
{
    CDoublePoint u;  // along the symbol
    CDoublePoint s;  // across it
    switch (m_direction) {
    case DIR_UP:
        u = CDoublePoint(0, -1);
        s = CDoublePoint(1, 0);
        break;
    case DIR_LEFT:
        u = CDoublePoint(-1, 0);
        s = CDoublePoint(0, 1);
        break;
    case DIR_RIGHT:
        u = CDoublePoint(1, 0);
        s = CDoublePoint(0, 1);
        break;
    default:  // DIR_DOWN; files never hold other codes, draw them as the default
        u = CDoublePoint(0, 1);
        s = CDoublePoint(1, 0);
        break;
    }
    Geometry g;
    g.S = a + Scaled(u, kStem);
    g.F = a + Scaled(u, kFarStem);
    const bool narrow = m_shape == SHAPE_CIRCLE || m_shape == SHAPE_ARROW;
    g.L = g.S - Scaled(s, narrow ? 7.0 : 15.0);
    g.R = g.S + Scaled(s, narrow ? 8.0 : 15.0);
    return g;
}

CDoublePoint CDrawPower::TextPoint(double w, double h) const
{
    // The text sits 17 units out for a bar and 31 otherwise, clear of the taller glyphs. For
    // DIR_UP with a bar, a=(100,100), w=20 and h=8 give (90,83), and the box then spans y 75 to
    // 83, above the bar at 86.
    const double off = m_shape == SHAPE_BAR ? 17.0 : 31.0;
    switch (m_direction) {
    case DIR_UP:
        return CDoublePoint(a.x - w / 2, a.y - off);
    case DIR_LEFT:
        return CDoublePoint(a.x - w - off, a.y + h / 2);
    case DIR_RIGHT:
        return CDoublePoint(a.x + off, a.y + h / 2);
    default:
        return CDoublePoint(a.x - w / 2, a.y + off + h);
    }
}

double CDrawPower::Distance(CDoublePoint pt) const
{
    // The name is picked only strictly inside its box.
    if (m_corner1.x < pt.x && pt.x < m_corner2.x && m_corner2.y < pt.y && pt.y < m_corner1.y)
        return 0.0;
    CDoublePoint foot;
    return CLineUtils(a, GetGeometry().S).DistanceToPoint(pt.x, pt.y, foot);
}

bool CDrawPower::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    if (x1 == x2 && y1 == y2) {
        double zoom = 0.9;
        if (CTavrinDoc* sheet = GetSheet())
            zoom = sheet->GetViewTransform().GetZoomValue();
        // A zero, negative or NaN zoom falls back to 0.9, so the tolerance 10/zoom stays finite.
        if (!(zoom > 0))
            zoom = 0.9;
        return Distance(CDoublePoint(x1, y1)) < 10.0 / zoom;
    }
    // A rectangle overlapping the cached name box selects the symbol.
    if (m_corner1.IsValid() && m_corner2.IsValid()) {
        const double left = std::min(m_corner1.x, m_corner2.x);
        const double right = std::max(m_corner1.x, m_corner2.x);
        const double top = std::min(m_corner1.y, m_corner2.y);
        const double bottom = std::max(m_corner1.y, m_corner2.y);
        if (x1 <= right && x2 >= left && y1 <= bottom && y2 >= top)
            return true;
    }
    return CLineUtils(a, GetGeometry().S).IntersectsRect(x1, x2, y1, y2);
}

wxString& CDrawPower::GetName(wxString& name) const
{
    name = wxS("Power");
    return name;
}

void CDrawPower::MarkResourcesUsed()
{
    if (CTavrinDoc* sheet = GetSheet())
        sheet->GetOptions().MarkFontUsed(kPowerFont);
}

wxString& CDrawPower::FindText(wxString& text, const wxString& pattern) const
{
    return FindInText(text, m_text, pattern);
}

wxString CDrawPower::GetNetName() const
{
    // An unnamed symbol takes a fixed net name per shape, so all unnamed symbols of one shape
    // share a net.
    if (!m_text.empty())
        return m_text;
    switch (m_shape) {
    case SHAPE_BAR:
        return wxS("QVPOWERBAR");
    case SHAPE_CIRCLE:
        return wxS("QVPOWERCIRCLE");
    case SHAPE_WAVE:
        return wxS("QVPOWERWAVE");
    case SHAPE_ARROW:
        return wxS("QVPOWERARROW");
    case SHAPE_EARTH:
        return wxS("QVPOWEREARTH");
    default:
        return wxS("QVPOWER");
    }
}

// ---- panel --------------------------------------------------------------------

void CDrawPower::ShowProperties(int)
{
    CEditorServices::Get().AttachPanel(GetSheet(), *this, CEditorServices::Panel::Properties);
}

void CDrawPower::EndEdit()
{
    Invalidate(1);
    CEditorServices::Get().DetachPanel(*this);
}

// ---- painting -----------------------------------------------------------------

CDoublePoint CDrawPower::MeasureName() const
{
    // Measures with the font alone, without a device context; Paint re-measures with its context.
    return ::MeasureText(PowerFont(GetSheet()), m_text, 2);
}

void CDrawPower::ComputeTextBox()
{
    const CDoublePoint size = MeasureName();
    m_corner1 = TextPoint(size.x, size.y);
    // The second corner lies h above and w right of the text point, matching the ordering Distance
    // expects.
    m_corner2 = CDoublePoint(m_corner1.x + size.x, m_corner1.y - size.y);
}

void CDrawPower::Invalidate(int erase)
{
    // A 30-unit margin around a and b covers the stem and glyph.
    InvalidateRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), erase, 30.0,
                   false);
    if (m_corner1.IsValid() && m_corner2.IsValid())
        InvalidateRect(std::min(m_corner1.x, m_corner2.x), std::min(m_corner1.y, m_corner2.y),
                       std::max(m_corner1.x, m_corner2.x), std::max(m_corner1.y, m_corner2.y), erase, 5.0, false);
    // The connection marker at b is repainted only when the symbol sits on a connection.
    if (m_onConnection)
        InvalidateRect(b.x - 10, b.y - 10, b.x + 10, b.y + 10, erase, 3.0, false);
}

void CDrawPower::Paint(CContext& dc, int state)
{
    const CTavrinDoc* sheet = GetSheet();

    // The name, laid out with this context's own measure (the box cache).
    dc.SelectFont(PowerFont(sheet), 2);
    dc.SetROP2(R2_COPYPEN);
    dc.SetTextColor(SheetColour(sheet, CUserColor::COLOR_POWER));
    const CDoublePoint size = dc.GetTextExtent(m_text);
    const CDoublePoint t = TextPoint(size.x, size.y);
    // Painting refreshes the cached box with this context's own extents.
    m_corner1 = t;
    dc.DrawText(m_text, t, 3);
    m_corner2 = CDoublePoint(t.x + size.x, t.y - size.y);

    // The pen colour comes from the paint state, with kSelectionColour among the choices passed to
    // StateColour.
    dc.SelectPen(0, 1, StateColour(state, 0, kSelectionColour), PAINT_NORMAL);
    dc.SelectNullBrush();

    const Geometry g = GetGeometry();
    switch (m_shape) {
    case SHAPE_BAR:
        dc.MoveTo(g.L);
        dc.LineTo(g.R);
        break;
    case SHAPE_CIRCLE: {
        // Shifting L by F-S gives the opposite corner of a box between S and F. For DIR_UP with
        // a=(100,100), that is (93,72) to (108,86).
        const CDoublePoint corner = g.L + (g.F - g.S);
        dc.Ellipse(corner.x, corner.y, g.R.x, g.R.y);
        break;
    }
    case SHAPE_WAVE: {
        // The four Bezier points run from half a step past L toward F, through F and S, to half a
        // step past R.
        const CDoublePoint points[4] = {g.L + Scaled(g.F - g.S, 0.5), g.F + Scaled(g.L - g.S, 0.5),
                                        g.S + Scaled(g.R - g.S, 0.5), g.R + Scaled(g.F - g.S, 0.5)};
        dc.DrawBezier(points, 4);
        break;
    }
    case SHAPE_ARROW:
        dc.MoveTo(g.L);
        dc.LineTo(g.R);
        dc.MoveTo(g.L);
        dc.LineTo(g.F);
        dc.LineTo(g.R);
        break;
    case SHAPE_EARTH: {
        dc.MoveTo(g.L);
        dc.LineTo(g.R);
        // Earth draws three bars: the full bar at S, a middle bar halfway to F, and a short bar at
        // F spanning a quarter of the bar's width to each side.
        dc.MoveTo(Mid(g.L, g.F));
        dc.LineTo(Mid(g.R, g.F));
        const CDoublePoint q = Scaled(g.L - g.S, 0.25);
        dc.MoveTo(g.F - q);
        dc.LineTo(g.F + q);
        break;
    }
    default:
        break;  // unknown shapes show only the stem and the name
    }

    dc.MoveTo(a);
    dc.LineTo(g.S);

    if (m_onConnection) {
        dc.DrawMarker(b.x, b.y);
        if (m_needsJunction) {
            const COLORREF junction = SheetColour(sheet, CUserColor::COLOR_JUNCTION);
            dc.SelectPen(0, 1, junction, PAINT_NORMAL);
            dc.SelectBrush(junction, 0);
            // A junction dot, 6 by 6, is filled in the junction colour.
            dc.DrawEllipseRect(b.x - 3, b.y - 3, b.x + 3, b.y + 3);
        }
    }
}

// ---- placement ----------------------------------------------------------------

void CDrawPower::PlaceAt(CDoublePoint raw, CDoublePoint snapped)
{
    if (CTavrinDoc* sheet = GetSheet()) {
        // Snapping to a pin also sets both connection flags through the call; without a sheet they
        // are cleared.
        a = sheet->SnapToPin(raw, true, true, m_onConnection, m_needsJunction);
    } else {
        a = snapped;
        m_onConnection = m_needsJunction = 0;
    }
    b = a;
}

void CDrawPower::OnMouseMove(CDoublePoint snapped, CDoublePoint raw)
{
    MoveAndRepaint(*this, [&] {
        PlaceAt(raw, snapped);
        // After the first move the symbol counts as placed and is drawn at the cursor.
        placing = 0;
    });
}

void CDrawPower::OnLButtonDown(CDoublePoint snapped, CDoublePoint raw)
{
    SetNewUndoLevel();
    MoveAndRepaint(*this, [&] {
        PlaceAt(raw, snapped);
        // Each click leaves a clone; a junction is added at a only when a clone exists and the
        // snap asked for one.
        if (Clone() && m_needsJunction)
            GetSheet()->AddJunction(a);
        // A name typed now applies to the next symbol placed.
        CEditorServices::Get().FocusPanelText(*this);
    });
}

std::unique_ptr<CDrawingObject> CDrawPower::Copy() const
{
    auto copy = std::make_unique<CDrawPower>(*this);
    // A copy is not on any connection until it is placed again.
    copy->m_onConnection = 0;
    copy->m_needsJunction = 0;
    return copy;
}

void CDrawPower::Transform(double cx, double cy, int mode, bool inPlace)
{
    // In place, only the direction turns and the anchor stays put.
    if (!inPlace) {
        a = TransformPoint(a, cx, cy, mode);
        b = TransformPoint(b, cx, cy, mode);
    }
    m_direction = static_cast<std::uint8_t>(TransformDirection(m_direction, mode));
    // The name box is laid out again because the text side follows the new direction.
    ComputeTextBox();
}

void RegisterPowerObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawPower>(sheet); };
    factory.RegisterXml(CDrawPower::GetTag(), make);
    // The XML tag and legacy record 22 share one factory.
    factory.RegisterLegacy(22, make);
}
