#include "platform/AtomicFile.h"

#include "platform/StringTable.h"
#include "platform/WriteTarget.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmar {

namespace {

constexpr unsigned kNoTemporary = 2601;  // "Не удается создать временный файл рядом с %s"
constexpr unsigned kNotWritten = 2602;   // "Не удается записать %s"
constexpr unsigned kNotOnDisk = 2603;    // "Не удается сохранить на диск %s"
constexpr unsigned kNotReplaced = 2604;  // "Не удается заменить %s"

// The longest name a folder takes, when it cannot say.
constexpr long kNameMax = 255;

// A name for the temporary file beside name: ".<name>.<6 letters>", the name
// cut (at a character's start) where the whole would be longer than the
// folder takes, so that a name near the limit can still be written.
std::string TemporaryName(const std::string& name, long nameMax, unsigned long long seed)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string kept = name;
    const std::size_t room = nameMax > 8 ? static_cast<std::size_t>(nameMax - 8) : 0;
    if (kept.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80)
            --cut;
        kept.resize(cut);
    }
    std::string out = "." + kept + ".";
    for (int i = 0; i < 6; ++i) {
        out += kLetters[seed % (sizeof(kLetters) - 1)];
        seed /= sizeof(kLetters) - 1;
    }
    return out;
}

unsigned long long NextSeed()
{
    static std::atomic<unsigned long long> counter{0};
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned long long x = now ^ (static_cast<unsigned long long>(::getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ULL);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return x;
}

bool WriteAll(int fd, const char* p, size_t size, off_t at, bool positioned)
{
    while (size > 0) {
        const ssize_t n = positioned ? ::pwrite(fd, p, size, at) : ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The whole file at fd from its start; false on a read error.
bool ReadWhole(int fd, std::string& out)
{
    out.clear();
    char buffer[64 * 1024];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, static_cast<size_t>(n));
        at += n;
    }
}

}  // namespace

AtomicFile::AtomicFile(const wxString& target) : m_target(target), m_place(std::make_unique<WriteTarget>(target))
{
    const WriteTarget& place = *m_place;
    if (!place.MayWrite()) {
        m_failed = true;
        m_error = place.Refusal();
        return;
    }
    if (place.FolderTakesNewFiles()) {
        long nameMax = ::fpathconf(place.Folder(), _PC_NAME_MAX);
        if (nameMax <= 0)
            nameMax = kNameMax;
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            m_tempName = TemporaryName(place.Name(), nameMax, NextSeed());
            m_fd = ::openat(place.Folder(), m_tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
        if (m_fd < 0) {
            const int error = errno;
            m_tempName.clear();
            Fail(ResourceText(kNoTemporary, {m_target}), error);
            return;
        }
    } else {
        // Written in place in a folder that takes no new file: the bytes wait
        // in a file of the system's temporary folder, unnamed from the start.
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/pelmar-XXXXXX";
        m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (m_fd < 0) {
            const int error = errno;
            Fail(ResourceText(kNoTemporary, {m_target}), error);
            return;
        }
        ::unlink(pattern.c_str());
        return;
    }
    if (place.InPlace())
        return;
    // The new file keeps what the old one had: its owner (as far as this
    // process may give it) and then its permissions; a new file gets the usual
    // 0666 less the umask.
    if (place.Exists()) {
        const struct stat& old = place.Status();
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)!::fchown(m_fd, old.st_uid, old.st_gid);
        ::fchmod(m_fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_fd, 0666 & ~mask);
    }
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Fail(const wxString& what, int error)
{
    Fail(what + (error ? wxS(": ") + SystemErrorText(error) : wxString()));
}

void AtomicFile::Fail(const wxString& reason)
{
    m_failed = true;
    if (m_error.empty())
        m_error = reason;
}

bool AtomicFile::Write(const void* data, size_t size)
{
    if (m_fd < 0 || m_failed)
        return false;
    if (!WriteAll(m_fd, static_cast<const char*>(data), size, 0, false)) {
        const int error = errno;
        Fail(ResourceText(kNotWritten, {m_target}), error);
        return false;
    }
    return true;
}

bool AtomicFile::Commit()
{
    if (m_fd < 0 || m_failed) {
        if (m_error.empty())
            m_error = ResourceText(kNotWritten, {m_target});
        Discard();
        return false;
    }
    if (::fsync(m_fd) != 0) {
        const int error = errno;
        Fail(ResourceText(kNotOnDisk, {m_target}), error);
    }
    if (m_place->InPlace() && !m_failed) {
        CommitInPlace();
        Discard();
        return !m_failed;
    }
    if (::close(m_fd) != 0) {
        const int error = errno;
        Fail(ResourceText(kNotOnDisk, {m_target}), error);
    }
    m_fd = -1;
    const int folder = m_place->Folder();
    if (!m_failed && ::renameat(folder, m_tempName.c_str(), folder, m_place->Name().c_str()) != 0) {
        const int error = errno;
        Fail(ResourceText(kNotReplaced, {m_target}), error);
    }
    if (m_failed) {
        Discard();
        return false;
    }
    m_tempName.clear();
    ::fsync(folder);
    return true;
}

// The finished bytes copied over the file's own; its old bytes put back when
// that fails half-way.
bool AtomicFile::CommitInPlace()
{
    const int file = ::openat(m_place->Folder(), m_place->Name().c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) {
        const int error = errno;
        Fail(ResourceText(kNotWritten, {m_target}), error);
        return false;
    }
    std::string old, now;
    if (!ReadWhole(file, old) || !ReadWhole(m_fd, now)) {
        const int error = errno;
        Fail(ResourceText(kNotWritten, {m_target}), error);
        ::close(file);
        return false;
    }
    int error = 0;
    if (!WriteAll(file, now.data(), now.size(), 0, true) || ::ftruncate(file, static_cast<off_t>(now.size())) != 0 ||
        ::fsync(file) != 0)
        error = errno;
    if (error != 0) {
        Fail(ResourceText(kNotWritten, {m_target}), error);
        if (WriteAll(file, old.data(), old.size(), 0, true))
            (void)!::ftruncate(file, static_cast<off_t>(old.size()));
        ::fsync(file);
    }
    if (::close(file) != 0 && error == 0) {
        error = errno;
        Fail(ResourceText(kNotOnDisk, {m_target}), error);
    }
    return !m_failed;
}

void AtomicFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempName.empty()) {
        ::unlinkat(m_place->Folder(), m_tempName.c_str(), 0);
        m_tempName.clear();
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
