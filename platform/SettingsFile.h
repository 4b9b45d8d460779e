#pragma once
// The user's preferences: named values of two kinds, 32-bit numbers and texts,
// kept in one small text file per settings key under the user's configuration
// folder ($PELMAR_CONFIG_DIR when set, else $XDG_CONFIG_HOME, else ~/.config).
// The key "Software\Maker\Program\Version" becomes the file
// "<folder>/Maker/Program/Version.conf".
//
// Every change is written at once and atomically, so a crash never leaves a
// half-written file. Before each access the file is re-read when another
// process has replaced it, so two running copies of the program do not undo
// each other's changes. Value names compare without regard to ASCII case.
//
// A file that exists but cannot be read whole (too large, unreadable) is never
// written over: its values stay unknown, every change is refused, and the caller
// asks IsUnreadable to tell the user. Names and texts may hold any character, NUL
// included: the file escapes what would break a line.
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmar {

struct SettingValue {
    enum class Type { Dword, String };
    Type type = Type::Dword;
    std::uint32_t dword = 0;
    wxString text;

    static SettingValue Number(std::uint32_t v) { return {Type::Dword, v, wxString()}; }
    static SettingValue Text(const wxString& t) { return {Type::String, 0, t}; }
};

class SettingsFile {
public:
    SettingsFile() = default;
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Opens the file of a settings key, creating its folder; false when the folder
    // cannot be made. A file that does not exist yet is an empty key.
    bool OpenKey(const wxString& keyPath);
    // Opens the given file path directly.
    bool OpenFile(const wxString& filePath);
    void Close();
    bool IsOpen() const;
    wxString FilePath() const;

    std::optional<SettingValue> Get(const wxString& name);
    // Each returns false when the key is not open, when the file would grow past
    // kMaxFileSize (which the reader refuses) or could not be written; the value
    // is then not kept either, and the file stays as it was.
    bool Set(const wxString& name, const SettingValue& value);
    bool SetDword(const wxString& name, std::uint32_t value) { return Set(name, SettingValue::Number(value)); }
    bool SetString(const wxString& name, const wxString& text) { return Set(name, SettingValue::Text(text)); }
    bool Delete(const wxString& name);
    std::vector<wxString> Names();
    // Whether the file exists but could not be read whole at the last access.
    bool IsUnreadable() const;
    // The first write of the file that failed since the last call (which file
    // and why), cleared by the call; empty when every write went through.
    wxString TakeWriteFailure();

    // The folder that holds the settings files.
    static wxString ConfigFolder();
    // The file that holds a key ("Software\\Pelmar\\Pelmar\\4x12").
    static wxString FileForKey(const wxString& keyPath);

    // The text form of the file; Parse skips lines it cannot read.
    using ValueMap = std::map<wxString, std::pair<wxString, SettingValue>>;  // lower-case name -> (name, value)
    static std::string Format(const ValueMap& values);
    static ValueMap Parse(std::string_view text);
    // Settings files larger than this are not ours to read.
    static constexpr long long kMaxFileSize = 16LL * 1024 * 1024;

private:
    struct FileStamp {
        bool exists = false;
        long long size = 0;
        long long mtimeNs = 0;
        unsigned long long inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp Stamp() const;
    void RefreshLocked();
    bool SaveLocked(const ValueMap& values);

    mutable std::mutex m_mutex;
    std::string m_path;  // in the file system's encoding; empty when closed
    ValueMap m_values;
    FileStamp m_stamp;
    bool m_unreadable = false;
    wxString m_writeFailure;
};

}  // namespace pelmar
