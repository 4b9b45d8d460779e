#pragma once
// The error of the XML reader and writer: one message, formatted from a text and
// a line number (or, for output errors, the count of writes so far).
#include <wx/string.h>

#include <stdexcept>

class CXMLException : public std::runtime_error {
public:
    CXMLException(const wxString& text, int line);

    // "<text>.\nError first detected on line #<line>.\n"
    const wxString& GetErrorMessage() const { return m_message; }
    // Copies the message into buf, cut to max characters and always terminated.
    bool GetErrorMessage(wchar_t* buf, unsigned max) const;
    int GetLine() const { return m_line; }
    const wxString& GetText() const { return m_text; }

private:
    wxString m_message;
    wxString m_text;
    int m_line;
};
