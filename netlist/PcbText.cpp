#include "netlist/PcbText.h"

#include <charconv>
#include <cstdint>

#include <wx/crt.h>

#include "platform/Utf8.h"

CPcbText::CPcbText()
{
    // The C library's white space, as PcbToken asks it, once per text.
    for (int c = 0; c < 128; ++c)
        m_asciiSpace[c] = wxIsspace(static_cast<wchar_t>(c)) != 0;
}

void CPcbText::AppendInteger(long long value)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_bytes.append(digits, static_cast<std::size_t>(end - digits));
}

void CPcbText::Append(const wxString& text, bool token)
{
    const wxStringCharType* chars = text.wx_str();
    const std::size_t length = text.length();
    // Names are nearly always ASCII: a byte per character, written in place.
    const std::size_t at = m_bytes.size();
    m_bytes.resize(at + length);
    char* out = m_bytes.data() + at;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<std::uint32_t>(chars[i]);
        if (c >= 0x80) {
            m_bytes.resize(at + i);
            AppendWide(chars + i, length - i, token);
            return;
        }
        out[i] = token && m_asciiSpace[c] ? '_' : static_cast<char>(c);
    }
}

void CPcbText::AppendWide(const wchar_t* text, std::size_t length, bool token)
{
    for (std::size_t i = 0; i < length; ++i) {
        std::uint32_t c = static_cast<std::uint32_t>(text[i]);
        if (c < 0x80) {
            m_bytes.push_back(token && m_asciiSpace[c] ? '_' : static_cast<char>(c));
            continue;
        }
        if (token && wxIsspace(text[i])) {
            m_bytes.push_back('_');
            continue;
        }
        // Surrogate code points are written as three bytes like any other
        // below U+10000 (as the library's conversion does).
        pelmar::AppendUtf8(m_bytes, c);
    }
}
