// The modified mark of a design's titles through undo and redo, as a person
// meets it: real clicks on a wire of each example design, Delete, Ctrl+Z,
// Ctrl+Y and Ctrl+S typed. A click only selects, so taking it back
// leaves the design as saved; undo past a save marks it changed, and redo
// back up to the save takes the mark away again. Once a new step follows an
// undo past the save, no undo leads back to the file: the mark stays and
// Ctrl+W asks. A change no undo holds (a sheet renamed, a new page size)
// keeps the mark whatever is undone. Undo leaves no trace of what it took
// back: a pin moved on a sub-circuit sheet comes back with every flag it had,
// and an older binary design imported and taken back leaves nothing in the
// definitions the design writes.
#include <gtest/gtest.h>

#include <wx/docmdi.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnswerEveryBox.h"
#include "DialogAnswer.h"
#include "DialogControls.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "app/dialogs/DlgRenameSheet.h"
#include "app/printing/DlgPageSizeBox.h"
#include "app/sheet/FolderFrame.h"
#include "app/sheet/FolderTabCtrl.h"
#include "app/widgets/MessageBoxes.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DesignDetails.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "objects/text_test_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"

namespace {

class UndoSavedStateTest : public ScratchSessionTest {
protected:
    // The first wire of the sheet in view that is long enough to click on.
    CDrawingObject* Wire(int skip = 0)
    {
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (o->GetKind() == KIND_WIRE && std::abs(o->a.x - o->b.x) + std::abs(o->a.y - o->b.y) > 40 && skip-- == 0)
                return o;
        return nullptr;
    }
    static CDoublePoint Middle(const CDrawingObject* o) { return {(o->a.x + o->b.x) / 2, (o->a.y + o->b.y) / 2}; }

    // A real press and release of the left button over a point of the sheet,
    // scrolled into the middle of the window first.
    void ClickAt(const CDoublePoint& p)
    {
        View()->CenterOn(p.x, p.y);
        SettleEvents();
        ClickWhereShown(p);
    }
    void ClickWhereShown(const CDoublePoint& p)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(SheetPointOnScreen(p));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
    }
    int Wires()
    {
        const auto& objects = Sheet()->GetObjects();
        return static_cast<int>(
            std::count_if(objects.begin(), objects.end(), [](const CDrawingObject* o) { return o->GetKind() == KIND_WIRE; }));
    }
    // F2, a click at each end, Esc: one wire more.
    void DrawWire(const CDoublePoint& from, const CDoublePoint& to)
    {
        const int before = Wires();
        View()->CenterOn((from.x + to.x) / 2, (from.y + to.y) / 2);
        SettleEvents();
        Key(WXK_F2, wxMOD_NONE);
        ClickWhereShown(from);
        ClickWhereShown(to);
        Key(WXK_ESCAPE, wxMOD_NONE);
        EXPECT_EQ(Wires(), before + 1) << "no wire drawn";
    }
    CDrawingObject* Symbol(const wxString& reference)
    {
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(o); symbol && symbol->GetFieldText(0) == reference)
                return symbol;
        return nullptr;
    }
    void Key(int key, int modifiers)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        SettleEvents();
    }
    // The sheet as a save writes it: only the resources its objects use.
    std::string Written()
    {
        Sheet()->GetOptions().ClearUsedFlags();
        return SavedXml();
    }
    // Where the object lies nearer than anything else, as a person points at it.
    CDoublePoint PointOn(CDrawingObject& object)
    {
        CDoubleRect box = object.ComputeBounds();
        box.Normalize();
        for (int i = 1; i < 16; ++i)
            for (int j = 1; j < 16; ++j) {
                const CDoublePoint p(box.left + (box.right - box.left) * i / 16, box.top + (box.bottom - box.top) * j / 16);
                const double d = object.Distance(p);
                bool nearest = d < 2;
                for (CDrawingObject* other : Sheet()->GetObjects())
                    if (nearest && other != &object && other->Distance(p) <= d + 4)
                        nearest = false;
                if (nearest)
                    return p;
            }
        ADD_FAILURE() << "no point nearer the object than anything else";
        return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
};

TEST_F(UndoSavedStateTest, AClickTakenBackLeavesEachExampleAsSavedAndUndoPastASaveMarksIt)
{
    for (const char* example : {"amplifier.dsn", "filter.dsn", "opamp.dsn"}) {
        SCOPED_TRACE(example);
        CloseWithoutSaving();
        const wxString path = folder.File(wxString::FromUTF8(example));
        OpenExampleCopy(wxString::FromUTF8(example), path);
        ASSERT_NE(Sheet(), nullptr);
        Frame().Raise();
        SettleEvents();
        const std::string original = ReadBytes(path);
        ExpectMarked(false, "opened");

        CDrawingObject* wire = Wire();
        ASSERT_NE(wire, nullptr);
        const CDoublePoint middle = Middle(wire);
        ClickAt(middle);
        ASSERT_TRUE(Sheet()->HasSelection()) << "the click selected nothing";
        ExpectMarked(false, "a wire clicked");
        Key('z', wxMOD_CONTROL);
        ExpectMarked(false, "the click taken back");
        Key('y', wxMOD_CONTROL);
        ExpectMarked(false, "the click brought back");

        // The wire deleted, saved, another wire clicked.
        ClickAt(middle);
        const std::string before = SavedXml();
        Key(WXK_DELETE, wxMOD_NONE);
        ASSERT_FALSE(SavedXml() == before) << "Delete deleted nothing";
        ExpectMarked(true, "the wire deleted");
        Key('s', wxMOD_CONTROL);
        ExpectMarked(false, "saved");
        ASSERT_FALSE(ReadBytes(path) == original) << "Ctrl+S wrote nothing";
        const std::string deleted = SavedXml();
        CDrawingObject* other = Wire();
        ASSERT_NE(other, nullptr);
        ClickAt(Middle(other));
        ASSERT_TRUE(Sheet()->HasSelection());
        ExpectMarked(false, "another wire clicked after the save");

        // Undo passes the click and the save and brings the wire back.
        Key('z', wxMOD_CONTROL);
        EXPECT_TRUE(SavedXml() == before) << "undo did not bring the wire back";
        ExpectMarked(true, "undone past the save");
        Key('y', wxMOD_CONTROL);
        EXPECT_TRUE(SavedXml() == deleted) << "redo did not delete the wire again";
        ExpectMarked(false, "redone up to the save");
        Key('y', wxMOD_CONTROL);
        ExpectMarked(false, "the click after the save brought back");
    }
}

// Two wires drawn and saved one after the other; Ctrl+Z takes the second
// back (changed against the file), a click on R1 is a new step, and Ctrl+Z
// takes the first back too: still changed, and closing asks.
TEST_F(UndoSavedStateTest, AStepAfterAnUndoPastTheSaveKeepsTheMarkAndClosingAsks)
{
    const wxString path = folder.File(wxS("amplifier.dsn"));
    OpenExampleCopy(wxS("amplifier.dsn"), path);
    ASSERT_NE(Sheet(), nullptr);
    Frame().Raise();
    SettleEvents();
    ExpectMarked(false, "opened");
    const int wires = Wires();
    const auto wiresIn = [](const std::string& bytes) {
        int count = 0;
        for (auto at = bytes.find("<WIRE "); at != std::string::npos; at = bytes.find("<WIRE ", at + 1))
            ++count;
        return count;
    };
    const int wiresInExample = wiresIn(ReadBytes(path));

    // Right of the circuit, where nothing joins them.
    DrawWire({1150, 200}, {1350, 200});
    ExpectMarked(true, "wire A drawn");
    Key('s', wxMOD_CONTROL);
    ExpectMarked(false, "wire A saved");
    DrawWire({1150, 300}, {1350, 300});
    ExpectMarked(true, "wire B drawn");
    Key('s', wxMOD_CONTROL);
    ExpectMarked(false, "wire B saved");
    const std::string file = ReadBytes(path);
    ASSERT_EQ(Wires(), wires + 2);
    ASSERT_EQ(wiresIn(file), wiresInExample + 2) << "Ctrl+S wrote both wires";

    Key('z', wxMOD_CONTROL);
    ASSERT_EQ(Wires(), wires + 1) << "Ctrl+Z took wire B back";
    ExpectMarked(true, "wire B taken back");
    CDrawingObject* r1 = Symbol(wxS("R1"));
    ASSERT_NE(r1, nullptr);
    const CDoubleRect box = r1->ComputeBounds();
    ClickAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    ASSERT_TRUE(Sheet()->IsSelected(Symbol(wxS("R1")))) << "the click did not pick R1";
    ExpectMarked(true, "R1 clicked");
    Key('z', wxMOD_CONTROL);
    ASSERT_EQ(Wires(), wires) << "Ctrl+Z took wire A back";
    ExpectMarked(true, "wire A taken back too");

    // Ctrl+W asks; Cancel keeps the window and the file as saved.
    wxDocument* design = Current();
    {
        AnswerEveryBox boxes({wxID_CANCEL});
        Key('w', wxMOD_CONTROL);
        ASSERT_EQ(boxes.texts.size(), 1u) << "Ctrl+W closed without asking";
        EXPECT_TRUE(boxes.texts[0].Contains(design->GetUserReadableName())) << boxes.texts[0];
    }
    const auto documents = Manager().GetDocumentsVector();
    EXPECT_NE(std::find(documents.begin(), documents.end(), design), documents.end()) << "Cancel closed the window";
    EXPECT_EQ(ReadBytes(path), file) << "the file holds both wires still";
}

// A change the undo history does not hold (the sheet renamed) stays a change
// when an undo takes the sheet's own edits back to their saved state.
TEST_F(UndoSavedStateTest, ARenamedSheetStaysMarkedWhenUndoTakesTheDrawingBack)
{
    const wxString path = folder.File(wxS("filter.dsn"));
    OpenExampleCopy(wxS("filter.dsn"), path);
    ASSERT_NE(Sheet(), nullptr);
    Frame().Raise();
    SettleEvents();
    CDrawingObject* wire = Wire();
    ASSERT_NE(wire, nullptr);
    ClickAt(Middle(wire));
    Key(WXK_DELETE, wxMOD_NONE);
    ExpectMarked(true, "a wire deleted");
    {
        DialogOnScreen<CDlgRenameSheet> rename([](CDlgRenameSheet& dialog) {
            wxWindow* field = dialog.FindWindow(CDlgRenameSheet::kNameId);
            ClickScreen(ScreenCentre(*field));
            dynamic_cast<wxTextCtrl*>(field)->SelectAll();
            TypeText("Fresh");
            ClickScreen(ScreenCentre(*dialog.FindWindow(wxID_OK)));
        });
        Command(ID_RENAME_SHEET);
    }
    ASSERT_EQ(Sheet()->GetSheetName(), wxS("Fresh"));
    Key('z', wxMOD_CONTROL);
    ExpectMarked(true, "the deletion taken back, the sheet still renamed");
    Key('s', wxMOD_CONTROL);
    ExpectMarked(false, "saved");
}

// A new page size is a change to save though no undo holds it: the mark
// follows it, Ctrl+W asks, Ctrl+S writes the size. Отмена, or OK with the
// size as it was, changes nothing.
TEST_F(UndoSavedStateTest, ANewPageSizeMarksTheDesignAndClosingAsks)
{
    const wxString path = folder.File(wxS("filter.dsn"));
    OpenExampleCopy(wxS("filter.dsn"), path);
    ASSERT_NE(Sheet(), nullptr);
    Frame().Raise();
    SettleEvents();
    const CSize before = Sheet()->GetDetails().GetSheetSize();
    ASSERT_NE(before.cx, 2000) << "the example is already 400 mm wide";
    const struct {
        const char* what;
        const char* width;  // typed in millimetres; null types nothing
        bool ok;
        CSize size;
        bool marked;
    } answers[] = {
        {"Отмена after a new width", "400", false, before, false},
        {"OK with the size as it was", nullptr, true, before, false},
        {"OK after a new width", "400", true, CSize(2000, before.cy), true},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.what);
        {
            DialogAnswer<CDlgPageSizeBox> dialog([&answer](CDlgPageSizeBox& box) {
                if (answer.width)
                    Control<wxTextCtrl>(box, CDlgPageSizeBox::kWidth)->SetValue(wxString::FromUTF8(answer.width));
                return answer.ok ? box.Accept() : wxID_CANCEL;
            });
            Command(ID_PAGE_SIZE);
        }
        EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), answer.size);
        ExpectMarked(answer.marked, answer.what);
    }

    // Undo has no step to take back; the mark stays, and Ctrl+W asks.
    Key('z', wxMOD_CONTROL);
    ExpectMarked(true, "Ctrl+Z pressed");
    wxDocument* design = Current();
    {
        AnswerEveryBox boxes({wxID_CANCEL});
        Key('w', wxMOD_CONTROL);
        ASSERT_EQ(boxes.texts.size(), 1u) << "Ctrl+W closed without asking";
    }
    const auto documents = Manager().GetDocumentsVector();
    ASSERT_NE(std::find(documents.begin(), documents.end(), design), documents.end()) << "Cancel closed the window";
    Key('s', wxMOD_CONTROL);
    ExpectMarked(false, "saved");
    CloseWithoutSaving();
    ASSERT_NE(Manager().CreateDocument(path, wxDOC_SILENT), nullptr);
    Idle();
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), CSize(2000, before.cy)) << "Ctrl+S wrote the new size";
}

// A pin of a sub-circuit sheet that shows its number in the file (which such
// a sheet never paints) is moved with the mouse: Ctrl+Z gives it back whole,
// flag and all, and the design is as its file again.
TEST_F(UndoSavedStateTest, APinMovedOnASubCircuitSheetComesBackWithItsFlags)
{
    std::string design = ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/filter.dsn"));
    const std::string pin = "number='1' show='1' length='20' number_pos='0' centre_name='0'>IN</PIN>";
    const std::size_t at = design.find(pin);
    ASSERT_NE(at, std::string::npos);
    design.replace(at, pin.size(), "number='1' show='3' length='20' number_pos='0' centre_name='0'>IN</PIN>");
    const wxString path = folder.File(wxS("sub.dsn"));
    WriteBytes(path, design);
    ASSERT_NE(Manager().CreateDocument(path, wxDOC_SILENT), nullptr);
    Idle();
    Frame().Raise();
    SettleEvents();

    // The sub-circuit sheet's tab clicked.
    CFolderTabCtrl* tabs = View()->GetFolderFrame()->GetTabCtrl();
    ASSERT_EQ(tabs->GetItemCount(), 2);
    const wxRect tab = tabs->GetTabRect(1);
    ClickScreen(tabs->ClientToScreen(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2)));
    ASSERT_TRUE(WaitForCondition([&] { return Sheet()->IsHierarchicalSymbol(); }, 3000)) << "the tab did not show the sheet";
    CDrawPin* in = nullptr;
    for (CDrawingObject* o : Sheet()->GetObjects())
        if (auto* p = dynamic_cast<CDrawPin*>(o); p && p->GetPinName() == wxS("IN"))
            in = p;
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->GetShow(), 3);
    const std::string file = Written();

    const CDoublePoint from = PointOn(*in);
    View()->CenterOn(from.x, from.y);
    SettleEvents();
    DragOnSheet(from, {from.x, from.y + 50});
    ASSERT_FALSE(Written() == file) << "the drag moved nothing";
    EXPECT_TRUE(Current()->IsModified());

    Key('z', wxMOD_CONTROL);
    EXPECT_TRUE(Written() == file) << "undo did not give the pin back as the file holds it";
    ExpectMarked(false, "the move taken back");
    Key('y', wxMOD_CONTROL);
    EXPECT_FALSE(Written() == file);
    ExpectMarked(true, "the move brought back");
}

// An older binary design holding a symbol that no open library knows (shown
// by the placeholder definition, which opamp.dsn writes too) is imported,
// dropped and taken back: the design writes what it wrote before.
TEST_F(UndoSavedStateTest, AnOlderBinaryDesignImportedAndTakenBackLeavesNoTrace)
{
    using namespace pelmar_test;
    // Record 21: a symbol bound by a library name, with its fields and place.
    std::string legacy = LegacyHeader() + ByteString({21}) + LegacyString("NO_SUCH_PART_1") +
                         LegacyString("NO_SUCH_PART_1") + LegacyString("") + LegacyString("J1");
    for (const auto& [x, y] : {std::pair{5, -17}, {5, 13}, {5, -2}})
        legacy += Int32(x) + Int32(y);
    legacy += ByteString({7, 3}) + Int32(500) + Int32(300) + ByteString({0, 0});
    const wxString legacyPath = folder.File(wxS("old.dsn"));
    WriteBytes(legacyPath, legacy);

    // The op amp design with the sub-design its sub-circuit symbol names beside it.
    WriteBytes(folder.File(wxS("filter.dsn")), ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/filter.dsn")));
    OpenExampleCopy(wxS("opamp.dsn"), folder.File(wxS("opamp.dsn")));
    Frame().Raise();
    SettleEvents();
    const std::string file = Written();
    ASSERT_NE(file.find("No Symbol Defined"), std::string::npos);
    const std::size_t objects = Sheet()->GetObjectCount();

    {
        FileDialogAnswers dialogs({legacyPath});
        Key('i', wxMOD_CONTROL);
    }
    ASSERT_TRUE(WaitForCondition([&] { return Sheet()->GetObjectCount() == objects + 1; }, 3000)) << "nothing imported";
    const CDoublePoint drop = EmptySheetPointNear({400, 400});
    ClickWhereShown(drop);
    ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL) << "the import was not dropped";
    ASSERT_FALSE(Written() == file);

    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Sheet()->GetObjectCount(), objects);
    ExpectMarked(false, "the import taken back");
    EXPECT_TRUE(Written() == file) << "the design writes more than before the import";
}

}  // namespace
