#pragma once
// The user's preferences: single named values under the program's settings key,
// read with a default and written at once. Numbers and flags are 32-bit values;
// doubles ("%lg"), points ("%d,%d") and lists (items joined by ",") are texts,
// always in the C number format whatever the user's locale.
//
// The key is one process-wide store. Until it is opened (by the settings object
// at start, or by CRegistry::OpenProgramKey) every read gives its default and
// every write is ignored, as with a settings key that cannot be opened.
#include "platform/SettingsFile.h"
#include "platform/WinTypes.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

// The names of the values under the program key (the colour table adds
// COLOR_WIRE to COLOR_BACKGROUND). Names compare without regard to case.
namespace RegistryValue {
inline constexpr const char* AutoSave = "AutoSave";
inline constexpr const char* ShowDesignRulers = "ShowDesignRulers";
inline constexpr const char* HorizRulerSize = "HorizRulerSize";
inline constexpr const char* VertRulerSize = "VertRulerSize";
inline constexpr const char* ShowGrid = "ShowGrid";
inline constexpr const char* Units = "Units";
inline constexpr const char* PinLength = "PinLength";
inline constexpr const char* PinNumberPos = "PinNumberPos";
inline constexpr const char* AutoDrag = "AutoDrag";
inline constexpr const char* AutoJunc = "AutoJunc";
inline constexpr const char* AutoSnap = "AutoSnap";
inline constexpr const char* AutoRef = "AutoRef";
inline constexpr const char* AutoDragRange = "AutoDragRange";
inline constexpr const char* Libraries = "Libraries";
// What the start-up scan last listed from the program's own library folder.
inline constexpr const char* ShippedLibraries = "ShippedLibraries";
inline constexpr const char* PageSize = "PageSize";
inline constexpr const char* Maximize = "Maximize";
inline constexpr const char* MdiMaximize = "MdiMaximize";
inline constexpr const char* PrintBandW = "PrintBandW";
inline constexpr const char* PrintScaleFactor = "PrintScaleFactor";
inline constexpr const char* GridSpacingF = "GridSpacingF";
inline constexpr const char* GridSnap = "GridSnap";
inline constexpr const char* SymbolTreeHeightPx = "SymbolTreeHeightPx";
inline constexpr const char* ReplaceDefault = "ReplaceDefault";
inline constexpr const char* KeepOldFields = "KeepOldFields";
inline constexpr const char* Grid = "Grid";
inline constexpr const char* BitmapType = "BitmapType";
inline constexpr const char* BitmapScaling = "BitmapScaling";
inline constexpr const char* BitmapRotation = "BitmapRotation";
inline constexpr const char* Annotate_type = "Annotate.type";
inline constexpr const char* Annotate_allsheets = "Annotate.allsheets";
inline constexpr const char* BOMNetlist = "BOMNetlist";
inline constexpr const char* BOMHierarchical = "BOMHierarchical";
inline constexpr const char* BOMPrefixNetlist = "BOMPrefixNetlist";
inline constexpr const char* BOMAllSheets = "BOMAllSheets";
inline constexpr const char* BOMAllAttrs = "BOMAllAttrs";
inline constexpr const char* Netlist = "Netlist";
inline constexpr const char* PrefixNetlist = "PrefixNetlist";
inline constexpr const char* ERC = "ERC";
}  // namespace RegistryValue

class CRegistry {
public:
    // The program's settings key; its file lives under the user's configuration folder.
    static constexpr const char* kProgramKey = "Software\\Pelmar\\Pelmar\\4x12";

    virtual ~CRegistry() = default;

    // Opens the program key when it is not open yet; false when it cannot be.
    static bool OpenProgramKey();
    static void CloseProgramKey();
    static bool IsProgramKeyOpen();
    // The program key's file when it exists but could not be read whole (every change
    // is then refused, so that it is not written over); empty otherwise.
    static wxString UnreadableProgramKeyFile();
    // The first write of the program key's file that failed since the last call
    // (which file and why); empty when every write went through.
    static wxString TakeWriteFailure();
    // The process-wide store behind the Reg* functions.
    static pelmar::SettingsFile& ProgramKey();
};

// The settings object the application makes once at start: it opens the program
// key and does the start work (fixed start values, the library folder scan, the
// design file type). The open-library list later reads GetLibraries.
class CTavrinRegistry : public CRegistry {
public:
    // programFolder is where the "library" folder is looked for (ends in "/").
    explicit CTavrinRegistry(const wxString& programFolder);
    CTavrinRegistry();
    ~CTavrinRegistry() override;  // closes the program key

    // The start work, in its order; exposed so that each step can be run alone.
    static void WriteStartValues();
    static void ScanLibraryFolder(const wxString& programFolder);
    static void RegisterDesignFileType();

    static std::vector<wxString> GetLibraries();  // "Libraries": the library paths, without extensions
    static bool GetMaximize();                    // "Maximize", false
    static void SetMaximize(bool maximize);
    static bool GetMdiMaximize();                 // "MdiMaximize", false
    static void SetMdiMaximize(bool maximize);
    static bool GetPrintBandW();                  // "PrintBandW", false
    static void SetPrintBandW(bool blackAndWhite);
    // "PrintScaleFactor", 100.0 (percent), also for a stored scale outside lo to hi.
    static double GetPrintScaleFactor(double lo, double hi);
    static void SetPrintScaleFactor(double percent);
    static CPoint GetPageSize();                  // "PageSize", (0, 0) when missing
    static void SetPageSize(int width, int height);
};

// Typed access to the program key.
int RegReadInt(const wxString& name, int defaultValue);
bool RegReadBool(const wxString& name, bool defaultValue);
std::uint32_t RegReadDword(const wxString& name, std::uint32_t defaultValue);
wxString RegReadString(const wxString& name, const wxString& defaultValue);
// Text that is no finite number (nan, inf) gives the default.
double RegReadDouble(const wxString& name, double defaultValue);
// Numbers bounded where they are read: a value outside [lo, hi] is taken as
// the nearer end (the default is expected inside).
double RegReadDouble(const wxString& name, double defaultValue, double lo, double hi);
int RegReadInt(const wxString& name, int defaultValue, int lo, int hi);
// A choice or a colour: a value outside [lo, hi] gives the default, which is
// no nearer end of a list.
int RegReadIntOrDefault(const wxString& name, int defaultValue, int lo, int hi);
// (0, 0) when the value is missing, empty or holds no comma.
CPoint RegReadPoint(const wxString& name);
// The same, and the fallback when either number lies outside [lo, hi].
CPoint RegReadPoint(const wxString& name, CPoint fallback, int lo, int hi);
// The items between commas; an empty text gives no item and a final comma adds
// no empty item, but empty items between two commas are kept.
std::vector<wxString> RegReadStringList(const wxString& name);

void RegWriteInt(const wxString& name, int value);
void RegWriteDword(const wxString& name, std::uint32_t value);
void RegWriteBool(const wxString& name, bool value);
// A value that is not finite is not written.
void RegWriteDouble(const wxString& name, double value);
void RegWritePoint(const wxString& name, int x, int y);
void RegWriteString(const wxString& name, const wxString& text);
void RegDeleteValue(const wxString& name);

// Splits a stored list text as RegReadStringList does.
std::vector<wxString> SplitSettingList(const wxString& text);
