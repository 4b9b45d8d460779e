// The editor's document of a design: opening and saving through the framework
// shows what the design reported and asks what the design leaves to the
// editor (a partly read file, deleting a sheet); hints reach its views; the
// sheet commands come through its event table.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include <cerrno>
#include <cstring>

#include "app/windows/DesignDocument.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// Each test starts from the design that OnNewDocument makes, after RegisterTestObjects and with
// SetKeepWithoutViews(true) set. Members are destroyed in reverse order, so the document goes
// before the folder that holds the files it wrote.
class DesignDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestObjects();
        document.SetKeepWithoutViews(true);
        document.OnNewDocument();
    }

    // The design lives inside the document and is reached by reference, so checks made through it
    // see what the document's own calls changed.
    CTavrinMultiDoc& Design() { return document.GetDesign(); }

    // A menu command as the main window passes it on; true when handled.
    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        return document.ProcessEvent(event);
    }

    TempFolder folder;
    CDesignDocument document;
};

// Every case writes the same file name and opens it into the same document. Each pass has its own
// MessageCapture, so the count of one message belongs to that open alone.
TEST_F(DesignDocumentTest, RefusedFilesFailTheOpenAfterTheirReport)
{
    // A fixed byte pattern that is the same on each run, with values 0 to 250. Because 7919 is not
    // a multiple of 251, every value, zero included, appears within the 4096 bytes.
    std::string noise(4096, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    const struct {
        const char* what;
        std::string bytes;
        int message;  // 0: the reader's own words
    } cases[] = {
        {"another root", "<?xml version='1.0'?><Other><Tavro/></Other>", 1004},
        {"random bytes", noise, 0},
        {"a file of one sheet without objects", "<Tavro><NAME>x</NAME></Tavro>", 1001},
    };
    // Each pass overwrites bad.dsn, so a case never reads what the one before it wrote.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = folder.File(wxS("bad.dsn"));
        WriteBytes(path, c.bytes);
        pelmar::MessageCapture capture;
        EXPECT_FALSE(document.OnOpenDocument(path));
        // A refused file leaves the design marked READ_FAILED and the document unmodified, so
        // closing afterwards has nothing to ask about.
        EXPECT_EQ(Design().GetReadResult(), CTavrinMultiDoc::READ_FAILED);
        EXPECT_FALSE(document.IsModified());
        // Exactly one message: only the report of the failure, with no later notice.
        ASSERT_EQ(capture.Messages().size(), 1u);
        if (c.message == 1001) {
            // Nothing read, and no reader said why: the file is named.
            EXPECT_EQ(capture.Messages()[0].text, ResourceText(1001) + wxS("\n") + path);
        } else if (c.message != 0) {
            EXPECT_EQ(capture.Messages()[0].text, ResourceText(c.message));
        } else {
            EXPECT_FALSE(capture.Messages()[0].text.empty());
        }
    }
}

// The expected text joins resource 1001 with resource 2605, filled with the path and the C
// library's text for ENOENT. It therefore follows whatever wording strerror gives in the test's
// locale.
TEST_F(DesignDocumentTest, MissingFileFailsTheOpen)
{
    pelmar::MessageCapture capture;
    const wxString path = folder.File(wxS("none.dsn"));
    EXPECT_FALSE(document.OnOpenDocument(path));
    ASSERT_EQ(capture.Messages().size(), 1u);
    // Which file, and why.
    EXPECT_EQ(capture.Messages()[0].text,
              ResourceText(1001) + wxS("\n") +
                  pelmar::ResourceText(2605, {path, wxString::FromUTF8(std::strerror(ENOENT))}));
}

// The second of three sheets carries a malformed attribute (a=). The open still succeeds, but the
// design is marked READ_WITH_ERRORS and the document counts as not yet saved.
TEST_F(DesignDocumentTest, DesignReadWithErrorsIsNotSavedSilently)
{
    const wxString path = folder.File(wxS("broken.dsn"));
    const std::string original =
        "<?xml version='1.0'?><TavroSheets><Tavro><NAME>Good</NAME><TESTMARK text='a'/></Tavro>"
        "<Tavro><NAME>Bad</NAME><TESTMARK text='b' a=></Tavro><Tavro><NAME>Lost</NAME></Tavro></TavroSheets>";
    WriteBytes(path, original);
    {
        pelmar::MessageCapture capture;
        ASSERT_TRUE(document.OnOpenDocument(path));
        EXPECT_EQ(Design().GetReadResult(), CTavrinMultiDoc::READ_WITH_ERRORS);
        // The first message must equal the first entry of the design's file report. The last is
        // resource 1901 filled with the path.
        ASSERT_EQ(capture.Messages().size(), 2u);  // the XML error, then the notice
        EXPECT_EQ(capture.Messages()[0].text, CFileReport::TextOf(Design().GetFileReport().Entries()[0]));
        EXPECT_EQ(capture.Messages().back().text, wxString::Format(ResourceText(1901), path));
    }
    EXPECT_EQ(Design().GetDesignPath(), path);
    EXPECT_FALSE(document.GetDocumentSaved());  // Save asks for a file
    {
        // The capture answers No to the question asked before overwriting the partly read file.
        // The save then fails and the file keeps its original bytes.
        pelmar::MessageCapture capture(IDNO);
        EXPECT_FALSE(document.OnSaveDocument(path));
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].text, wxString::Format(ResourceText(1902), path));
        EXPECT_EQ(ReadBytes(path), original);
    }
    // Another file needs no question.
    {
        // The question applies only to the file that was read with errors. Saving to a new name
        // asks nothing and marks the document as saved.
        pelmar::MessageCapture capture(IDNO);
        EXPECT_TRUE(document.OnSaveDocument(folder.File(wxS("copy.dsn"))));
        EXPECT_TRUE(capture.Messages().empty());
        EXPECT_TRUE(document.GetDocumentSaved());
    }
}

// The first save sets the design's path. A save into a folder that does not exist then fails, the
// document stays modified and the path stays on good.dsn.
TEST_F(DesignDocumentTest, FailedSaveShowsTheWriteErrorAndKeepsTheDesignModified)
{
    ASSERT_TRUE(document.OnSaveDocument(folder.File(wxS("good.dsn"))));
    CTavrinDoc* sheet = Design().GetSheet(0);
    sheet->Add(std::make_unique<CTestMark>(sheet));
    ASSERT_TRUE(document.IsModified());
    pelmar::MessageCapture capture;
    EXPECT_FALSE(document.OnSaveDocument(folder.File(wxS("no-such-folder/x.dsn"))));
    ASSERT_EQ(capture.Messages().size(), 1u);
    // Only the first line is compared with resource 1003; what follows the newline is not checked.
    EXPECT_EQ(capture.Messages()[0].text.BeforeFirst('\n'), ResourceText(1003));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(Design().GetDesignPath(), folder.File(wxS("good.dsn")));
}

// The copy goes to the path plus ".backup" and is written only when the design changed since the
// last save. Its failures are reported in words that name the file and the reason.
TEST_F(DesignDocumentTest, AutoSaveShowsWhatItsCopyMet)
{
    const wxString path = folder.File(wxS("amp.dsn"));
    ASSERT_TRUE(document.OnSaveDocument(path));
    CTavrinDoc* sheet = Design().GetSheet(0);
    {
        pelmar::MessageCapture capture;
        document.AutoSave();  // unchanged since the save: no copy
        EXPECT_TRUE(capture.Messages().empty());
        EXPECT_FALSE(wxFileName::FileExists(path + wxS(".backup")));
        sheet->Add(std::make_unique<CTestMark>(sheet));
        document.AutoSave();
        EXPECT_TRUE(capture.Messages().empty());
        EXPECT_TRUE(wxFileName::FileExists(path + wxS(".backup")));
    }
    // A file already holds the .backup name, so it is removed before a directory takes that name.
    // The subdirectory keeps that directory non-empty.
    wxRemoveFile(path + wxS(".backup"));
    wxMkdir(path + wxS(".backup"));
    wxMkdir(path + wxS(".backup/keep"));
    pelmar::MessageCapture capture;
    document.AutoSave();
    ASSERT_EQ(capture.Messages().size(), 1u);
    // Which file, and why.
    EXPECT_EQ(capture.Messages()[0].text, ResourceText(1005) + wxS("\nФайл ") + path +
                                              wxS(".backup не записан: под этим именем не обычный файл"));
}

// Counts the hints that reach a view.
class HintView : public wxView {
public:
    // Nothing is drawn; the view exists only to receive updates.
    void OnDraw(wxDC*) override {}
    // Any hint that is not a CSheetUpdateHint, a null hint included, fails the dynamic_cast and is
    // not recorded.
    void OnUpdate(wxView*, wxObject* hint) override
    {
        if (auto* update = dynamic_cast<CSheetUpdateHint*>(hint))
            hints.push_back(update->GetHint());
    }
    std::vector<int> hints;
};

// The order matters: each step relies on the sheet count left by the one before it (1, 2, 2, 3,
// 2).
TEST_F(DesignDocumentTest, SheetCommandsAndTheQuestionBeforeDeleting)
{
    HintView view;
    view.SetDocument(&document);

    {
        pelmar::MessageCapture capture(IDYES);
        // With one sheet the command is still handled, returning true, but asks nothing and
        // deletes nothing.
        EXPECT_TRUE(Command(ID_DELETE_SHEET));  // disabled with one sheet: nothing asked
        EXPECT_TRUE(capture.Messages().empty());
    }
    EXPECT_EQ(Design().GetSheetCount(), 1);

    EXPECT_TRUE(Command(ID_INSERT_SHEET));
    EXPECT_EQ(Design().GetSheetCount(), 2);
    ASSERT_FALSE(view.hints.empty());
    EXPECT_EQ(view.hints.back(), HINT_SHEETS_CHANGED);
    EXPECT_TRUE(document.IsModified());

    {
        pelmar::MessageCapture capture(IDNO);
        EXPECT_TRUE(Command(ID_DELETE_SHEET));
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].text, ResourceText(1115));
        EXPECT_EQ(Design().GetSheetCount(), 2);
    }
    // The new hierarchical sheet brings the count to 3, and sheet 0 becomes a hierarchical symbol.
    EXPECT_TRUE(Command(ID_NEW_HIERARCHICAL_SHEET));
    EXPECT_EQ(Design().GetSheetCount(), 3);
    EXPECT_TRUE(Design().GetSheet(0)->IsHierarchicalSymbol());
    {
        pelmar::MessageCapture capture(IDYES);
        // Answering Yes removes one sheet, and sheet 0 afterwards is no longer a hierarchical
        // symbol.
        EXPECT_TRUE(Command(ID_DELETE_SHEET));
        EXPECT_EQ(Design().GetSheetCount(), 2);
        EXPECT_FALSE(Design().GetSheet(0)->IsHierarchicalSymbol());
    }

    // What the menus enable follows the design.
    const struct {
        int id;
        bool enabled;
    } updates[] = {{ID_DELETE_SHEET, true}, {ID_RENAME_SHEET, true}, {ID_NEW_HIERARCHICAL_SHEET, true},
                   {ID_PIN_TOOL, false}};
    for (const auto& u : updates) {
        SCOPED_TRACE(u.id);
        wxUpdateUIEvent event(u.id);
        EXPECT_TRUE(document.ProcessEvent(event));
        EXPECT_EQ(event.GetEnabled(), u.enabled);
    }
    // The view lives on the stack, so it is detached and removed from the document's list. Neither
    // side then refers to the other when the view is destroyed.
    view.SetDocument(nullptr);
    document.RemoveView(&view);
}

}  // namespace
