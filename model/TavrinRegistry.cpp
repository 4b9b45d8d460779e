#include "model/TavrinRegistry.h"

#include "model/FindFile.h"
#include "platform/AppServices.h"
#include "platform/AtomicFile.h"
#include "platform/NumberText.h"

#include <wx/filename.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

extern char** environ;

using pelmar::SettingValue;

// ---------------------------------------------------------------------------
// The program key

pelmar::SettingsFile& CRegistry::ProgramKey()
{
    static pelmar::SettingsFile key;
    return key;
}

bool CRegistry::OpenProgramKey()
{
    pelmar::SettingsFile& key = ProgramKey();
    return key.IsOpen() || key.OpenKey(kProgramKey);
}

void CRegistry::CloseProgramKey()
{
    ProgramKey().Close();
}

bool CRegistry::IsProgramKeyOpen()
{
    return ProgramKey().IsOpen();
}

// ---------------------------------------------------------------------------
// Typed values

namespace {

// The C library's atoi, but clamped instead of undefined on overflow.
int TextToInt(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* p = utf8.data();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    return static_cast<int>(v);
}

}  // namespace

std::uint32_t RegReadDword(const wxString& name, std::uint32_t defaultValue)
{
    auto value = CRegistry::ProgramKey().Get(name);
    if (!value || value->type != SettingValue::Type::Dword)
        return defaultValue;
    return value->dword;
}

int RegReadInt(const wxString& name, int defaultValue)
{
    return static_cast<int>(RegReadDword(name, static_cast<std::uint32_t>(defaultValue)));
}

bool RegReadBool(const wxString& name, bool defaultValue)
{
    return RegReadInt(name, defaultValue ? 1 : 0) != 0;
}

wxString RegReadString(const wxString& name, const wxString& defaultValue)
{
    auto value = CRegistry::ProgramKey().Get(name);
    if (!value || value->type != SettingValue::Type::String)
        return defaultValue;
    return value->text;
}

double RegReadDouble(const wxString& name, double defaultValue)
{
    const wxString text = RegReadString(name, wxString::FromUTF8(pelmar::FormatGeneral(defaultValue)));
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return pelmar::ParseDoublePrefix(std::string_view(utf8.data(), utf8.length()));
}

CPoint RegReadPoint(const wxString& name)
{
    const wxString text = RegReadString(name, wxString());
    const int comma = text.Find(',');
    if (comma == wxNOT_FOUND)
        return CPoint(0, 0);
    return CPoint(TextToInt(text.Left(comma)), TextToInt(text.Mid(comma + 1)));
}

std::vector<wxString> SplitSettingList(const wxString& text)
{
    std::vector<wxString> items;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        if (comma == wxString::npos) {
            if (start < text.length())
                items.push_back(text.Mid(start));
            break;
        }
        items.push_back(text.Mid(start, comma - start));
        start = comma + 1;
    }
    return items;
}

std::vector<wxString> RegReadStringList(const wxString& name)
{
    return SplitSettingList(RegReadString(name, wxString()));
}

void RegWriteDword(const wxString& name, std::uint32_t value)
{
    CRegistry::ProgramKey().SetDword(name, value);
}

void RegWriteInt(const wxString& name, int value)
{
    RegWriteDword(name, static_cast<std::uint32_t>(value));
}

void RegWriteBool(const wxString& name, bool value)
{
    RegWriteDword(name, value ? 1u : 0u);
}

void RegWriteString(const wxString& name, const wxString& text)
{
    CRegistry::ProgramKey().SetString(name, text);
}

void RegWriteDouble(const wxString& name, double value)
{
    RegWriteString(name, wxString::FromUTF8(pelmar::FormatGeneral(value)));
}

void RegWritePoint(const wxString& name, int x, int y)
{
    RegWriteString(name, wxString::Format("%d,%d", x, y));
}

void RegDeleteValue(const wxString& name)
{
    CRegistry::ProgramKey().Delete(name);
}

// ---------------------------------------------------------------------------
// The settings object

CTavrinRegistry::CTavrinRegistry(const wxString& programFolder)
{
    OpenProgramKey();
    WriteStartValues();
    ScanLibraryFolder(programFolder);
    RegisterDesignFileType();
}

CTavrinRegistry::CTavrinRegistry() : CTavrinRegistry(GetExeFolder()) {}

CTavrinRegistry::~CTavrinRegistry()
{
    CloseProgramKey();
}

void CTavrinRegistry::WriteStartValues()
{
    // Every run starts from these, whatever the last run left.
    RegWritePoint(RegistryValue::PageSize, 1485, 1050);
    RegWriteBool(RegistryValue::Maximize, false);
    RegWriteBool(RegistryValue::MdiMaximize, true);
}

void CTavrinRegistry::ScanLibraryFolder(const wxString& programFolder)
{
    if (programFolder.empty())
        return;
    wxString folder = programFolder;
    folder.Replace("\\", "/");
    if (!folder.EndsWith("/"))
        folder += "/";
    folder += "library/";
    // Database libraries win over legacy ones: the second pass overwrites the first.
    for (const char* pattern : {"*.idx", "*.mdb"}) {
        FindFile search(folder + pattern);
        if (!search.IsValid())
            continue;
        wxString list;
        do {
            if (!list.empty())
                list += ",";
            const wxString file = search.GetFileName();
            const int dot = file.Find('.', true);
            list += folder + (dot == wxNOT_FOUND ? file : file.Left(dot));
        } while (search.FindNext());
        RegWriteString(RegistryValue::Libraries, list);
    }
}

void CTavrinRegistry::RegisterDesignFileType()
{
    wxString program = GetExePath();
    if (program.empty())
        program = "pelmar";
    RegisterFileType(".dsn", "Pelmar design", program);
}

std::vector<wxString> CTavrinRegistry::GetLibraries()
{
    return RegReadStringList(RegistryValue::Libraries);
}

bool CTavrinRegistry::GetMaximize() { return RegReadBool(RegistryValue::Maximize, false); }
void CTavrinRegistry::SetMaximize(bool maximize) { RegWriteBool(RegistryValue::Maximize, maximize); }
bool CTavrinRegistry::GetMdiMaximize() { return RegReadBool(RegistryValue::MdiMaximize, false); }
void CTavrinRegistry::SetMdiMaximize(bool maximize) { RegWriteBool(RegistryValue::MdiMaximize, maximize); }
bool CTavrinRegistry::GetPrintBandW() { return RegReadBool(RegistryValue::PrintBandW, false); }
void CTavrinRegistry::SetPrintBandW(bool blackAndWhite) { RegWriteBool(RegistryValue::PrintBandW, blackAndWhite); }
double CTavrinRegistry::GetPrintScaleFactor() { return RegReadDouble(RegistryValue::PrintScaleFactor, 100.0); }
void CTavrinRegistry::SetPrintScaleFactor(double percent) { RegWriteDouble(RegistryValue::PrintScaleFactor, percent); }
CPoint CTavrinRegistry::GetPageSize() { return RegReadPoint(RegistryValue::PageSize); }
void CTavrinRegistry::SetPageSize(int width, int height) { RegWritePoint(RegistryValue::PageSize, width, height); }

// ---------------------------------------------------------------------------
// The design file type on the desktop

namespace {

wxString DataHome()
{
    const char* v = std::getenv("XDG_DATA_HOME");
    if (v && *v == '/')
        return wxString::FromUTF8(v);
    const char* home = std::getenv("HOME");
    return home && *home ? wxString::FromUTF8(home) + "/.local/share" : wxString();
}

// "Pelmar design" -> "pelmar-design": a name fit for file and MIME type names.
wxString Slug(const wxString& text)
{
    wxString slug;
    for (wxUniChar c : text.Lower()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (plain)
            slug += c;
        else if (!slug.empty() && !slug.EndsWith("-"))
            slug += '-';
    }
    while (slug.EndsWith("-"))
        slug.RemoveLast();
    return slug.empty() ? wxString("pelmar") : slug;
}

wxString XmlEscape(const wxString& text)
{
    wxString out;
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// One argument of a desktop entry's Exec key: quoted, with the characters the
// launcher treats specially escaped, then written as a desktop-file string
// (where a backslash is itself escaped).
wxString ExecArgument(const wxString& arg)
{
    wxString quoted = "\"";
    for (wxUniChar c : arg) {
        switch (c.GetValue()) {
        case '"':
        case '`':
        case '$':
        case '\\': quoted += '\\'; quoted += c; break;
        case '%': quoted += "%%"; break;
        case '\n':
        case '\r':
        case '\t': quoted += ' '; break;
        default: quoted += c; break;
        }
    }
    quoted += "\"";
    quoted.Replace("\\", "\\\\");
    return quoted;
}

// A value of a desktop entry key: no line breaks, backslashes escaped.
wxString DesktopValue(const wxString& text)
{
    wxString out = text;
    out.Replace("\\", "\\\\");
    out.Replace("\n", " ");
    out.Replace("\r", " ");
    return out;
}

bool WriteIfMissing(const wxString& path, const wxString& text, bool* written)
{
    *written = false;
    if (wxFileName::FileExists(path))
        return true;
    wxLogNull quiet;
    const wxFileName name(path);
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), 0755, wxPATH_MKDIR_FULL))
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    *written = pelmar::WriteFileAtomically(path, std::string_view(utf8.data(), utf8.length()));
    return *written;
}

// Runs a desktop database tool on a folder when it is installed; output and
// failures are dropped, the desktop catches up at the next login anyway.
void RunQuietly(const char* tool, const wxString& folder)
{
    const wxCharBuffer arg = folder.fn_str();
    if (!arg.data())
        return;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(tool), const_cast<char*>(arg.data()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, tool, &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

bool RegisterFileType(const wxString& extension, const wxString& typeName, const wxString& commandProgram)
{
    const wxString dataHome = DataHome();
    if (dataHome.empty() || extension.empty() || commandProgram.empty())
        return false;
    const wxString slug = Slug(typeName);
    const wxString mimeType = "application/x-" + slug;
    wxString glob = extension;
    if (glob.StartsWith("."))
        glob = "*" + glob;
    else if (!glob.StartsWith("*"))
        glob = "*." + glob;

    const wxString mimeXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + XmlEscape(mimeType) + "\">\n"
        "    <comment>" + XmlEscape(typeName) + "</comment>\n"
        "    <glob pattern=\"" + XmlEscape(glob) + "\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";

    wxString appName = wxFileName(commandProgram).GetName();
    if (appName.empty())
        appName = typeName;
    appName = appName.Left(1).Upper() + appName.Mid(1);
    const wxString program = ExecArgument(commandProgram);
    const wxString desktop =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" + DesktopValue(appName) + "\n"
        "Comment=" + DesktopValue(typeName) + "\n"
        "Exec=" + program + " %f\n"
        "MimeType=" + mimeType + ";\n"
        "Terminal=false\n"
        "Actions=print;\n"
        "\n"
        "[Desktop Action print]\n"
        "Name=" + wxString::FromUTF8("Печать") + "\n"
        "Exec=" + program + " /p %f\n";

    const wxString mimeFolder = dataHome + "/mime";
    const wxString appsFolder = dataHome + "/applications";
    bool mimeWritten = false;
    bool desktopWritten = false;
    const bool mimeOk = WriteIfMissing(mimeFolder + "/packages/" + slug + ".xml", mimeXml, &mimeWritten);
    const bool desktopOk = WriteIfMissing(appsFolder + "/" + slug + ".desktop", desktop, &desktopWritten);
    if (mimeWritten)
        RunQuietly("update-mime-database", mimeFolder);
    if (desktopWritten)
        RunQuietly("update-desktop-database", appsFolder);
    return mimeOk && desktopOk;
}
