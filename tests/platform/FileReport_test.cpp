// The load/save report: entries in the order met, their texts as the boxes
// show them, the report current on a thread, and messages outside any report.
#include "platform/FileReport.h"

#include <gtest/gtest.h>

namespace {

// Expected texts hold non-ASCII characters, so literals are read as UTF-8 to compare with wxString
// results.
wxString U(const char* text) { return wxString::FromUTF8(text); }

TEST(FileReportTest, EntriesKeepTheirOrderIdsArgumentsAndFlags)
{
    CFileReport report;
    EXPECT_TRUE(report.IsEmpty());
    report.Add(1901, MB_ICONEXCLAMATION, {wxS("/d/a.dsn")});
    report.AddText(wxS("File not found: /d/sub.dsn"), MB_OK);
    // The reason is kept beside the id and does not change the id, so Ids still lists 1003.
    report.Add(1003, MB_ICONEXCLAMATION, {}, wxS("disk full"));
    ASSERT_EQ(report.Count(), 3u);
    // AddText stores id 0, which marks an entry whose text is already final.
    EXPECT_EQ(report.Ids(), (std::vector<unsigned>{1901, 0, 1003}));
    EXPECT_EQ(report.Entries()[0].args, std::vector<wxString>{wxS("/d/a.dsn")});
    EXPECT_EQ(report.Entries()[1].flags, MB_OK);

    CFileReport more;
    more.Add(1005, MB_ICONEXCLAMATION);
    // Append adds the other report's entries after the existing ones, in their order.
    report.Append(more);
    EXPECT_EQ(report.Ids(), (std::vector<unsigned>{1901, 0, 1003, 1005}));
    report.Clear();
    EXPECT_TRUE(report.IsEmpty());
}

TEST(FileReportTest, TextsAreTheOnesTheBoxesShow)
{
    const struct {
        const char* what;
        // Entry fields go in the order id, arguments, reason, flags, as the initializers below use
        // them.
        CFileReport::Entry entry;
        const char* text;
    } cases[] = {
        {"id with a path", {1904, {wxS("/d/a.dsn")}, {}, MB_ICONEXCLAMATION},
         "Схема не может включать саму себя: /d/a.dsn"},
        {"id without arguments keeps its percent signs", {61699, {}, {}, MB_YESNOCANCEL}, "Сохранить изменения в %1?"},
        {"a reason under the id's text", {1003, {}, wxS("disk full"), MB_ICONEXCLAMATION}, "Ошибка записи\ndisk full"},
        {"a finished text", {0, {}, wxS("File not found: x.dsn"), MB_OK}, "File not found: x.dsn"},
        {"an id the table lacks", {4242, {wxS("a")}, {}, MB_OK}, "Ошибка в ресурсах программы Pelmar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // TextOf fills %1 from the arguments, leaves placeholders as they are when there are none,
        // puts a reason on a new line under the id's text, and gives a fixed resource error text
        // for an unknown id.
        EXPECT_EQ(CFileReport::TextOf(c.entry), U(c.text));
    }
    CFileReport report;
    report.Add(1003, MB_ICONEXCLAMATION);
    report.AddText(wxS("line two"), MB_OK);
    // AllText joins the entries' texts with a newline between them, with no trailing newline.
    EXPECT_EQ(report.AllText(), U("Ошибка записи\nline two"));
}

TEST(FileReportTest, ShowingGivesOneMessagePerEntryAsShowResourceMessageWould)
{
    CFileReport report;
    report.Add(1021, MB_ICONEXCLAMATION, {wxS("/home/u/lib/std")});
    report.AddText(wxS("File not found: /x.dsn"), MB_OK);
    report.Add(4242, MB_YESNO);

    pelmar::MessageCapture expected;
    // The expected messages come from the direct calls made before the inner capture exists, so
    // the report is checked against real ShowResourceMessage output.
    ShowResourceMessage(1021, MB_ICONEXCLAMATION, wxString(wxS("/home/u/lib/std")));
    pelmar::ShowMessageText(wxS("File not found: /x.dsn"), MB_OK);
    ShowResourceMessage(4242, MB_YESNO);
    {
        // Only Show runs while this capture lives, so it holds exactly the report's messages.
        pelmar::MessageCapture shown;
        report.Show();
        ASSERT_EQ(shown.Messages().size(), expected.Messages().size());
        for (std::size_t i = 0; i < shown.Messages().size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shown.Messages()[i].text, expected.Messages()[i].text);
            EXPECT_EQ(shown.Messages()[i].flags, expected.Messages()[i].flags);
        }
    }
}

// Each CFileReportScope makes its report current and puts back the previous one when it ends, so
// scopes nest like a stack.
TEST(FileReportTest, MessagesGoToTheInnermostReportOrAreShownWithoutOne)
{
    pelmar::MessageCapture shown;
    CFileReport outer;
    {
        CFileReportScope outerScope(outer);
        ReportFileMessage(1001, MB_ICONEXCLAMATION);
        CFileReport inner;
        {
            CFileReportScope innerScope(inner);
            EXPECT_EQ(CurrentFileReport(), &inner);
            ReportFileText(wxS("inner"), MB_OK);
        }
        EXPECT_EQ(CurrentFileReport(), &outer);
        ReportFileMessage(1904, MB_ICONEXCLAMATION, {wxS("p")});
        // The inner report got only the text, id 0; the id reported after its scope ended went to
        // the outer one.
        EXPECT_EQ(inner.Ids(), std::vector<unsigned>{0});
    }
    EXPECT_EQ(CurrentFileReport(), nullptr);
    EXPECT_EQ(outer.Ids(), (std::vector<unsigned>{1001, 1904}));
    // While any report was current, nothing reached the screen.
    EXPECT_TRUE(shown.Messages().empty());

    // With no report current, each message is shown at once, with its text built as TextOf would
    // build it.
    ReportFileMessage(1904, MB_ICONEXCLAMATION, {wxS("/d/a.dsn")});
    ReportFileText(wxS("now"), MB_OK);
    ASSERT_EQ(shown.Messages().size(), 2u);
    EXPECT_EQ(shown.Messages()[0].text, U("Схема не может включать саму себя: /d/a.dsn"));
    EXPECT_EQ(shown.Messages()[1].text, wxS("now"));
    EXPECT_EQ(shown.Messages()[1].flags, MB_OK);
}

}  // namespace
