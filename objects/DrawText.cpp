/*
 * Handles text and bus-name objects, built by the factory from TEXT and BUSNAME elements or from
 * legacy records. Each keeps its start point a and recomputes the far corner b from the measured
 * text after every load, transform and paint. A text on the sheet also serves as its own placement
 * tool: mouse moves drag it, and a left click adds a copy and advances the tool's text to the next
 * name. The sheet's options hold one font per kind, which new texts read.
 */
#include "objects/DrawText.h"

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

COLORREF LabelColour(CTavrinDoc* sheet)
{
    return SheetColour(sheet, CUserColor::COLOR_LABEL);
}

}  // namespace

// ---- construction -------------------------------------------------------------

CDrawText::CDrawText(CTavrinDoc* sheet, int kind) : CSheetText(sheet), m_kind(kind)
{
    // Set while the text is a fresh tool; loading and the first mouse move clear it.
    placing = 1;
    if (sheet)
        m_font = sheet->GetOptions().GetFontIndex(kind);
    m_colour = kind == KIND_BUSNAME ? LabelColour(sheet) : 0;
}

CDrawText::CDrawText(const CDrawText& other) = default;

CDrawText::~CDrawText() = default;

bool CDrawText::ChooseFont(wxDC* dc, wxWindow* owner, const std::function<bool(wxWindow*, wxDC*, LOGFONT&)>& chooser)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return false;
    CDesignOptions& options = sheet->GetOptions();
    // The kind's slot first takes this text's font, because the slot is what ChooseSlotFont works
    // on and what this text reads back afterwards.
    options.SetFontIndex(m_kind, m_font);
    const auto editorDialog = [](wxWindow* parent, wxDC* screen, LOGFONT& font) {
        return CEditorServices::Get().ChooseFont(parent, screen, font);
    };
    if (!options.ChooseSlotFont(m_kind, dc, owner, chooser ? chooser : editorDialog))
        return false;
    SetFont(options.GetFontIndex(m_kind));
    return true;
}

wxString& CDrawText::GetName(wxString& name) const
{
    name = m_kind == KIND_BUSNAME ? wxS("BusName") : wxS("Text");
    return name;
}

// ---- measuring ----------------------------------------------------------------

void CDrawText::RecalcBox(CContext* dc) { b = FarCorner(a, MeasureOn(dc), m_direction); }

// ---- persistence --------------------------------------------------------------

void CDrawText::LoadBinaryCode(CStream& stream, int code)
{
    a = ReadBinaryPoint(stream);
    BYTE direction = 0;
    if (!stream.ReadByte(direction))
        throw CStreamException(pelmar::ResourceText(2618));
    m_direction = CheckedDirection(direction);
    // The string reader bounds its length by the bytes that remain.
    stream.ReadString(m_text);
    CTavrinDoc* sheet = GetSheet();
    auto readFont = [&]() {
        std::int16_t id = 0;
        if (!stream.ReadInt16(id))
            throw CStreamException(pelmar::ResourceText(2618));
        // File font ids go through the options' map; with no sheet the text falls back to font 0.
        m_font = sheet ? sheet->GetOptions().MapFontFileId(id) : 0;
    };
    // The code picks what follows point, direction and text: 15 has a font id, 34 has nothing, 39
    // has a font id, and 137 and 139 have a font id and a 32-bit colour.
    switch (code) {
    case 15:
        readFont();
        m_kind = KIND_BUSNAME;
        m_colour = LabelColour(sheet);
        break;
    case 34:
        m_font = 0;
        m_kind = KIND_TEXT;
        m_colour = 0;
        break;
    case 39:
        readFont();
        m_kind = KIND_TEXT;
        m_colour = 0;
        break;
    default: {  // 137, 139
        readFont();
        std::uint32_t colour = 0;
        if (!stream.ReadUInt32(colour))
            throw CStreamException(pelmar::ResourceText(2618));
        m_colour = colour;
        // Here 137 gives free text and 139 (KIND_BUSNAME) gives a bus name.
        m_kind = code == KIND_BUSNAME ? KIND_BUSNAME : KIND_TEXT;
        break;
    }
    }
    RecalcBox();
    placing = 0;
}

// A text built for a kind reads that kind's own record layout, so KIND_TEXT (137) reads the layout
// with a font id and a colour.
void CDrawText::LoadBinary(CStream& stream) { LoadBinaryCode(stream, m_kind); }

void CDrawText::SaveXml(CXMLWriter& writer) const
{
    // Empty text is never written, so it disappears on save.
    if (IsEmpty())
        return;
    WriteElementStart(writer, GetTag(m_kind), a);
    writer.AddChildText(m_text);
    writer.CloseTag();
}

void CDrawText::LoadXml(CXMLReader& reader)
{
    ReadElementAttributes(reader, a);
    reader.GetChildData(m_text);
    RecalcBox();
    placing = 0;
}

bool CDrawText::IsEqual(const CDrawingObject& other) const
{
    if (a != other.a)
        return false;
    if (this == &other)
        return true;
    return pelmar::ObjectXml(*this) == pelmar::ObjectXml(other);
}

// ---- editing ------------------------------------------------------------------

void CDrawText::ShowProperties(int)
{
    CEditorServices::Get().AttachPanel(GetSheet(), *this, CEditorServices::Panel::Properties);
    if (CTavrinDoc* sheet = GetSheet())
        sheet->GetOptions().SetFontIndex(GetKind(), m_font);
    RecalcBox();
    RecordDesignSize();
}

// For example, with a horizontal text where a.y = 40 and b.x = 100, the tick runs from (110, 30)
// to (90, 50), centred on (100, 40).
void CDrawText::TickEnds(CDoublePoint& from, CDoublePoint& to) const
{
    if (IsVertical()) {
        from = CDoublePoint(a.x - 10, b.y - 10);
        to = CDoublePoint(a.x + 10, b.y + 10);
    } else {
        from = CDoublePoint(b.x + 10, a.y - 10);
        to = CDoublePoint(b.x - 10, a.y + 10);
    }
}

void CDrawText::Invalidate(int erase)
{
    // The text box is repainted with an 8-unit margin; a bus name's tick, which reaches 10 past
    // the far edge, gets its own area.
    InvalidateRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), erase, 8.0, false);
    if (m_kind == KIND_BUSNAME) {
        CDoublePoint from, to;
        TickEnds(from, to);
        InvalidateRect(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                       std::max(from.y, to.y), erase, 2.0, false);
    }
}

void CDrawText::Paint(CContext& dc, int state)
{
    RecalcBox(&dc);
    // A zero average width means the design size was never taken, so the first paint records it on
    // this device.
    if (m_avgCharWidth == 0)
        RecordDesignSize(&dc);
    dc.SelectFont(SheetFont(GetSheet(), m_font), m_direction);
    dc.SetTextColor(m_colour);
    dc.DrawText(m_text, a, m_direction);
    if (m_kind == KIND_BUSNAME) {
        const COLORREF pen = StateColour(state, 0, 0x202020);
        dc.SelectPen(0, 1, pen, PAINT_NORMAL);
        dc.SetROP2(R2_COPYPEN);
        CDoublePoint from, to;
        TickEnds(from, to);
        dc.MoveTo(from);
        dc.LineTo(to);
    }
}

void CDrawText::DragHandle(int handle, CDoublePoint offset)
{
    Invalidate(1);
    // Handle 8 and a plain move shift only the start point; b is measured again at the next paint.
    if (handle == 8 || handle == HANDLE_MOVE) {
        a += offset;
        Invalidate(1);
        return;
    }
    double left, top, right, bottom;
    DraggedSides(handle, offset, left, top, right, bottom);
    const bool topMoved = handle == HANDLE_TOP_LEFT || handle == HANDLE_TOP_RIGHT || handle == HANDLE_TOP;
    // Vertical text starts at the box's right-bottom corner and its length runs along y;
    // horizontal text starts at the left-bottom corner and runs along x.
    if (IsVertical()) {
        a = CDoublePoint(right, bottom);
        b = CDoublePoint(left, top);
        m_currentLength = top - bottom;
    } else {
        a = CDoublePoint(left, bottom);
        b = CDoublePoint(right, top);
        m_currentLength = right - left;
    }
    StretchFont(topMoved ? offset.y : -offset.y);
    Invalidate(1);
}

void CDrawText::Transform(double cx, double cy, int mode, bool inPlace)
{
    if (mode != TRANSFORM_ROTATE_CCW && mode != TRANSFORM_ROTATE_CW && mode != TRANSFORM_MIRROR)
        return;
    if (mode != TRANSFORM_MIRROR)
        m_direction = IsVertical() ? DIR_RIGHT : DIR_UP;
    if (!inPlace) {
        const CDoublePoint p = TransformPoint(a, cx, cy, mode);
        const CDoublePoint q = TransformPoint(b, cx, cy, mode);
        const double minX = std::min(p.x, q.x), maxX = std::max(p.x, q.x);
        const double minY = std::min(p.y, q.y), maxY = std::max(p.y, q.y);
        // The turned corners are sorted again so that a takes the start corner for the new
        // direction. For example, a horizontal a = (10, 0) and b = (50, -8) turned CCW about the
        // origin give (0, -10) and (-8, -50); now vertical, a = (0, -10) and b = (-8, -50).
        if (IsVertical()) {
            a = CDoublePoint(maxX, maxY);
            b = CDoublePoint(minX, minY);
        } else {
            a = CDoublePoint(minX, maxY);
            b = CDoublePoint(maxX, minY);
        }
    }
    // b is measured again from a, so only a's position carries over.
    RecalcBox();
}

// ---- placement ----------------------------------------------------------------

void CDrawText::OnMouseMove(CDoublePoint snapped, CDoublePoint)
{
    // The tool text follows the snapped pointer, and its first move ends the fresh state.
    ReshapeAndRepaint(*this, [&] {
        a = snapped;
        placing = 0;
    });
}

void CDrawText::OnLButtonDown(CDoublePoint snapped, CDoublePoint)
{
    if (!EnsureToolText(*this, m_text, pelmar::LoadResourceString(2787)))
        return;
    SetNewUndoLevel();
    Invalidate(1);
    a = snapped;
    RecalcBox();
    // The copy with the current text joins the sheet; the tool then moves on to the next name,
    // stepping by the sheet's name step, or by 1 without a sheet.
    Clone();
    Invalidate(1);
    m_text = NextName(m_text, GetSheet() ? GetSheet()->GetNameStep() : 1);
    RecalcBox();
    CEditorServices::Get().FocusPanelText(*this);
    Invalidate(1);
}

std::unique_ptr<CDrawingObject> CDrawText::Copy() const { return std::make_unique<CDrawText>(*this); }

// ---- registration -------------------------------------------------------------

void RegisterTextObjects(CObjectFactory& factory)
{
    factory.RegisterXml(CDrawText::GetTag(KIND_TEXT),
                        [](CTavrinDoc* sheet) { return std::make_unique<CDrawText>(sheet, KIND_TEXT); });
    factory.RegisterXml(CDrawText::GetTag(KIND_BUSNAME),
                        [](CTavrinDoc* sheet) { return std::make_unique<CDrawText>(sheet, KIND_BUSNAME); });
    auto load = [](CTavrinDoc* sheet, CStream& stream, int code) -> std::unique_ptr<CDrawingObject> {
        // The kind is chosen from the code before loading, with 15 and 139 giving bus names;
        // LoadBinaryCode then sets kind, font and colour again from the record.
        const int kind = code == 15 || code == KIND_BUSNAME ? KIND_BUSNAME : KIND_TEXT;
        auto text = std::make_unique<CDrawText>(sheet, kind);
        text->LoadBinaryCode(stream, code);
        return text;
    };
    for (int code : {15, 34, 39, int(KIND_TEXT), int(KIND_BUSNAME)})
        factory.RegisterLegacyLoader(code, load);
}
