#include "objects/DrawText.h"

#include <algorithm>
#include <cmath>

#include "model/DesignOptions.h"
#include "model/RecordingDevice.h"
#include "model/TextMeasurer.h"
#include "model/Stream.h"
#include "model/StreamMemory.h"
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

LOGFONT SheetFont(const CTavrinDoc* sheet, short font)
{
    if (sheet)
        return sheet->GetOptions().GetLogFont(font);
    // Only objects that never join a sheet get here.
    LOGFONT f;
    f.lfHeight = -10;
    f.lfFaceName = wxS("Arial");
    return f;
}

COLORREF LabelColour(CTavrinDoc* sheet)
{
    return SheetColour(sheet, CUserColor::COLOR_LABEL);
}

}  // namespace

// ---- shared helpers -----------------------------------------------------------

namespace pelmar {

std::uint8_t CheckedTextDirection(int direction)
{
    return static_cast<std::uint8_t>(direction >= 0 && direction <= 3 ? direction : CDrawText::DIR_RIGHT);
}

void WriteTextElementStart(CXMLWriter& writer, const wxString& tag, const CDoublePoint& pos, int direction,
                           short font, COLORREF colour)
{
    writer.AddTag(tag);
    writer.AddAttribute(wxS("pos"), pos);
    writer.WriteIntAttribute(wxS("direction"), direction);
    writer.WriteIntAttribute(wxS("font"), font);
    writer.AddColorAttribute(wxS("color"), colour);
}

void ReadTextElementAttributes(CXMLReader& reader, const CTavrinDoc* sheet, CDoublePoint& pos,
                               std::uint8_t& direction, short& font, COLORREF& colour)
{
    reader.GetAttribute(wxS("pos"), pos);
    if (!pos.IsValid())
        pos = CDoublePoint(0, 0);
    int value = 0;
    if (reader.ReadIntAttribute(wxS("direction"), value))
        direction = CheckedTextDirection(value);
    if (reader.ReadIntAttribute(wxS("font"), value) && sheet)
        font = sheet->GetOptions().MapFontFileId(static_cast<short>(value));
    COLORREF read = 0;
    if (reader.GetColorAttribute(wxS("color"), read))
        colour = read;
}

void MoveRectSides(int handle, double dx, double dy, double& left, double& top, double& right, double& bottom)
{
    switch (handle) {
    case CDrawRectOutline::HANDLE_TOP_LEFT:
        left += dx;
        top += dy;
        break;
    case CDrawRectOutline::HANDLE_TOP_RIGHT:
        right += dx;
        top += dy;
        break;
    case CDrawRectOutline::HANDLE_BOTTOM_RIGHT:
        right += dx;
        bottom += dy;
        break;
    case CDrawRectOutline::HANDLE_BOTTOM_LEFT:
        left += dx;
        bottom += dy;
        break;
    case CDrawRectOutline::HANDLE_TOP:
        top += dy;
        break;
    case CDrawRectOutline::HANDLE_RIGHT:
        right += dx;
        break;
    case CDrawRectOutline::HANDLE_BOTTOM:
        bottom += dy;
        break;
    case CDrawRectOutline::HANDLE_LEFT:
        left += dx;
        break;
    case 8:
    case CDrawRectOutline::HANDLE_MOVE:
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        break;
    default:
        break;
    }
}

std::string ObjectXml(const CDrawingObject& object)
{
    CStreamMemory stream;
    {
        CXMLWriter writer(&stream);
        object.SaveXml(writer);
    }
    return std::string(stream.View());
}

}  // namespace pelmar

// ---- construction -------------------------------------------------------------

CDrawText::CDrawText(CTavrinDoc* sheet, int kind) : CDrawRectOutline(sheet), m_kind(kind)
{
    placing = 1;
    if (sheet)
        m_font = sheet->GetOptions().GetFontIndex(kind);
    m_colour = kind == KIND_BUSNAME ? LabelColour(sheet) : 0;
}

CDrawText::CDrawText(const CDrawText& other) = default;

CDrawText::~CDrawText() = default;


void CDrawText::SetText(const wxString& text)
{
    ReshapeAndRepaint(*this, [&] { m_text = text; });
}

void CDrawText::SetDirection(int direction)
{
    ReshapeAndRepaint(*this, [&] { m_direction = pelmar::CheckedTextDirection(direction); });
}

void CDrawText::SetFont(short font)
{
    ReshapeAndRepaint(*this, [&] {
        m_font = font;
        m_avgCharWidth = 0;
    });
}

bool CDrawText::ChooseFont(wxDC* dc, wxWindow* owner, const std::function<bool(wxWindow*, wxDC*, LOGFONT&)>& chooser)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return false;
    CDesignOptions& options = sheet->GetOptions();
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

CDoublePoint CDrawText::MeasureText(const CTavrinDoc* sheet, const wxString& text, short font, int direction)
{
    return ::MeasureText(SheetFont(sheet, font), text, direction);
}

void CDrawText::RecalcBox(CContext* dc)
{
    CDoublePoint size;
    if (dc) {
        dc->SelectFont(SheetFont(GetSheet(), m_font), m_direction);
        size = dc->GetTextExtent(m_text);
    } else {
        size = MeasureText(GetSheet(), m_text, m_font, m_direction);
    }
    const double w = size.x;
    const double h = size.y;
    // Directions 1 and 2 are drawn ending at a (loaded files only); their box
    // covers the text where it is drawn.
    switch (m_direction) {
    case DIR_UP:
        b = CDoublePoint(a.x - h, a.y - w);
        break;
    case DIR_DOWN:
        b = CDoublePoint(a.x - h, a.y + w);
        break;
    case DIR_LEFT:
        b = CDoublePoint(a.x - w, a.y - h);
        break;
    default:
        b = CDoublePoint(a.x + w, a.y - h);
        break;
    }
}

void CDrawText::RecordDesignSize(CContext* dc)
{
    m_designLength = m_currentLength = IsVertical() ? b.y - a.y : b.x - a.x;
    CTavrinDoc* sheet = GetSheet();
    if (!sheet) {
        m_avgCharWidth = 0;
        return;
    }
    CRecordingDevice fallback;
    m_avgCharWidth = sheet->GetOptions().GetAverageCharWidth(m_font, dc ? dc->GetDC() : &fallback);
}

// ---- persistence --------------------------------------------------------------

void CDrawText::LoadBinaryCode(CStream& stream, int code)
{
    a = ReadBinaryPoint(stream);
    BYTE direction = 0;
    if (!stream.ReadByte(direction))
        throw CStreamException(pelmar::ResourceText(2618));
    m_direction = pelmar::CheckedTextDirection(direction);
    // The string reader bounds its length by the bytes that remain.
    stream.ReadString(m_text);
    CTavrinDoc* sheet = GetSheet();
    auto readFont = [&]() {
        std::int16_t id = 0;
        if (!stream.ReadInt16(id))
            throw CStreamException(pelmar::ResourceText(2618));
        m_font = sheet ? sheet->GetOptions().MapFontFileId(id) : 0;
    };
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
        m_kind = code == KIND_BUSNAME ? KIND_BUSNAME : KIND_TEXT;
        break;
    }
    }
    RecalcBox();
    placing = 0;
}

void CDrawText::LoadBinary(CStream& stream) { LoadBinaryCode(stream, m_kind); }

void CDrawText::SaveXml(CXMLWriter& writer) const
{
    if (IsEmpty())
        return;
    pelmar::WriteTextElementStart(writer, GetTag(m_kind), a, m_direction, m_font, m_colour);
    writer.AddChildText(m_text);
    writer.CloseTag();
}

void CDrawText::LoadXml(CXMLReader& reader)
{
    pelmar::ReadTextElementAttributes(reader, GetSheet(), a, m_direction, m_font, m_colour);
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

void CDrawText::MarkResourcesUsed()
{
    if (CTavrinDoc* sheet = GetSheet())
        sheet->GetOptions().MarkFontUsed(m_font);
}

wxString& CDrawText::FindText(wxString& text, const wxString& pattern) const
{
    return FindInText(text, m_text, pattern);
}

void CDrawText::ShowProperties(int)
{
    CEditorServices::Get().AttachPanel(GetSheet(), *this, CEditorServices::Panel::Properties);
    if (CTavrinDoc* sheet = GetSheet())
        sheet->GetOptions().SetFontIndex(m_kind, m_font);
    RecalcBox();
    RecordDesignSize();
}

void CDrawText::EndEdit()
{
    Invalidate(1);
    CEditorServices::Get().DetachPanel(*this);
}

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
    const double dx = offset.x;
    const double dy = offset.y;
    if (handle == 8 || handle == HANDLE_MOVE) {
        a += offset;
        Invalidate(1);
        return;
    }
    const bool vertical = IsVertical();
    double left, top, right, bottom;
    if (vertical) {
        left = b.x;
        top = a.y + m_currentLength;
        right = a.x;
        bottom = a.y;
    } else {
        left = a.x;
        top = b.y;
        right = a.x + m_currentLength;
        bottom = a.y;
    }
    pelmar::MoveRectSides(handle, dx, dy, left, top, right, bottom);
    const bool topMoved = handle == HANDLE_TOP_LEFT || handle == HANDLE_TOP_RIGHT || handle == HANDLE_TOP;
    const double hv = topMoved ? dy : -dy;
    if (vertical) {
        a = CDoublePoint(right, bottom);
        b = CDoublePoint(left, top);
        m_currentLength = top - bottom;
    } else {
        a = CDoublePoint(left, bottom);
        b = CDoublePoint(right, top);
        m_currentLength = right - left;
    }
    if (m_designLength > 0) {
        if (CTavrinDoc* sheet = GetSheet())
            m_font = sheet->GetOptions().AddDerivedFont(m_font, hv,
                                                        m_avgCharWidth * m_currentLength / m_designLength);
    }
    Invalidate(1);
}

void CDrawText::ApplyDefaultStyle()
{
    RecalcBox();
    ReshapeAndRepaint(*this, [&] {
        if (CTavrinDoc* sheet = GetSheet())
            m_font = sheet->GetOptions().GetFontIndex(m_kind);
        m_avgCharWidth = 0;
    });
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
        if (IsVertical()) {
            a = CDoublePoint(maxX, maxY);
            b = CDoublePoint(minX, minY);
        } else {
            a = CDoublePoint(minX, maxY);
            b = CDoublePoint(maxX, minY);
        }
    }
    RecalcBox();
}

// ---- placement ----------------------------------------------------------------

void CDrawText::OnMouseMove(CDoublePoint snapped, CDoublePoint)
{
    ReshapeAndRepaint(*this, [&] {
        a = snapped;
        placing = 0;
    });
}

bool CDrawText::EnsureToolText(CDrawingObject& tool, wxString& text, const wxString& prompt)
{
    if (!text.empty())
        return true;
    if (CEditorServices::Get().FocusPanelText(tool))
        return false;
    text = CEditorServices::Get().AskText(prompt, pelmar::LoadResourceString(2786), wxString());
    text.Trim().Trim(false);
    return !text.empty();
}

void CDrawText::OnLButtonDown(CDoublePoint snapped, CDoublePoint)
{
    if (!EnsureToolText(*this, m_text, pelmar::LoadResourceString(2787)))
        return;
    SetNewUndoLevel();
    Invalidate(1);
    a = snapped;
    RecalcBox();
    Clone();
    Invalidate(1);
    m_text = NextName(m_text, GetSheet() ? GetSheet()->GetNameStep() : 1);
    RecalcBox();
    CEditorServices::Get().FocusPanelText(*this);
    Invalidate(1);
}

std::unique_ptr<CDrawingObject> CDrawText::Copy() const { return std::make_unique<CDrawText>(*this); }

// ---- numbering ----------------------------------------------------------------

namespace {

// Decimal magnitude strings without leading zeros ("0" for zero).
wxString AddOne(const wxString& digits)
{
    wxString s = digits;
    int i = static_cast<int>(s.length()) - 1;
    for (; i >= 0; --i) {
        if (s[i] == '9') {
            s[i] = '0';
        } else {
            s[i] = static_cast<wxUniChar>(static_cast<char>(s[i]) + 1);
            return s;
        }
    }
    return wxS("1") + s;
}

wxString SubtractOne(const wxString& digits)  // digits > 0
{
    wxString s = digits;
    for (int i = static_cast<int>(s.length()) - 1; i >= 0; --i) {
        if (s[i] == '0') {
            s[i] = '9';
        } else {
            s[i] = static_cast<wxUniChar>(static_cast<char>(s[i]) - 1);
            break;
        }
    }
    const size_t first = s.find_first_not_of('0');
    return first == wxString::npos ? wxString(wxS("0")) : s.substr(first);
}

}  // namespace

wxString CDrawText::NextName(const wxString& text, int step)
{
    const size_t i = text.find_first_of(wxS("0123456789-"));
    if (i == wxString::npos)
        return text;
    size_t j = i;
    bool negative = false;
    if (text[j] == '-') {
        negative = true;
        ++j;
    }
    size_t end = j;
    while (end < text.length() && text[end] >= '0' && text[end] <= '9')
        ++end;
    // Worked on the decimal digits themselves, so numbers of any length count on.
    wxString magnitude = text.substr(j, end - j);
    const size_t first = magnitude.find_first_not_of('0');
    magnitude = first == wxString::npos ? wxString(wxS("0")) : magnitude.substr(first);
    if (magnitude == wxS("0"))
        negative = false;
    const bool up = step >= 0;
    wxString result;
    if (negative == !up) {
        // Away from zero: the magnitude grows.
        result = (negative ? wxS("-") : wxS("")) + AddOne(magnitude);
    } else if (magnitude == wxS("0")) {
        result = up ? wxS("1") : wxS("-1");
    } else {
        const wxString m = SubtractOne(magnitude);
        result = (negative && m != wxS("0") ? wxS("-") : wxS("")) + m;
    }
    return text.substr(0, i) + result;
}

// ---- registration -------------------------------------------------------------

void RegisterTextObjects(CObjectFactory& factory)
{
    factory.RegisterXml(CDrawText::GetTag(KIND_TEXT),
                        [](CTavrinDoc* sheet) { return std::make_unique<CDrawText>(sheet, KIND_TEXT); });
    factory.RegisterXml(CDrawText::GetTag(KIND_BUSNAME),
                        [](CTavrinDoc* sheet) { return std::make_unique<CDrawText>(sheet, KIND_BUSNAME); });
    auto load = [](CTavrinDoc* sheet, CStream& stream, int code) -> std::unique_ptr<CDrawingObject> {
        const int kind = code == 15 || code == KIND_BUSNAME ? KIND_BUSNAME : KIND_TEXT;
        auto text = std::make_unique<CDrawText>(sheet, kind);
        text->LoadBinaryCode(stream, code);
        return text;
    };
    for (int code : {15, 34, 39, int(KIND_TEXT), int(KIND_BUSNAME)})
        factory.RegisterLegacyLoader(code, load);
}
