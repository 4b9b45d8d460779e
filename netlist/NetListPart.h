#pragma once
// One part handed to the template queries of a built net list: the placed
// symbol, where it stands, its designator and its pins. Pin numbers and names
// are found ignoring letter case (pin 1A as 1a, VCC as Vcc).
#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <span>
#include <string_view>

class CDrawMethod;

// A piece of a text (a template's pin or attribute name) read in place.
using TextView = std::basic_string_view<wxStringCharType>;

inline TextView ViewOf(const wxString& text) { return TextView(text.wx_str(), text.length()); }

// wxString::CmpNoCase's order (characters lowered by the C library, a text
// before a longer one it begins) without its library call per compare:
// templates look up every pin of every part, and equal characters need no
// lowering. Negative, 0 or positive.
inline int CompareNoCase(TextView a, TextView b)
{
    const std::size_t n = std::min(a.length(), b.length());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const wint_t lx = std::towlower(static_cast<wint_t>(a[i]));
        const wint_t ly = std::towlower(static_cast<wint_t>(b[i]));
        if (lx != ly)
            return lx < ly ? -1 : 1;
    }
    return a.length() < b.length() ? -1 : a.length() > b.length() ? 1 : 0;
}

inline int CompareNoCase(const wxString& a, const wxString& b) { return CompareNoCase(ViewOf(a), ViewOf(b)); }

// Equal ignoring case: lowering keeps the length, so texts of different
// lengths are told apart at once.
inline bool SameNoCase(TextView a, TextView b) { return a.length() == b.length() && CompareNoCase(a, b) == 0; }

inline bool SameNoCase(const wxString& a, const wxString& b) { return SameNoCase(ViewOf(a), ViewOf(b)); }

struct CNoCaseLess {
    bool operator()(const wxString& a, const wxString& b) const { return CompareNoCase(a, b) < 0; }
};

// The pin lists are read in place: their texts are the built net list's
// (pin numbers, designators) and the symbols' pins' (names), which outlive
// the part, and the lists themselves belong to whoever collected the parts
// (a deck keeps the pins of all its parts in one array).
struct CNetListPart {
    // A connected pin: its number and the global net it is on.
    struct PinNet {
        static constexpr std::size_t kShort = 4;

        PinNet() = default;
        PinNet(const wxString* number, int net) : number(number), net(net)
        {
            if (number->length() <= kShort) {
                shortLength = static_cast<std::uint32_t>(number->length());
                std::copy_n(number->wx_str(), shortLength, shortText);
            }
        }
        // The number's text. Short ones (nearly all) are kept here too: a
        // template's look-up then does not go back to the net list's node.
        TextView Number() const
        {
            return shortLength <= kShort ? TextView(shortText, shortLength) : ViewOf(*number);
        }

        const wxString* number = nullptr;
        int net = 0;
        std::uint32_t shortLength = UINT32_MAX;
        wxStringCharType shortText[kShort] = {};
    };
    // A pin object of the part's symbol: its name and its number.
    struct PinName {
        const wxString* name;
        const wxString* number;
    };

    CNetListPart(int instance, int sheet, CDrawMethod* symbol) : instance(instance), symbol(symbol), sheet(sheet) {}

    // The entry of a pin number, null when the part has none. A number met
    // twice holds what it was given last. Parts have few pins: a search from
    // the end finds the latest entry without a table per part.
    const PinNet* FindPinNet(TextView number) const
    {
        for (auto pin = pinNets.rbegin(); pin != pinNets.rend(); ++pin)
            if (SameNoCase(pin->Number(), number))
                return &*pin;
        return nullptr;
    }
    // The number of the named pin (the latest one of that name), null when none.
    const wxString* FindPinNumber(TextView name) const
    {
        for (auto pin = pinNumbers.rbegin(); pin != pinNumbers.rend(); ++pin)
            if (SameNoCase(ViewOf(*pin->name), name))
                return pin->number;
        return nullptr;
    }

    int instance = 0;
    const wxString* designator = nullptr;  // null for a part made by hand
    CDrawMethod* symbol = nullptr;         // not owned
    int sheet = 0;
    // One per connected pin, in the order met.
    std::span<const PinNet> pinNets;
    // One per pin object, in the order met.
    std::span<const PinName> pinNumbers;
};
