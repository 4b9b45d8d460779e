#pragma once
// Writing a user's file without ever leaving it half-written: the bytes go to a
// temporary file beside the target, which is flushed to disk and then renamed
// over the target. A failure leaves the old file as it was.
#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

namespace pelmar {

class AtomicFile {
public:
    explicit AtomicFile(const wxString& target);
    ~AtomicFile();  // discards the temporary file unless Commit succeeded
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const void* data, size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Flushes, closes and renames over the target; false (with Error() set) on any failure.
    bool Commit();
    void Discard();

    const wxString& Error() const { return m_error; }
    const wxString& TempPath() const { return m_tempPath; }

private:
    void Fail(const wxString& what, int err);

    wxString m_target;
    wxString m_tempPath;
    wxString m_error;
    int m_fd = -1;
    bool m_failed = false;
};

// Writes a whole file atomically; on failure returns false and sets *error.
bool WriteFileAtomically(const wxString& path, std::string_view bytes, wxString* error = nullptr);
// The same with a text, written as UTF-8.
bool WriteTextFileAtomically(const wxString& path, const wxString& text, wxString* error = nullptr);

}  // namespace pelmar
