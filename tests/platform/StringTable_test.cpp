#include "platform/StringTable.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(table.Size(), 5u);
    EXPECT_EQ(*table.Find(7), "plain");
    EXPECT_EQ(*table.Find(8), "line one\nline two\tend");
    EXPECT_EQ(*table.Find(9), "back\\slash \\x stays");
    EXPECT_EQ(*table.Find(10), "");
    EXPECT_EQ(*table.Find(65535), "last");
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
    const StringTable table = StringTable::Parse("1\tОпции анализа\n");
    ASSERT_NE(table.Find(1), nullptr);
    EXPECT_EQ(*table.Find(1), wxString::FromUTF8("Опции анализа"));
    EXPECT_EQ(table.Find(1)->length(), 13u);
}

TEST(StringTableTest, TheProgramTableIsWellFormed)
{
    std::vector<wxString> problems;
    const StringTable table = StringTable::Parse(res::StringTableText(), &problems);
    for (const wxString& p : problems)
        ADD_FAILURE() << p.utf8_str();
    EXPECT_GT(table.Size(), 40u);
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
        EXPECT_EQ(LoadResourceString(c.id, &found), wxString::FromUTF8(c.text)) << c.id;
        EXPECT_TRUE(found) << c.id;
    }
    bool found = true;
    EXPECT_EQ(LoadResourceString(4242, &found), "");
    EXPECT_FALSE(found);
}

}  // namespace
}  // namespace pelmar
