/*
 * Implements what free texts and labels share. Fonts come from the sheet's options, or a fixed
 * font without a sheet; sizes are measured on a paint context or with fixed metrics, and FarCorner
 * turns a size and direction into the box's far corner. The panel setters go through
 * ReshapeAndRepaint so the box can follow the new extent. RecordDesignSize has to run before a
 * stretch, because DraggedSides and StretchFont work from the lengths and average character width
 * it records. The file forms write and read position, direction, font and colour, and NextName
 * counts the number in a tool's text on.
 */
#include "objects/SheetText.h"

#include "model/DocResource.h"
#include "model/DesignOptions.h"
#include "model/RecordingDevice.h"
#include "model/Stream.h"
#include "model/StreamMemory.h"
#include "model/TextMeasurer.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/EditorServices.h"
#include "objects/ReshapeAndRepaint.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

CSheetText::~CSheetText() = default;

LOGFONT CSheetText::SheetFont(const CTavrinDoc* sheet, short font)
{
    if (sheet)
        return sheet->GetOptions().GetLogFont(font);
    // Only objects that never join a sheet get here.
    LOGFONT f;
    // A negative lfHeight is the LOGFONT form for a character height rather than a cell height.
    f.lfHeight = -10;
    f.lfFaceName = wxS("Arial");
    return f;
}

CDoublePoint CSheetText::MeasureText(const CTavrinDoc* sheet, const wxString& text, short font, int direction)
{
    return ::MeasureText(SheetFont(sheet, font), text, direction);
}

// With no dc the fixed metrics of MeasureText answer. With one, the font is selected in the text's
// direction first, so the extent comes from the context's own metrics.
CDoublePoint CSheetText::MeasureOn(CContext* dc) const
{
    if (!dc)
        return MeasureText(GetSheet(), m_text, m_font, m_direction);
    dc->SelectFont(SheetFont(GetSheet(), m_font), m_direction);
    return dc->GetTextExtent(m_text);
}

// size.x is the length along the text and size.y its height. Example: start (100, 50) and size
// (40, 10) give (140, 40) for right, and (90, 10) for up, where the box reaches left by the height
// and up by the length.
CDoublePoint CSheetText::FarCorner(const CDoublePoint& start, const CDoublePoint& size, int direction)
{
    const double w = size.x;
    const double h = size.y;
    switch (direction) {
    case DIR_UP:
        return CDoublePoint(start.x - h, start.y - w);
    case DIR_DOWN:
        return CDoublePoint(start.x - h, start.y + w);
    case DIR_LEFT:
        return CDoublePoint(start.x - w, start.y - h);
    default:
        return CDoublePoint(start.x + w, start.y - h);
    }
}

std::uint8_t CSheetText::CheckedDirection(int direction)
{
    // Example: 5 or -1 become 3 (right), while 0 to 3 pass unchanged.
    return static_cast<std::uint8_t>(direction >= 0 && direction <= 3 ? direction : DIR_RIGHT);
}

// ---- what the panels set ------------------------------------------------------------

void CSheetText::SetText(const wxString& text)
{
    ReshapeAndRepaint(*this, [&] { m_text = text; });
}

void CSheetText::SetDirection(int direction)
{
    ReshapeAndRepaint(*this, [&] { m_direction = CheckedDirection(direction); });
}

void CSheetText::SetFont(short font)
{
    // The recorded average width belonged to the old font; it stays 0 until RecordDesignSize
    // measures again.
    ReshapeAndRepaint(*this, [&] {
        m_font = font;
        m_avgCharWidth = 0;
    });
}

void CSheetText::ApplyDefaultStyle()
{
    // The box is measured once before the wrapped change. Without a sheet the font stays, but the
    // recorded width is still cleared.
    RecalcBox();
    ReshapeAndRepaint(*this, [&] {
        if (CTavrinDoc* sheet = GetSheet())
            m_font = sheet->GetOptions().GetFontIndex(GetKind());
        m_avgCharWidth = 0;
    });
}

void CSheetText::MarkResourcesUsed()
{
    if (CTavrinDoc* sheet = GetSheet())
        sheet->GetOptions().MarkFontUsed(m_font);
}

wxString& CSheetText::FindText(wxString& text, const wxString& pattern) const
{
    return FindInText(text, m_text, pattern);
}

void CSheetText::EndEdit()
{
    // Repaints the object, then detaches any property panel from it.
    Invalidate(1);
    CEditorServices::Get().DetachPanel(*this);
}

// ---- stretching -----------------------------------------------------------------------

void CSheetText::RecordDesignSize(CContext* dc)
{
    // The length along the text is the height for the vertical directions 0 and 1 and the width
    // otherwise. Design and current lengths start equal, so a stretch straight after this scales
    // by 1.
    m_designLength = m_currentLength = IsVertical() ? b.y - a.y : b.x - a.x;
    CTavrinDoc* sheet = GetSheet();
    if (!sheet) {
        m_avgCharWidth = 0;
        return;
    }
    // Without a dc, the recording device supplies the fixed metrics for the width.
    CRecordingDevice fallback;
    m_avgCharWidth = sheet->GetOptions().GetAverageCharWidth(m_font, dc ? dc->GetDC() : &fallback);
}

void CSheetText::DraggedSides(int handle, CDoublePoint offset, double& left, double& top, double& right,
                              double& bottom) const
{
    // The sides start from the recorded current length rather than the box, so for a vertical text
    // top is a.y plus that length; MoveSides then shifts the sides the handle stands for by
    // offset.
    if (IsVertical()) {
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
    MoveSides(handle, offset.x, offset.y, left, top, right, bottom);
}

void CSheetText::DropHandle()
{
    // Repaints the old area, measures the box again from the font and repaints the new area.
    Invalidate(1);
    RecalcBox();
    Invalidate(1);
}

void CSheetText::StretchFont(double grow)
{
    // Nothing happens before a design length is recorded, which also keeps the division away from
    // zero. Example: a width of 6 recorded at length 100 and now stretched to 150 asks for a
    // derived font of average width 9.
    if (m_designLength > 0) {
        if (CTavrinDoc* sheet = GetSheet())
            m_font = sheet->GetOptions().AddDerivedFont(m_font, grow,
                                                        m_avgCharWidth * m_currentLength / m_designLength);
    }
}

// ---- file forms -------------------------------------------------------------------------

void CSheetText::WriteElementStart(CXMLWriter& writer, const wxString& tag, const CDoublePoint& pos) const
{
    // Only the element and its attributes are written here; the text goes in as the element's
    // content.
    writer.AddTag(tag);
    writer.AddAttribute(wxS("pos"), pos);
    writer.WriteIntAttribute(wxS("direction"), m_direction);
    writer.WriteIntAttribute(wxS("font"), m_font);
    writer.AddColorAttribute(wxS("color"), m_colour);
}

void CSheetText::ReadElementAttributes(CXMLReader& reader, CDoublePoint& pos)
{
    reader.GetAttribute(wxS("pos"), pos);
    if (!pos.IsValid())
        pos = CDoublePoint(0, 0);
    // The direction changes only when ReadIntAttribute reports a value, and it is checked again on
    // the way in.
    int value = m_direction;
    if (reader.ReadIntAttribute(wxS("direction"), value, 0, 3))
        m_direction = CheckedDirection(value);
    // fileId is the file's own font number, which the sheet's table maps to its font index;
    // without a sheet the font stays.
    short fileId = 0;
    if (ReadResourceReference(reader, L"font", fileId) && GetSheet())
        m_font = GetSheet()->GetOptions().MapFontFileId(fileId);
    COLORREF read = 0;
    if (reader.GetColorAttribute(wxS("color"), read))
        m_colour = read;
}

CDoublePoint CSheetText::ReadLegacyStart(CStream& stream, unsigned messageId)
{
    const CDoublePoint start = ReadBinaryPoint(stream);
    // The direction byte is checked, so a file value above 3 becomes right.
    m_direction = CheckedDirection(ReadRecordValue<BYTE>(stream, messageId));
    // The string reader bounds its length by the bytes that remain.
    stream.ReadString(m_text);
    return start;
}

void CSheetText::ReadLegacyFont(CStream& stream, unsigned messageId)
{
    const std::int16_t id = ReadRecordValue<std::int16_t>(stream, messageId);
    // Without a sheet no table can map the id, so font 0 is used.
    m_font = GetSheet() ? GetSheet()->GetOptions().MapFontFileId(id) : 0;
}

void CSheetText::ReadLegacyColour(CStream& stream, unsigned messageId)
{
    m_colour = ReadRecordValue<std::uint32_t>(stream, messageId);
}

namespace pelmar {

std::string ObjectXml(const CDrawingObject& object)
{
    CStreamMemory stream;
    {
        // The writer lives in its own block, so it is gone before the stream's contents are read.
        CXMLWriter writer(&stream);
        object.SaveXml(writer);
    }
    return std::string(stream.View());
}

}  // namespace pelmar

// ---- placing ----------------------------------------------------------------------------

bool CSheetText::EnsureToolText(CDrawingObject& tool, wxString& text, const wxString& prompt)
{
    // A text already given is kept as it is. When the panel's field takes the focus, false means
    // the user types there and nothing is placed now. A dialog answer is trimmed at both ends, so
    // blank input counts as no text.
    if (!text.empty())
        return true;
    if (CEditorServices::Get().FocusPanelText(tool))
        return false;
    text = CEditorServices::Get().AskText(prompt, pelmar::LoadResourceString(2786), wxString());
    text.Trim().Trim(false);
    return !text.empty();
}

namespace {

// Decimal magnitude strings without leading zeros ("0" for zero).
wxString AddOne(const wxString& digits)
{
    // Example: "199" becomes "200", and "99" carries off the front to become "100".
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
    // Example: "100" becomes "099" and loses its leading zero to give "99"; "1" gives "0".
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

wxString CSheetText::NextName(const wxString& text, int step)
{
    // Only the first number counts, with a minus just before it: the text before it is kept and
    // the text after it dropped. Only the sign of step matters, so each call moves by one.
    // Example: "A9x" with step 1 gives "A10"; a text with no digit or minus comes back unchanged.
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
    // A lone minus, or "-0", reads as plain zero.
    if (magnitude == wxS("0"))
        negative = false;
    const bool up = step >= 0;
    wxString result;
    // Negative going down or positive going up. Example: "R-1" with step 1 takes neither this
    // branch nor the zero one, so SubtractOne gives "0" and the result is "R0".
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
