#pragma once
#include <wx/string.h>

#include <cstddef>
#include <string>

// A file's text as UTF-8 bytes, written straight from the design's wide
// texts: a large design's netlist is several megabytes, and a wide text
// converted afterwards costs a second copy of it.
class CPcbText {
public:
    CPcbText();

    void Reserve(std::size_t bytes) { m_bytes.reserve(bytes); }
    // ASCII text (a keyword, blanks, punctuation).
    CPcbText& operator<<(const char* ascii)
    {
        m_bytes.append(ascii);
        return *this;
    }
    CPcbText& operator<<(char ascii)
    {
        m_bytes.push_back(ascii);
        return *this;
    }
    CPcbText& operator<<(const wxString& text)
    {
        Append(text, false);
        return *this;
    }
    void AppendInteger(long long value);
    // The text as one blank-free token: every white-space character
    // becomes "_" (see PcbToken).
    void AppendToken(const wxString& text) { Append(text, true); }
    // count copies of an ASCII character.
    void AppendRepeated(char ascii, std::size_t count) { m_bytes.append(count, ascii); }

    const std::string& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    void Append(const wxString& text, bool token);
    // The part of a text from its first character past ASCII on.
    void AppendWide(const wchar_t* text, std::size_t length, bool token);

    std::string m_bytes;
    bool m_asciiSpace[128];  // the C library's white space among ASCII characters
};
