/*
 * Tests the string table: Parse turns lines of an id, a tab and a text into entries, unescapes the
 * text, and adds a problem for each bad line. Program() holds the program's own table, and
 * StringTableText() supplies that text. LoadResourceString and ResourceText look texts up by id,
 * and ResourceText fills each "%s" in order. The later tests hold every program text to Russian
 * unless its id is on a list, and that list to the table as it is.
 */
#include "platform/StringTable.h"

#include "platform/ResourceMessage.h"

#include <gtest/gtest.h>

#include <map>

#include <wx/crt.h>

namespace pelmar {
namespace {

TEST(StringTableTest, ParsesEntriesEscapesAndSkipsComments)
{
    std::vector<wxString> problems;
    const StringTable table = StringTable::Parse(
        "# comment\n"
        "\n"
        "7\tplain\n"
        "8\tline one\\nline two\\tend\r\n"
        "9\tback\\\\slash \\x stays\n"
        "10\t\n"
        "65535\tlast",
        &problems);
    EXPECT_TRUE(problems.empty());
    // The comment line and the blank line are skipped and add no problem, so five texts make five
    // entries.
    ASSERT_EQ(table.Size(), 5u);
    EXPECT_EQ(*table.Find(7), "plain");
    EXPECT_EQ(*table.Find(8), "line one\nline two\tend");
    EXPECT_EQ(*table.Find(9), "back\\slash \\x stays");
    EXPECT_EQ(*table.Find(10), "");
    EXPECT_EQ(*table.Find(65535), "last");
    // An id the table lacks gives nullptr, not an empty text.
    EXPECT_EQ(table.Find(11), nullptr);
}

TEST(StringTableTest, ReportsBadLinesAndKeepsTheFirstOfARepeatedId)
{
    std::vector<wxString> problems;
    const StringTable table = StringTable::Parse(
        "5\tfirst\n"
        "no tab here\n"
        "x5\tnot a number\n"
        "-1\tnegative\n"
        "65536\ttoo big\n"
        "5\tsecond\n",
        &problems);
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(*table.Find(5), "first");
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_TRUE(problems[0].StartsWith("line 2"));
    EXPECT_TRUE(problems[4].StartsWith("line 6"));
}

TEST(StringTableTest, RussianTextIsReadAsUtf8)
{
    // The literal's bytes are UTF-8, and Parse reads them as UTF-8.
    const StringTable table = StringTable::Parse("1\tОпции анализа\n");
    ASSERT_NE(table.Find(1), nullptr);
    EXPECT_EQ(*table.Find(1), wxString::FromUTF8("Опции анализа"));
    // 13 counts characters: 5 + 1 space + 7. Read as bytes, the same text would be 25 long.
    EXPECT_EQ(table.Find(1)->length(), 13u);
}

TEST(StringTableTest, TheProgramTableIsWellFormed)
{
    std::vector<wxString> problems;
    // Each problem in the shipped table becomes its own failure, with its text.
    const StringTable table = StringTable::Parse(res::StringTableText(), &problems);
    for (const wxString& p : problems)
        ADD_FAILURE() << p.utf8_str();
    EXPECT_GT(table.Size(), 40u);
    // Program() must hold as many entries as a fresh parse of the same text.
    EXPECT_EQ(StringTable::Program().Size(), table.Size());
}

TEST(StringTableTest, LooksUpProgramMessages)
{
    struct Case {
        unsigned id;
        const char* text;
    };
    const Case cases[] = {
        {1001, "Файл со схемой не загружен"},
        {1004, "Версия файла со схемой устарела"},
        {1021, "Библиотека %s недоступна"},
        {1115, "Подтвердите удаление листа\nПредупреждение: Эта операция не может быть отменена."},
        {32905, "Расчет переходного процесса\nПереходной процесс"},
    };
    for (const Case& c : cases) {
        bool found = false;
        // The id is streamed after each check so that a failure names the case.
        EXPECT_EQ(LoadResourceString(c.id, &found), wxString::FromUTF8(c.text)) << c.id;
        EXPECT_TRUE(found) << c.id;
    }
    // It starts true, so the check below shows that a missing id sets it to false as well as
    // giving an empty text.
    bool found = true;
    EXPECT_EQ(LoadResourceString(4242, &found), "");
    EXPECT_FALSE(found);
}

// The interface speaks Russian: a text of the program's table without a single
// Cyrillic letter is either a word every language uses (the program's name) or a
// message whose English wording is fixed for the program, named here with why.
// The list must stay true: each entry exists and still has no Cyrillic letter.
bool HasCyrillic(const wxString& text)
{
    // Cyrillic letters are the code points U+0400 to U+04FF, and one is enough.
    for (wxUniChar c : text)
        if (c >= 0x0400 && c <= 0x04FF)
            return true;
    return false;
}

// A text with no letter at all, only digits or signs, has nothing to translate and passes.
bool HasLetter(const wxString& text)
{
    for (wxUniChar c : text)
        if (wxIsalpha(c))
            return true;
    return false;
}

TEST(StringTableTest, EveryTextIsRussianUnlessItsWordingIsFixed)
{
    // Ids whose text may lack Cyrillic, each with its reason. The reason is only printed when a
    // check fails.
    std::map<unsigned, const char*> allowed = {
        {57344, "the program's name"},
        {2660, "the paste refusal's fixed wording"},
        {2670, "the picture import's fixed wording"},
        {2671, "the picture import's fixed wording"},
        {2672, "the BMP import's fixed wording"},
        {2673, "the picture import's fixed wording"},
        {2674, "the fixed wording of a file that does not load"},
        {2675, "the fixed wording of a library store that cannot be read"},
        {2676, "the fixed wording of a library store that cannot be made"},
        {2677, "the fixed wording of a sub-circuit file that is missing"},
        {3167, "the fixed OK of the dialogs that close with it"},
        {3168, "the fixed Cancel of the dialogs that close with it"},
        {3170, "a file dialog's fixed filter"},
        {3171, "a file dialog's fixed filter"},
        {3172, "a file dialog's fixed filter"},
        {3173, "a file dialog's fixed filter"},
        {3174, "a file dialog's fixed filter"},
        {3175, "a file dialog's fixed filter"},
        {3176, "a file dialog's fixed filter"},
        {3177, "a file dialog's fixed filter"},
        {3178, "the picture export's fixed filter name"},
        {3179, "the picture export's fixed filter name"},
        {3180, "a file dialog's fixed filter"},
        {3181, "a file dialog's fixed filter"},
        {3183, "the design files' fixed filter name"},
        {3420, "the fixed wording of a printed library page's foot"},
        {3747, "the port panel's fixed label for a two-way port"},
        {3800, "the symbol editor's fixed tab title"},
        {3801, "the fixed first name of a duplicated element"},
        {3802, "the symbol editor's fixed window title"},
        {3852, "the element dialog's SPICE page"},
        {3858, "the element dialog's fixed row button"},
        {3859, "the element dialog's fixed row button"},
        {3870, "the element dialog's fixed Reference row"},
        {3871, "the element dialog's fixed Name row"},
        {3872, "a fixed orientation name"},
        {3873, "a fixed orientation name"},
        {3874, "a fixed orientation name"},
        {3875, "a fixed orientation name"},
        {3878, "the parts dialog's fixed button"},
    };
    // Runs of names whose English wording is fixed: the choices of lists.
    struct FixedNames {
        // The first and last ids are both included.
        unsigned first;
        unsigned last;
        const char* reason;
    };
    const FixedNames fixedNames[] = {
        {3190, 3192, "the PCB netlist formats' fixed names"},
        {3514, 3518, "the AC dialog's fixed scale names"},
        {3519, 3524, "the spectrum dialog's fixed window-function names"},
        {3750, 3756, "the shape panel's fixed fill-pattern names"},
        {3757, 3770, "the pin panel's fixed shape and electrical-type names"},
        {3771, 3772, "the symbol panel's fixed shown marks"},
        {3773, 3774, "the text panel's fixed captions"},
        {4600, 4603, "the mirrored orientation names, worded as the fixed four before them"},
    };
    // emplace leaves an id that is already listed with its first reason.
    for (const FixedNames& names : fixedNames)
        for (unsigned id = names.first; id <= names.last; ++id)
            allowed.emplace(id, names.reason);
    const StringTable& table = StringTable::Program();
    // Every entry must have a Cyrillic letter, have no letter at all, or be listed.
    for (unsigned id : table.Ids()) {
        const wxString& text = *table.Find(id);
        if (HasCyrillic(text) || !HasLetter(text) || allowed.count(id))
            continue;
        ADD_FAILURE() << "entry " << id << " is not Russian: " << text.utf8_str();
    }
    // The reverse check keeps the list from going stale. A listed id gone from the table stops the
    // test, and a listed text that now holds Cyrillic must be taken off the list.
    for (const auto& [id, reason] : allowed) {
        const wxString* text = table.Find(id);
        ASSERT_NE(text, nullptr) << id << " (" << reason << ") is gone from the table";
        EXPECT_FALSE(HasCyrillic(*text)) << id << " is Russian now: take it off the list";
    }
}

// ResourceText finds the id and fills each "%s" in turn from the list. The expected texts give
// 2645's two places the path and then the reason.
TEST(StringTableTest, ResourceTextFillsArgumentsInOrder)
{
    // 2645 has two "%s"; 2601 one; 110 none.
    EXPECT_EQ(ResourceText(2645, {wxS("/a/lib"), wxS("why")}),
              wxString::FromUTF8("Не удается записать в библиотеку /a/lib.\nwhy"));
    // One argument fills the one place.
    EXPECT_EQ(ResourceText(2601, {wxS("/d/x.dsn")}),
              wxString::FromUTF8("Не удается создать временный файл рядом с /d/x.dsn"));
    // With no arguments and no "%s", the text comes back as stored.
    EXPECT_EQ(ResourceText(110), wxString::FromUTF8("Параметры"));
    // Fewer arguments than places leave the rest empty; "%%" is one percent sign,
    // and an argument's own "%s" is never filled again.
    EXPECT_EQ(SubstituteArgs(wxS("%s and %s, 100%%"), {wxS("%s")}), wxS("%s and , 100%"));
    // An id the table lacks gives the text about broken resources.
    EXPECT_EQ(ResourceText(4242, {wxS("x")}), MissingResourceText());
}

}  // namespace
}  // namespace pelmar
