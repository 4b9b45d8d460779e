/*
 * Places pin entries within kPcbLineLimit: Start writes the separator before each entry and keeps
 * the current line's length.
 */
#include "netlist/PinEntryLine.h"

void CPinEntryLine::Start(std::size_t length)
{
    if (m_line + length > kPcbLineLimit) {
        m_out << '\n';
        m_line = length;
    } else {
        if (!m_first)
            m_out << (m_lineBreakOnly ? '\n' : ' ');
        m_line = m_lineBreakOnly || m_first ? length : m_line + 1 + length;
    }
    m_first = false;
}

wxString JoinPinEntries(const std::vector<wxString>& entries, bool lineBreakOnly)
{
    CPcbText text;
    CPinEntryLine line(text, lineBreakOnly);
    for (const wxString& entry : entries)
        line.Add(entry);
    return wxString::FromUTF8(text.Bytes());
}
