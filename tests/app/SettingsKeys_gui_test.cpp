// Every value the program reads from its settings files in a run (a start, a
// new design, a design opened and painted, the dialogs that read settings, the
// end), each number at the values that break a reader without bounds (0, -1,
// 1e-12, 1e-300, 1e15, 1e300, +-2^31 and a text that is no number, a value
// of the other kind too): every value is read within its bounds, the program
// starts, opens, paints and ends in its time, and what it writes back lies
// within them. The values are those a run reads (pelmar::SettingsReadWatch),
// so a value the program starts to read fails here until it is listed with
// its bounds. Each wild value is one run with every key set to it at once.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/prntbase.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "ProfileSnapshot.h"
#include "SettingsSnapshot.h"
#include "app/widgets/DlgExportPNG.h"
#include "app/widgets/PerspectiveBounds.h"
#include "app/widgets/PrintLayout.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/AppProfile.h"
#include "model/DesignDetails.h"
#include "model/GridSettings.h"
#include "model/GridUnits.h"
#include "model/TavrinRegistry.h"
#include "model/UserColor.h"
#include "objects/EditorServices.h"
#include "objects/SheetTestSupport.h"
#include "objects/TavrinDoc.h"
#include "platform/NumberText.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsReadWatch.h"
#include "res/CommandIds.h"
#include "symbols/DesignFileSymbol.h"

namespace {

// How a value is kept and what bounds it.
enum class Kind {
    Number,       // a 32-bit value read within lo to hi
    NumberText,   // a number kept as text ("%lg"), read within lo to hi
    Point,        // "x,y", each read within lo to hi
    Placement,    // the main window's "x,y,width,height,maximised", fitted to the screen
    Perspective,  // the bars' layout, bounded by the screen
    Paths,        // file names: no number to bound
};

struct Key {
    const char* name;
    Kind kind;
    double lo = 0;
    double hi = 0;
};

// Every value of the settings a run reads. (The recent files, "File1" to
// "File9" of "Recent File List", are file names and listed by their section.)
std::vector<Key> Keys()
{
    std::vector<Key> keys = {
        {"ShowDesignRulers", Kind::Number, 0, 1},
        {"HorizRulerSize", Kind::Number, CDesignDetails::kMinZones, CDesignDetails::kMaxZones},
        {"VertRulerSize", Kind::Number, CDesignDetails::kMinZones, CDesignDetails::kMaxZones},
        {"ShowGrid", Kind::Number, 0, 1},
        {"Units", Kind::Number, grid_units::kMillimetres, grid_units::kInches},
        {"PinLength", Kind::Number, 0, SHRT_MAX},
        {"PinNumberPos", Kind::Number, -SHRT_MAX, SHRT_MAX},
        {"AutoDrag", Kind::Number, 0, 1},
        {"AutoJunc", Kind::Number, 0, 1},
        {"AutoSnap", Kind::Number, 0, 1},
        {"AutoRef", Kind::Number, 0, 1},
        {"AutoDragRange", Kind::Number, 0, grid_units::kMaxRange},
        {"Maximize", Kind::Number, 0, 1},
        {"PrintBandW", Kind::Number, 0, 1},
        {"GridSnap", Kind::Number, 0, 1},
        {"SymbolTreeHeightPx", Kind::Number, 0, static_cast<double>(wxGetDisplaySize().y)},
        {"ReplaceDefault", Kind::Number, 0, 1},
        {"KeepOldFields", Kind::Number, 0, 1},
        {"BitmapType", Kind::Number, 0, CDlgExportPNG::kTypeCount - 1},
        {"BitmapScaling", Kind::Number, CDlgExportPNG::kMinScale, CDlgExportPNG::kMaxScale},
        {"BitmapRotation", Kind::Number, 0, 1},
        {"Annotate.type", Kind::Number, 0, 2},
        {"Annotate.allsheets", Kind::Number, 0, 1},
        // A format the list cannot show is one too (the text netlist).
        {"BOMNetlist", Kind::Number, INT_MIN, INT_MAX},
        {"BOMHierarchical", Kind::Number, 0, 1},
        {"BOMPrefixNetlist", Kind::Number, 0, 1},
        {"BOMAllSheets", Kind::Number, 0, 1},
        {"BOMAllAttrs", Kind::Number, 0, 1},
        {"Netlist", Kind::Number, INT_MIN, INT_MAX},
        {"PrefixNetlist", Kind::Number, 0, 1},
        // A mask of rules: every bit pattern is one (unknown bits carried).
        {"ERC", Kind::Number, INT_MIN, INT_MAX},
        {"GridSpacingF", Kind::NumberText, CGridSettings::kMinSpacing, CGridSettings::kMaxSpacing},
        {"PrintScaleFactor", Kind::NumberText, CPrintLayout::kMinScale, CPrintLayout::kMaxScale},
        {"PageSize", Kind::Point, 0, CDesignDetails::kMaxSheetSize},
        {"Libraries", Kind::Paths},
        {"MainFrame\\WP", Kind::Placement},
        {"Settings\\Layout", Kind::Perspective},
    };
    static std::vector<std::string> colours;
    if (colours.empty())
        for (int id = CUserColor::kFirstId; id <= CUserColor::kLastId; ++id)
            colours.push_back(CUserColor::NameOf(id).utf8_string());
    for (const std::string& colour : colours)
        keys.push_back({colour.c_str(), Kind::Number, 0, static_cast<double>(CUserColor::kMaxColour)});
    return keys;
}

bool IsRecentFile(const wxString& name) { return name.Lower().StartsWith(wxS("recent file list\\file")); }

// One run's value: the text every key is set to, and the 32-bit value the
// numbers kept as such take (none: they are given the text instead, a value
// of the other kind, as a hand edit leaves it).
struct Wild {
    const char* text;
    std::optional<std::uint32_t> dword;
};
const Wild kWild[] = {
    {"0", 0u},          {"-1", 0xFFFFFFFFu},         {"1e-12", std::nullopt},
    {"1e-300", std::nullopt}, {"1e15", std::nullopt}, {"1e300", std::nullopt},
    {"2147483648", 0x80000000u}, {"-2147483648", 0x7FFFFFFFu}, {"abc", std::nullopt},
};

bool HoldsNanOrInf(const std::string& text) { return std::regex_search(text, std::regex("(^|[^A-Za-z])(nan|inf)([^A-Za-z]|$)", std::regex::icase)); }

// Every dialog that opens is filled from its settings, as showing it would,
// and cancelled; a message or any other window is noted.
class FillAndCancelEveryDialog : public wxModalDialogHook {
public:
    FillAndCancelEveryDialog() { Register(); }
    ~FillAndCancelEveryDialog() override { Unregister(); }
    std::vector<std::string> messages;
    int dialogs = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(message->GetMessage().utf8_string());
            return wxID_CANCEL;
        }
        ++dialogs;
        dialog->InitDialog();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class SettingsKeysTest : public EditorSessionTest {
protected:
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        profile.emplace();
        settings.emplace();
        programFile = pelmar::SettingsFile::FileForKey(wxString::FromUTF8(CRegistry::kProgramKey));
        profileFile = pelmar::SettingsFile::FileForKey(wxString::FromUTF8(CAppProfile::kProfileKey));
    }
    void TearDown() override
    {
        if (!m_editor)
            Start();
        CloseWithoutSaving();
        EditorSessionTest::TearDown();
        // Put back once the window that writes them has closed.
        settings.reset();
        profile.reset();
    }

    // A run of the program: it starts (with a new design), opens a design and
    // paints it, opens every dialog that reads settings, and ends.
    void Run()
    {
        Start();
        SetStudyAdviceShown(*m_editor, true);
        // The new design the start opened takes its sheet's values from the
        // settings: what it saves is finite and reads back the same.
        ASSERT_NE(Sheet(), nullptr);
        const std::string fresh = SavedXml();
        EXPECT_FALSE(HoldsNanOrInf(fresh));
        {
            CFakeDesign design;
            CTavrinDoc again(&design);
            LoadSheetXml(again, fresh);
            EXPECT_EQ(SheetXml(again), fresh);
        }
        OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
        ASSERT_NE(View(), nullptr);
        View()->GetWindow()->Refresh();
        View()->GetWindow()->Update();
        {
            FillAndCancelEveryDialog dialogs;
            for (const int command : {ID_EDIT_OPTIONS, ID_DRAWING_DETAILS, ID_PAGE_SIZE, ID_COLOURS, ID_FILE_PRINT,
                                      ID_EXPORT_PICTURE, ID_REANNOTATE, ID_CHECK_DESIGN, ID_PARTS_LIST,
                                      ID_PCB_NETLIST, ID_LIBRARIES})
                Command(command);
            // The replacement of a placed symbol, as its menu asks for it.
            CEditorServices::SymbolReplacement answer;
            CEditorServices::Get().ChooseReplacementSymbol(Sheet(), wxString(), answer);
            EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
            EXPECT_GE(dialogs.dialogs, 12);
        }
        // Preview and direct printing read the stored scale without a dialog.
        Command(ID_FILE_PRINT_PREVIEW);
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
                preview->Close(true);
        Idle();
        EXPECT_FALSE(HoldsNanOrInf(SavedXml()));
        CloseWithoutSaving();
        Frame().Close(true);
        Stop();
    }

    // The values of a settings file as it now holds them.
    static pelmar::SettingsFile::ValueMap Held(const wxString& file) { return pelmar::SettingsFile::Parse(ReadBytes(file)); }

    // Every numeric key set to the wild value, in the file that keeps it.
    void SetEveryKey(const Wild& wild, const wxString& layout)
    {
        std::string program = ReadBytes(programFile), profileText = ReadBytes(profileFile);
        const auto drop = [](std::string& text, const std::string& name) {
            // Every line of that value (names compare without regard to case).
            std::string kept;
            size_t at = 0;
            while (at < text.size()) {
                size_t end = text.find('\n', at);
                end = end == std::string::npos ? text.size() : end + 1;
                const std::string line = text.substr(at, end - at);
                if (wxString::FromUTF8(line).Lower().StartsWith(wxString::FromUTF8(name).Lower() + wxS("\t")) == false)
                    kept += line;
                at = end;
            }
            text = kept;
        };
        const std::string v = wild.text;
        for (const Key& key : Keys()) {
            const std::string name = key.name;
            std::string& text = key.kind == Kind::Placement || key.kind == Kind::Perspective ? profileText : program;
            std::string line;
            switch (key.kind) {
            case Kind::Number:
                line = wild.dword ? name + "\tdword\t" + std::to_string(*wild.dword) : name + "\tsz\t" + v;
                break;
            case Kind::NumberText: line = name + "\tsz\t" + v; break;
            case Kind::Point: line = name + "\tsz\t" + v + "," + v; break;
            case Kind::Placement: line = name + "\tsz\t" + v + "," + v + "," + v + "," + v + ",0"; break;
            case Kind::Perspective: {
                // Every size and place of the bars' layout.
                const std::string every = std::regex_replace(layout.utf8_string(), std::regex("=-?[0-9]+"), "=" + v);
                line = name + "\tsz\t" + std::regex_replace(every, std::regex("\\)=[0-9]+"), ")=" + v);
                break;
            }
            case Kind::Paths: continue;
            }
            drop(text, name);
            text += line + "\n";
        }
        WriteBytes(programFile, program);
        WriteBytes(profileFile, profileText);
    }

    // What the run wrote (a value it changed) lies within the value's bounds.
    void ExpectWrittenWithinBounds(const pelmar::SettingsFile::ValueMap& before,
                                   const pelmar::SettingsFile::ValueMap& after)
    {
        const wxRect screen = wxGetClientDisplayRect();
        for (const Key& key : Keys()) {
            const auto now = after.find(wxString::FromUTF8(key.name).Lower());
            if (now == after.end())
                continue;
            const auto was = before.find(now->first);
            const pelmar::SettingValue& value = now->second.second;
            if (was != before.end() && was->second.second.type == value.type &&
                was->second.second.dword == value.dword && was->second.second.text == value.text)
                continue;  // not written by the run
            SCOPED_TRACE(std::string("written: ") + key.name + " = " +
                         (value.type == pelmar::SettingValue::Type::Dword ? std::to_string(value.dword)
                                                                          : value.text.utf8_string()));
            EXPECT_FALSE(HoldsNanOrInf(value.text.utf8_string()));
            switch (key.kind) {
            case Kind::Number: {
                ASSERT_EQ(value.type, pelmar::SettingValue::Type::Dword);
                const auto number = static_cast<std::int32_t>(value.dword);
                EXPECT_GE(number, key.lo);
                EXPECT_LE(number, key.hi);
                break;
            }
            case Kind::NumberText: {
                const auto number = pelmar::ParseDouble(value.text.utf8_string());
                ASSERT_TRUE(number.has_value());
                EXPECT_GE(*number, key.lo);
                EXPECT_LE(*number, key.hi);
                break;
            }
            case Kind::Point: {
                long x = 0, y = 0;
                ASSERT_TRUE(value.text.BeforeFirst(',').ToCLong(&x) && value.text.AfterFirst(',').ToCLong(&y));
                EXPECT_TRUE(x >= key.lo && x <= key.hi && y >= key.lo && y <= key.hi);
                break;
            }
            case Kind::Placement: {
                const auto placement = CWindowPlacement::FromText(value.text);
                ASSERT_TRUE(placement.has_value());
                EXPECT_TRUE(screen.Contains(wxRect(placement->x, placement->y, placement->width, placement->height)));
                break;
            }
            case Kind::Perspective:
                EXPECT_EQ(BoundedPerspective(value.text, screen, screen.GetSize()), value.text);
                break;
            case Kind::Paths: break;
            }
        }
    }

    std::optional<ProfileSnapshot> profile;
    std::optional<SettingsSnapshot> settings;
    TempFolder folder;
    wxString programFile, profileFile;
};

TEST_F(SettingsKeysTest, EveryValueReadIsListedReadWithinItsBoundsAndWrittenBackWithinThem)
{
    CloseWithoutSaving();
    Frame().Close(true);
    Stop();
    std::map<wxString, pelmar::SettingsReadWatch::Read> read;
    {
        pelmar::SettingsReadWatch watch;
        Run();
        read = watch.Reads();
    }
    const wxString layout = CAppProfile::GetString(wxS("Settings"), wxS("Layout"));
    ASSERT_FALSE(layout.empty());

    // Every value read is listed, in the file that keeps it, with the bounds
    // it is read within; every value listed is read.
    std::set<wxString> listed;
    for (const Key& key : Keys()) {
        const wxString name = wxString::FromUTF8(key.name).Lower();
        listed.insert(name);
        SCOPED_TRACE(key.name);
        const auto found = read.find(name);
        if (found == read.end()) {
            ADD_FAILURE() << "listed but not read";
            continue;
        }
        const bool profileKey = key.kind == Kind::Placement || key.kind == Kind::Perspective;
        EXPECT_EQ(found->second.file, profileKey ? profileFile : programFile);
        if (key.kind == Kind::Number || key.kind == Kind::NumberText || key.kind == Kind::Point) {
            EXPECT_EQ(found->second.bounds, std::make_pair(key.lo, key.hi)) << "read without its bounds";
        } else {
            EXPECT_EQ(found->second.bounds, std::nullopt);
        }
    }
    for (const auto& [name, what] : read) {
        if (IsRecentFile(name)) {
            EXPECT_EQ(what.file, profileFile) << name;
            continue;
        }
        EXPECT_TRUE(listed.count(name)) << "read but not listed: " << what.name << " (" << what.file << ")";
    }

    // Each wild value in every key at once: the run keeps in its time, and
    // writes back only what lies within the bounds.
    for (const Wild& wild : kWild) {
        SCOPED_TRACE(wild.text);
        SetEveryKey(wild, layout);
        const auto programBefore = Held(programFile), profileBefore = Held(profileFile);
        const auto start = std::chrono::steady_clock::now();
        Run();
        if (HasFatalFailure())
            return;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        ExpectWrittenWithinBounds(programBefore, Held(programFile));
        ExpectWrittenWithinBounds(profileBefore, Held(profileFile));
    }
}

}  // namespace
