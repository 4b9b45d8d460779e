#include "platform/AtomicFile.h"

#include <wx/filename.h>

#include "platform/StringTable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmar {

AtomicFile::AtomicFile(const wxString& target) : m_target(target)
{
    wxFileName fn(target);
    wxString dir = fn.GetPath();
    if (dir.empty())
        dir = ".";
    std::string tmpl = std::string((dir + "/." + fn.GetFullName() + ".XXXXXX").utf8_str());
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    m_fd = ::mkstemp(buf.data());
    if (m_fd < 0) {
        Fail(ResourceText(2601, {target}), errno);
        return;
    }
    m_tempPath = wxString::FromUTF8(buf.data());
    // Keep the permissions an existing target had; new files get the usual 0666 & ~umask.
    struct stat st;
    if (::stat(target.utf8_str(), &st) == 0) {
        ::fchmod(m_fd, st.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_fd, 0666 & ~mask);
    }
}

AtomicFile::~AtomicFile()
{
    Discard();
}

void AtomicFile::Fail(const wxString& what, int err)
{
    m_failed = true;
    if (m_error.empty())
        m_error = what + (err ? wxString(": ") + wxString::FromUTF8(std::strerror(err)) : wxString());
}

bool AtomicFile::Write(const void* data, size_t size)
{
    if (m_fd < 0 || m_failed)
        return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(m_fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(ResourceText(2602, {m_target}), errno);
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::Commit()
{
    if (m_fd < 0 || m_failed) {
        if (m_error.empty())
            m_error = ResourceText(2602, {m_target});
        Discard();
        return false;
    }
    if (::fsync(m_fd) != 0)
        Fail(ResourceText(2603, {m_target}), errno);
    if (::close(m_fd) != 0)
        Fail(ResourceText(2603, {m_target}), errno);
    m_fd = -1;
    if (!m_failed && std::rename(m_tempPath.utf8_str(), m_target.utf8_str()) != 0)
        Fail(ResourceText(2604, {m_target}), errno);
    if (m_failed) {
        ::unlink(m_tempPath.utf8_str());
        m_tempPath.clear();
        return false;
    }
    m_tempPath.clear();
    return true;
}

void AtomicFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.utf8_str());
        m_tempPath.clear();
    }
}

bool WriteFileAtomically(const wxString& path, std::string_view bytes, wxString* error)
{
    AtomicFile f(path);
    if (f.Write(bytes) && f.Commit())
        return true;
    if (error)
        *error = f.Error();
    return false;
}

bool WriteTextFileAtomically(const wxString& path, const wxString& text, wxString* error)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return WriteFileAtomically(path, std::string_view(bytes.data(), bytes.length()), error);
}

}  // namespace pelmar
