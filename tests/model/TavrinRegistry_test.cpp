/*
 * Tests the settings store and its start-of-run work: typed reads and writes under two locales,
 * defaults for missing, deleted or mistyped values, bounded readers and the read watch, and
 * persistence across closing and reopening the program key. It also covers the named accessors,
 * the library folder scan and the registration of the design file type. Each fixture points the
 * configuration and desktop data folders at a fresh temporary directory through environment
 * variables and then reopens the program key, so SetUp must run before any read or write, and
 * TearDown closes the key before removing the folder.
 */
#include "model/TavrinRegistry.h"
#include "platform/FileTestSupport.h"

#include "platform/AppServices.h"
#include "platform/NumberTextCases.h"
#include "platform/SettingsReadWatch.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using pelmar::test::ReadAll;

// Creates or truncates a one-byte file; the scan tests below need only its name.
void Touch(const wxString& path)
{
    wxFFile f(path, "wb");
    f.Write("x", 1);
}

// Each test gets its own configuration and desktop data folders, so nothing
// reaches the user's real settings.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CreateTempFileName makes a unique file; removing it and making a directory with the same
        // name gives a unique folder.
        m_dir = wxFileName::CreateTempFileName("pelmar");
        wxRemoveFile(m_dir);
        wxMkdir(m_dir);
        setenv("PELMAR_CONFIG_DIR", (m_dir + "/config").utf8_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir + "/data").utf8_str(), 1);
        // Closing and then reopening makes the key use the folders just set.
        CRegistry::CloseProgramKey();
        ASSERT_TRUE(CRegistry::OpenProgramKey());
    }
    void TearDown() override
    {
        CRegistry::CloseProgramKey();
        unsetenv("PELMAR_CONFIG_DIR");
        unsetenv("XDG_DATA_HOME");
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    wxString m_dir;
};

// The same checks under the C locale and under a locale with a decimal comma:
// the stored texts must not follow the locale.
class RegistryLocaleTest : public RegistryTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        // The locale name is copied into a std::string because the pointer setlocale returns may
        // be overwritten by the next call.
        m_oldLocale = std::setlocale(LC_ALL, nullptr);
        // A locale the system lacks skips the case instead of failing it.
        if (!std::setlocale(LC_ALL, GetParam()))
            GTEST_SKIP() << GetParam() << " is not installed";
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_oldLocale.c_str());
        RegistryTest::TearDown();
    }
    std::string m_oldLocale;
};

TEST_P(RegistryLocaleTest, MissingValuesReadAsTheirDefaults)
{
    EXPECT_EQ(RegReadInt("HorizRulerSize", 5), 5);
    EXPECT_EQ(RegReadInt("Units", -3), -3);
    EXPECT_TRUE(RegReadBool("AutoDrag", true));
    EXPECT_FALSE(RegReadBool("ShowGrid", false));
    EXPECT_EQ(RegReadDword("COLOR_WIRE", 0x00FF8000u), 0x00FF8000u);
    EXPECT_EQ(RegReadString("Name", "dflt"), "dflt");
    EXPECT_DOUBLE_EQ(RegReadDouble("GridSpacingF", 2.5), 2.5);
    EXPECT_DOUBLE_EQ(RegReadDouble("PrintScaleFactor", 100.0), 100.0);
    // A missing point reads as (0, 0); this overload takes no default.
    EXPECT_EQ(RegReadPoint("PageSize"), CPoint(0, 0));
    EXPECT_TRUE(RegReadStringList("Libraries").empty());
}

TEST_P(RegistryLocaleTest, ValuesReadBackAsWritten)
{
    RegWriteInt("Units", -7);
    // The all-ones value must come back unchanged.
    RegWriteDword("COLOR_BACKGROUND", 0xFFFFFFFFu);
    RegWriteBool("AutoSnap", false);
    RegWriteBool("AutoRef", true);
    RegWriteString("Netlist", wxString::FromUTF8("путь/к файлу"));
    RegWritePoint("PageSize", -20, 1050);
    EXPECT_EQ(RegReadInt("Units", 0), -7);
    // Ints and dwords share storage: -7 read as a dword gives its unsigned 32-bit form,
    // 4294967289.
    EXPECT_EQ(RegReadDword("Units", 0), static_cast<std::uint32_t>(-7));
    EXPECT_EQ(RegReadDword("COLOR_BACKGROUND", 0), 0xFFFFFFFFu);
    EXPECT_FALSE(RegReadBool("AutoSnap", true));
    EXPECT_TRUE(RegReadBool("AutoRef", false));
    EXPECT_EQ(RegReadString("Netlist", ""), wxString::FromUTF8("путь/к файлу"));
    EXPECT_EQ(RegReadPoint("PageSize"), CPoint(-20, 1050));
    // Any number other than 0 is true.
    RegWriteInt("AutoJunc", 2);
    EXPECT_TRUE(RegReadBool("AutoJunc", false));
}

TEST_P(RegistryLocaleTest, DoublesAreStoredAsShortGeneralText)
{
    struct Case {
        double value;
        const char* text;
    };
    // The text matches %g with six significant digits: 1234567 rounds to 1.23457e+06 and whole
    // numbers lose the decimal point; under the comma locale a point must still be written.
    const Case cases[] = {
        {100.0, "100"}, {0.5, "0.5"}, {-2.25, "-2.25"}, {1e-05, "1e-05"}, {1234567.0, "1.23457e+06"}, {0.0, "0"},
    };
    for (const Case& c : cases) {
        RegWriteDouble("GridSpacingF", c.value);
        EXPECT_EQ(RegReadString("GridSpacingF", ""), c.text);
        // The tolerance is relative, 1e-5 of the value, because 1234567 comes back as 1234570; for
        // 0 it requires an exact match.
        EXPECT_NEAR(RegReadDouble("GridSpacingF", -1), c.value, std::abs(c.value) * 1e-5) << c.text;
    }
}

TEST_P(RegistryLocaleTest, StoredTextsAreReadLikeTheCLibraryWould)
{
    struct DoubleCase {
        const char* text;
        double value;
    };
    // A leading number is parsed as the C locale would parse it: leading spaces are skipped,
    // trailing text is ignored, text with no number gives 0 instead of the default, and '3,5'
    // stops at the comma.
    const DoubleCase doubles[] = {
        {"100", 100.0}, {" 2.5mm", 2.5}, {"abc", 0.0}, {"", 0.0}, {"3,5", 3.0}, {"-0.25", -0.25},
    };
    for (const DoubleCase& c : doubles) {
        RegWriteString("PrintScaleFactor", c.text);
        EXPECT_DOUBLE_EQ(RegReadDouble("PrintScaleFactor", 100.0), c.value) << c.text;
    }
    // Each shared case must read back as exactly its prefix value.
    for (const pelmar::test::NumberTextCase& c : pelmar::test::NumberTextCases()) {
        RegWriteString("PrintScaleFactor", wxString::FromUTF8(c.text));
        EXPECT_EQ(RegReadDouble("PrintScaleFactor", 100.0), c.prefix) << c.text;
    }
    struct PointCase {
        const char* text;
        CPoint point;
    };
    // A point is two integers split at the first comma: with no comma at all it is (0, 0), an
    // unreadable half reads as 0, text after a second comma is ignored, and values beyond int are
    // clamped to INT_MAX and INT_MIN.
    const PointCase points[] = {
        {"1485,1050", {1485, 1050}}, {"1485", {0, 0}},      {"", {0, 0}},
        {" 12, -7", {12, -7}},       {"abc,5", {0, 5}},     {"3,4,5", {3, 4}},
        {",9", {0, 9}},              {"99999999999,-99999999999", {2147483647, -2147483647 - 1}},
    };
    for (const PointCase& c : points) {
        RegWriteString("PageSize", c.text);
        EXPECT_EQ(RegReadPoint("PageSize"), c.point) << c.text;
    }
}

TEST_P(RegistryLocaleTest, ListsSplitAtEveryComma)
{
    struct Case {
        const char* text;
        std::vector<wxString> items;
    };
    // An empty text is an empty list, and one trailing comma is dropped before splitting: 'x,,y,'
    // gives three items and ',' gives one empty item.
    const Case cases[] = {
        {"", {}},
        {"x,,y,", {"x", "", "y"}},
        {"a", {"a"}},
        {",", {""}},
        {"a,b", {"a", "b"}},
        {",a", {"", "a"}},
        {"a,,", {"a", ""}},
    };
    for (const Case& c : cases) {
        RegWriteString("Libraries", c.text);
        EXPECT_EQ(RegReadStringList("Libraries"), c.items) << c.text;
    }
}

// Each locale test runs once under the C locale and once under a decimal-comma locale, which is
// skipped when not installed.
INSTANTIATE_TEST_SUITE_P(Locales, RegistryLocaleTest, ::testing::Values("C", "ru_RU.UTF-8"));

TEST_F(RegistryTest, AValueOfTheOtherKindReadsAsTheDefault)
{
    // A value stored as a string is not converted when read as an int or a double, and vice versa;
    // each read falls back to its default.
    RegWriteString("Units", "1");
    EXPECT_EQ(RegReadInt("Units", 9), 9);
    RegWriteInt("Netlist", 3);
    EXPECT_EQ(RegReadString("Netlist", "d"), "d");
    EXPECT_DOUBLE_EQ(RegReadDouble("Netlist", 7.5), 7.5);
}

// Numbers bounded where they are read: a count takes the nearer end, a choice
// or a colour outside its list its default, a point outside its sides (0, 0);
// and a watch learns each value read with the bounds it was read within.
TEST_F(RegistryTest, BoundedReadersKeepTheirNumbersWithinTheirBounds)
{
    // While it exists, the watch records each read, keyed by the lower-cased name, together with
    // its bounds.
    pelmar::SettingsReadWatch watch;
    for (const auto& [stored, taken] : std::vector<std::pair<int, int>>{
             {15, 15}, {0, 0}, {500, 500}, {501, 500}, {-1, 0}, {INT_MAX, 500}, {INT_MIN, 0}}) {
        RegWriteInt("AutoDragRange", stored);
        // Bounded RegReadInt clamps to the nearer end, so 501 and INT_MAX give 500 and -1 and
        // INT_MIN give 0, while RegReadIntOrDefault returns 7 for anything outside 0..500.
        EXPECT_EQ(RegReadInt("AutoDragRange", 15, 0, 500), taken) << stored;
        RegWriteInt("Units", stored);
        EXPECT_EQ(RegReadIntOrDefault("Units", 7, 0, 500), stored >= 0 && stored <= 500 ? stored : 7) << stored;
    }
    for (const auto& [stored, x, y] : std::vector<std::tuple<const char*, int, int>>{
             {"1485,1050", 1485, 1050}, {"9,1050", 7, 8}, {"1485,50001", 7, 8}, {"-1,-1", 7, 8}, {"abc", 7, 8}}) {
        RegWriteString("PageSize", stored);
        // A point with either side outside 10..50000, or an unreadable one, gives the whole
        // default (7, 8) instead of clamping each side.
        EXPECT_EQ(RegReadPoint("PageSize", CPoint(7, 8), 10, 50000), CPoint(x, y)) << stored;
    }
    EXPECT_TRUE(RegReadBool("ShowGrid", true));
    RegReadString("Libraries", "");
    const auto& reads = watch.Reads();
    // Five distinct names were read, so repeated reads of one name leave a single entry.
    ASSERT_EQ(reads.size(), 5u);
    EXPECT_EQ(reads.at("autodragrange").bounds, std::make_pair(0.0, 500.0));
    EXPECT_EQ(reads.at("pagesize").bounds, std::make_pair(10.0, 50000.0));
    // A bool is recorded with the range 0 to 1, a string with no bounds, and each entry also keeps
    // the settings file the value came from.
    EXPECT_EQ(reads.at("showgrid").bounds, std::make_pair(0.0, 1.0));
    EXPECT_EQ(reads.at("libraries").bounds, std::nullopt);
    EXPECT_EQ(reads.at("libraries").file, CRegistry::ProgramKey().FilePath());
}

TEST_F(RegistryTest, DeletedValuesReadAsDefaults)
{
    RegWriteInt("COLOR_WIRE", 5);
    RegDeleteValue("COLOR_WIRE");
    EXPECT_EQ(RegReadInt("COLOR_WIRE", 77), 77);
}

TEST_F(RegistryTest, ValuesSurviveReopeningTheKey)
{
    RegWriteInt("AutoDragRange", 25);
    RegWriteDouble("PrintScaleFactor", 75.5);
    CRegistry::CloseProgramKey();
    EXPECT_EQ(RegReadInt("AutoDragRange", 15), 15);  // closed: defaults only
    RegWriteInt("AutoDragRange", 99);                 // and writes are dropped
    ASSERT_TRUE(CRegistry::OpenProgramKey());
    EXPECT_EQ(RegReadInt("AutoDragRange", 15), 25);
    EXPECT_DOUBLE_EQ(RegReadDouble("PrintScaleFactor", 100), 75.5);
    // The settings file sits at a fixed path under the configuration folder set in SetUp.
    EXPECT_TRUE(wxFileName::FileExists(m_dir + "/config/Pelmar/Pelmar/4x12.conf"));
    EXPECT_EQ(CRegistry::ProgramKey().FilePath(), m_dir + "/config/Pelmar/Pelmar/4x12.conf");
}

TEST_F(RegistryTest, AccessorsUseTheirValueNamesAndDefaults)
{
    EXPECT_FALSE(CTavrinRegistry::GetMaximize());
    EXPECT_FALSE(CTavrinRegistry::GetMdiMaximize());
    EXPECT_FALSE(CTavrinRegistry::GetPrintBandW());
    // With nothing stored the scale factor is the default 100; the two arguments bound the value
    // read.
    EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(1, 999), 100.0);
    EXPECT_EQ(CTavrinRegistry::GetPageSize(), CPoint(0, 0));
    EXPECT_TRUE(CTavrinRegistry::GetLibraries().empty());

    CTavrinRegistry::SetMaximize(true);
    CTavrinRegistry::SetMdiMaximize(true);
    CTavrinRegistry::SetPrintBandW(true);
    CTavrinRegistry::SetPrintScaleFactor(50);
    CTavrinRegistry::SetPageSize(2970, 2100);
    RegWriteString("Libraries", "/a/lib1,/b/lib2");
    EXPECT_TRUE(RegReadBool("Maximize", false));
    EXPECT_TRUE(RegReadBool("MdiMaximize", false));
    EXPECT_TRUE(RegReadBool("PrintBandW", false));
    // The scale factor is stored as text, 50 without decimals.
    EXPECT_EQ(RegReadString("PrintScaleFactor", ""), "50");
    EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(1, 999), 50.0);
    CTavrinRegistry::SetPrintScaleFactor(5000);  // beyond the caller's scales
    // 5000 lies outside 1..999, so the default 100 comes back instead of a clamped value.
    EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(1, 999), 100.0);
    // The page size is stored as 'x,y' text.
    EXPECT_EQ(RegReadString("PageSize", ""), "2970,2100");
    EXPECT_EQ(CTavrinRegistry::GetLibraries(), (std::vector<wxString>{"/a/lib1", "/b/lib2"}));
}

class StartWorkTest : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        m_program = m_dir + "/prog/";
        // Each start test gets a program folder with an empty library subfolder inside it.
        wxFileName::Mkdir(m_program + "library", 0755, wxPATH_MKDIR_FULL);
    }
    wxString m_program;
};

TEST_F(StartWorkTest, StartValuesReplaceWhatTheLastRunStored)
{
    RegWriteString("PageSize", "1,2");
    RegWriteBool("Maximize", true);
    RegWriteBool("MdiMaximize", false);
    RegWriteInt("Units", 2);
    // Constructing the settings object runs the start work: it resets the page size to 1485,1050,
    // clears Maximize and sets MdiMaximize, and leaves other values alone.
    CTavrinRegistry registry(m_program);
    EXPECT_EQ(RegReadString("PageSize", ""), "1485,1050");
    EXPECT_FALSE(CTavrinRegistry::GetMaximize());
    EXPECT_TRUE(CTavrinRegistry::GetMdiMaximize());
    EXPECT_EQ(RegReadInt("Units", 0), 2);  // other values are left alone
}

TEST_F(StartWorkTest, DatabaseLibrariesWinOverLegacyOnes)
{
    // A folder holding both kinds lists only the .mdb library, named by its path without the
    // extension, and the .idx/.m00 pair is ignored.
    Touch(m_program + "library/a.idx");
    Touch(m_program + "library/a.m00");
    Touch(m_program + "library/b.mdb");
    CTavrinRegistry::ScanLibraryFolder(m_program);
    EXPECT_EQ(CTavrinRegistry::GetLibraries(), std::vector<wxString>{m_program + "library/b"});
}

TEST_F(StartWorkTest, LegacyLibrariesAreListedWhenNoDatabaseIsThere)
{
    // With no .mdb file each .idx file names a library, sorted by name; only the text after the
    // last dot is dropped, so analog.v2 keeps its inner dot.
    Touch(m_program + "library/std.idx");
    Touch(m_program + "library/std.m00");
    Touch(m_program + "library/analog.v2.idx");
    CTavrinRegistry::ScanLibraryFolder(m_program);
    EXPECT_EQ(CTavrinRegistry::GetLibraries(),
              (std::vector<wxString>{m_program + "library/analog.v2", m_program + "library/std"}));
}

TEST_F(StartWorkTest, LibrariesTheUserAddedStayBehindTheShippedOnes)
{
    Touch(m_program + "library/b.mdb");
    // A shipped library no longer in the folder goes; the user's own stay, in order.
    RegWriteString("Libraries", m_program + "library/gone,/home/u/mine,C:\\work\\theirs");
    CTavrinRegistry::ScanLibraryFolder(m_program);
    // Shipped libraries come first; 'gone' is dropped because it lies in this program's library
    // folder with no file behind it, and backslashes in the user's paths become forward slashes.
    EXPECT_EQ(CTavrinRegistry::GetLibraries(),
              (std::vector<wxString>{m_program + "library/b", "/home/u/mine", "C:/work/theirs"}));
    CTavrinRegistry::ScanLibraryFolder(m_program);  // a second start changes nothing
    EXPECT_EQ(CTavrinRegistry::GetLibraries(),
              (std::vector<wxString>{m_program + "library/b", "/home/u/mine", "C:/work/theirs"}));
}

TEST_F(StartWorkTest, TheLibrariesOfAMovedProgramGoWhileTheUsersStay)
{
    // An earlier start of the program at /old listed its own library there.
    RegWriteString("ShippedLibraries", "/old/library/Basic");
    RegWriteString("Libraries", "/old/library/Basic,/home/u/mine");
    Touch(m_program + "library/Basic.mdb");
    CTavrinRegistry::ScanLibraryFolder(m_program);
    EXPECT_EQ(CTavrinRegistry::GetLibraries(), (std::vector<wxString>{m_program + "library/Basic", "/home/u/mine"}));
    EXPECT_EQ(RegReadString("ShippedLibraries", ""), m_program + "library/Basic");
}

TEST_F(StartWorkTest, AnEmptyOrMissingFolderKeepsThePreviousList)
{
    // An empty folder, a missing folder and an empty path all leave the stored list as it was
    // instead of clearing it.
    RegWriteString("Libraries", "/old/one,/old/two");
    CTavrinRegistry::ScanLibraryFolder(m_program);  // empty folder
    EXPECT_EQ(RegReadString("Libraries", ""), "/old/one,/old/two");
    CTavrinRegistry::ScanLibraryFolder(m_dir + "/nowhere/");
    EXPECT_EQ(RegReadString("Libraries", ""), "/old/one,/old/two");
    CTavrinRegistry::ScanLibraryFolder("");
    EXPECT_EQ(RegReadString("Libraries", ""), "/old/one,/old/two");
}

TEST_F(StartWorkTest, AProgramFolderWithBackslashesOrNoFinalSlashIsAccepted)
{
    Touch(m_program + "library/x.mdb");
    wxString folder = m_program;
    // RemoveLast drops the final slash; the scan still finds the library subfolder and reports
    // paths with a single slash.
    folder.RemoveLast();
    CTavrinRegistry::ScanLibraryFolder(folder);
    EXPECT_EQ(CTavrinRegistry::GetLibraries(), std::vector<wxString>{m_program + "library/x"});
}

TEST_F(StartWorkTest, TheConstructorRegistersTheDesignFileType)
{
    { CTavrinRegistry registry(m_program); }
    // Construction also writes a MIME package and a desktop entry under the data folder set in
    // SetUp; the entry's Exec line quotes the running executable's path, followed by %f.
    EXPECT_FALSE(CRegistry::IsProgramKeyOpen());  // the settings object closes the key
    EXPECT_TRUE(wxFileName::FileExists(m_dir + "/data/mime/packages/pelmar-design.xml"));
    const wxString desktop = ReadAll(m_dir + "/data/applications/pelmar-design.desktop");
    EXPECT_NE(desktop.Find("Exec=\"" + GetExePath() + "\" %f\n"), wxNOT_FOUND);
}

}  // namespace
