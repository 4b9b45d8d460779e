/*
 * Draws and edits a symbol's pins, each a line from a connection point a out to a tip, with an
 * optional name and number. ComputeGeometry derives the tip, marker points and text positions from
 * the length, direction, shape, number offset and text sizes. UpdateBox, picking, invalidation and
 * painting all build on that one layout. Pins load from XML or from two binary records; each route
 * ends in UpdateBox so the box b matches what was read. The pin tool drops a pin at each click and
 * then steps the number and name for the next one.
 */
#include "symbols/DrawPin.h"

#include <climits>
#include <algorithm>
#include <cmath>
#include <memory>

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
#include "symbols/TavrinSymbolDoc.h"

namespace {

// The picking tolerance is in screen pixels. IntersectsRect divides it by the zoom to get sheet
// units.
constexpr double kPickPixels = 10.0;
// IncrementText clamps the numbers it writes to this range.
constexpr int kMaxNumber = 999;
constexpr int kMinNumber = 1;

// The part a symbol-editor sheet shows.
int CurrentPart(const CTavrinDoc& sheet) { return sheet.GetCurrentPart(); }

LOGFONT PinFont(const CTavrinDoc* sheet)
{
    if (sheet)
        return sheet->GetOptions().GetLogFont(CDrawPin::kFont);
    // Only pins without a sheet (never painted on one) get here.
    LOGFONT font;
    // Falls back to a 10-unit Arial font for pins without a sheet.
    font.lfHeight = -10;
    font.lfFaceName = wxS("Arial");
    return font;
}

BYTE ReadPinByte(CStream& stream) { return ReadRecordValue<BYTE>(stream, 2639); }

// Offsets (S, d, g) of a pin of the given length.
void PinSteps(int length, int& d, int& g)
{
    // Integer steps. A length of 20 or less uses s = 20, giving d = 3 and g = 2. Longer pins use s
    // = 30, giving d = 5 and g = 3.
    const int s = length > 20 ? 30 : 20;
    d = s / 6;
    g = s / 8;
}

// Only ASCII letters pass, so a stepped trailing character stays a letter.
bool IsAsciiLetter(long c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace


// ---- construction -----------------------------------------------------------------

CDrawPin::CDrawPin(CTavrinDoc* sheet) : CDrawingObject(sheet)
{
    // placing stays 1 until the first mouse move. The sheet's length option is clamped into the
    // 16-bit field. On a symbol sheet a new pin belongs to the part being shown.
    placing = 1;
    if (sheet) {
        const int length = sheet->GetOptions().GetPinLength();
        m_length = static_cast<std::uint16_t>(std::clamp(length, 0, 0xFFFF));
        m_numberPos = sheet->GetOptions().GetPinNumberPos();
        if (sheet->IsSymbolSheet())
            m_part = static_cast<std::uint8_t>(CurrentPart(*sheet));
    }
}

CDrawPin::~CDrawPin() = default;

wxString& CDrawPin::GetName(wxString& name) const
{
    name = wxS("Pin");
    return name;
}

// ---- state --------------------------------------------------------------------------

void CDrawPin::ShowAsOrdinary()
{
    m_shape = SHAPE_NORMAL;
    m_powerShown = 1;
    UpdateBox();
}

bool CDrawPin::IsHidden() const
{
    // On symbol sheets visibility follows the parts shown: a CTavrinSymbolDoc decides itself, and
    // other symbol sheets compare the part with the current one. Elsewhere only power pins are
    // hidden.
    const CTavrinDoc* sheet = GetSheet();
    if (sheet && sheet->IsSymbolSheet()) {
        if (const auto* partSheet = dynamic_cast<const CTavrinSymbolDoc*>(sheet))
            return !partSheet->ShowsPinsOf(m_part);
        return m_part != CurrentPart(*sheet);
    }
    return IsPowerPin();
}

bool CDrawPin::IsOnHierarchicalSheet() const
{
    return GetSheet() && GetSheet()->IsHierarchicalSymbol();
}

CDoublePoint CDrawPin::GetSheetPosition(const std::function<CDoublePoint(const CDoublePoint&)>& symbolToSheet) const
{
    return symbolToSheet ? symbolToSheet(a) : a;
}

void CDrawPin::IncrementText(wxString& text, int step)
{
    // Only the first run of digits changes. "R1_2" with step 1 gives "R2_2", and "A12" gives
    // "A13".
    size_t first = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        const wxUniChar c = text[i];
        if (c >= '0' && c <= '9') {
            first = i;
            break;
        }
    }
    if (first == text.size()) {
        // Without digits, the last character moves by step only if it stays a letter: "A" becomes
        // "B", but "Z" stays "Z". Empty text is unchanged.
        if (text.empty())
            return;
        const long c = static_cast<long>(text.Last().GetValue()) + step;
        if (IsAsciiLetter(c))
            text[text.size() - 1] = wxUniChar(static_cast<wxUniChar::value_type>(c));
        return;
    }
    size_t end = first;
    long long n = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        // Anything past the limit is clamped below; stop growing early.
        if (n <= kMaxNumber)
            n = n * 10 + (static_cast<int>(text[end].GetValue()) - '0');
        ++end;
    }
    // The result is clamped, so "0" with step -1 becomes "1" and "999" with step 1 stays "999".
    n = std::clamp<long long>(n + step, kMinNumber, kMaxNumber);
    text = text.Left(first) + wxString::Format(wxS("%d"), static_cast<int>(n)) + text.Mid(end);
}

// ---- geometry -------------------------------------------------------------------------

CDoublePoint CDrawPin::MeasureText(const wxString& text) const
{
    return ::MeasureText(PinFont(GetSheet()), text, 3);
}

CDrawPin::Geometry CDrawPin::ComputeGeometry(int k) const
{
    return ComputeGeometry(k, MeasureText(m_name), MeasureText(m_number));
}

CDrawPin::Geometry CDrawPin::ComputeGeometry(int k, CDoublePoint nameSize, CDoublePoint numberSize) const
{
    // p1 ends the inner line, length - 2d from a. p4 is the tip, p2 and p3 flank it by d (p3 one
    // unit further), and p4 stays distinct from p3. For a right pin of length 20 at (0,0): p1
    // (14,0), p4 (20,0), p2 (20,-3), p3 (20,4). The name starts at T = 22, or 26 when shape bit 2
    // is set. The number sits at gap + number_pos from a.
    Geometry g;
    const int length = m_length;
    PinSteps(length, g.d, g.g);
    const int d = g.d;
    const int gap = g.g;
    const double L = length;
    const double inner = length - 2 * d;  // in integers first
    const double T = length + gap + ((m_shape & 2) ? 2 * d : 0);
    const double w = nameSize.x, h = nameSize.y;
    const double wn = numberSize.x;
    const double np = m_numberPos;
    const double x = a.x, y = a.y;
    const bool centre = m_centreName != 0;
    // Directions above 3 (never written) are laid out as direction 0.
    const int direction = m_direction <= DIR_RIGHT ? m_direction : static_cast<int>(DIR_UP);
    switch (direction) {
    case DIR_UP:
        g.p1 = {x, y - inner};
        g.p2 = {x - d, y - L};
        g.p3 = {x + d + 1, y - L};
        g.p4 = {x, y - L};
        g.name = centre ? CDoublePoint(x + h, y - (L - w) / 2) : CDoublePoint(x + h / 2, y - T);
        g.number = {x, y - gap - np};
        g.textDirection = 0;
        break;
    case DIR_DOWN:
        g.p1 = {x, y + inner};
        g.p2 = {x - d, y + L};
        g.p3 = {x + d + 1, y + L};
        g.p4 = {x, y + L};
        g.name = centre ? CDoublePoint(x + h, y + (L + w) / 2) : CDoublePoint(x + h / 2, y + T + w);
        g.number = {x, y + wn + gap + np};
        g.textDirection = 0;
        break;
    case DIR_LEFT:
        g.p1 = {x - inner, y};
        g.p2 = {x - L, y - d};
        g.p3 = {x - L, y + d + 1};
        g.p4 = {x - L, y};
        g.name = centre ? CDoublePoint(x - (L + w) / 2, y + h) : CDoublePoint(x - w - T, y + h / 2);
        g.number = {x - wn - gap - np, y};
        g.textDirection = 3;
        break;
    default:
        g.p1 = {x + inner, y};
        g.p2 = {x + L, y - d};
        g.p3 = {x + L, y + d + 1};
        g.p4 = {x + L, y};
        g.name = centre ? CDoublePoint(x + (L - w) / 2, y + h) : CDoublePoint(x + T, y + h / 2);
        g.number = {x + gap + np, y};
        g.textDirection = 3;
        break;
    }
    // Paint passes the view orientation as k. An odd value lifts both texts of a horizontal pin by
    // one text height. UpdateBox, picking and Invalidate pass 0, so they never shift.
    if ((direction == DIR_LEFT || direction == DIR_RIGHT) && (k & 1)) {
        // The height of the text measured last: the number's, then the name's.
        const double last = direction == DIR_LEFT ? numberSize.y : nameSize.y;
        g.name.y -= last;
        g.number.y -= last;
    }
    return g;
}

void CDrawPin::UpdateBox()
{
    // Power, hidden and zero-length pins get an empty box at a.
    if (m_shape == SHAPE_POWER || m_shape == SHAPE_HIDDEN || m_length == 0) {
        b = a;
        return;
    }
    const CDoublePoint nameSize = MeasureText(m_name);
    const Geometry g = ComputeGeometry(0, nameSize, MeasureText(m_number));
    // With the name hidden, b is the name's anchor point. With it shown, b reaches the farther of
    // the tip and the name text along the pin. For a right pin of length 20 at the origin: max(20,
    // 22) gives (22, 0).
    b = g.name;
    if (m_show & SHOW_NAME) {
        const double w = nameSize.x;
        switch (m_direction) {
        case DIR_UP:
            b = CDoublePoint(g.p4.x, std::min(g.p4.y, g.name.y - w));
            break;
        case DIR_DOWN:
            b = CDoublePoint(g.p4.x, std::max(g.name.y, g.p4.y));
            break;
        case DIR_LEFT:
            b = CDoublePoint(std::min(g.p4.x, g.name.x), g.p4.y);
            break;
        case DIR_RIGHT:
            b = CDoublePoint(std::max(g.p4.x, g.name.x), g.p4.y);
            break;
        default:
            break;
        }
    }
}

// ---- files ----------------------------------------------------------------------------

void CDrawPin::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.WriteIntAttribute(wxS("which"), m_shape);
    writer.WriteIntAttribute(wxS("elec"), m_elec);
    writer.WriteIntAttribute(wxS("direction"), m_direction);
    writer.WriteIntAttribute(wxS("part"), m_part);
    writer.AddAttribute(wxS("number"), m_number);
    writer.WriteIntAttribute(wxS("show"), m_show);
    writer.WriteIntAttribute(wxS("length"), m_length);
    writer.WriteIntAttribute(wxS("number_pos"), m_numberPos);
    writer.WriteIntAttribute(wxS("centre_name"), m_centreName);
    writer.AddChildText(m_name);
    writer.CloseTag();
}

void CDrawPin::LoadXml(CXMLReader& reader)
{
    // number_pos defaults to 0 when the attribute is absent.
    m_numberPos = 0;
    reader.GetAttribute(wxS("pos"), a);
    int value = 0;
    // Each byte keeps its current value unless ReadIntAttribute reports success.
    auto readByte = [&reader, &value](CXMLName name, std::uint8_t& out, int hi) {
        value = out;
        if (reader.ReadIntAttribute(name, value, 0, hi))
            out = static_cast<std::uint8_t>(value);
    };
    readByte(L"which", m_shape, UCHAR_MAX);
    readByte(L"elec", m_elec, UCHAR_MAX);
    readByte(L"direction", m_direction, DIR_RIGHT);
    readByte(L"part", m_part, UCHAR_MAX);
    reader.ReadStringAttribute(wxS("number"), m_number);
    readByte(L"show", m_show, UCHAR_MAX);
    value = m_length;
    if (reader.ReadIntAttribute(wxS("length"), value, 0, kMaxLength))
        m_length = static_cast<std::uint16_t>(value);
    reader.ReadIntAttribute(wxS("number_pos"), m_numberPos, -kMaxLength, kMaxLength);
    // Without a centre_name attribute, only power pins centre their name.
    if (reader.ReadIntAttribute(wxS("centre_name"), value, 0, 1))
        m_centreName = value;
    else
        m_centreName = IsPowerPin() ? 1 : 0;
    reader.GetChildData(m_name);
    placing = 0;
    // Lengths 1 to 4 become 20.
    if (m_length >= 1 && m_length <= 4)
        m_length = 20;
    // UpdateBox runs last, once every field it reads has been loaded.
    UpdateBox();
}

std::uint8_t CDrawPin::ReadLegacyFields(CStream& stream)
{
    a = ReadBinaryPoint(stream);
    // The shape byte is returned rather than stored, because the two record forms read it
    // differently.
    const std::uint8_t shape = ReadPinByte(stream);
    m_elec = ReadPinByte(stream);
    m_direction = ReadPinByte(stream);
    m_part = ReadPinByte(stream);
    stream.ReadString(m_name);
    stream.ReadString(m_number);
    m_show = ReadPinByte(stream);
    return shape;
}

void CDrawPin::LoadBinary(CStream& stream)
{
    m_shape = ReadLegacyFields(stream);
    std::uint16_t length = 0;
    // The newer record ends with a 16-bit length. A short read throws.
    if (!stream.ReadUInt16(length))
        throw CStreamException(pelmar::ResourceText(2639));
    m_length = length;
    FinishLegacy(true);
}

void CDrawPin::LoadBinaryLegacy(CStream& stream)
{
    const std::uint8_t shape = ReadLegacyFields(stream);
    // The older record packs the length into the high bit of the shape byte: 0x81 gives length 20
    // and shape 1, while 0x01 gives length 30 and shape 1.
    m_length = (shape & 0x80) ? 20 : 30;
    m_shape = static_cast<std::uint8_t>(shape & 0x7F);
    FinishLegacy(false);
}

void CDrawPin::FinishLegacy(bool fixShortLength)
{
    placing = 0;
    // Only the newer record can hold arbitrary lengths, so only it needs the 1-to-4 correction.
    if (fixShortLength && m_length >= 1 && m_length <= 4)
        m_length = 20;
    m_numberPos = 0;
    m_centreName = IsPowerPin() ? 1 : 0;
    UpdateBox();
}

// ---- connection and picking ---------------------------------------------------------

void CDrawPin::BeginConnectionPoints(CConnectionIterator& it) { it.position = 0; }

bool CDrawPin::NextConnectionPoint(CConnectionIterator& it)
{
    // There is one connection point, at a. position moves 0→1 so the second call ends, and hidden
    // pins report none.
    if (it.position != 0 || IsHidden())
        return false;
    it.position = 1;
    it.point = a;
    return true;
}

double CDrawPin::Distance(CDoublePoint pt) const
{
    // Returning 100 keeps hidden pins out of picking. Only the segment a→p4 counts, so text sizes
    // of zero are enough.
    if (IsHidden())
        return 100.0;
    const Geometry g = ComputeGeometry(0, CDoublePoint(0, 0), CDoublePoint(0, 0));
    CDoublePoint foot;
    return CLineUtils(a, g.p4).DistanceToPoint(pt.x, pt.y, foot);
}

bool CDrawPin::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    if (IsHidden())
        return false;
    // A zero-size rectangle is a click. At zoom 2 the 10-pixel tolerance becomes 5 sheet units,
    // and a non-positive zoom is treated as 1.
    if (x1 == x2 && y1 == y2) {
        double zoom = 1.0;
        if (CTavrinDoc* sheet = GetSheet())
            zoom = sheet->GetViewTransform().GetZoomValue();
        if (!(zoom > 0))
            zoom = 1.0;
        return Distance(CDoublePoint(x1, y1)) < kPickPixels / zoom;
    }
    const Geometry g = ComputeGeometry(0, CDoublePoint(0, 0), CDoublePoint(0, 0));
    return CLineUtils(a, g.p4).IntersectsRect(x1, x2, y1, y2);
}

void CDrawPin::MarkResourcesUsed()
{
    if (GetSheet())
        GetSheet()->GetOptions().MarkFontUsed(kFont);
}

wxString& CDrawPin::FindText(wxString& text, const wxString& pattern) const
{
    return FindInText(text, m_name, pattern);
}

// ---- painting ---------------------------------------------------------------------------

void CDrawPin::Invalidate(int erase)
{
    if (!GetSheet())
        return;
    const CDoublePoint nameSize = MeasureText(m_name);
    const CDoublePoint numberSize = MeasureText(m_number);
    const Geometry g = ComputeGeometry(0, nameSize, numberSize);
    // The line's rectangle is widened by d + 6, the box by 6 and each shown text by 10. The number
    // is skipped on hierarchical sheets, just as Paint skips it.
    InvalidateRect(std::min(a.x - 2, g.p4.x + 2), std::min(a.y, g.p4.y), std::max(a.x - 2, g.p4.x + 2),
                   std::max(a.y, g.p4.y), erase, g.d + 6, false);
    InvalidateRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), erase, 6, false);
    auto text = [&](const CDoublePoint& at, const CDoublePoint& size) {
        if (g.textDirection == 3)
            InvalidateRect(at.x, at.y - size.y, at.x + size.x, at.y + size.y, erase, 10, false);
        else
            InvalidateRect(at.x - size.y, at.y - size.x, at.x, at.y, erase, 10, false);
    };
    if (m_show & SHOW_NAME)
        text(g.name, nameSize);
    if ((m_show & SHOW_NUMBER) && !IsOnHierarchicalSheet())
        text(g.number, numberSize);
}

void CDrawPin::Paint(CContext& dc, int state)
{
    if (IsHidden())
        return;
    const CTavrinDoc* sheet = GetSheet();
    const bool symbolSheet = sheet && sheet->IsSymbolSheet();
    // Pins of hidden shape are drawn only while a symbol sheet is being edited.
    if (m_shape == SHAPE_HIDDEN && !symbolSheet)
        return;

    const LOGFONT font = PinFont(sheet);
    dc.SelectFont(font, 3);
    // Text sizes come from the device context rather than MeasureText, and the context's
    // orientation is passed as k.
    const CDoublePoint nameSize = dc.GetTextExtent(m_name);
    const CDoublePoint numberSize = dc.GetTextExtent(m_number);
    const Geometry g = ComputeGeometry(dc.GetTransform().GetOrientation(), nameSize, numberSize);

    dc.SetROP2(R2_COPYPEN);
    dc.SelectNullBrush();
    dc.SelectFont(font, g.textDirection);

    bool dot = false, clock = false, line = false, hiddenColour = false, cross = false;
    // Dot and clock pins draw the line to p1. Power and hidden shapes use the hidden-pin colour,
    // and cross draws no line. Other shapes draw a line only when the length is non-zero.
    switch (m_shape) {
    case SHAPE_DOT:
        dot = line = true;
        break;
    case SHAPE_CLOCK:
        clock = line = true;
        break;
    case SHAPE_DOT_CLOCK:
        dot = clock = line = true;
        break;
    case SHAPE_POWER:
    case SHAPE_HIDDEN:
        line = hiddenColour = true;
        break;
    case SHAPE_CROSS:
        cross = true;
        break;
    default:
        line = m_length != 0;
        break;
    }
    const bool notConnected = m_elec == ELEC_NOT_CONNECTED;

    const COLORREF colour = StateColour(
        state, SheetColour(sheet, hiddenColour ? CUserColor::COLOR_HIDDEN_PIN : CUserColor::COLOR_PIN), kPropertiesColour);
    // Texts take the state's colour when selected or edited.
    dc.SetTextColor(state == PAINT_NORMAL ? SheetColour(sheet, CUserColor::COLOR_POWER) : colour);
    dc.SelectPen(0, 1, colour, PAINT_NORMAL);

    if (dot) {
        // The ellipse's box is p2 shifted back by p4 - p1, running to p3. For a right pin of
        // length 20 that is (14,-3) to (20,4), a circle between p1 and the tip.
        dc.Ellipse(g.p1.x - g.p4.x + g.p2.x, g.p1.y - g.p4.y + g.p2.y, g.p3.x, g.p3.y);
    } else if (line) {
        dc.MoveTo(g.p1);
        dc.LineTo(g.p4);
    }
    if (clock) {
        dc.MoveTo(g.p2);
        dc.LineTo(g.p3);
        dc.MoveTo(g.p2);
        // The clock's apex is p4 mirrored past p1: (26,0) for a right pin of length 20, so the
        // triangle points outward.
        dc.LineTo(2 * g.p4.x - g.p1.x, 2 * g.p4.y - g.p1.y);
        dc.LineTo(g.p3);
    }
    if (line) {
        // This inner segment a→p1 is drawn for every shape that has a line, so dot pins reach
        // their circle.
        dc.MoveTo(a);
        dc.LineTo(g.p1);
    }
    if (m_show & SHOW_NAME)
        dc.DrawText(m_name, g.name, g.textDirection);
    if ((m_show & SHOW_NUMBER) && !IsOnHierarchicalSheet())
        dc.DrawText(m_number, g.number, g.textDirection);
    if (cross) {
        dc.MoveTo(a.x - 2, a.y - 2);
        dc.LineTo(a.x + 2, a.y + 2);
        dc.MoveTo(a.x - 2, a.y + 2);
        dc.LineTo(a.x + 2, a.y - 2);
    }
    if (notConnected) {
        // The not-connected cross is about eight units wide, centred on a.
        dc.MoveTo(a.x - 4, a.y - 4);
        dc.LineTo(a.x + 4, a.y + 4);
        dc.MoveTo(a.x - 4, a.y + 4);
        dc.LineTo(a.x + 5, a.y - 4);
    }
    if (!dc.IsPrinting()) {
        // The connection point's mark, one pixel larger to the right and bottom.
        double zoom = dc.GetTransform().GetZoomValue();
        if (!(zoom > 0))
            zoom = 1.0;
        dc.SelectPen(0, 1, kConnectionMarkColour, PAINT_NORMAL);
        dc.Rectangle(a.x - 1, a.y - 1, a.x + 1 + 1 / zoom, a.y + 1 + 1 / zoom);
    }
}

// ---- the pin tool ---------------------------------------------------------------------

void CDrawPin::OnMouseMove(CDoublePoint snapped, CDoublePoint)
{
    MoveAndRepaint(*this, [&] {
        a = snapped;
        UpdateBox();
        // The first move clears placing.
        placing = 0;
    });
}

void CDrawPin::OnLButtonDown(CDoublePoint snapped, CDoublePoint)
{
    // A new undo level is opened before the position changes.
    SetNewUndoLevel();
    MoveAndRepaint(*this, [&] {
        a = snapped;
        UpdateBox();
        Clone();
    });
    CTavrinDoc* sheet = GetSheet();
    // The next pin's number and name step by the sheet's steps, or by 1 without a sheet: "12"
    // becomes "13".
    IncrementText(m_number, sheet ? sheet->GetNodeStep() : 1);
    IncrementText(m_name, sheet ? sheet->GetNameStep() : 1);
    CEditorServices::Get().FocusPanelText(*this);
    Invalidate(1);
}

std::unique_ptr<CDrawingObject> CDrawPin::Copy() const { return std::make_unique<CDrawPin>(*this); }

std::unique_ptr<CDrawingObject> CDrawPin::CopyToJoin() const
{
    auto copy = std::make_unique<CDrawPin>(*this);
    // Copies from a hierarchical sheet lose their shown number, which is never drawn there anyway.
    if (IsOnHierarchicalSheet())
        copy->m_show = static_cast<std::uint8_t>(copy->m_show & ~SHOW_NUMBER);
    return copy;
}

void CDrawPin::Transform(double cx, double cy, int mode, bool inPlace)
{
    CDrawingObject::Transform(cx, cy, mode, inPlace);
    // The direction turns together with the position, so the line keeps pointing the same way
    // relative to the symbol.
    m_direction = static_cast<std::uint8_t>(TransformDirection(m_direction, mode));
}

void CDrawPin::ShowProperties(int)
{
    CEditorServices::Get().AttachPanel(GetSheet(), *this, CEditorServices::Panel::Properties);
}

void CDrawPin::EndEdit()
{
    CDrawingObject::EndEdit();
    CEditorServices::Get().DetachPanel(*this);
}

void RegisterPinObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawPin>(sheet); };
    factory.RegisterXml(CDrawPin::GetTag(), make);
    factory.RegisterLegacy(CDrawPin::kLegacyCode, make);
    // The older record code needs its own loader, because its shape byte also carries the length.
    factory.RegisterLegacyLoader(CDrawPin::kLegacyOldCode, [](CTavrinDoc* sheet, CStream& stream, int) {
        auto pin = std::make_unique<CDrawPin>(sheet);
        pin->LoadBinaryLegacy(stream);
        return std::unique_ptr<CDrawingObject>(std::move(pin));
    });
}
