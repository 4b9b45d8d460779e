// The modified mark of a design's titles through undo and redo, as a person
// meets it: real clicks on a wire of each example design, Delete, Ctrl+Z,
// Ctrl+Y and Ctrl+S typed. A click only selects, so taking it back
// leaves the design as saved; undo past a save marks it changed, and redo
// back up to the save takes the mark away again. A change no undo holds (a
// sheet renamed) keeps the mark whatever is undone.
#include <gtest/gtest.h>

#include <wx/docmdi.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/widgets/DlgRenameSheet.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"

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

    // A real press and release of the left button over a point of the sheet.
    void ClickAt(const CDoublePoint& p)
    {
        View()->CenterOn(p.x, p.y);
        FlushEvents(100);
        wxUIActionSimulator sim;
        sim.MouseMove(SheetPointOnScreen(p));
        FlushEvents(80);
        sim.MouseClick();
        FlushEvents(300);
    }
    void Key(int key, int modifiers)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        FlushEvents(300);
    }
    // Both titles carry the mark, and the design answers modified, or neither.
    void ExpectMarked(bool marked, const char* when)
    {
        SCOPED_TRACE(when);
        Idle();
        FlushEvents(50);
        const wxString name = Current()->GetUserReadableName();
        EXPECT_EQ(Frame().GetTitle(), name + (marked ? wxS(" *") : wxS("")) + wxS(" - Pelmar"));
        auto* child = dynamic_cast<wxDocMDIChildFrame*>(View()->GetFrame());
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetTitle().EndsWith(wxS(" *")), marked) << child->GetTitle();
        EXPECT_EQ(Current()->IsModified(), marked);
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
        FlushEvents(200);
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

// A change the undo history does not hold (the sheet renamed) stays a change
// when an undo takes the sheet's own edits back to their saved state.
TEST_F(UndoSavedStateTest, ARenamedSheetStaysMarkedWhenUndoTakesTheDrawingBack)
{
    const wxString path = folder.File(wxS("filter.dsn"));
    OpenExampleCopy(wxS("filter.dsn"), path);
    ASSERT_NE(Sheet(), nullptr);
    Frame().Raise();
    FlushEvents(200);
    CDrawingObject* wire = Wire();
    ASSERT_NE(wire, nullptr);
    ClickAt(Middle(wire));
    Key(WXK_DELETE, wxMOD_NONE);
    ExpectMarked(true, "a wire deleted");
    {
        DialogOnScreen<CDlgRenameSheet> rename([](CDlgRenameSheet& dialog) {
            wxWindow* field = dialog.FindWindow(CDlgRenameSheet::kNameId);
            ClickScreen(ScreenCentre(*field), 150);
            dynamic_cast<wxTextCtrl*>(field)->SelectAll();
            TypeText("Fresh", 150);
            ClickScreen(ScreenCentre(*dialog.FindWindow(wxID_OK)), 300);
        });
        Command(ID_RENAME_SHEET);
    }
    ASSERT_EQ(Sheet()->GetSheetName(), wxS("Fresh"));
    Key('z', wxMOD_CONTROL);
    ExpectMarked(true, "the deletion taken back, the sheet still renamed");
    Key('s', wxMOD_CONTROL);
    ExpectMarked(false, "saved");
}

}  // namespace
