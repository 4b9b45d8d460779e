/*
 * Keeps a sheet's colour table as a map from id to colour. The map is filled from the nine-entry
 * built-in table, then overwritten by the settings values stored under the same names. Copying
 * re-seeds from defaults and settings before laying the source's entries over them. Assignment
 * lays entries over the existing map without clearing it. Settings output keeps only colours that
 * differ from their defaults, and XML input and output go through the same names.
 */
#include "model/UserColor.h"

#include "model/TavrinRegistry.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

#include <algorithm>
#include <array>

namespace {

struct NamedColor {
    const char* name;
    COLORREF color;
};

// Index = id - 1. Defaults are stored values (blue in the high byte).
constexpr std::array<NamedColor, 9> kColors = {{
    {"COLOR_WIRE", 0xFF0000},        // blue
    {"COLOR_BUS", 0x0000FF},         // red
    {"COLOR_JUNCTION", 0x000000},
    {"COLOR_NOCONNECT", 0x000000},
    {"COLOR_LABEL", 0x208000},       // dark green
    {"COLOR_POWER", 0x000000},
    {"COLOR_PIN", 0x4040C0},         // dark red
    {"COLOR_HIDDEN_PIN", 0x208020},  // green
    {"COLOR_BACKGROUND", 0xFFFFFF},
}};

// Guards every kColors[id - 1] access: ids 1 to 9 map to indices 0 to 8.
bool IsNamed(int id) { return id >= CUserColor::kFirstId && id <= CUserColor::kLastId; }

}  // namespace

CUserColor::CUserColor()
{
    SetDefaults();
    ReadRegistry();
}

CUserColor::CUserColor(const CUserColor& source)
{
    SetDefaults();
    ReadRegistry();
    // Source entries override the settings values, and any extra ids the source holds are copied
    // too.
    for (const auto& [id, colour] : source.m_colors)
        m_colors[id] = colour;
}

CUserColor& CUserColor::operator=(const CUserColor& source)
{
    // Only ids present in the source are written, so ids held only by this table keep their
    // colours.
    if (this != &source)
        for (const auto& [id, colour] : source.m_colors)
            m_colors[id] = colour;
    return *this;
}

COLORREF CUserColor::Get(int id)
{
    // map::operator[] inserts an unknown id with the value 0 before returning it.
    return m_colors[id];
}

COLORREF CUserColor::Get(int id) const
{
    auto it = m_colors.find(id);
    return it == m_colors.end() ? 0 : it->second;
}

void CUserColor::Set(int id, COLORREF colour)
{
    m_colors[id] = colour;
}

void CUserColor::SetDefaults()
{
    m_colors.clear();
    for (int id = kFirstId; id <= kLastId; ++id)
        m_colors[id] = kColors[id - 1].color;
}

void CUserColor::ReadRegistry()
{
    // The colour already in the map is the fallback, so a missing settings value keeps the
    // built-in colour.
    for (int id = kFirstId; id <= kLastId; ++id)
        m_colors[id] = static_cast<COLORREF>(
            RegReadIntOrDefault(NameOf(id), static_cast<int>(m_colors[id]), 0, static_cast<int>(kMaxColour)));
}

void CUserColor::WriteRegistry() const
{
    for (int id = kFirstId; id <= kLastId; ++id) {
        const COLORREF colour = Get(id);
        // Removing a colour that matches its default leaves the settings holding only the user's
        // changes.
        if (colour == DefaultColor(id))
            RegDeleteValue(NameOf(id));
        else
            RegWriteDword(NameOf(id), colour);
    }
}

void CUserColor::WriteXml(CXMLWriter& writer) const
{
    // Walks the names, not the map: ids entered by Get() of an unnamed id stay out.
    for (int id = kFirstId; id <= kLastId; ++id)
        writer.AddTagWithData(NameOf(id), CXMLWriter::ToColorString(Get(id)));
}

bool CUserColor::ReadXml(const wxString& name, CXMLReader& reader)
{
    const int id = IdOf(name);
    // IdOf answers 0 for an unknown name, so the caller can offer that element elsewhere.
    if (id == 0)
        return false;
    // The element is read straight into the map entry, inserting it if absent.
    reader.ReadColorElement(m_colors[id]);
    return true;
}

wxString CUserColor::NameOf(int id)
{
    return IsNamed(id) ? wxString::FromAscii(kColors[id - 1].name) : wxString();
}

int CUserColor::IdOf(const wxString& name)
{
    for (int id = kFirstId; id <= kLastId; ++id)
        if (name == kColors[id - 1].name)
            return id;
    return 0;
}

COLORREF CUserColor::DefaultColor(int id)
{
    return IsNamed(id) ? kColors[id - 1].color : 0;
}

COLORREF CUserColor::ParseHex(const wxString& text)
{
    size_t i = 0;
    const size_t n = text.length();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    // A prefix is skipped only when a character follows the 0. For example, " 0x1A" skips the
    // space and the "0x", giving 1*16+10 = 26.
    if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        i += 2;
    unsigned long long v = 0;
    for (; i < n; ++i) {
        const wxUniChar c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = static_cast<int>(c.GetValue() - '0');
        else if (c >= 'A' && c <= 'F')
            d = static_cast<int>(c.GetValue() - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            d = static_cast<int>(c.GetValue() - 'a' + 10);
        else
            break;
        // Saturate like strtoul rather than wrap on absurdly long text.
        v = std::min<unsigned long long>(v * 16 + static_cast<unsigned>(d), 0xFFFFFFFFull);
    }
    return static_cast<COLORREF>(v);
}
