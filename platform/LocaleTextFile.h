#pragma once
// A text file in the user's locale encoding (the character-type locale the
// program runs under) with Linux line ends, for the files other programs read
// as plain text: SPICE decks, their check reports, netlists. Text is written
// as text; characters the encoding lacks become "?". A file opened for writing
// is an AtomicFile: it replaces the named file at Close, whole, or not at all.
#include <wx/string.h>

#include <cstdio>
#include <memory>
#include <string>

namespace pelmar {

class AtomicFile;

// Sets the character-type locale to the user's default (LC_CTYPE from the
// environment), which the conversions below follow.
void UseUserCharacterLocale();

// The text in the current character-type encoding.
std::string ToLocaleEncoding(const wxString& text);
// Bytes of the current character-type encoding as text (invalid bytes as "?").
wxString FromLocaleEncoding(const std::string& bytes);

class CLocaleTextFile {
public:
    CLocaleTextFile();
    // A file written and never closed is dropped: the named file stays as it was.
    ~CLocaleTextFile();
    CLocaleTextFile(const CLocaleTextFile&) = delete;
    CLocaleTextFile& operator=(const CLocaleTextFile&) = delete;
    CLocaleTextFile(CLocaleTextFile&& other) noexcept;
    CLocaleTextFile& operator=(CLocaleTextFile&& other) noexcept;

    // Opens with a C run-time mode ("w", "w+", "r"); false when it cannot, with
    // Error() naming the file and why.
    bool Open(const wxString& path, const char* mode);
    bool IsOpen() const { return m_file != nullptr; }
    // Closes; a file written puts its text in place. False when a write, the
    // close or the replacement failed (Error() says which file and why): the
    // named file is then as it was before.
    bool Close();
    const wxString& Error() const { return m_error; }

    // Appends the text (after reads, at the end of the file).
    void Write(const wxString& text);
    // The last byte of the file, or 0 when it is empty; the position is left at the end.
    char LastByte();
    void Rewind();
    // The next line with its line end (when it has one) as text; false at the end.
    bool ReadLine(wxString& line);

private:
    void Drop();

    std::FILE* m_file = nullptr;
    std::unique_ptr<AtomicFile> m_out;  // a file being written
    wxString m_path;
    wxString m_error;
    bool m_reading = false;  // a write after reads must seek first
};

}  // namespace pelmar
