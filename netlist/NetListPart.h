#pragma once
// One part handed to the template queries of a built net list: the placed
// symbol, where it stands, its designator and its pins. Pin numbers and names
// are found ignoring letter case (pin 1A as 1a, VCC as Vcc).
#include <wx/string.h>

#include <algorithm>
#include <cwctype>
#include <map>

class CDrawMethod;

// wxString::CmpNoCase's order (characters lowered by the C library, a text
// before a longer one it begins) without its library call per compare:
// templates look up every pin of every part, and equal characters need no
// lowering. Negative, 0 or positive.
inline int CompareNoCase(const wxString& a, const wxString& b)
{
    const wxStringCharType* x = a.wx_str();
    const wxStringCharType* y = b.wx_str();
    const std::size_t n = std::min(a.length(), b.length());
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] == y[i])
            continue;
        const wint_t lx = std::towlower(static_cast<wint_t>(x[i]));
        const wint_t ly = std::towlower(static_cast<wint_t>(y[i]));
        if (lx != ly)
            return lx < ly ? -1 : 1;
    }
    return a.length() < b.length() ? -1 : a.length() > b.length() ? 1 : 0;
}

// Equal ignoring case: lowering keeps the length, so texts of different
// lengths are told apart at once.
inline bool SameNoCase(const wxString& a, const wxString& b)
{
    return a.length() == b.length() && CompareNoCase(a, b) == 0;
}

struct CNoCaseLess {
    bool operator()(const wxString& a, const wxString& b) const { return CompareNoCase(a, b) < 0; }
};

struct CNetListPart {
    CNetListPart(int instance, int sheet, CDrawMethod* symbol) : instance(instance), symbol(symbol), sheet(sheet) {}

    int instance = 0;
    wxString designator;
    CDrawMethod* symbol = nullptr;  // not owned
    int sheet = 0;
    // Pin number -> global net number, one per connected pin.
    std::map<wxString, int, CNoCaseLess> pinNets;
    // Pin name -> pin number, one per pin object.
    std::map<wxString, wxString, CNoCaseLess> pinNumbers;
};
