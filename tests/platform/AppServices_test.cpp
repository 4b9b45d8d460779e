/*
 * ShortenWithEllipsis is tested on fixed cases, on every length up to 60 against every limit from
 * -2 to 64, and on Cyrillic text. The version text and the paths of the running executable are
 * checked as well.
 */
#include "platform/AppServices.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

// Character i is 'a' + i % 26, so Letters(20) is "a" to "t" and lengths over 26 wrap around; head
// and tail can then be read straight off the expected strings.
wxString Letters(size_t n)
{
    wxString s;
    for (size_t i = 0; i < n; ++i)
        s += wxUniChar('a' + i % 26);
    return s;
}

TEST(ShortenWithEllipsisTest, KnownCases)
{
    struct Case {
        size_t length;
        int maxChars;
        const char* expected;
    };
    const Case cases[] = {
        {20, 10, "abc...qrst"},    // first 3, "...", last 4
        {21, 10, "abc...rstu"},    // odd difference: never one character over
        {10, 10, "abcdefghij"},    // fits
        {5, 10, "abcde"},          // fits
        {11, 10, "abc...hijk"},
        {12, 9, "abc...jkl"},
        {10, 4, "...j"},
        {10, 3, "..."},
        {10, 2, ".."},
        {10, 1, "."},
        {10, 0, ""},
        {10, -5, ""},
        {0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenWithEllipsis(Letters(c.length), c.maxChars), c.expected) << c.length << " " << c.maxChars;
}

TEST(ShortenWithEllipsisTest, NeverLongerThanTheMaximumAndKeepsBothEnds)
{
    for (size_t n = 0; n <= 60; ++n) {
        const wxString text = Letters(n);
        for (int maxChars = -2; maxChars <= 64; ++maxChars) {
            const wxString r = ShortenWithEllipsis(text, maxChars);
            // Text that fits comes back unchanged, whatever the limit.
            if (static_cast<int>(n) <= maxChars) {
                EXPECT_EQ(r, text);
                continue;
            }
            // The result is exactly the limit long, and empty for a negative limit.
            ASSERT_EQ(static_cast<int>(r.length()), std::max(0, maxChars)) << n << " " << maxChars;
            // Under 3 there is no room for a whole "...", so only the length is checked.
            if (maxChars < 3)
                continue;
            // Letters holds no dots, so the first "..." found is the ellipsis itself.
            const int dots = r.Find("...");
            ASSERT_NE(dots, wxNOT_FOUND) << n << " " << maxChars;
            EXPECT_TRUE(text.StartsWith(r.Left(dots))) << n << " " << maxChars;
            EXPECT_TRUE(text.EndsWith(r.Mid(dots + 3))) << n << " " << maxChars;
            // Head and tail stay balanced around the middle.
            EXPECT_LE(std::abs(dots - static_cast<int>(r.length() - dots - 3)), 2) << n << " " << maxChars;
        }
    }
}

TEST(ShortenWithEllipsisTest, CountsCharactersNotBytes)
{
    // Each Cyrillic letter takes two bytes in UTF-8, so a count of bytes would give a different
    // length from the 30 characters expected.
    const wxString path = wxString::FromUTF8("/дом/пользователь/библиотеки/стандартная");
    const wxString r = ShortenWithEllipsis(path, 30);
    EXPECT_EQ(r.length(), 30u);
    EXPECT_TRUE(r.EndsWith(wxString::FromUTF8("стандартная")));
}

TEST(AppServicesTest, VersionTextFollowsTheProjectVersion)
{
    EXPECT_EQ(GetVersionText(), wxString::FromUTF8("Версия 4.12.00"));
}

TEST(AppServicesTest, ExeFolderHoldsTheRunningProgram)
{
    const wxString folder = GetExeFolder();
    ASSERT_FALSE(folder.empty());
    // The folder is absolute and ends in a slash, so the executable's path is the folder followed
    // by a bare file name that contains no further slash.
    EXPECT_TRUE(folder.StartsWith("/"));
    EXPECT_TRUE(folder.EndsWith("/"));
    const wxString exe = GetExePath();
    EXPECT_TRUE(exe.StartsWith(folder));
    EXPECT_EQ(exe.Mid(folder.length()).Find('/'), wxNOT_FOUND);
    EXPECT_TRUE(wxFileName::FileExists(exe));
}

}  // namespace
