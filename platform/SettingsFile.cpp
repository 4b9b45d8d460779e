/*
 * Keeps one settings file per key in memory as a case-insensitive map and writes each change
 * through to disk atomically. Each public call takes the mutex. RefreshLocked then compares the
 * file's stamp with the last one and re-reads the whole file when it differs. Set and Delete build
 * a changed copy of the map, and SaveLocked formats and writes it, adopting it only on success. A
 * file that exists but was not read whole sets m_unreadable, which blocks changes until a later
 * refresh reads it.
 */
#include "platform/SettingsFile.h"

#include "platform/AtomicFile.h"
#include "platform/NumberText.h"
#include "platform/SettingsReadWatch.h"
#include "platform/TextLines.h"

#include <wx/filename.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace pelmar {

namespace {

wxString FromFileSystem(const char* s)
{
    wxString w = wxString::FromUTF8(s);
    // Bytes that are not valid UTF-8 give an empty wxString, so they are decoded again with the C
    // library's locale conversion.
    if (w.empty() && s && *s)
        w = wxString(s, wxConvLibc);
    return w;
}

wxString EnvFolder(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v ? FromFileSystem(v) : wxString();
}

void AppendEscaped(std::string& out, const wxString& text)
{
    // By length, not to the first NUL: a NUL is written as "\0" like the other escapes.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // Each UTF-8 byte is copied, except that NUL, backslash, newline, tab and carriage return
    // become two-character escapes. A name holding a tab is written as a\tb, so it never splits
    // the line.
    for (std::size_t i = 0; i < utf8.length(); ++i) {
        const char* p = utf8.data() + i;
        switch (*p) {
        case '\0': out += "\\0"; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += *p; break;
        }
    }
}

wxString Unescape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash before any other character, such as \#, yields that character alone. A
        // backslash at the very end is kept.
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            out += n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n == '0' ? '\0' : n;
        } else {
            out += s[i];
        }
    }
    // wx decodes sequences past U+10FFFF that it cannot encode again: such a
    // text is as bad as any other broken UTF-8, or it would change when written.
    const wxString text = wxString::FromUTF8(out.data(), out.size());
    for (const wxUniChar c : text)
        if (c.GetValue() > 0x10FFFF || (c.GetValue() >= 0xD800 && c.GetValue() <= 0xDFFF))
            return wxString();
    return text;
}

std::string ToFileSystem(const wxString& path)
{
    const wxCharBuffer buf = path.fn_str();
    // When the conversion gives no data the result is empty, which OpenFile treats as failure.
    return buf.data() ? std::string(buf.data()) : std::string();
}

}  // namespace

wxString SettingsFile::ConfigFolder()
{
    wxString folder = EnvFolder("PELMAR_CONFIG_DIR");
    if (!folder.empty())
        return folder;
    folder = EnvFolder("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME counts only when absolute. A relative or unset value falls back to the home
    // folder.
    if (folder.StartsWith("/"))  // relative values are to be ignored
        return folder;
    wxString home = EnvFolder("HOME");
    if (home.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
            home = FromFileSystem(pw->pw_dir);
    }
    // With no home folder at all the result is empty, and OpenKey then refuses to open.
    return home.empty() ? wxString() : home + "/.config";
}

wxString SettingsFile::FileForKey(const wxString& keyPath)
{
    wxString normal = keyPath;
    normal.Replace("\\", "/");
    std::vector<wxString> parts;
    // For example, Software\Maker\..\Program splits into Software, Maker and Program once the ".."
    // is dropped. The file is then <folder>/Maker/Program.conf.
    for (const wxString& part : wxSplit(normal, '/', '\0')) {
        // Only names: never let a key climb out of the settings folder.
        if (!part.empty() && part != "." && part != "..")
            parts.push_back(part);
    }
    // Software is dropped only when another part follows, so the key Software alone becomes
    // Software.conf. A key with no usable part becomes settings.conf.
    if (parts.size() > 1 && parts.front().IsSameAs("Software", false))
        parts.erase(parts.begin());
    if (parts.empty())
        parts.push_back("settings");
    wxString file = ConfigFolder();
    for (const wxString& part : parts)
        file += "/" + part;
    return file + ".conf";
}

bool SettingsFile::OpenKey(const wxString& keyPath)
{
    if (ConfigFolder().empty()) {
        Close();
        return false;
    }
    return OpenFile(FileForKey(keyPath));
}

bool SettingsFile::OpenFile(const wxString& filePath)
{
    std::lock_guard lock(m_mutex);
    // State is reset before anything can fail, so a failed open leaves the object closed rather
    // than still on the previous file.
    m_path.clear();
    m_values.clear();
    m_stamp = FileStamp();
    m_unreadable = false;
    wxFileName name(filePath);
    // Missing folders are created with owner-only access.
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    m_path = ToFileSystem(filePath);
    if (m_path.empty())
        return false;
    // m_stamp was reset, so this refresh reads the file if it exists. A missing file leaves the
    // key empty.
    RefreshLocked();
    return true;
}

void SettingsFile::Close()
{
    std::lock_guard lock(m_mutex);
    m_path.clear();
    m_values.clear();
    m_stamp = FileStamp();
    m_unreadable = false;
}

bool SettingsFile::IsOpen() const
{
    std::lock_guard lock(m_mutex);
    return !m_path.empty();
}

wxString SettingsFile::FilePath() const
{
    std::lock_guard lock(m_mutex);
    return FromFileSystem(m_path.c_str());
}

SettingsFile::FileStamp SettingsFile::Stamp() const
{
    FileStamp stamp;
    struct stat st {};
    if (m_path.empty() || ::stat(m_path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    // Nanosecond modification time and inode let a file replaced by rename be noticed even when
    // its size is unchanged.
    stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.inode = st.st_ino;
    return stamp;
}

void SettingsFile::RefreshLocked()
{
    FileStamp stamp = Stamp();
    // An unchanged stamp keeps the cached values, so a repeated access costs one stat call.
    if (stamp == m_stamp && !m_path.empty())
        return;
    m_stamp = stamp;
    m_values.clear();
    m_unreadable = false;
    if (!stamp.exists)
        return;
    // From here on a file exists: unless it is read whole, its values are unknown.
    m_unreadable = true;
    if (stamp.size > kMaxFileSize)
        return;
    int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    std::string text;
    char buf[8192];
    bool whole = false;
    // A read error other than EINTR, or growth past kMaxFileSize during reading, ends the loop
    // with whole still false. The values then stay unknown.
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            whole = true;
        if (got <= 0 || static_cast<long long>(text.size()) + got > kMaxFileSize)
            break;
        text.append(buf, static_cast<size_t>(got));
    }
    ::close(fd);
    if (!whole)
        return;
    m_unreadable = false;
    m_values = Parse(text);
}

bool SettingsFile::IsUnreadable() const
{
    std::lock_guard lock(m_mutex);
    return m_unreadable;
}

wxString SettingsFile::TakeWriteFailure()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_writeFailure, wxString());
}

bool SettingsFile::SaveLocked(const ValueMap& values)
{
    // A file the reader would refuse loses every value at the next read: the
    // change is refused and the file stays as it is.
    const std::string text = Format(values);
    if (static_cast<long long>(text.size()) > kMaxFileSize)
        return false;
    wxString error;
    if (!WriteFileAtomically(FromFileSystem(m_path.c_str()), text, &error)) {
        // Only the first failure is kept until TakeWriteFailure clears it.
        if (m_writeFailure.empty())
            m_writeFailure = error;
        return false;
    }
    // The new map and the stamp of the written file are adopted only after a successful write, so
    // the next refresh does not re-read this program's own change.
    m_values = values;
    m_stamp = Stamp();
    return true;
}

std::optional<SettingValue> SettingsFile::Get(const wxString& name)
{
    std::lock_guard lock(m_mutex);
    // The read is noted before the open check, so a read from a closed key is still recorded, with
    // an empty file name.
    SettingsReadWatch::NoteRead(FromFileSystem(m_path.c_str()), name);
    if (m_path.empty())
        return std::nullopt;
    RefreshLocked();
    auto it = m_values.find(name.Lower());
    if (it == m_values.end())
        return std::nullopt;
    return it->second.second;
}

bool SettingsFile::Set(const wxString& name, const SettingValue& value)
{
    std::lock_guard lock(m_mutex);
    if (m_path.empty() || name.empty())
        return false;
    RefreshLocked();
    if (m_unreadable)
        return false;
    // A value the file already holds is not written again: closing the
    // program sets every placement and bar value, most of them unchanged,
    // and each write waits for the disk.
    const wxString key = name.Lower();
    if (const auto it = m_values.find(key); it != m_values.end()) {
        const auto& [storedName, stored] = it->second;
        // The stored spelling must match too. Setting Width over width rewrites the line so the
        // file keeps the new spelling.
        if (storedName == name && stored.type == value.type && stored.dword == value.dword && stored.text == value.text)
            return true;
    }
    // Changes go to a copy, and m_values changes only when SaveLocked has written it.
    ValueMap values = m_values;
    values[key] = {name, value};
    return SaveLocked(values);
}

bool SettingsFile::Delete(const wxString& name)
{
    std::lock_guard lock(m_mutex);
    if (m_path.empty())
        return false;
    RefreshLocked();
    if (m_unreadable)
        return false;
    auto it = m_values.find(name.Lower());
    // Deleting a name the file lacks succeeds without writing.
    if (it == m_values.end())
        return true;
    ValueMap values = m_values;
    values.erase(name.Lower());
    return SaveLocked(values);
}

std::vector<wxString> SettingsFile::Names()
{
    std::lock_guard lock(m_mutex);
    std::vector<wxString> names;
    if (m_path.empty())
        return names;
    RefreshLocked();
    for (const auto& entry : m_values)
        names.push_back(entry.second.first);
    return names;
}

std::string SettingsFile::Format(const ValueMap& values)
{
    std::string out = "# Pelmar settings: one value a line, name<TAB>dword|sz<TAB>value\n";
    for (const auto& [key, entry] : values) {
        const auto& [name, value] = entry;
        // A line that starts with '#' is a comment: such a name is written "\#".
        if (name.StartsWith(wxS("#")))
            out += '\\';
        AppendEscaped(out, name);
        if (value.type == SettingValue::Type::Dword) {
            char num[16];
            // A 32-bit value has at most ten digits, so the 16-byte buffer suffices.
            auto res = std::to_chars(num, num + sizeof num, value.dword);
            out += "\tdword\t";
            out.append(num, res.ptr);
        } else {
            out += "\tsz\t";
            AppendEscaped(out, value.text);
        }
        out += '\n';
    }
    return out;
}

SettingsFile::ValueMap SettingsFile::Parse(std::string_view text)
{
    ValueMap values;
    while (!text.empty()) {
        const std::string_view line = pelmar::TakeLine(text);
        if (line.empty() || line.front() == '#')
            continue;
        size_t tab1 = line.find('\t');
        size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        // A line needs two tabs and a non-empty name field. Written names and texts hold no raw
        // tab, so the first two tabs are the separators.
        if (tab2 == std::string_view::npos || tab1 == 0)
            continue;
        wxString name = Unescape(line.substr(0, tab1));
        std::string_view type = line.substr(tab1 + 1, tab2 - tab1 - 1);
        std::string_view data = line.substr(tab2 + 1);
        // Unescape returns empty for broken UTF-8, so such a name is skipped.
        if (name.empty())
            continue;
        if (type == "dword") {
            auto v = ParseInteger(data);
            // Numbers outside 0..4294967295 skip the line, and so does an unknown type. A later
            // line with the same lower-case name replaces an earlier one.
            if (!v || *v < 0 || *v > 0xFFFFFFFFLL)
                continue;
            values[name.Lower()] = {name, SettingValue::Number(static_cast<std::uint32_t>(*v))};
        } else if (type == "sz") {
            values[name.Lower()] = {name, SettingValue::Text(Unescape(data))};
        }
    }
    return values;
}

}  // namespace pelmar
