#pragma once
// Decimal text of an integer for net numbers, node names and designators.
// The connectivity and the writers make one for nearly every net and pin of
// a design; wxString::Format parses its format and goes through the C
// library's wide printf each time, which costs more than the rest of a name.
#include <wx/string.h>

#include <charconv>

namespace netlist {

// Appends the digits (and a leading "-") of value to out.
inline void AppendInteger(wxString& out, long long value)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    wchar_t wide[24];
    std::size_t length = 0;
    for (const char* c = digits; c != end; ++c)
        wide[length++] = static_cast<wchar_t>(*c);
    out.append(wide, length);
}

inline wxString IntegerText(long long value)
{
    wxString text;
    AppendInteger(text, value);
    return text;
}

}  // namespace netlist
