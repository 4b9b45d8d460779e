#include "platform/WriteTarget.h"

#include "platform/StringTable.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pelmar {

namespace {

constexpr unsigned kReadOnlyFile = 2690;       // "Файл %s не записан: он только для чтения."
constexpr unsigned kReadOnlyFolder = 2691;     // "Файл %s не записан: папка %s только для чтения."
constexpr unsigned kMissingFolder = 2692;      // "Файл %s не записан: папки %s нет."
constexpr unsigned kNotWrittenBecause = 2693;  // "Файл %s не записан: %s"
constexpr unsigned kNoRegularFile = 2694;      // "под этим именем не обычный файл"
// The links of a chain followed before it counts as a loop, as the system counts.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The target of the link at path, made a path from where the caller stands.
bool ReadLink(const std::string& path, std::string& target)
{
    std::string buffer(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size())
        return false;
    buffer.resize(static_cast<std::size_t>(length));
    target = !buffer.empty() && buffer[0] == '/' ? buffer : FolderOf(path) + "/" + buffer;
    return true;
}

// Whether the permission bits let this process write; the superuser passes the
// system's own check for any bits, so for it a write bit must be set too.
bool BitsAllow(int folder, const char* name, const struct stat& status, int how)
{
    if (::geteuid() == 0 && (status.st_mode & 0222) == 0)
        return false;
    return ::faccessat(folder, name, how, AT_EACCESS) == 0;
}

}  // namespace

wxString SystemErrorText(int error)
{
    const char* text = std::strerror(error);
    const wxString utf8 = wxString::FromUTF8(text);
    return utf8.empty() ? wxString(text, wxConvLibc) : utf8;
}

WriteTarget::WriteTarget(const wxString& path) : m_path(path)
{
    const wxScopedCharBuffer bytes = path.utf8_str();
    m_resolved.assign(bytes.data(), bytes.length());
    if (m_resolved.empty() || m_resolved.back() == '/') {
        Refuse(ResourceText(kNotWrittenBecause, {path, ResourceText(kNoRegularFile)}));
        return;
    }
    // Each link of a chain is followed; a name that does not exist (a new file,
    // or a link to one) is the file to make.
    for (int links = 0;; ++links) {
        struct stat link {};
        if (::lstat(m_resolved.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            break;
        std::string next;
        if (links == kMaxLinks || !ReadLink(m_resolved, next)) {
            Refuse(ResourceText(kNotWrittenBecause, {path, SystemErrorText(links == kMaxLinks ? ELOOP : errno)}));
            return;
        }
        m_resolved = next;
    }
    const std::string folder = FolderOf(m_resolved);
    m_name = m_resolved.substr(m_resolved.rfind('/') == std::string::npos ? 0 : m_resolved.rfind('/') + 1);
    m_folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int openError = errno;
    m_folderText = wxString::FromUTF8(folder.c_str());
    if (m_folder < 0) {
        Refuse(openError == ENOENT ? ResourceText(kMissingFolder, {path, m_folderText})
                                   : ResourceText(kNotWrittenBecause, {path, SystemErrorText(openError)}));
        return;
    }
    struct stat folderStatus {};
    m_folderWritable =
        ::fstat(m_folder, &folderStatus) == 0 && BitsAllow(m_folder, ".", folderStatus, W_OK | X_OK);
    m_exists = ::fstatat(m_folder, m_name.c_str(), &m_status, 0) == 0;
    const int statError = errno;
    if (!m_exists) {
        if (statError != ENOENT)
            Refuse(ResourceText(kNotWrittenBecause, {path, SystemErrorText(statError)}));
        else if (!m_folderWritable)
            Refuse(FolderRefusal());
        return;
    }
    // A folder, a device or a pipe under the name is no file to replace.
    if (!S_ISREG(m_status.st_mode))
        Refuse(ResourceText(kNotWrittenBecause, {path, ResourceText(kNoRegularFile)}));
    else if (!BitsAllow(m_folder, m_name.c_str(), m_status, W_OK))
        Refuse(ResourceText(kReadOnlyFile, {path}));
}

wxString WriteTarget::FolderRefusal() const { return ResourceText(kReadOnlyFolder, {m_path, m_folderText}); }

WriteTarget::~WriteTarget()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

}  // namespace pelmar
