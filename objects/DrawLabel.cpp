/*
 * A net label keeps a pin point, a style and a direction, and rebuilds its box a-b from them in
 * RecalcBox after every load, move, drag and turn. Paint draws the plain text or the frame from
 * the same length formula as RecalcBox, then the pin square. While it is a tool, OnMouseMove snaps
 * the pin through SnapPin and OnLButtonDown clones the label onto the sheet, adds a junction where
 * the snap asked for one, and steps the text to the next name. Saving writes the pin, style and
 * text, and equality compares that saved form.
 */
#include "objects/DrawLabel.h"

#include <algorithm>
#include <cmath>

#include "model/DesignOptions.h"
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

// Unit vector from the pin point along the frame, for a direction.
CDoublePoint FrameAxis(int direction)
{
    // Unit vector pointing from the pin along the frame. Any value other than up, down or left
    // gives (-1, 0), which matches the default case in RecalcBox and Paint.
    switch (direction) {
    case CDrawLabel::DIR_UP:
        return CDoublePoint(0, 1);
    case CDrawLabel::DIR_DOWN:
        return CDoublePoint(0, -1);
    case CDrawLabel::DIR_LEFT:
        return CDoublePoint(1, 0);
    default:
        return CDoublePoint(-1, 0);
    }
}

}  // namespace

CDrawLabel::CDrawLabel(CTavrinDoc* sheet) : CSheetText(sheet)
{
    // Stays 1 until the first mouse move or a load, marking a tool that has not yet been placed.
    placing = 1;
    // The font is the sheet's current label default, which ShowProperties keeps up to date. The
    // colour is looked up even when there is no sheet.
    if (sheet)
        m_font = sheet->GetOptions().GetFontIndex(KIND_LABEL);
    m_colour = SheetColour(sheet, CUserColor::COLOR_LABEL);
}

CDrawLabel::CDrawLabel(const CDrawLabel& other) = default;

CDrawLabel::~CDrawLabel() = default;

wxString& CDrawLabel::GetName(wxString& name) const
{
    name = wxS("Label");
    return name;
}

// ---- setters (the panel) --------------------------------------------------------

void CDrawLabel::SetStyle(int style)
{
    ReshapeAndRepaint(*this, [&] {
        m_style = style;
        // A plain text label is not a connection, so it drops any pending junction request, as
        // SnapPin does.
        if (m_style == STYLE_TEXT)
            m_needsJunction = 0;
    });
}

void CDrawLabel::SetPinPoint(const CDoublePoint& pin)
{
    ReshapeAndRepaint(*this, [&] { m_pin = pin; });
}

// ---- geometry -------------------------------------------------------------------

void CDrawLabel::RecalcBox(CContext* dc)
{
    // A zero average character width means the design size has not been recorded yet, so it is
    // recorded before the first measurement.
    if (m_avgCharWidth == 0)
        RecordDesignSize(dc);
    // A tool that has not yet followed the mouse has no pin point and no box.
    if (!m_pin.IsValid())
        return;
    const CDoublePoint size = MeasureOn(dc);
    const double w = size.x;
    const double h = size.y;
    const CDoublePoint& P = m_pin;
    // A plain label's box runs from the pin to the far corner of its text in its direction.
    if (!IsFramed()) {
        a = P;
        b = FarCorner(P, size, m_direction);
        return;
    }
    // Frame length: the text width plus h at each pointed end for input/output, otherwise one
    // point of h and a flat end with h/5 margin. With w=50 and h=10, an input/output label gets
    // L=70 and an input or output label gets L=62.
    const double L = w + (m_style == STYLE_IO ? 2 * h : h + h / 5);
    // The frame is h high and centred across the pin, with a and b on opposite corners. For
    // example, with pin (100,100), direction left and L=70, a is (100,105) and b is (170,95).
    switch (m_direction) {
    case DIR_UP:
        a = CDoublePoint(P.x + h / 2, P.y + L);
        b = CDoublePoint(P.x - h / 2, P.y);
        break;
    case DIR_DOWN:
        a = CDoublePoint(P.x + h / 2, P.y - L);
        b = CDoublePoint(P.x - h / 2, P.y);
        break;
    case DIR_LEFT:
        a = CDoublePoint(P.x, P.y + h / 2);
        b = CDoublePoint(P.x + L, P.y - h / 2);
        break;
    default:
        a = CDoublePoint(P.x - L, P.y + h / 2);
        b = CDoublePoint(P.x, P.y - h / 2);
        break;
    }
}

// ---- persistence ----------------------------------------------------------------

void CDrawLabel::LoadBinaryCode(CStream& stream, int code)
{
    // A legacy record always loads as a plain text label.
    m_style = STYLE_TEXT;
    m_pin = ReadLegacyStart(stream, 2629);
    // Record 18 carries no font, so it takes font 0. Only record KIND_LABEL carries a colour; the
    // others take the sheet's label colour.
    if (code == 18)
        m_font = 0;
    else
        ReadLegacyFont(stream, 2629);
    if (code == KIND_LABEL)
        ReadLegacyColour(stream, 2629);
    else
        m_colour = SheetColour(GetSheet(), CUserColor::COLOR_LABEL);
    // A loaded label is placed, not a tool, and its box is rebuilt without a drawing context.
    placing = 0;
    RecalcBox();
}

void CDrawLabel::SaveXml(CXMLWriter& writer) const
{
    // Only a plain label with no text counts as empty and is skipped. A framed label with empty
    // text is still written.
    if (IsEmpty())
        return;
    WriteElementStart(writer, GetTag(), m_pin);
    writer.WriteIntAttribute(wxS("style"), m_style);
    writer.AddChildText(m_text);
    writer.CloseTag();
}

void CDrawLabel::LoadXml(CXMLReader& reader)
{
    ReadElementAttributes(reader, m_pin);
    int value = 0;
    m_style = STYLE_TEXT;
    // The style stays plain text unless the reader supplies a value within STYLE_TEXT..STYLE_IO.
    if (reader.ReadIntAttribute(wxS("style"), value, STYLE_TEXT, STYLE_IO))
        m_style = value;
    reader.GetChildData(m_text);
    placing = 0;
    RecalcBox();
}

bool CDrawLabel::IsEqual(const CDrawingObject& other) const
{
    if (this == &other)
        return true;
    // Because only the saved form is compared, the derived box and the connection and junction
    // flags never make two labels differ.
    return pelmar::ObjectXml(*this) == pelmar::ObjectXml(other);
}

// ---- connection -----------------------------------------------------------------

void CDrawLabel::BeginConnectionPoints(CConnectionIterator& it) { it.position = 0; }

bool CDrawLabel::NextConnectionPoint(CConnectionIterator& it)
{
    // Only a framed label with a valid pin yields one point. Setting position to 1 makes the
    // second call return false.
    if (!IsFramed() || it.position != 0 || !m_pin.IsValid())
        return false;
    it.position = 1;
    it.point = m_pin;
    return true;
}

// ---- editing --------------------------------------------------------------------

void CDrawLabel::ShowProperties(int)
{
    CEditorServices::Get().AttachPanel(GetSheet(), *this, CEditorServices::Panel::Properties);
    if (CTavrinDoc* sheet = GetSheet())
        sheet->GetOptions().SetFontIndex(GetKind(), m_font);
    RecordDesignSize();
}

void CDrawLabel::Invalidate(int erase)
{
    // a and b are not ordered (with direction left, a.y > b.y), so the rectangle is normalised
    // first.
    InvalidateRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), erase, 8.0, false);
    // The pin marker and junction dot extend past the box, so a 20-unit square around the pin is
    // repainted too.
    if (m_onConnection && m_pin.IsValid())
        InvalidateRect(m_pin.x - 10, m_pin.y - 10, m_pin.x + 10, m_pin.y + 10, erase, 3.0, false);
}

void CDrawLabel::Paint(CContext& dc, int state)
{
    if (!m_pin.IsValid())
        return;  // a tool before the mouse reached the sheet
    // The box is rebuilt with the real context, because the text anchor below is taken from a and
    // b.
    RecalcBox(&dc);
    dc.SelectFont(SheetFont(GetSheet(), m_font), m_direction);
    const CDoublePoint size = dc.GetTextExtent(m_text);
    const double w = size.x;
    const double h = size.y;
    const CDoublePoint& P = m_pin;

    if (!IsFramed()) {
        dc.SetTextColor(m_colour);
        dc.DrawText(m_text, P, m_direction);
    } else {
        const double L = w + (m_style == STYLE_IO ? 2 * h : h + h / 5);
        const CDoublePoint u = FrameAxis(m_direction);
        // n is the across-frame axis. at(along, across) turns frame coordinates into sheet points
        // around the pin.
        const CDoublePoint n(-u.y, u.x);  // across the frame
        auto at = [&](double along, double across) {
            return CDoublePoint(P.x + u.x * along + n.x * across, P.y + u.y * along + n.y * across);
        };
        const bool pinPointed = m_style == STYLE_INPUT || m_style == STYLE_IO;
        const bool farPointed = m_style == STYLE_OUTPUT || m_style == STYLE_IO;
        // Each pointed end takes h of the length, so the straight sides run only from s0 to s1.
        const double s0 = pinPointed ? h : 0;
        const double s1 = farPointed ? L - h : L;
        dc.SelectPen(0, 1, 0, state);
        dc.SetROP2(R2_COPYPEN);
        for (double side : {-h / 2, h / 2}) {
            dc.MoveTo(at(s0, side));
            dc.LineTo(at(s1, side));
        }
        // At a pointed pin end the two slanted edges meet at the pin itself. At a flat end a short
        // line closes the frame across the pin.
        if (pinPointed) {
            for (double side : {-h / 2, h / 2}) {
                dc.MoveTo(at(h, side));
                dc.LineTo(P);
            }
        } else {
            dc.MoveTo(at(0, -h / 2));
            dc.LineTo(at(0, h / 2));
        }
        if (farPointed) {
            for (double side : {-h / 2, h / 2}) {
                dc.MoveTo(at(L - h, side));
                dc.LineTo(at(L, 0));
            }
        } else {
            dc.MoveTo(at(L, -h / 2));
            dc.LineTo(at(L, h / 2));
        }
        // The text starts h past a pointed far end, or h/5 inside a flat one. With direction left
        // it is measured back from b.x, the far end.
        const double m = farPointed ? h : h / 5;
        CDoublePoint anchor;
        switch (m_direction) {
        case DIR_UP:
            anchor = CDoublePoint(a.x, a.y - m);
            break;
        case DIR_DOWN:
            anchor = CDoublePoint(a.x, a.y + m);
            break;
        case DIR_LEFT:
            anchor = CDoublePoint(b.x - m, a.y);
            break;
        default:
            anchor = CDoublePoint(a.x + m, a.y);
            break;
        }
        dc.SetTextColor(m_colour);
        dc.DrawText(m_text, anchor, m_direction);
    }

    // The pin square shows where the label connects, in every state.
    dc.SelectNullBrush();
    dc.SelectPen(0, 1, 0x0000FF, PAINT_NORMAL);
    dc.Rectangle(P.x - 2, P.y - 2, P.x + 2, P.y + 2);

    // The marker and the optional junction dot use the flags from the last SnapPin.
    if (m_onConnection) {
        dc.DrawMarker(P.x, P.y);
        if (m_needsJunction) {
            const COLORREF junction = SheetColour(GetSheet(), CUserColor::COLOR_JUNCTION);
            dc.SetROP2(R2_COPYPEN);
            dc.SelectPen(0, 1, junction, PAINT_NORMAL);
            dc.SelectBrush(junction, 0);
            dc.Ellipse(P.x - 3, P.y - 3, P.x + 3, P.y + 3);
        }
    }
}

void CDrawLabel::Offset(double dx, double dy)
{
    CDrawingObject::Offset(dx, dy);
    // The pin is what defines the box, so it is shifted too and the box is rebuilt from it.
    if (m_pin.IsValid())
        m_pin += CDoublePoint(dx, dy);
    RecalcBox();
}

int CDrawLabel::HitHandle(CDoublePoint pt) const
{
    const int code = CDrawRectOutline::HitHandle(pt);
    return code == HANDLE_MOVE ? HANDLE_NONE : code;
}

void CDrawLabel::DragHandle(int handle, CDoublePoint offset)
{
    Invalidate(1);
    // Handle 8 and the move handle shift only the pin, and the box follows it.
    if (handle == 8 || handle == HANDLE_MOVE) {
        if (m_pin.IsValid())
            m_pin += offset;
        RecalcBox();
        Invalidate(1);
        return;
    }
    const bool vertical = IsVertical();
    double left, top, right, bottom;
    DraggedSides(handle, offset, left, top, right, bottom);
    const bool topMoved = handle == HANDLE_TOP_LEFT || handle == HANDLE_TOP_RIGHT || handle == HANDLE_TOP;
    const bool leftMoved = handle == HANDLE_TOP_LEFT || handle == HANDLE_BOTTOM_LEFT || handle == HANDLE_TOP
        || handle == HANDLE_BOTTOM || handle == HANDLE_LEFT;
    // A plain label's pin is reset to the corner its text starts from: (right, bottom) when
    // vertical, (left, bottom) when horizontal.
    if (!IsFramed())
        m_pin = vertical ? CDoublePoint(right, bottom) : CDoublePoint(left, bottom);
    m_currentLength = vertical ? top - bottom : right - left;
    // The font is stretched by the offset across the text, with its sign set by which side moved.
    // For a horizontal label, dragging the top handle by offset.y=3 gives StretchFont(3), while
    // dragging the bottom gives StretchFont(-3).
    StretchFont(vertical ? (leftMoved ? offset.x : -offset.x) : (topMoved ? offset.y : -offset.y));
    RecalcBox();
    Invalidate(1);
}

void CDrawLabel::Transform(double cx, double cy, int mode, bool inPlace)
{
    // Only the two rotations and the mirror act; every other mode leaves the label unchanged.
    if (mode != TRANSFORM_ROTATE_CCW && mode != TRANSFORM_ROTATE_CW && mode != TRANSFORM_MIRROR)
        return;
    if (!inPlace && m_pin.IsValid())
        m_pin = TransformPoint(m_pin, cx, cy, mode);
    m_direction = static_cast<std::uint8_t>(TransformDirection(m_direction, mode));
    RecalcBox();
}

// ---- placement ------------------------------------------------------------------

void CDrawLabel::SnapPin(CDoublePoint snapped, CDoublePoint raw)
{
    if (CTavrinDoc* sheet = GetSheet()) {
        // With a sheet, the raw mouse point is pulled onto pins and wires, and SnapToPin fills
        // both flags. The grid-snapped point is then unused.
        m_pin = sheet->SnapToPin(raw, false, true, m_onConnection, m_needsJunction);
    } else {
        m_pin = snapped;
        m_onConnection = m_needsJunction = 0;
    }
    // A plain text label is no connection, so it never asks for a dot.
    if (m_style == STYLE_TEXT)
        m_needsJunction = 0;
}

void CDrawLabel::OnMouseMove(CDoublePoint snapped, CDoublePoint raw)
{
    ReshapeAndRepaint(*this, [&] {
        SnapPin(snapped, raw);
        // From the first move on, the tool is no longer unplaced, so Paint and RecalcBox have a
        // pin.
        placing = 0;
    });
}

void CDrawLabel::OnLButtonDown(CDoublePoint snapped, CDoublePoint raw)
{
    // When EnsureToolText returns false, nothing is placed and no undo level is opened.
    if (!EnsureToolText(*this, m_text, pelmar::LoadResourceString(2783)))
        return;
    SetNewUndoLevel();
    Invalidate(1);
    // The label and its junction dot go where this click snaps to.
    SnapPin(snapped, raw);
    RecalcBox();
    // m_needsJunction can only be set by the sheet branch of SnapPin, so GetSheet() is non-null
    // here.
    if (Clone() && m_needsJunction && m_pin.IsValid())
        GetSheet()->AddJunction(m_pin);
    Invalidate(1);
    // The tool's text moves on by the sheet's name step, or 1 without a sheet, ready for the next
    // click.
    m_text = NextName(m_text, GetSheet() ? GetSheet()->GetNameStep() : 1);
    RecalcBox();
    CEditorServices::Get().FocusPanelText(*this);
    Invalidate(1);
}

std::unique_ptr<CDrawingObject> CDrawLabel::Copy() const
{
    auto copy = std::make_unique<CDrawLabel>(*this);
    // A copy is a finished label: it shows no connection marker, asks for no junction dot and is
    // not a tool.
    copy->m_onConnection = 0;
    copy->m_needsJunction = 0;
    copy->placing = 0;
    return copy;
}

// ---- registration ---------------------------------------------------------------

void RegisterLabelObjects(CObjectFactory& factory)
{
    factory.RegisterXml(CDrawLabel::GetTag(), [](CTavrinDoc* sheet) { return std::make_unique<CDrawLabel>(sheet); });
    auto load = [](CTavrinDoc* sheet, CStream& stream, int code) -> std::unique_ptr<CDrawingObject> {
        auto label = std::make_unique<CDrawLabel>(sheet);
        label->LoadBinaryCode(stream, code);
        return label;
    };
    // All three legacy codes share one loader, which passes the code on so that LoadBinaryCode
    // picks the font and colour fields.
    for (int code : {18, 25, int(KIND_LABEL)})
        factory.RegisterLegacyLoader(code, load);
}
