#pragma once
// Writing a user's file without ever leaving it half-written. The name goes
// through its links to the file they name (WriteTarget), which must take a
// write. The bytes go to a temporary file in that file's folder, flushed to
// disk and renamed over it with the old file's mode and owner; a file with
// other hard links, or in a folder that takes no new file, gets the finished
// bytes copied into it instead, and its old bytes back if that fails. Every
// write and the close are checked: a failure (a full disk) leaves the old file
// as it was and says which file and why.
#include <wx/string.h>

#include <memory>
#include <string>
#include <string_view>

namespace pelmar {

class WriteTarget;

class AtomicFile {
public:
    explicit AtomicFile(const wxString& target);
    ~AtomicFile();  // discards the temporary file unless Commit succeeded
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const void* data, size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Flushes, closes and puts the bytes in place; false (with Error() set) on any failure.
    bool Commit();
    void Discard();
    // A failure met by a writer that wrote through Descriptor: Commit then fails with it.
    void Fail(const wxString& reason);

    // The file being written, open for reading and writing (a writer may read
    // back what it wrote before the commit); -1 when not open.
    int Descriptor() const { return m_fd; }
    // Names the file and says why, after a failure.
    const wxString& Error() const { return m_error; }

private:
    void Fail(const wxString& what, int error);
    bool CommitInPlace();

    wxString m_target;
    std::unique_ptr<WriteTarget> m_place;
    std::string m_tempName;  // in the target's folder; empty for a file without a name
    wxString m_error;
    int m_fd = -1;
    bool m_failed = false;
};

// Writes a whole file atomically; on failure returns false and sets *error.
bool WriteFileAtomically(const wxString& path, std::string_view bytes, wxString* error = nullptr);
// The same with a text, written as UTF-8.
bool WriteTextFileAtomically(const wxString& path, const wxString& text, wxString* error = nullptr);

}  // namespace pelmar
