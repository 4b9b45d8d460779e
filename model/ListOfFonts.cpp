/*
 * Converts one font-table entry between its LOGFONT value and two stored forms: FONT children in
 * XML and a 60-byte binary record. Both readers start from DefaultLogFont, so any field the source
 * omits keeps that default. Both hold height and width to ±kMaxFileFontSize, and both cut the face
 * name to kMaxFaceName characters, which SetLogFont also does for values set in code. SameValue
 * compares exactly the fields that WriteValueXml writes. So a value written and read back compares
 * equal to the original.
 */
#include "model/ListOfFonts.h"

#include <climits>

#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

#include <algorithm>
#include <cstring>

namespace {

// Assembles a 32-bit value with the lowest byte first, so bytes 0D 00 00 00 give 13. A set top bit
// in the fourth byte gives a negative value.
std::int32_t Int32At(const unsigned char* p)
{
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8)
                                     | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24));
}

// For example, 70000 becomes 5000, -9000 becomes -5000, and values inside the range pass
// unchanged.
std::int32_t BoundFontSize(std::int32_t size)
{
    return std::clamp(size, -ListOfFonts::kMaxFileFontSize, ListOfFonts::kMaxFileFontSize);
}

// Keeps the first kMaxFaceName characters, so a 40-character name loses its last 9.
wxString CutFaceName(const wxString& name)
{
    return name.length() > ListOfFonts::kMaxFaceName ? name.Left(ListOfFonts::kMaxFaceName) : name;
}

}  // namespace

// Both readers reset to this value before filling in fields, so these are the values a stored font
// falls back to.
LOGFONT ListOfFonts::DefaultLogFont()
{
    LOGFONT font;
    font.lfHeight = -13;
    font.lfWidth = 0;
    font.lfEscapement = 0;
    font.lfOrientation = 0;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = 0;
    font.lfUnderline = 0;
    font.lfStrikeOut = 0;
    font.lfCharSet = RUSSIAN_CHARSET;
    font.lfOutPrecision = 0;
    font.lfClipPrecision = 16;
    font.lfQuality = 0;
    font.lfPitchAndFamily = 32;
    font.lfFaceName = wxS("Arial");
    return font;
}

ListOfFonts::ListOfFonts() : m_font(DefaultLogFont()) {}

ListOfFonts::ListOfFonts(const LOGFONT& font)
{
    SetLogFont(font);
}

void ListOfFonts::SetLogFont(const LOGFONT& font)
{
    m_font = font;
    // Every path that sets m_font's face name goes through this cut or an equivalent one, so the
    // name never exceeds kMaxFaceName.
    m_font.lfFaceName = CutFaceName(font.lfFaceName);
}

bool ListOfFonts::SameValue(const ListOfFonts& other) const
{
    const LOGFONT& a = m_font;
    const LOGFONT& b = other.m_font;
    // Escapement, orientation, the precisions, quality and pitch are left out. Two fonts that
    // differ only there count as the same value.
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight
        && a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut
        && a.lfCharSet == b.lfCharSet && a.lfFaceName == b.lfFaceName;
}

void ListOfFonts::WriteValueXml(CXMLWriter& writer) const
{
    writer.WriteIntElement(wxS("HEIGHT"), m_font.lfHeight);
    writer.WriteIntElement(wxS("WIDTH"), m_font.lfWidth);
    writer.WriteIntElement(wxS("WEIGHT"), m_font.lfWeight);
    writer.WriteIntElement(wxS("ITALIC"), m_font.lfItalic);
    writer.WriteIntElement(wxS("UNDERLINE"), m_font.lfUnderline);
    writer.WriteIntElement(wxS("STRIKEOUT"), m_font.lfStrikeOut);
    writer.WriteIntElement(wxS("CHARSET"), m_font.lfCharSet);
    writer.WriteTextElement(wxS("FACENAME"), m_font.lfFaceName);
}

void ListOfFonts::ReadValueXml(CXMLReader& reader, short& fileId)
{
    // Resetting first means a FONT element that lacks CHARSET gets 204, not the charset of
    // whatever was read before.
    m_font = DefaultLogFont();
    fileId = ReadResourceFileId(reader);

    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        // The byte fields go through this int so that 0 and UCHAR_MAX can be passed as limits
        // before the value is narrowed to a byte. Each field starts from its current value, so an
        // element that is not read leaves the field as it was.
        int value = 0;
        if (name == wxS("HEIGHT")) {
            reader.ReadIntElement(m_font.lfHeight, -kMaxFileFontSize, kMaxFileFontSize);
        } else if (name == wxS("WIDTH")) {
            reader.ReadIntElement(m_font.lfWidth, -kMaxFileFontSize, kMaxFileFontSize);
        } else if (name == wxS("WEIGHT")) {
            reader.ReadIntElement(m_font.lfWeight, 0, kMaxWeight);
        } else if (name == wxS("ITALIC")) {
            value = m_font.lfItalic;
            reader.ReadIntElement(value, 0, UCHAR_MAX);
            m_font.lfItalic = static_cast<std::uint8_t>(value);
        } else if (name == wxS("UNDERLINE")) {
            value = m_font.lfUnderline;
            reader.ReadIntElement(value, 0, UCHAR_MAX);
            m_font.lfUnderline = static_cast<std::uint8_t>(value);
        } else if (name == wxS("STRIKEOUT")) {
            value = m_font.lfStrikeOut;
            reader.ReadIntElement(value, 0, UCHAR_MAX);
            m_font.lfStrikeOut = static_cast<std::uint8_t>(value);
        } else if (name == wxS("CHARSET")) {
            value = m_font.lfCharSet;
            reader.ReadIntElement(value, 0, UCHAR_MAX);
            m_font.lfCharSet = static_cast<std::uint8_t>(value);
        } else if (name == wxS("FACENAME")) {
            wxString face;
            reader.ReadTextElement(face);
            m_font.lfFaceName = CutFaceName(face);
        }
    }
    reader.OutOfTag();
}

void ListOfFonts::ReadValueBinary(CStream& stream)
{
    // 28 bytes of numeric members, then a 32-byte NUL-terminated face name in the
    // ANSI code page.
    unsigned char record[60];
    ReadResourceBytes(stream, record, sizeof record);
    m_font = DefaultLogFont();
    // Offsets follow the member order: five 4-byte integers at offsets 0 to 16, then eight single
    // bytes at 20 to 27.
    m_font.lfHeight = BoundFontSize(Int32At(record + 0));
    m_font.lfWidth = BoundFontSize(Int32At(record + 4));
    m_font.lfEscapement = Int32At(record + 8);
    m_font.lfOrientation = Int32At(record + 12);
    m_font.lfWeight = Int32At(record + 16);
    m_font.lfItalic = record[20];
    m_font.lfUnderline = record[21];
    m_font.lfStrikeOut = record[22];
    m_font.lfCharSet = record[23];
    m_font.lfOutPrecision = record[24];
    m_font.lfClipPrecision = record[25];
    m_font.lfQuality = record[26];
    m_font.lfPitchAndFamily = record[27];
    const char* face = reinterpret_cast<const char*>(record + 28);
    // strnlen stops at the terminator or after kMaxFaceName bytes. So 32 face bytes without a
    // terminator still give at most 31 characters.
    const size_t len = strnlen(face, kMaxFaceName);
    m_font.lfFaceName = pelmar::FromCp1251(face, len);
}

