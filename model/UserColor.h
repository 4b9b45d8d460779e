#pragma once
// The colours in which a sheet paints its electrical objects and its background.
// Every sheet holds one table (saved in the design); the user's preferred colours
// live in the settings under the same names and seed every new table.
#include "platform/WinTypes.h"

#include <wx/string.h>

#include <map>

class CXMLWriter;
class CXMLReader;

class CUserColor {
public:
    enum : int {
        COLOR_WIRE = 1,
        COLOR_BUS = 2,
        COLOR_JUNCTION = 3,
        COLOR_NOCONNECT = 4,
        COLOR_LABEL = 5,
        COLOR_POWER = 6,
        COLOR_PIN = 7,
        COLOR_HIDDEN_PIN = 8,
        COLOR_BACKGROUND = 9,
    };
    // The largest colour the settings or a file may give (blue, green, red bytes).
    static constexpr COLORREF kMaxColour = 0xFFFFFF;
    static constexpr int kFirstId = COLOR_WIRE;
    static constexpr int kLastId = COLOR_BACKGROUND;

    // The defaults, then the user's preferred colours from the settings.
    CUserColor();
    // The defaults and the user's colours, then every colour the source holds
    // (the colour dialog edits such a copy).
    CUserColor(const CUserColor& source);
    CUserColor& operator=(const CUserColor& source);

    // The colour of an id; an id the table does not hold is entered as black.
    COLORREF Get(int id);
    // The same without entering anything (for painting through a const table).
    COLORREF Get(int id) const;
    void Set(int id, COLORREF colour);

    // Empties the table and stores the nine built-in colours.
    void SetDefaults();
    // Each named colour from the settings value of its name, the current colour
    // serving as the default.
    void ReadRegistry();
    // Stores the table as the user's preferred colours: a colour equal to its
    // built-in default is removed from the settings, every other one written.
    void WriteRegistry() const;

    // The nine named colours as children of the open element, "%06X" each.
    void WriteXml(CXMLWriter& writer) const;
    // When `name` is one of the nine names (case-sensitive), reads the current
    // element's text as hexadecimal into that colour and answers true.
    bool ReadXml(const wxString& name, CXMLReader& reader);

    // Settings value and element name of an id (empty for an unnamed id).
    static wxString NameOf(int id);
    // The id of a name, 0 when it names no colour.
    static int IdOf(const wxString& name);
    static COLORREF DefaultColor(int id);
    // Hexadecimal colour text as design files hold it ("FF0000", optionally "0x");
    // reading stops at the first other character, text without digits gives 0.
    static COLORREF ParseHex(const wxString& text);

    friend bool operator==(const CUserColor& a, const CUserColor& b) { return a.m_colors == b.m_colors; }

private:
    std::map<int, COLORREF> m_colors;
};
