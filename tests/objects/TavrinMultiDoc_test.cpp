// The design document: sheets and the current sheet, sheet commands, the
// design file (round trip, tolerated and refused forms), failed saves, designs
// read with errors, the export of a selection and the autosave copy.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "platform/StringTable.h"
#include "design_support.h"
#include "model/DesignOptions.h"
#include "model/LogFont.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawLine.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawSquare.h"
#include "objects/DrawText.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// Fixture for every test here: gtest builds a new DesignTest for each test, so each test gets its
// own TempFolder, and every path made with folder.File lands there. SetUp calls
// RegisterTestObjects before the test body, so CTestMark objects can be created and also read back
// from design files.
class DesignTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestObjects(); }

    TempFolder folder;
};

// Sums one number per sheet, the undo level count times 1000 plus the current level, as a
// fingerprint of the undo state. For example, a sheet with 3 levels at level 2 and a sheet with 1
// level at level 0 give 3002 + 1000 = 4002. Tests take it before and after a failed save, an
// export or an autosave to show that these leave the undo history as it was.
std::size_t UndoLevels(CTavrinMultiDoc& design)
{
    std::size_t levels = 0;
    for (CTavrinDoc* sheet : design.GetSheets())
        levels += sheet->GetUndoLevelCount() * 1000 + sheet->GetCurrentUndoLevel();
    return levels;
}

// Fills in only the face name and the height. The round-trip test later checks each object's font
// through lfHeight alone.
LOGFONT Font(const wchar_t* face, int height)
{
    LOGFONT font;
    font.lfFaceName = face;
    font.lfHeight = height;
    return font;
}

// Three sheets with names, title blocks, grids, fonts used by objects, options
// and (while the test origin is in use) an origin.
void BuildDesign(CTavrinMultiDoc& design)
{
    // A new TestDesign holds one sheet (SheetAccessAndInsertion checks this), so these two
    // insertions give the three sheets the loop below fills.
    design.InsertSheet(0, nullptr);
    design.InsertSheet(1, nullptr);
    // The third name holds the XML special characters <, &, ' and >, so the round trip also checks
    // that they are escaped on save and restored on load.
    const wchar_t* names[] = {L"Вход", L"Усилитель", L"Выход <&'>"};
    for (int i = 0; i < 3; ++i) {
        CTavrinDoc* sheet = design.GetSheet(i);
        sheet->SetSheetName(names[i]);
        sheet->GetDetails().SetTitle(wxString::Format(wxS("Title %d"), i));
        sheet->GetDetails().SetAuthor(wxS("Иванов"));
        sheet->GetDetails().SetDate(wxS("1 May 2020"));
        // Spacing is 25, 50 and 75 for sheets 0, 1 and 2, and i % 2 makes the snap and the units
        // 0, 1, 0. The round-trip test checks spacing 75 on sheet 2 and snap 1 and units 1 on
        // sheet 1.
        sheet->SetGrid(CGridSettings(25.0 * (i + 1), i % 2));
        sheet->GetOptions().SetUnits(i % 2);
        // AddFont returns the id the mark stores. The heights are 10 + i, so after loading, each
        // sheet's mark must still reach a font of height 10, 11 or 12 through its id.
        const short font = sheet->GetOptions().AddFont(Font(L"Arial", 10 + i), -1);
        auto* mark = new CTestMark(sheet, wxString::Format(wxS("R%d"), i + 1), font);
        mark->a = CDoublePoint(10.0 * i, 20.5);
        mark->b = mark->a;
        sheet->Add(std::unique_ptr<CDrawingObject>(mark));
        // A second mark with font 0 and text "plain". The round-trip check skips the font
        // comparison for it by that text.
        auto* plain = new CTestMark(sheet, wxS("plain"), 0);
        plain->a = plain->b = CDoublePoint(-5, 7.25);
        sheet->Add(std::unique_ptr<CDrawingObject>(plain));
    }
    // The origin is set only when the test origin is registered, so the bytes of a saved design
    // depend on that registration. Both sides of a round trip see the same setting.
    if (TestOriginRegistered())
        design.GetSheet(1)->GetOptions().SetOrigin(CDoublePoint(50, 60));
}

// EXPECT_TRUE rather than ASSERT lets the test go on after a failed save and compare whatever
// bytes are read from the path.
std::string SaveToBytes(CTavrinMultiDoc& design, const wxString& path)
{
    EXPECT_TRUE(design.SaveDesignFile(path));
    return ReadBytes(path);
}

}  // namespace

// ---- sheets -----------------------------------------------------------------------

TEST_F(DesignTest, SheetAccessAndInsertion)
{
    TestDesign design;
    ASSERT_EQ(design.GetSheetCount(), 1);
    // Indexes outside 0..count-1, above or below, fall back to the first sheet instead of
    // returning null.
    CTavrinDoc* first = design.GetSheet(0);
    // Out of range answers the first sheet.
    EXPECT_EQ(design.GetSheet(1), first);
    EXPECT_EQ(design.GetSheet(-1), first);

    // Last sheet current: the new one goes last and becomes current.
    first->GetDetails().SetTitle(wxS("Copied"));
    // With the last sheet current, inserting at its index appends the new sheet and makes it
    // current. The new sheet carries the title of the existing sheet, and its sheets detail shows
    // the new count, "2".
    design.InsertSheet(design.GetCurrentIndex(), nullptr);
    EXPECT_EQ(design.GetCurrentIndex(), 1);
    EXPECT_EQ(design.GetSheet(1)->GetDetails().GetTitle(), wxS("Copied"));
    EXPECT_EQ(design.GetSheet(1)->GetDetails().GetSheets(), wxS("2"));
    design.InsertSheet(design.GetCurrentIndex(), nullptr);
    ASSERT_EQ(design.GetSheetCount(), 3);
    CTavrinDoc* third = design.GetSheet(2);

    // First of three current: the new one goes second.
    design.SetCurrentIndex(0);
    // Inserting at position 0 puts the new sheet after index 0, at 1, and makes it current. The
    // old third sheet moves from 2 to 3, and the new sheet's sheets detail reads "4".
    design.InsertSheet(0, nullptr);
    EXPECT_EQ(design.GetCurrentIndex(), 1);
    EXPECT_EQ(design.GetSheet(0), first);
    EXPECT_EQ(design.GetSheet(3), third);
    EXPECT_EQ(design.GetSheet(1)->GetDetails().GetSheets(), wxS("4"));

    // Position -1 inserts first; appending keeps a valid current sheet.
    CTavrinDoc* given = design.InsertSheet(-1, std::make_unique<CTavrinDoc>(&design));
    EXPECT_EQ(design.GetSheet(0), given);
    EXPECT_EQ(design.GetCurrentIndex(), 0);
    // Inserting at GetSheetCount() appends at the end, and the current sheet is that new last one.
    design.InsertSheet(design.GetSheetCount(), nullptr);
    EXPECT_EQ(design.GetCurrentSheet(), design.GetSheet(design.GetSheetCount() - 1));

    // Deleting the last sheet while it is current moves the current index back.
    const int count = design.GetSheetCount();
    design.SetCurrentIndex(count - 1);
    // Deleting the current last sheet would leave the index one past the end, so it steps back to
    // count - 2.
    design.DeleteSheet(count - 1);
    EXPECT_EQ(design.GetCurrentIndex(), count - 2);

    // With no sheets left, GetSheet(0) gives null rather than the fallback first sheet, and a
    // title lookup gives "error".
    design.DeleteAllSheets();
    EXPECT_EQ(design.GetSheet(0), nullptr);
    EXPECT_EQ(design.GetSheetTitle(0), wxS("error"));
}

TEST_F(DesignTest, UnnamedSheetTakesItsTabTitle)
{
    TestDesign design;
    design.InsertSheet(0, nullptr);
    design.InsertSheet(1, nullptr);
    design.GetSheet(0)->SetSheetName(wxS("A"));
    // An unnamed sheet takes a title from its 1-based position (index 2 gives "Лист 3"), and
    // asking for the title also stores it as the sheet's name. A named sheet keeps its own name.
    EXPECT_EQ(design.GetSheetTitle(2), wxS("Лист 3"));
    EXPECT_EQ(design.GetSheet(2)->GetSheetName(), wxS("Лист 3"));  // stored on first asking
    EXPECT_EQ(design.GetSheetTitle(0), wxS("A"));
}

// Counts the hints and title notices that reach an observer.
class HintObserver : public CDesignObserver {
public:
    // Records every hint in arrival order, so a test can check the last one. Title notices are
    // only counted.
    void OnDesignUpdate(int hint, const doc_invalidrect*) override { hints.push_back(hint); }
    void OnDesignTitleChanged() override { ++titles; }
    std::vector<int> hints;
    int titles = 0;
};

TEST_F(DesignTest, SheetCommands)
{
    TestDesign design;
    HintObserver view;
    design.AddObserver(&view);

    // With a single sheet, deletion is disabled, and DeleteCurrentSheet then changes nothing.
    EXPECT_FALSE(design.CanDeleteSheet());
    design.DeleteCurrentSheet();  // disabled with one sheet
    EXPECT_EQ(design.GetSheetCount(), 1);

    // The inserted sheet becomes current and gets the tab title of its position, "Лист 2". Views
    // hear HINT_SHEETS_CHANGED last, and the design becomes modified, which also sends a title
    // notice.
    design.OnInsertSheet();
    EXPECT_EQ(design.GetSheetCount(), 2);
    EXPECT_EQ(design.GetCurrentSheet()->GetSheetName(), wxS("Лист 2"));
    ASSERT_FALSE(view.hints.empty());
    EXPECT_EQ(view.hints.back(), HINT_SHEETS_CHANGED);
    EXPECT_TRUE(design.IsModified());
    EXPECT_GT(view.titles, 0);  // the modified mark

    // The callback gets the current name and returns the new one. An empty result counts as
    // cancelled and keeps the name, as the next call shows.
    design.OnRenameSheet([](const wxString& current) {
        EXPECT_EQ(current, wxS("Лист 2"));
        return wxString(wxS("Питание"));
    });
    EXPECT_EQ(design.GetCurrentSheet()->GetSheetName(), wxS("Питание"));
    design.OnRenameSheet([](const wxString&) { return wxString(); });  // cancelled
    EXPECT_EQ(design.GetCurrentSheet()->GetSheetName(), wxS("Питание"));

    // The sub-circuit sheet goes first and becomes current, once only.
    ASSERT_TRUE(design.CanAddHierarchicalSheet());
    // The sub-circuit sheet goes in at index 0 and becomes current. Only one is allowed, so the
    // second call leaves three sheets. While it is current, renaming is disabled and the pin tool
    // is enabled.
    design.OnNewHierarchicalSheet();
    EXPECT_EQ(design.GetSheetCount(), 3);
    EXPECT_EQ(design.GetCurrentIndex(), 0);
    EXPECT_TRUE(design.GetSheet(0)->IsHierarchicalSymbol());
    EXPECT_FALSE(design.CanAddHierarchicalSheet());
    EXPECT_FALSE(design.CanRenameSheet());
    EXPECT_TRUE(design.CanUsePinTool());
    design.OnNewHierarchicalSheet();
    EXPECT_EQ(design.GetSheetCount(), 3);

    // The hierarchical sheet is current at index 0, so deleting it leaves two ordinary sheets.
    design.DeleteCurrentSheet();
    EXPECT_EQ(design.GetSheetCount(), 2);
    EXPECT_FALSE(design.GetSheet(0)->IsHierarchicalSymbol());

    // A removed observer hears nothing more.
    design.RemoveObserver(&view);
    // The hint count from before removal is kept, to show that a later insert adds nothing to it.
    const std::size_t heard = view.hints.size();
    design.OnInsertSheet();
    EXPECT_EQ(view.hints.size(), heard);
}

TEST_F(DesignTest, ModifiedStateFollowsSheetsAndSaves)
{
    TestDesign design;
    EXPECT_FALSE(design.IsModified());
    CTavrinDoc* sheet = design.GetSheet(0);
    // Adding an object to any sheet makes the whole design modified. A successful save clears that
    // and records the path it wrote to.
    sheet->Add(std::make_unique<CTestMark>(sheet));
    EXPECT_TRUE(design.IsModified());
    ASSERT_TRUE(design.SaveDesignFile(folder.File(wxS("m.dsn"))));
    EXPECT_FALSE(design.IsModified());
    EXPECT_EQ(design.GetDesignPath(), folder.File(wxS("m.dsn")));
    // Undo passes the saved marker: the design is modified again.
    sheet->Undo(false);
    EXPECT_TRUE(design.IsModified());
}

// ---- the design file ------------------------------------------------------------

TEST_F(DesignTest, SaveLoadSaveIsByteIdentical)
{
    TestDesign design;
    BuildDesign(design);
    // The saved file starts with the XML declaration at offset 0 and holds the "Pelmar" comment
    // and the TavroSheets root.
    const std::string first = SaveToBytes(design, folder.File(wxS("a.dsn")));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.rfind("<?xml", 0), 0u);
    EXPECT_NE(first.find("<!--Pelmar "), std::string::npos);
    EXPECT_NE(first.find("<TavroSheets>"), std::string::npos);

    TestDesign loaded;
    // A successful load leaves the design unmodified, and every sheet comes back with its name,
    // title, grid and units.
    ASSERT_EQ(loaded.LoadDesignFile(folder.File(wxS("a.dsn"))), CTavrinMultiDoc::READ_OK);
    ASSERT_EQ(loaded.GetSheetCount(), 3);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.GetSheet(2)->GetSheetName(), wxS("Выход <&'>"));
    EXPECT_EQ(loaded.GetSheet(1)->GetDetails().GetTitle(), wxS("Title 1"));
    EXPECT_DOUBLE_EQ(loaded.GetSheet(2)->GetGrid().GetSpacing(), 75.0);
    EXPECT_EQ(loaded.GetSheet(1)->GetGrid().GetSnap(), 1);
    EXPECT_EQ(loaded.GetSheet(1)->GetOptions().GetUnits(), 1);
    // Each object finds its font again through the file's ids.
    for (int i = 0; i < 3; ++i) {
        CTavrinDoc* sheet = loaded.GetSheet(i);
        int marks = 0;
        for (CDrawingObject* object : sheet->GetObjects()) {
            auto* mark = dynamic_cast<CTestMark*>(object);
            if (!mark)
                continue;
            ++marks;
            if (mark->text != wxS("plain")) {
                EXPECT_EQ(sheet->GetOptions().GetLogFont(mark->font).lfHeight, 10 + i);
            }
        }
        EXPECT_EQ(marks, 2);
    }

    // Loading and saving again gives byte-for-byte the same file. Saving over the existing b.dsn
    // gives the same bytes once more, so a save does not depend on whether its target already
    // exists.
    const std::string second = SaveToBytes(loaded, folder.File(wxS("b.dsn")));
    EXPECT_EQ(first, second);
    // Saving again in place gives the same bytes too.
    EXPECT_EQ(SaveToBytes(loaded, folder.File(wxS("b.dsn"))), first);
}

TEST_F(DesignTest, TolerantForms)
{
    // Each case gives a file that must load as READ_OK with an empty report. It also gives the
    // expected sheet count, whether the first sheet is the sub-circuit sheet, and the object count
    // of the last sheet.
    const struct {
        const char* what;
        const char* xml;
        int sheets;
        bool firstHierarchical;
        int objectsInLast;
    } cases[] = {
        {"unknown elements and DETAILS are passed over",
         "<?xml version='1.0' encoding='UTF-8'?>\r\n<TavroSheets><DETAILS><X/></DETAILS><UNKNOWN a='1'><Tavro/></UNKNOWN>"
         "<Tavro><NAME>S1</NAME><FOO><TESTMARK a='1,1' b='1,1' text='in foo'/></FOO>"
         "<TESTMARK a='1,2' b='1,2' text='x' font='0'/></Tavro></TavroSheets>",
         1, false, 1},
        {"the old spelling of the sub-circuit sheet",
         "<?xml version='1.0'?><TavroSheets><HierachicalSymbol><TESTMARK a='0,0' b='0,0' text='h'/></HierachicalSymbol>"
         "<Tavro><NAME>Main</NAME><TESTMARK a='0,0' b='0,0' text='m'/><TESTMARK a='0,0' b='0,0' text='n'/></Tavro>"
         "</TavroSheets>",
         2, true, 2},
        {"a sheet without objects is kept",
         "<TavroSheets><Tavro><NAME>Empty</NAME></Tavro><Tavro><TESTMARK text='a'/></Tavro></TavroSheets>", 2, false,
         1},
        {"a file of one sheet", "<Tavro><NAME>Only</NAME><TESTMARK text='a'/></Tavro>", 1, false, 1},
        {"empty objects are dropped", "<Tavro><TESTMARK text='empty'/><TESTMARK text='full'/></Tavro>", 1, false, 1},
        {"a root without sheets still gives a sheet", "<TavroSheets></TavroSheets>", 1, false, 0},
    };
    // Every case rewrites the same t.dsn and loads it into a fresh design. A tolerated file also
    // records its path as the design path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = folder.File(wxS("t.dsn"));
        WriteBytes(path, c.xml);
        TestDesign design;
        EXPECT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
        EXPECT_TRUE(design.GetFileReport().IsEmpty());
        ASSERT_EQ(design.GetSheetCount(), c.sheets);
        EXPECT_EQ(design.GetSheet(0)->IsHierarchicalSymbol(), c.firstHierarchical);
        EXPECT_EQ(design.GetSheet(c.sheets - 1)->GetObjectCount(), static_cast<std::size_t>(c.objectsInLast));
        EXPECT_EQ(design.GetDesignPath(), path);
    }
}

TEST_F(DesignTest, RefusedFilesGiveANewDesignOfOneSheet)
{
    // The message field is an exact single report id when positive, 0 when the report must be
    // empty, and -1 when any report entry will do.
    const struct {
        const char* what;
        std::string bytes;
        int message;  // 1004, 0 for none, -1 for some message
    } cases[] = {
        {"another root", "<?xml version='1.0'?><Other><Tavro/></Other>", 1004},
        // Cut before the root element: damaged (4780), not of another version.
        {"an empty file", "", 4780},
        {"a declaration alone", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 4780},
        {"a declaration and the comment", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--Pelmar 4.12.00-->\r\n",
         4780},
        {"text that is no XML", "just some text <", -1},
        {"a file of one sheet without objects", "<Tavro><NAME>x</NAME></Tavro>", 0},
    };
    // A bare <Tavro> root holding objects loads, as TolerantForms shows, but one without objects
    // is refused with no message. Inside TavroSheets, a sheet without objects is kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = folder.File(wxS("bad.dsn"));
        WriteBytes(path, c.bytes);
        TestDesign design;
        // The extra sheet shows that a refused load throws away what the design held and leaves
        // exactly one empty, current sheet.
        design.InsertSheet(0, nullptr);  // whatever was there goes
        EXPECT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_FAILED);
        ASSERT_EQ(design.GetSheetCount(), 1);
        EXPECT_EQ(design.GetSheet(0)->GetObjectCount(), 0u);
        EXPECT_EQ(design.GetCurrentIndex(), 0);
        // Not tied to the file it could not read.
        EXPECT_TRUE(design.GetDesignPath().empty());
        EXPECT_FALSE(design.IsSavedToFile());
        EXPECT_FALSE(design.IsModified());
        const CFileReport& report = design.GetFileReport();
        if (c.message == 0) {
            EXPECT_TRUE(report.IsEmpty());
        } else if (c.message > 0) {
            EXPECT_EQ(report.Ids(), std::vector<unsigned>{static_cast<unsigned>(c.message)});
        } else {
            EXPECT_FALSE(report.IsEmpty());
        }
    }
}

TEST_F(DesignTest, MissingFileFailsTheOpen)
{
    TestDesign design;
    CTavrinDoc* sheet = design.GetSheet(0);
    // A file that cannot be opened is reported as id 1001, with no new design built.
    EXPECT_EQ(design.LoadDesignFile(folder.File(wxS("none.dsn"))), CTavrinMultiDoc::READ_CANNOT_OPEN);
    EXPECT_EQ(design.GetFileReport().Ids(), std::vector<unsigned>{1001});
    // It names the file and why it could not be opened.
    EXPECT_EQ(design.GetFileReport().AllText(),
              ResourceText(1001) + wxS("\n") + pelmar::ResourceText(2605, {folder.File(wxS("none.dsn")),
                                                                          wxString::FromUTF8(std::strerror(ENOENT))}));
    // Unlike a refused file, a failed open keeps the very same sheet object.
    EXPECT_EQ(design.GetSheet(0), sheet);  // nothing changed
}

// ---- saving that fails ------------------------------------------------------------

TEST_F(DesignTest, FailedSaveLeavesTheDesignModified)
{
    // This plain file makes the second target's parent a file instead of a folder, so its path
    // cannot be created.
    WriteBytes(folder.File(wxS("plain-file")), "x");
    const wxString targets[] = {
        folder.File(wxS("no-such-folder/x.dsn")),
        folder.File(wxS("plain-file/x.dsn")),  // a file where a folder should be
    };
    for (const wxString& target : targets) {
        SCOPED_TRACE(target.ToStdString());
        TestDesign design;
        // A first good save gives the design a path. The failed save must then leave that path in
        // place.
        ASSERT_TRUE(design.SaveDesignFile(folder.File(wxS("good.dsn"))));
        CTavrinDoc* sheet = design.GetSheet(0);
        sheet->Add(std::make_unique<CTestMark>(sheet));
        ASSERT_TRUE(design.IsModified());
        const std::size_t levels = UndoLevels(design);

        // A failed save returns false and reports id 1003 with a non-empty reason. It leaves the
        // design modified, the undo state, the design path and the target path unchanged, and no
        // file at the target.
        EXPECT_FALSE(design.SaveDesignFile(target));
        ASSERT_EQ(design.GetFileReport().Ids(), std::vector<unsigned>{1003});
        EXPECT_FALSE(design.GetFileReport().Entries()[0].text.empty());  // the reason
        EXPECT_TRUE(design.IsModified());
        EXPECT_EQ(UndoLevels(design), levels);
        EXPECT_EQ(design.GetDesignPath(), folder.File(wxS("good.dsn")));
        EXPECT_FALSE(wxFileName::FileExists(target));
    }
}

// ---- designs read with errors -----------------------------------------------------

TEST_F(DesignTest, DesignReadWithErrorsIsNotSavedSilently)
{
    const wxString path = folder.File(wxS("broken.dsn"));
    // kDesignWithABrokenSheet is a file whose first sheet, "Good", can be read before an XML
    // error.
    const std::string& original = kDesignWithABrokenSheet;
    WriteBytes(path, original);

    TestDesign design;
    // A partial read reports exactly the one XML error and keeps what was read before it.
    EXPECT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_WITH_ERRORS);
    ASSERT_EQ(design.GetFileReport().Count(), 1u);  // the XML error
    ASSERT_GE(design.GetSheetCount(), 1);
    EXPECT_EQ(design.GetSheet(0)->GetSheetName(), wxS("Good"));
    // The path is remembered, but IsSavedToFile is false, so a plain Save asks for a file.
    // WouldOverwritePartlyRead is true only for the partly read path, and loading left that file
    // as it was.
    EXPECT_EQ(design.GetDesignPath(), path);
    EXPECT_FALSE(design.IsSavedToFile());  // Save asks for a file
    EXPECT_TRUE(design.WouldOverwritePartlyRead(path));
    EXPECT_FALSE(design.WouldOverwritePartlyRead(folder.File(wxS("copy.dsn"))));
    EXPECT_EQ(ReadBytes(path), original);

    // Saved elsewhere, the design is whole again.
    EXPECT_TRUE(design.SaveDesignFile(folder.File(wxS("copy.dsn"))));
    EXPECT_TRUE(design.IsSavedToFile());
    EXPECT_FALSE(design.WouldOverwritePartlyRead(path));
}

TEST_F(DesignTest, TruncatedDesignSaysSo)
{
    TestDesign design;
    BuildDesign(design);
    const std::string bytes = SaveToBytes(design, folder.File(wxS("full.dsn")));
    // Cut inside the second sheet.
    const std::size_t secondSheet = bytes.find("<Tavro>", bytes.find("<Tavro>") + 1);
    ASSERT_NE(secondSheet, std::string::npos);
    WriteBytes(folder.File(wxS("cut.dsn")), bytes.substr(0, secondSheet + 40));

    TestDesign loaded;
    // The truncated file still gives READ_WITH_ERRORS with a non-empty report, and the first sheet
    // is kept whole with its name.
    EXPECT_EQ(loaded.LoadDesignFile(folder.File(wxS("cut.dsn"))), CTavrinMultiDoc::READ_WITH_ERRORS);
    EXPECT_FALSE(loaded.GetFileReport().IsEmpty());
    ASSERT_GE(loaded.GetSheetCount(), 1);
    EXPECT_EQ(loaded.GetSheet(0)->GetSheetName(), wxS("Вход"));
}

// ---- export of a selection --------------------------------------------------------

TEST_F(DesignTest, ExportSelection)
{
    TestDesign design;
    // Saving first gives the design a path, so the test can check that the name offered for the
    // export is a different one.
    ASSERT_TRUE(design.SaveDesignFile(folder.File(wxS("design.dsn"))));
    CTavrinDoc* sheet = design.GetSheet(0);
    auto* chosen = new CTestMark(sheet, wxS("chosen"));
    sheet->Add(std::unique_ptr<CDrawingObject>(chosen));
    sheet->Add(std::make_unique<CTestMark>(sheet, wxS("left")));
    sheet->Select(chosen);
    ASSERT_TRUE(design.IsModified());
    const std::size_t levels = UndoLevels(design);

    const wxString target = folder.File(wxS("part.dsn"));
    wxString suggested = wxS("unset");
    // The callback gets the suggested file and returns the chosen one. The export writes only the
    // selection, and the design keeps its modified state, its undo state and its selection.
    EXPECT_TRUE(design.ExportSelection(true, [&](const wxString& suggestion) {
        suggested = suggestion;
        return target;
    }));
    EXPECT_NE(suggested, design.GetDesignPath());
    EXPECT_TRUE(design.IsModified());
    EXPECT_EQ(UndoLevels(design), levels);
    EXPECT_TRUE(sheet->IsSelected(chosen));

    // The export uses the one-sheet form: a bare Tavro element with no TavroSheets root, holding
    // the selected mark and not the other.
    const std::string exported = ReadBytes(target);
    EXPECT_NE(exported.find("<Tavro>"), std::string::npos);
    EXPECT_EQ(exported.find("TavroSheets"), std::string::npos);
    EXPECT_NE(exported.find("chosen"), std::string::npos);
    EXPECT_EQ(exported.find("left"), std::string::npos);

    // The file of one sheet opens as a design of one sheet.
    TestDesign reopened;
    // A file of one sheet with an object opens as READ_OK and gives a design of one sheet.
    EXPECT_EQ(reopened.LoadDesignFile(target), CTavrinMultiDoc::READ_OK);
    ASSERT_EQ(reopened.GetSheetCount(), 1);
    EXPECT_EQ(reopened.GetSheet(0)->GetObjectCount(), 1u);

    // An existing file is replaced only when the user agrees.
    sheet->Select(design.GetSheet(0)->GetObjects().back());
    {
        // MessageCapture answers the overwrite question with IDNO. Exactly one message appears,
        // message 1903 formatted with the target, the export returns false, and the file keeps its
        // bytes.
        pelmar::MessageCapture capture(IDNO);
        EXPECT_FALSE(design.ExportSelection(true, [&](const wxString&) { return target; }));
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].text, wxString::Format(ResourceText(1903), target));
        EXPECT_EQ(ReadBytes(target), exported);
    }
    {
        // With IDYES the existing file is replaced, and the new contents include "left".
        pelmar::MessageCapture capture(IDYES);
        EXPECT_TRUE(design.ExportSelection(true, [&](const wxString&) { return target; }));
        EXPECT_NE(ReadBytes(target).find("left"), std::string::npos);
    }
    // Cancelled.
    EXPECT_FALSE(design.ExportSelection(true, [](const wxString&) { return wxString(); }));
}

// ---- autosave copy ----------------------------------------------------------------

TEST_F(DesignTest, AutoSaveWritesABackupOfSavedDesignsOnly)
{
    TestDesign design;
    CTavrinDoc* sheet = design.GetSheet(0);
    sheet->Add(std::make_unique<CTestMark>(sheet, wxS("first")));
    // A design never saved has no path to copy beside. AutoSave still returns true, reports
    // nothing and writes no file into the folder.
    EXPECT_TRUE(design.AutoSave());  // never saved: no copy, no message
    EXPECT_TRUE(design.GetFileReport().IsEmpty());
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(folder.Path(), &files), 0u);

    const wxString path = folder.File(wxS("amp.dsn"));
    ASSERT_TRUE(design.SaveDesignFile(path));
    // Unchanged since the save: its file is the copy; nothing is written.
    EXPECT_TRUE(design.AutoSave());
    EXPECT_TRUE(design.GetFileReport().IsEmpty());
    EXPECT_FALSE(wxFileName::FileExists(path + wxS(".backup")));
    sheet->Add(std::make_unique<CTestMark>(sheet, wxS("second")));
    ASSERT_TRUE(design.IsModified());
    const std::size_t levels = UndoLevels(design);
    const std::string saved = ReadBytes(path);

    // Once the design is modified, the copy goes to the design path plus ".backup". It holds the
    // change, while the design file, the modified state and the undo state stay as they were.
    EXPECT_TRUE(design.AutoSave());
    EXPECT_TRUE(design.GetFileReport().IsEmpty());
    const std::string backup = ReadBytes(path + wxS(".backup"));
    EXPECT_NE(backup.find("second"), std::string::npos);
    EXPECT_TRUE(design.IsModified());
    EXPECT_EQ(UndoLevels(design), levels);
    EXPECT_EQ(ReadBytes(path), saved);  // the design file itself is untouched

    // The copy is exactly what a save writes.
    ASSERT_TRUE(design.SaveDesignFile(folder.File(wxS("now.dsn"))));
    EXPECT_EQ(ReadBytes(folder.File(wxS("now.dsn"))), backup);

    // A copy that cannot be written: message 1005, then which file and why;
    // nothing else changes.
    const wxString blocked = design.GetDesignPath() + wxS(".backup");
    // A folder with a subfolder inside now sits at the backup path, so the copy cannot be written
    // there.
    wxMkdir(blocked);
    wxMkdir(blocked + wxS("/keep"));
    sheet->Add(std::make_unique<CTestMark>(sheet, wxS("third")));
    // The failed copy returns false and reports only id 1005. Its text is message 1005, a newline,
    // then message 2693 formatted with the blocked path and message 2694.
    EXPECT_FALSE(design.AutoSave());
    ASSERT_EQ(design.GetFileReport().Ids(), std::vector<unsigned>{1005});
    EXPECT_EQ(CFileReport::TextOf(design.GetFileReport().Entries()[0]),
              ResourceText(1005) + wxS("\n") + pelmar::ResourceText(2693, {blocked, ResourceText(2694)}));
    EXPECT_TRUE(design.IsModified());
}

TEST_F(DesignTest, AutoSaveLeavesTheCopyOfAnUnchangedDesignAlone)
{
    // A copy left by a run that ended before its changes were saved.
    const wxString path = folder.File(wxS("amp.dsn"));
    {
        TestDesign design;
        CTavrinDoc* sheet = design.GetSheet(0);
        sheet->Add(std::make_unique<CTestMark>(sheet, wxS("saved")));
        ASSERT_TRUE(design.SaveDesignFile(path));
        sheet->Add(std::make_unique<CTestMark>(sheet, wxS("unsaved")));
        ASSERT_TRUE(design.AutoSave());
    }
    const std::string copy = ReadBytes(path + wxS(".backup"));
    ASSERT_NE(copy.find("unsaved"), std::string::npos);

    // Opened again and only looked at: the copy stays as it was.
    TestDesign design;
    // Freshly loaded and untouched, the design is unmodified, so AutoSave succeeds without
    // replacing the copy left behind.
    ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    ASSERT_FALSE(design.IsModified());
    EXPECT_TRUE(design.AutoSave());
    EXPECT_TRUE(design.GetFileReport().IsEmpty());
    EXPECT_EQ(ReadBytes(path + wxS(".backup")), copy);

    // A change undone back to the saved state is no change either.
    CTavrinDoc* sheet = design.GetSheet(0);
    // The new undo level lets Undo(true) remove just the added mark and bring the design back to
    // its saved level, so it is unmodified and the copy stays.
    sheet->SetNewUndoLevel();
    sheet->Add(std::make_unique<CTestMark>(sheet, wxS("again")));
    ASSERT_TRUE(design.IsModified());
    sheet->Undo(true);
    ASSERT_FALSE(design.IsModified());
    EXPECT_TRUE(design.AutoSave());
    EXPECT_EQ(ReadBytes(path + wxS(".backup")), copy);

    // Changed: the copy follows the design.
    sheet->SetNewUndoLevel();
    sheet->Add(std::make_unique<CTestMark>(sheet, wxS("changed")));
    EXPECT_TRUE(design.AutoSave());
    EXPECT_NE(ReadBytes(path + wxS(".backup")).find("changed"), std::string::npos);
}

// ---- the styles of shapes in a saved design ---------------------------------------

// A design as earlier saves left it: the line's navy entry (2) is followed by
// the copies its loaded shapes were given at run time (6 to 9), among them a
// second navy one and one equal to the table's default. Loaded, every entry keeps
// the id the file gave it, so the design saves as it was read.
TEST_F(DesignTest, ShapesKeepTheirStyleIdsThroughALoadAndSave)
{
    // The fixture is read from the source tree and copied into the temporary folder, so loading
    // and saving never touch the source file.
    const wxString fixture = wxString::FromUTF8(PELMAR_SOURCE_DIR) + wxS("/tests/data/objects/shape_styles.dsn");
    const std::string original = ReadBytes(fixture);
    ASSERT_FALSE(original.empty());
    const wxString path = folder.File(wxS("shapes.dsn"));
    WriteBytes(path, original);

    TestDesign design;
    ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    EXPECT_TRUE(design.GetFileReport().IsEmpty());
    const CDesignOptions& options = design.GetSheet(0)->GetOptions();
    // Records compared field by field with what the loaded tables hold.
    const LineStyleRecord navy{0, 2, 0x800000}, dashed{1, 1, 0x0000FF}, plain{0, 1, 0}, thick{0, 4, 0x008000};
    const FillStyleRecord hatch{3, 0xFF8000};
    struct Expected {
        int kind;
        LineStyleRecord style;
        FillStyleRecord fill;
    };
    // The fill record behind id 0 in the loaded table, expected for shapes whose fill field stays
    // 0.
    const FillStyleRecord none = options.FindFillStyle(0);
    // One entry per object, in the sheet's object order, giving its kind and the line and fill
    // records its style ids must lead to.
    const Expected expected[] = {{KIND_LINE, navy, none},      {KIND_RECTANGLE, navy, none}, {KIND_ELLIPSE, dashed, hatch},
                                 {KIND_RECTANGLE, plain, none}, {KIND_RECTANGLE, navy, hatch}, {KIND_POLYGON, thick, none}};
    std::vector<const CDrawingObject*> objects;
    for (const CDrawingObject* object : design.GetSheet(0)->GetObjects())
        objects.push_back(object);
    ASSERT_EQ(objects.size(), std::size(expected));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(objects[i]->GetKind(), expected[i].kind);
        // Lines carry only a line style. Rectangles, ellipses and polygons carry a style and a
        // fill. Any other type keeps ids 0 for both lookups.
        short style = 0, fill = 0;
        if (auto* line = dynamic_cast<const CDrawLine*>(objects[i])) {
            style = static_cast<short>(line->GetStyle());
        } else if (auto* square = dynamic_cast<const CDrawSquare*>(objects[i])) {
            style = static_cast<short>(square->m_style);
            fill = static_cast<short>(square->m_fill);
        } else if (auto* polygon = dynamic_cast<const CDrawPolygon*>(objects[i])) {
            style = static_cast<short>(polygon->m_style);
            fill = static_cast<short>(polygon->m_fill);
        }
        EXPECT_EQ(options.FindLineStyle(style), expected[i].style);
        EXPECT_EQ(options.FindFillStyle(fill), expected[i].fill);
    }

    // An empty string means the two files have no differing line, so the re-save is identical to
    // the fixture.
    EXPECT_EQ(FirstDifferentLine(SaveToBytes(design, folder.File(wxS("again.dsn"))), original), "");
}
