#include "model/XMLException.h"

#include <algorithm>
#include <cwchar>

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
    if (!buf || max == 0)
        return false;
    size_t n = std::min<size_t>(m_message.length(), max - 1);
    std::wmemcpy(buf, m_message.wc_str(), n);
    buf[n] = 0;
    return true;
}
