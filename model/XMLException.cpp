/*
 * Formats the text and line into one message, held both as the runtime_error's UTF-8 what() text
 * and as the wxString that GetErrorMessage returns or copies into a caller's buffer.
 */
#include "model/XMLException.h"

#include "model/Stream.h"

namespace {
wxString FormatMessage(const wxString& text, int line)
{
    return text + wxS(".\nError first detected on line #") + wxString::Format(wxS("%d"), line) + wxS(".\n");
}
}  // namespace

CXMLException::CXMLException(const wxString& text, int line)
    : std::runtime_error(FormatMessage(text, line).utf8_string()),
      m_message(FormatMessage(text, line)),
      m_text(text),
      m_line(line)
{
}

bool CXMLException::GetErrorMessage(wchar_t* buf, unsigned max) const
{
    return CopyErrorMessage(m_message, buf, max);
}
