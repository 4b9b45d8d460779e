#pragma once
#include "netlist/PcbText.h"

#include <wx/string.h>

#include <cstddef>
#include <vector>

// Pin entries joined with one blank, or a line break where the line so far
// and the entry would pass kPcbLineLimit characters (the blank is not
// counted); with lineBreakOnly every entry starts a line of its own. Added
// to out as they come: Start writes what goes before an entry of so many
// characters, the caller then writes the entry.
inline constexpr std::size_t kPcbLineLimit = 127;
class CPinEntryLine {
public:
    CPinEntryLine(CPcbText& out, bool lineBreakOnly) : m_out(out), m_lineBreakOnly(lineBreakOnly) {}
    void Start(std::size_t length);
    void Add(const wxString& entry)
    {
        Start(entry.length());
        m_out << entry;
    }

private:
    CPcbText& m_out;
    bool m_lineBreakOnly;
    std::size_t m_line = 0;
    bool m_first = true;
};
wxString JoinPinEntries(const std::vector<wxString>& entries, bool lineBreakOnly);
