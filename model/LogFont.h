#pragma once
// The font description that font tables keep and design files store. Fields follow the
// classic logical-font layout so stored designs round-trip unchanged. Sizes are in design
// units in a stored record and in device pixels once a drawing context has scaled it.
// A negative height asks for a character (em) height, a positive one for a cell height.
#include <wx/string.h>

#include <cstdint>

constexpr std::int32_t FW_NORMAL = 400;
constexpr std::int32_t FW_BOLD = 700;
constexpr std::uint8_t ANSI_CHARSET = 0;
constexpr std::uint8_t DEFAULT_CHARSET = 1;
constexpr std::uint8_t RUSSIAN_CHARSET = 204;
constexpr std::uint8_t OUT_TT_ONLY_PRECIS = 7;
constexpr std::uint8_t ANTIALIASED_QUALITY = 4;

struct LOGFONT {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;    // tenths of a degree; 900 draws upward
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = FW_NORMAL;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = ANSI_CHARSET;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    wxString lfFaceName;

    // Every field, the face name included (used for de-duplicating tables).
    friend bool operator==(const LOGFONT& a, const LOGFONT& b)
    {
        return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement
            && a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic
            && a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet
            && a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision
            && a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily
            && a.lfFaceName == b.lfFaceName;
    }
    friend bool operator!=(const LOGFONT& a, const LOGFONT& b) { return !(a == b); }
};

// Order of font cache keys: escapement, orientation, height, width, weight, italic,
// underline, strike-out, charset, pitch and family, then the face name. Precision and
// quality do not take part.
struct LogFontKeyLess {
    bool operator()(const LOGFONT& a, const LOGFONT& b) const
    {
        if (a.lfEscapement != b.lfEscapement) return a.lfEscapement < b.lfEscapement;
        if (a.lfOrientation != b.lfOrientation) return a.lfOrientation < b.lfOrientation;
        if (a.lfHeight != b.lfHeight) return a.lfHeight < b.lfHeight;
        if (a.lfWidth != b.lfWidth) return a.lfWidth < b.lfWidth;
        if (a.lfWeight != b.lfWeight) return a.lfWeight < b.lfWeight;
        if (a.lfItalic != b.lfItalic) return a.lfItalic < b.lfItalic;
        if (a.lfUnderline != b.lfUnderline) return a.lfUnderline < b.lfUnderline;
        if (a.lfStrikeOut != b.lfStrikeOut) return a.lfStrikeOut < b.lfStrikeOut;
        if (a.lfCharSet != b.lfCharSet) return a.lfCharSet < b.lfCharSet;
        if (a.lfPitchAndFamily != b.lfPitchAndFamily) return a.lfPitchAndFamily < b.lfPitchAndFamily;
        return a.lfFaceName.compare(b.lfFaceName) < 0;
    }
};
