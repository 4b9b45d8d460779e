#include "platform/LocaleTextFile.h"

#include <climits>
#include <clocale>
#include <cwchar>

namespace pelmar {

void UseUserCharacterLocale() { std::setlocale(LC_CTYPE, ""); }

std::string ToLocaleEncoding(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    std::mbstate_t state{};
    char buffer[MB_LEN_MAX];
    for (const wxUniChar c : text) {
        const wchar_t w = static_cast<wchar_t>(c.GetValue());
        if (w < 0x80) {
            out.push_back(static_cast<char>(w));
            continue;
        }
        const std::size_t n = std::wcrtomb(buffer, w, &state);
        if (n == static_cast<std::size_t>(-1)) {
            state = std::mbstate_t{};
            out.push_back('?');
        } else {
            out.append(buffer, n);
        }
    }
    return out;
}

wxString FromLocaleEncoding(const std::string& bytes)
{
    wxString out;
    std::mbstate_t state{};
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            out += wxUniChar(static_cast<unsigned>(*p));
            ++p;
            --left;
            continue;
        }
        wchar_t w = 0;
        const std::size_t n = std::mbrtowc(&w, p, left, &state);
        if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2) || n == 0) {
            state = std::mbstate_t{};
            out += wxUniChar('?');
            ++p;
            --left;
        } else {
            out += wxUniChar(static_cast<unsigned>(w));
            p += n;
            left -= n;
        }
    }
    return out;
}

CLocaleTextFile& CLocaleTextFile::operator=(CLocaleTextFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_file = other.m_file;
        m_reading = other.m_reading;
        other.m_file = nullptr;
    }
    return *this;
}

bool CLocaleTextFile::Open(const wxString& path, const char* mode)
{
    Close();
    const wxCharBuffer name = path.fn_str();
    if (!name.data())
        return false;
    m_file = std::fopen(name.data(), mode);
    m_reading = false;
    return m_file != nullptr;
}

void CLocaleTextFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

void CLocaleTextFile::Write(const wxString& text)
{
    if (!m_file)
        return;
    if (m_reading) {
        std::fseek(m_file, 0, SEEK_END);
        m_reading = false;
    }
    const std::string bytes = ToLocaleEncoding(text);
    std::fwrite(bytes.data(), 1, bytes.size(), m_file);
}

char CLocaleTextFile::LastByte()
{
    if (!m_file)
        return 0;
    std::fflush(m_file);
    char c = 0;
    if (std::fseek(m_file, -1, SEEK_END) == 0) {
        const int got = std::fgetc(m_file);
        if (got != EOF)
            c = static_cast<char>(got);
    }
    std::fseek(m_file, 0, SEEK_END);
    return c;
}

void CLocaleTextFile::Rewind()
{
    if (m_file) {
        std::fflush(m_file);
        std::rewind(m_file);
        m_reading = true;
    }
}

bool CLocaleTextFile::ReadLine(wxString& line)
{
    line.clear();
    if (!m_file)
        return false;
    std::string bytes;
    int c;
    while ((c = std::fgetc(m_file)) != EOF) {
        bytes.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    if (bytes.empty())
        return false;
    line = FromLocaleEncoding(bytes);
    return true;
}

}  // namespace pelmar
