/*
 * Rectangles and ellipses are a box between a and b with a line style id and a fill style id from
 * the sheet options. Both loaders map file ids to sheet ids: one reads three legacy record layouts
 * and the other reads XML. Picking treats a filled shape as solid and an unfilled one as its
 * outline. Placement takes two corners: placing = 1 waits for the first press, and then a second
 * press, or a release after a long enough drag, finishes the box. Finishing clones the box and
 * hands over to the edit tool. The defaults flow both ways: the constructor and ApplyDefaultStyle
 * read the kind's defaults from the options, and LoadXml and ShowProperties write them.
 */
#include "objects/DrawSquare.h"

#include <algorithm>
#include <cmath>

#include "model/DocResource.h"
#include "model/LineUtils.h"
#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawEditItem.h"
#include "objects/EditorServices.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

namespace {

// A finished box needs a drag of more than this (design units) before the
// button release counts as the second corner.
constexpr double kDragThreshold = 10.0;

std::uint16_t ReadUInt16(CStream& stream) { return ReadRecordValue<std::uint16_t>(stream, 2619); }

}  // namespace

// Any kind other than KIND_RECTANGLE becomes an ellipse. placing = 1 means no corner has been set
// yet. Without a sheet, the style ids keep their initial values.
CDrawSquare::CDrawSquare(CTavrinDoc* sheet, int kind)
    : CDrawRectOutline(sheet), m_kind(kind == KIND_RECTANGLE ? KIND_RECTANGLE : KIND_ELLIPSE)
{
    placing = 1;
    if (sheet) {
        m_style = static_cast<std::uint16_t>(sheet->GetOptions().GetDefaultLineStyle(m_kind));
        m_fill = static_cast<std::uint16_t>(sheet->GetOptions().GetDefaultFillStyle(m_kind));
    }
}

// ---- files ------------------------------------------------------------------

void CDrawSquare::LoadBinary(CStream& stream) { LoadLegacy(stream, IsRectangle() ? 136 : 135); }

void CDrawSquare::LoadLegacy(CStream& stream, int code)
{
    CTavrinDoc* sheet = GetSheet();
    // Codes 135 and 136 have a leading unused word and carry both style ids. Codes 44 and 45 carry
    // only a line style, so the shape is unfilled. The older codes carry no style id at all, so a
    // new line style is added to the options.
    switch (code) {
    case 135:
    case 136: {
        m_kind = code == 136 ? KIND_RECTANGLE : KIND_ELLIPSE;
        (void)ReadUInt16(stream);  // unused by every known writer
        a = ReadBinaryPoint(stream);
        b = ReadBinaryPoint(stream);
        const std::uint16_t style = ReadUInt16(stream);
        const std::uint16_t fill = ReadUInt16(stream);
        // File ids are mapped into the sheet's id space; without a sheet both ids fall to 0.
        m_style = sheet ? static_cast<std::uint16_t>(sheet->GetOptions().MapStyleFileId(static_cast<short>(style))) : 0;
        m_fill = sheet ? static_cast<std::uint16_t>(sheet->GetOptions().MapFillFileId(static_cast<short>(fill))) : 0;
        break;
    }
    case 44:
    case 45: {
        m_kind = code == 45 ? KIND_RECTANGLE : KIND_ELLIPSE;
        a = ReadBinaryPoint(stream);
        b = ReadBinaryPoint(stream);
        const std::uint16_t style = ReadUInt16(stream);
        m_style = sheet ? static_cast<std::uint16_t>(sheet->GetOptions().MapStyleFileId(static_cast<short>(style))) : 0;
        m_fill = 0;
        break;
    }
    default: {  // 35, 40 ellipse; 36, 41 rectangle
        m_kind = (code == 36 || code == 41) ? KIND_RECTANGLE : KIND_ELLIPSE;
        a = ReadBinaryPoint(stream);
        b = ReadBinaryPoint(stream);
        int width = 1;
        // Only code 41 stores a width byte; codes 35, 36 and 40 get thickness 1.
        if (code == 41) {
            BYTE w = 0;
            if (!stream.ReadByte(w))
                throw CStreamException(pelmar::ResourceText(2620));
            width = w;
        }
        LineStyleRecord style;
        style.style = 0;
        style.thickness = width;
        style.colour = 0;
        m_style = sheet ? static_cast<std::uint16_t>(sheet->GetOptions().AddLineStyle(style, -1)) : 0;
        m_fill = 0;
        break;
    }
    }
    // A loaded shape is a finished box, not one being dragged out.
    placing = 1;
}

void CDrawSquare::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("a"), a);
    writer.AddAttribute(wxS("b"), b);
    writer.AddAttribute(wxS("style"), static_cast<unsigned short>(m_style));
    writer.AddAttribute(wxS("fill"), static_cast<unsigned short>(m_fill));
    writer.CloseTag();
}

void CDrawSquare::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("a"), a);
    reader.GetAttribute(wxS("b"), b);
    // The reads start from the current ids before the attributes are read.
    short style = static_cast<short>(m_style);
    short fill = static_cast<short>(m_fill);
    ReadResourceReference(reader, L"style", style);
    ReadResourceReference(reader, L"fill", fill);
    m_style = static_cast<unsigned short>(style);
    m_fill = static_cast<unsigned short>(fill);
    if (CTavrinDoc* sheet = GetSheet()) {
        CDesignOptions& options = sheet->GetOptions();
        // The shape's style is the default for the next shape of the kind.
        const short id = options.MapStyleFileId(static_cast<short>(style));
        m_style = static_cast<std::uint16_t>(id);
        options.SetDefaultLineStyle(m_kind, id);
        // Only the line style becomes the kind's default here; the fill default is left unchanged.
        m_fill = static_cast<std::uint16_t>(options.MapFillFileId(static_cast<short>(fill)));
    }
}

// ---- picking ----------------------------------------------------------------

double CDrawSquare::EllipseDistance(CDoublePoint p, bool& inside) const
{
    // The distance is the normalised gap scaled by the half-diagonal. With rx = ry = 10 and p
    // lying 20 right of the centre, u = 2 and g = 2, so the result is √200 ≈ 14.1.
    const double cx = (a.x + b.x) / 2;
    const double cy = (a.y + b.y) / 2;
    const double rx = std::fabs(a.x - b.x) / 2;
    const double ry = std::fabs(a.y - b.y) / 2;
    if (rx == 0 || ry == 0) {
        // A flat box: the ellipse is the segment across it (and nothing lies
        // inside); dividing by the zero radius would give NaN.
        inside = false;
        CDoublePoint foot;
        return CLineUtils(a, b).DistanceToPoint(p.x, p.y, foot);
    }
    const double u = (p.x - cx) / rx;
    const double v = (p.y - cy) / ry;
    const double g = std::sqrt(u * u + v * v);
    inside = g <= 1;
    return std::fabs(g - 1) * std::sqrt(rx * rx + ry * ry);
}

double CDrawSquare::Distance(CDoublePoint p) const
{
    if (!IsRectangle()) {
        bool inside = false;
        const double d = EllipseDistance(p, inside);
        // A filled ellipse is solid, so any point inside is at distance 0.
        return inside && m_fill != 0 ? 0.0 : d;
    }
    // The point-sized IntersectsRect hits a filled rectangle anywhere that passes the base test.
    if (m_fill != 0 && IntersectsRect(p.x, p.x, p.y, p.y))
        return 0.0;
    const CDoublePoint corners[4] = {a, CDoublePoint(b.x, a.y), b, CDoublePoint(a.x, b.y)};
    // Starting at 100 caps the result, so a point farther than 100 from every side reports 100.
    double best = 100.0;
    for (int i = 0; i < 4; ++i) {
        CDoublePoint foot;
        best = std::min(best, CLineUtils(corners[i], corners[(i + 1) % 4]).DistanceToPoint(p.x, p.y, foot));
    }
    return best;
}

bool CDrawSquare::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    // The finer outline checks run only when the base test passes.
    if (!CDrawingObject::IntersectsRect(x1, x2, y1, y2))
        return false;
    if (IsRectangle()) {
        // A filled rectangle, or a zero-size query such as a click, hits once the base test
        // passes. Any other query must cross one of the four sides, so a selection box lying
        // wholly inside an unfilled rectangle misses it.
        if (m_fill != 0 || (x1 == x2 && y1 == y2))
            return true;
        const CDoublePoint corners[4] = {a, CDoublePoint(b.x, a.y), b, CDoublePoint(a.x, b.y)};
        for (int i = 0; i < 4; ++i)
            if (CLineUtils(corners[i], corners[(i + 1) % 4]).IntersectsRect(x1, x2, y1, y2))
                return true;
        return false;
    }
    // An ellipse lying wholly inside the query rectangle is hit.
    if (x1 <= std::min(a.x, b.x) && x2 >= std::max(a.x, b.x) && y1 <= std::min(a.y, b.y) &&
        y2 >= std::max(a.y, b.y))
        return true;
    // For each side of the query, the point on that side nearest the ellipse's centre is tested
    // for being inside. This also catches a query that lies wholly inside the ellipse. A flat
    // ellipse never counts as inside, so only the containment test above can catch it.
    const CDoublePoint centre((a.x + b.x) / 2, (a.y + b.y) / 2);
    const CDoublePoint edges[4][2] = {{{x1, y1}, {x2, y1}}, {{x2, y2}, {x2, y1}}, {{x1, y2}, {x2, y2}}, {{x1, y1}, {x1, y2}}};
    for (const auto& e : edges) {
        CDoublePoint nearest;
        CLineUtils(e[0], e[1]).DistanceToPoint(centre.x, centre.y, nearest);
        bool inside = false;
        EllipseDistance(nearest, inside);
        if (inside)
            return true;
    }
    return false;
}

// ---- properties and resources -------------------------------------------------

wxString& CDrawSquare::GetName(wxString& name) const
{
    name = pelmar::LoadResourceString(2785);
    return name;
}

void CDrawSquare::MarkResourcesUsed()
{
    if (CTavrinDoc* sheet = GetSheet()) {
        sheet->GetOptions().MarkStyleUsed(static_cast<short>(m_style));
        sheet->GetOptions().MarkFillUsed(static_cast<short>(m_fill));
    }
}

void CDrawSquare::ShowProperties(int mode)
{
    // The shape's styles become the defaults for its kind, so the next box drawn of that kind
    // matches.
    placing = 1;
    if (CTavrinDoc* sheet = GetSheet()) {
        sheet->GetOptions().SetDefaultLineStyle(m_kind, static_cast<short>(m_style));
        sheet->GetOptions().SetDefaultFillStyle(m_kind, static_cast<short>(m_fill));
    }
    // Only a selected shape has a panel; the tool draws with the defaults.
    m_panelAttached = mode;
    if (mode)
        CEditorServices::Get().AttachPanel(GetSheet(), *this, CEditorServices::Panel::Properties);
}

void CDrawSquare::EndEdit()
{
    Invalidate(1);
    if (m_panelAttached)
        CEditorServices::Get().DetachPanel(*this);
    m_panelAttached = 0;
}

void CDrawSquare::ApplyDefaultStyle()
{
    // A style change can alter the line width and the fill, so both the old look and the new look
    // are invalidated.
    Invalidate(1);
    if (CTavrinDoc* sheet = GetSheet()) {
        m_style = static_cast<std::uint16_t>(sheet->GetOptions().GetDefaultLineStyle(m_kind));
        m_fill = static_cast<std::uint16_t>(sheet->GetOptions().GetDefaultFillStyle(m_kind));
    }
    Invalidate(1);
}

// ---- painting -----------------------------------------------------------------

void CDrawSquare::Paint(CContext& dc, int state)
{
    const CTavrinDoc* sheet = GetSheet();
    // The inside is painted only for a nonzero fill, outside the PAINT_PROPERTIES state, and with
    // a sheet to look the fill up in; otherwise a null brush leaves it empty. Without a sheet the
    // pen comes from a default LineStyleRecord.
    if (m_fill != 0 && state != PAINT_PROPERTIES && sheet)
        dc.SelectFillBrush(sheet->GetOptions().FindFillStyle(static_cast<short>(m_fill)));
    else
        dc.SelectNullBrush();
    dc.SelectStylePen(sheet ? sheet->GetOptions().FindLineStyle(static_cast<short>(m_style)) : LineStyleRecord{},
                      state);
    dc.SetROP2(R2_COPYPEN);
    if (IsRectangle())
        dc.Rectangle(a.x, a.y, b.x, b.y);
    else
        dc.Ellipse(a.x, a.y, b.x, b.y);
}

// ---- placement ------------------------------------------------------------------

void CDrawSquare::OnLButtonDown(CDoublePoint snapped, CDoublePoint raw)
{
    // The first press puts both corners on the snapped point and clears placing; a later press
    // finishes the box.
    if (placing) {
        SetNewUndoLevel();
        a = b = snapped;
        placing = 0;
        Invalidate(1);
        return;
    }
    FinishBox(snapped, raw);
}

void CDrawSquare::OnLButtonUp(CDoublePoint snapped, CDoublePoint raw)
{
    // A box dragged out with the button held: the release is the second press.
    if (!placing && (std::fabs(a.x - b.x) > kDragThreshold || std::fabs(a.y - b.y) > kDragThreshold))
        FinishBox(snapped, raw);
}

void CDrawSquare::FinishBox(CDoublePoint snapped, CDoublePoint raw)
{
    // The steps run in this order: open an undo level, set the second corner, clone, then re-arm
    // the tool through RestartPlacing. If Clone gives nothing, the tool stays ready for a new box
    // and nothing is selected.
    SetNewUndoLevel();
    b = snapped;
    Invalidate(1);
    CDrawingObject* copy = Clone();
    OnRButtonUp(snapped, raw);
    CTavrinDoc* sheet = GetSheet();
    if (!copy)
        return;
    sheet->UnselectAll();
    sheet->Select(copy);
    // Ends and deletes this tool (deferred while its own handler runs).
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
}

// A right click drops any corner already set; it returns 1 if a corner had been set.
int CDrawSquare::OnRButtonUp(CDoublePoint, CDoublePoint) { return RestartPlacing(); }

std::unique_ptr<CDrawingObject> CDrawSquare::Copy() const
{
    auto copy = std::make_unique<CDrawSquare>(*this);
    copy->placing = 1;  // a finished box, not one being dragged out
    return copy;
}

// ---- registration ------------------------------------------------------------

void RegisterSquareObjects(CObjectFactory& factory)
{
    factory.RegisterXml(wxS("RECTANGLE"), [](CTavrinDoc* sheet) { return std::make_unique<CDrawSquare>(sheet, KIND_RECTANGLE); });
    factory.RegisterXml(wxS("ELLIPSE"), [](CTavrinDoc* sheet) { return std::make_unique<CDrawSquare>(sheet, KIND_ELLIPSE); });
    // One loader serves every legacy code and receives the code. The constructor's kind and
    // defaults are then overwritten by LoadLegacy, which derives the kind from the same code.
    for (int code : {35, 36, 40, 41, 44, 45, 135, 136}) {
        factory.RegisterLegacyLoader(code, [](CTavrinDoc* sheet, CStream& stream, int c) {
            const bool rect = c == 36 || c == 41 || c == 45 || c == 136;
            auto object = std::make_unique<CDrawSquare>(sheet, rect ? KIND_RECTANGLE : KIND_ELLIPSE);
            object->LoadLegacy(stream, c);
            return std::unique_ptr<CDrawingObject>(std::move(object));
        });
    }
}
