// The editor's profile: its entries live apart from the program's settings,
// and the window placement is stored as a locale-free text that only reads
// back when it is whole.
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <climits>
#include <clocale>
#include <functional>
#include <string>

#include "model/AppProfile.h"
#include "model/TavrinRegistry.h"

namespace {

TEST(AppProfile, EntriesAreKeptBySectionApartFromTheProgramSettings)
{
    ASSERT_TRUE(CAppProfile::Open());
    CAppProfile::WriteString(wxS("Recent File List"), wxS("File1"), wxString::FromUTF8("/home/u/схема.dsn"));
    CAppProfile::WriteInt(wxS("Settings"), wxS("Bars"), 5);
    EXPECT_EQ(CAppProfile::GetString(wxS("Recent File List"), wxS("File1")), wxString::FromUTF8("/home/u/схема.dsn"));
    EXPECT_EQ(CAppProfile::GetInt(wxS("Settings"), wxS("Bars"), 0), 5);
    // Another section, or a value of the other kind, reads as missing.
    EXPECT_EQ(CAppProfile::GetString(wxS("Settings"), wxS("File1"), wxS("none")), wxS("none"));
    EXPECT_EQ(CAppProfile::GetInt(wxS("Recent File List"), wxS("File1"), -1), -1);
    EXPECT_EQ(RegReadString(wxS("Recent File List\\File1"), wxS("apart")), wxS("apart"));

    // What is written is there for the next run.
    CAppProfile::Close();
    EXPECT_EQ(CAppProfile::GetInt(wxS("Settings"), wxS("Bars"), 0), 0);
    ASSERT_TRUE(CAppProfile::Open());
    EXPECT_EQ(CAppProfile::GetInt(wxS("Settings"), wxS("Bars"), 0), 5);
    CAppProfile::Delete(wxS("Settings"), wxS("Bars"));
    EXPECT_EQ(CAppProfile::GetInt(wxS("Settings"), wxS("Bars"), 7), 7);
}

// A settings file too large to read whole is named to the caller (the editor tells the
// user) and no change is written over it, for the profile and the program key alike.
TEST(AppProfile, AFileThatCannotBeReadWholeIsReportedAndKept)
{
    ASSERT_TRUE(CAppProfile::Open());
    ASSERT_TRUE(CRegistry::OpenProgramKey());
    struct Store {
        const char* key;
        std::function<wxString()> unreadable;
        std::function<void()> change;
    } stores[] = {
        {CAppProfile::kProfileKey, [] { return CAppProfile::UnreadableFile(); },
         [] { CAppProfile::WriteInt(wxS("Settings"), wxS("Bars"), 3); }},
        {CRegistry::kProgramKey, [] { return CRegistry::UnreadableProgramKeyFile(); },
         [] { RegWriteDword(wxS("Units"), 2); }},
    };
    for (const Store& store : stores) {
        const wxString path = pelmar::SettingsFile::FileForKey(wxString::FromUTF8(store.key));
        store.change();  // the file exists and reads whole
        EXPECT_TRUE(store.unreadable().empty()) << store.key;
        std::string large = "Units\tdword\t1\n";
        large.resize(static_cast<std::size_t>(pelmar::SettingsFile::kMaxFileSize) + 1, '#');
        {
            wxFFile file(path, "wb");
            ASSERT_TRUE(file.IsOpened()) << store.key;
            file.Write(large.data(), large.size());
        }
        store.change();
        EXPECT_EQ(store.unreadable(), path) << store.key;
        EXPECT_EQ(wxFileName::GetSize(path), wxULongLong(large.size())) << store.key;
        ASSERT_TRUE(wxRemoveFile(path));
        store.change();
        EXPECT_TRUE(store.unreadable().empty()) << store.key;
    }
}

TEST(WindowPlacement, TextRoundTripInAnyLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "ru_RU.UTF-8");  // where present; the text must not change with it
    const CWindowPlacement placement{-8, 1200, 1920, 1080, true};
    EXPECT_EQ(placement.ToText(), wxS("-8,1200,1920,1080,1"));
    EXPECT_EQ(CWindowPlacement::FromText(placement.ToText()), placement);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(WindowPlacement, TextsOfAnotherFormAreRefused)
{
    for (const char* text : {"", "1,2,3,4", "1,2,3,4,0,9", "a,2,3,4,0", "1,2,0,4,0", "1,2,3,-4,0", "1,2,3.5,4,0",
                             "1,2,999999,4,0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CWindowPlacement::FromText(wxString::FromUTF8(text)).has_value());
    }
    const auto spaced = CWindowPlacement::FromText(wxS(" 10, 20 ,300,400, 0"));
    ASSERT_TRUE(spaced.has_value());
    EXPECT_EQ(*spaced, (CWindowPlacement{10, 20, 300, 400, false}));
}

// A stored placement is fitted to the screen it opens on: wholly on it, no
// larger than it and no smaller than a usable window; one on it already stays.
TEST(WindowPlacement, FittedToTheScreen)
{
    const struct {
        CWindowPlacement stored;
        CWindowPlacement fitted;
    } cases[] = {
        {{100, 50, 800, 600, false}, {100, 50, 800, 600, false}},
        {{-100000, -100000, 10, 10, false}, {0, 24, 400, 300, false}},
        {{100000, 100000, 10, 10, true}, {1200, 800, 400, 300, true}},
        {{-50, 10, 5000, 5000, false}, {0, 24, 1600, 1076, false}},
        {{1500, 900, 800, 600, false}, {800, 500, 800, 600, false}},
        {{INT_MIN, INT_MAX, INT_MAX, 1, false}, {0, 800, 1600, 300, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.ToText());
        EXPECT_EQ(c.stored.FittedTo(0, 24, 1600, 1076), c.fitted) << c.stored.FittedTo(0, 24, 1600, 1076).ToText();
    }
    // A screen smaller than the smallest window: the screen.
    EXPECT_EQ((CWindowPlacement{5, 5, 10, 10, false}.FittedTo(0, 0, 320, 200)), (CWindowPlacement{0, 0, 320, 200, false}));
}

}  // namespace
