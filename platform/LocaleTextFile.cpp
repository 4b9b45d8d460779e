/*
 * Converts between text and the bytes of the current LC_CTYPE locale, and wraps a C stream for
 * reading and writing such text. A mode starting with 'w' writes into an AtomicFile through a
 * duplicated descriptor, so the stream can be read back before Close commits it; other modes open
 * the named file itself. Write and close errors fail the AtomicFile, so Close's Commit leaves the
 * named file changed whole or not at all.
 */
#include "platform/LocaleTextFile.h"

#include "platform/AtomicFile.h"
#include "platform/StringTable.h"
#include "platform/WriteTarget.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cwchar>
#include <unistd.h>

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
        // Codes below 0x80 go out as the same single byte, without wcrtomb or its state.
        if (w < 0x80) {
            out.push_back(static_cast<char>(w));
            continue;
        }
        const std::size_t n = std::wcrtomb(buffer, w, &state);
        // A character the encoding lacks gives -1 and leaves the state undefined, so the state is
        // reset and '?' stands in for it.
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
        // An invalid sequence (-1), one cut off at the end of the bytes (-2) or a null (0) each
        // give one '?' for one byte, with the state reset so decoding resumes at the next byte.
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

namespace {
constexpr unsigned kTextFileNotWritten = 2602;  // "Не удается записать %s"
}  // namespace

CLocaleTextFile::CLocaleTextFile() = default;

CLocaleTextFile::~CLocaleTextFile() { Drop(); }

CLocaleTextFile::CLocaleTextFile(CLocaleTextFile&& other) noexcept
    : m_file(other.m_file), m_out(std::move(other.m_out)), m_path(std::move(other.m_path)),
      m_error(std::move(other.m_error)), m_reading(other.m_reading)
{
    other.m_file = nullptr;
}

CLocaleTextFile& CLocaleTextFile::operator=(CLocaleTextFile&& other) noexcept
{
    if (this != &other) {
        Drop();
        m_file = other.m_file;
        m_out = std::move(other.m_out);
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
        m_reading = other.m_reading;
        other.m_file = nullptr;
    }
    return *this;
}

bool CLocaleTextFile::Open(const wxString& path, const char* mode)
{
    Drop();
    m_error.clear();
    m_path = path;
    m_reading = false;
    // Only a mode beginning with 'w' goes through an AtomicFile; "r" and any other mode open the
    // named file directly.
    if (mode[0] == 'w') {
        // Written beside the file and put in place at Close; read back (the
        // deck's check) through the same descriptor before that.
        auto out = std::make_unique<AtomicFile>(path);
        // With a duplicated descriptor, fclose closes only the copy, leaving the AtomicFile's own
        // to it; "w+" lets LastByte and ReadLine read the text back.
        const int fd = out->IsOpen() ? ::dup(out->Descriptor()) : -1;
        m_file = fd >= 0 ? ::fdopen(fd, "w+") : nullptr;
        if (!m_file) {
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            // An AtomicFile that failed to open has its own message; otherwise dup or fdopen
            // failed, and the saved errno explains it.
            m_error = !out->Error().empty() ? out->Error()
                                            : ResourceText(kTextFileNotWritten, {path}) + wxS(": ") + SystemErrorText(error);
            return false;
        }
        m_out = std::move(out);
        return true;
    }
    const wxScopedCharBuffer name = path.utf8_str();
    m_file = std::fopen(name.data(), mode);
    // errno is saved at once, before building the message can change it.
    const int error = errno;
    if (!m_file)
        m_error = ResourceText(2605, {path, SystemErrorText(error)});
    return m_file != nullptr;
}

bool CLocaleTextFile::Close()
{
    if (!m_file)
        return m_error.empty();
    const bool written = m_out != nullptr;
    // What the stream still holds goes out now, so that a full disk is met here.
    const bool flushed = std::fflush(m_file) == 0 && !std::ferror(m_file);
    // Each errno is taken right after its call, since fclose may overwrite the one left by the
    // flush.
    const int flushError = errno;
    const bool closed = std::fclose(m_file) == 0;
    const int closeError = errno;
    m_file = nullptr;
    // A file opened for reading has nothing to commit, so its flush and close results are ignored.
    if (!written)
        return true;
    // Failing the AtomicFile before Commit makes Close return false and keeps the named file as it
    // was; the flush error is preferred, having come first.
    if (!flushed || !closed)
        m_out->Fail(ResourceText(kTextFileNotWritten, {m_path}) + wxS(": ") + SystemErrorText(!flushed ? flushError : closeError));
    const bool committed = m_out->Commit();
    if (!committed && m_error.empty())
        m_error = m_out->Error();
    m_out.reset();
    return committed;
}

void CLocaleTextFile::Drop()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_out.reset();
}

void CLocaleTextFile::Write(const wxString& text)
{
    if (!m_file)
        return;
    // After Rewind the position may lie inside the file, and a read on an update stream must be
    // followed by a seek before a write; seeking to the end does both.
    if (m_reading) {
        std::fseek(m_file, 0, SEEK_END);
        m_reading = false;
    }
    const std::string bytes = ToLocaleEncoding(text);
    // Only a file being written records a short write; its failure then stops Close from
    // committing.
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() && m_out) {
        const int error = errno;
        m_out->Fail(ResourceText(kTextFileNotWritten, {m_path}) + wxS(": ") + SystemErrorText(error));
    }
}

char CLocaleTextFile::LastByte()
{
    if (!m_file)
        return 0;
    // Buffered writes must reach the file before seeking back; for a file holding "abc" the result
    // is 'c'.
    std::fflush(m_file);
    char c = 0;
    // On an empty file the seek before the start fails and c stays 0.
    if (std::fseek(m_file, -1, SEEK_END) == 0) {
        const int got = std::fgetc(m_file);
        if (got != EOF)
            c = static_cast<char>(got);
    }
    // Going back to the end is also the seek a later Write needs after this read, which is why
    // m_reading is left alone.
    std::fseek(m_file, 0, SEEK_END);
    return c;
}

void CLocaleTextFile::Rewind()
{
    if (m_file) {
        std::fflush(m_file);
        std::rewind(m_file);
        // Marks that the next Write must seek back to the end before writing.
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
    // Raw bytes are gathered up to and including '\n' and decoded as a whole, so a multibyte
    // character is never split across calls.
    while ((c = std::fgetc(m_file)) != EOF) {
        bytes.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    // Nothing read means end of file; a last line without '\n' still comes back with true.
    if (bytes.empty())
        return false;
    line = FromLocaleEncoding(bytes);
    return true;
}

}  // namespace pelmar
