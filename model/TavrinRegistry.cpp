/*
 * Puts typed settings over one process-wide settings store: the Reg* readers return the caller's
 * default when the value is missing or stored with another type, and the bounded readers first
 * note their bounds with the read watch. Doubles and points travel as text, and lists are
 * comma-joined texts. CTavrinRegistry's constructor runs the start work in a fixed order: open the
 * key, write the start values, rescan the program's library folder into the library list, then
 * register the design file type; its destructor closes the key.
 */
#include "model/TavrinRegistry.h"

#include "model/FindFile.h"
#include "platform/AppServices.h"
#include "platform/DesktopFileType.h"
#include "platform/NumberText.h"
#include "platform/SettingsReadWatch.h"


#include <algorithm>
#include <climits>
#include <cmath>

using pelmar::SettingValue;

// ---------------------------------------------------------------------------
// The program key

pelmar::SettingsFile& CRegistry::ProgramKey()
{
    // A function-local static, so the store is built on first use and every Reg* call shares it.
    static pelmar::SettingsFile key;
    return key;
}

bool CRegistry::OpenProgramKey()
{
    pelmar::SettingsFile& key = ProgramKey();
    // An open key is kept as it is; only a closed one is opened.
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

wxString CRegistry::UnreadableProgramKeyFile()
{
    return ProgramKey().IsUnreadable() ? ProgramKey().FilePath() : wxString();
}

wxString CRegistry::TakeWriteFailure() { return ProgramKey().TakeWriteFailure(); }

// ---------------------------------------------------------------------------
// Typed values

namespace {

// The C library's atoi, but clamped instead of undefined on overflow.
int TextToInt(const wxString& text)
{
    return static_cast<int>(pelmar::ParseIntegerPrefix(text.utf8_string(), INT_MIN, INT_MAX));
}

}  // namespace

std::uint32_t RegReadDword(const wxString& name, std::uint32_t defaultValue)
{
    auto value = CRegistry::ProgramKey().Get(name);
    // A value stored under the name as text, or as any other type, gives the default rather than a
    // conversion.
    if (!value || value->type != SettingValue::Type::Dword)
        return defaultValue;
    return value->dword;
}

int RegReadInt(const wxString& name, int defaultValue)
{
    // The int goes through the 32-bit value both ways, so -1 written by RegWriteInt is stored as
    // 0xFFFFFFFF and reads back as -1.
    return static_cast<int>(RegReadDword(name, static_cast<std::uint32_t>(defaultValue)));
}

bool RegReadBool(const wxString& name, bool defaultValue)
{
    pelmar::SettingsReadWatch::NoteBounds(name, 0, 1);
    // Any nonzero stored number, such as 2, reads as true.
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
    // A missing value yields the default's own formatted text, which is then parsed like a stored
    // one.
    const wxString text = RegReadString(name, wxString::FromUTF8(pelmar::FormatGeneral(defaultValue)));
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const double value = pelmar::ParseDoublePrefix(std::string_view(utf8.data(), utf8.length()));
    // nan and inf are no setting: what follows would carry them into files.
    return std::isfinite(value) ? value : defaultValue;
}

double RegReadDouble(const wxString& name, double defaultValue, double lo, double hi)
{
    pelmar::SettingsReadWatch::NoteBounds(name, lo, hi);
    // For example with lo 10 and hi 400 a stored 1000 reads as 400, and a missing value gives the
    // default clamped as well.
    return std::clamp(RegReadDouble(name, defaultValue), lo, hi);
}

int RegReadInt(const wxString& name, int defaultValue, int lo, int hi)
{
    pelmar::SettingsReadWatch::NoteBounds(name, lo, hi);
    return std::clamp(RegReadInt(name, defaultValue), lo, hi);
}

int RegReadIntOrDefault(const wxString& name, int defaultValue, int lo, int hi)
{
    pelmar::SettingsReadWatch::NoteBounds(name, lo, hi);
    const int value = RegReadInt(name, defaultValue);
    // With lo 0 and hi 5, a stored 7 gives the default instead of 5.
    return value >= lo && value <= hi ? value : defaultValue;
}

CPoint RegReadPoint(const wxString& name)
{
    const wxString text = RegReadString(name, wxString());
    // Only the first comma splits: all text after it goes to the y parse.
    const int comma = text.Find(',');
    if (comma == wxNOT_FOUND)
        return CPoint(0, 0);
    return CPoint(TextToInt(text.Left(comma)), TextToInt(text.Mid(comma + 1)));
}

CPoint RegReadPoint(const wxString& name, CPoint fallback, int lo, int hi)
{
    pelmar::SettingsReadWatch::NoteBounds(name, lo, hi);
    const CPoint point = RegReadPoint(name);
    const auto within = [lo, hi](int v) { return v >= lo && v <= hi; };
    // One coordinate out of range rejects the whole point.
    return within(point.x) && within(point.y) ? point : fallback;
}

std::vector<wxString> SplitSettingList(const wxString& text)
{
    std::vector<wxString> items;
    size_t start = 0;
    for (;;) {
        // For "a,,b," this yields "a", "" and "b": each comma closes one item, and the tail after
        // the last comma is added only when it is not empty.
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
    if (!std::isfinite(value))
        return;  // the setting keeps its last number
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
    // The key is opened first; the start writes below would otherwise be ignored.
    OpenProgramKey();
    WriteStartValues();
    ScanLibraryFolder(programFolder);
    RegisterDesignFileType();
}

CTavrinRegistry::CTavrinRegistry() : CTavrinRegistry(GetExeFolder()) {}

CTavrinRegistry::~CTavrinRegistry()
{
    // Closes the one shared key that every Reg* call uses, not a key of this object's own.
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
    // Backslashes become slashes so the folder matches the normalized stored paths it is compared
    // with below.
    folder.Replace("\\", "/");
    if (!folder.EndsWith("/"))
        folder += "/";
    folder += "library/";
    // Database libraries win over legacy ones: the second pass replaces the first.
    std::vector<wxString> shipped;
    // The list is cleared only when a pattern finds files, so .mdb results replace .idx ones, and
    // .idx results stand when there is no .mdb.
    for (const char* pattern : {"*.idx", "*.mdb"}) {
        FindFile search(folder + pattern);
        if (!search.IsValid())
            continue;
        shipped.clear();
        do {
            const wxString file = search.GetFileName();
            const int dot = file.Find('.', true);
            // Entries drop the extension after the last dot, for example "a.b.mdb" becomes folder
            // + "a.b".
            shipped.push_back(folder + (dot == wxNOT_FOUND ? file : file.Left(dot)));
        } while (search.FindNext());
    }
    // A folder with no libraries leaves both stored lists as they were.
    if (shipped.empty())
        return;
    // The shipped libraries are listed afresh each start; libraries the user
    // added from elsewhere stay behind them, so a restart does not drop them.
    // What an earlier scan listed (this folder, or the folder of a program
    // since moved) is the scan's, not the user's.
    auto join = [](const std::vector<wxString>& paths) {
        wxString list;
        for (const wxString& path : paths)
            list += (list.empty() ? "" : ",") + path;
        return list;
    };
    auto normal = [](wxString path) {
        path.Replace("\\", "/");
        return path;
    };
    std::vector<wxString> scanned;
    for (const wxString& path : RegReadStringList(RegistryValue::ShippedLibraries))
        scanned.push_back(normal(path));
    std::vector<wxString> list = shipped;
    for (const wxString& stored : GetLibraries()) {
        const wxString path = normal(stored);
        auto listed = [&path](const std::vector<wxString>& paths) {
            return std::find(paths.begin(), paths.end(), path) != paths.end();
        };
        // A stored entry is kept only when it is outside this library folder, was not listed by
        // the last scan and is not listed yet, which also drops duplicates.
        if (!path.StartsWith(folder) && !listed(scanned) && !listed(list))
            list.push_back(path);
    }
    RegWriteString(RegistryValue::Libraries, join(list));
    // Recording this scan lets the next start tell its entries from the user's.
    RegWriteString(RegistryValue::ShippedLibraries, join(shipped));
}

void CTavrinRegistry::RegisterDesignFileType()
{
    wxString program = GetExePath();
    // Without a known executable path the file type is registered against a bare program name.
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
// The default false applies only without a stored value; WriteStartValues stores true at each
// start.
bool CTavrinRegistry::GetMdiMaximize() { return RegReadBool(RegistryValue::MdiMaximize, false); }
void CTavrinRegistry::SetMdiMaximize(bool maximize) { RegWriteBool(RegistryValue::MdiMaximize, maximize); }
bool CTavrinRegistry::GetPrintBandW() { return RegReadBool(RegistryValue::PrintBandW, false); }
void CTavrinRegistry::SetPrintBandW(bool blackAndWhite) { RegWriteBool(RegistryValue::PrintBandW, blackAndWhite); }
double CTavrinRegistry::GetPrintScaleFactor(double lo, double hi)
{
    pelmar::SettingsReadWatch::NoteBounds(RegistryValue::PrintScaleFactor, lo, hi);
    const double percent = RegReadDouble(RegistryValue::PrintScaleFactor, 100.0);
    // Unlike the bounded readers, an out-of-range scale is not clamped but replaced by 100.
    return percent >= lo && percent <= hi ? percent : 100.0;
}
void CTavrinRegistry::SetPrintScaleFactor(double percent) { RegWriteDouble(RegistryValue::PrintScaleFactor, percent); }
CPoint CTavrinRegistry::GetPageSize() { return RegReadPoint(RegistryValue::PageSize); }
void CTavrinRegistry::SetPageSize(int width, int height) { RegWritePoint(RegistryValue::PageSize, width, height); }
