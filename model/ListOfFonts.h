#pragma once
// The font table of a sheet: one LOGFONT per entry, stored in design files as FONT
// elements and in legacy files as 60-byte records.
#include "model/DocValueResource.h"
#include "model/LogFont.h"

class ListOfFonts : public CDocValueResource<ListOfFonts> {
public:
    // Longest face name kept (the classic record holds 31 characters and a terminator).
    static constexpr size_t kMaxFaceName = 31;
    // Largest height or width a file may give (either sign): far beyond any real font,
    // so that measuring and scaling never have to deal with sizes near the int limit.
    // A text that tall is still shaped and drawn by the desktop's font library
    // at the largest zoom; far taller ones fail there.
    static constexpr std::int32_t kMaxFileFontSize = 5000;
    // The heaviest weight (900 is black; 1000 leaves room).
    static constexpr std::int32_t kMaxWeight = 1000;

    ListOfFonts();
    explicit ListOfFonts(const LOGFONT& font);

    // Height -13, weight 400, charset 204, clip precision 16, pitch and family 32, "Arial".
    static LOGFONT DefaultLogFont();

    const LOGFONT& GetLogFont() const { return m_font; }
    // The face name is cut to kMaxFaceName characters.
    void SetLogFont(const LOGFONT& font);
    // The width doubles as the cache of the font's average character width.
    void SetWidth(std::int32_t width) { m_font.lfWidth = width; }

    // Height, width, weight, italic, underline, strike-out, charset and face name.
    bool SameValue(const ListOfFonts& other) const;

    // Fills the value from a legacy record (throws CStreamException when it is cut short).
    virtual void ReadValueBinary(CStream& stream);
    // Fills the value from the element the reader has just returned; fileId gets its
    // "id" attribute (-1 when it has none). Unknown children are skipped, missing ones
    // keep the default value.
    virtual void ReadValueXml(CXMLReader& reader, short& fileId);
    virtual void WriteValueXml(CXMLWriter& writer) const;

private:
    LOGFONT m_font;
};
