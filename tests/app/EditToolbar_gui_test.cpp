// The property window as a person meets it: real clicks on a placed symbol and
// a wire show their panels, and the keys typed next (R, L, Ctrl+R, F, Delete,
// Ctrl+Z) still act on the sheet; the window never takes the keyboard by being
// shown. The same again under a window manager, in a display of its own, when
// one is installed. The window keeps the place the user gave it as the main
// window moves.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "WindowManagerRun.h"
#include "app/panels/EditToolbar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"

namespace {

class PropertyWindowFocusTest : public EditorSessionTest {
protected:
    TempFolder folder;

    void SetUp() override
    {
        EditorSessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        if (UnderWindowManager()) {
            ASSERT_TRUE(WaitForCondition(WindowManagerRuns, 5000)) << "the window manager did not start";
        }
        OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
        ASSERT_NE(Sheet(), nullptr);
        Frame().Raise();
        SettleEvents();
    }

    void TearDown() override
    {
        CloseWithoutSaving();
        EditorSessionTest::TearDown();
    }


    CDrawingObject* FirstOfKind(int kind)
    {
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (o->GetKind() == kind)
                return o;
        return nullptr;
    }

    // A real press and release of the left button over a point of the sheet.
    void ClickAt(const CDoublePoint& p)
    {
        View()->CenterOn(p.x, p.y);
        SettleEvents();
        const CPoint d = View()->GetActiveTransform()->DesignToDevice(p);
        wxUIActionSimulator sim;
        sim.MouseMove(View()->GetWindow()->ClientToScreen(wxPoint(d.x, d.y)));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
    }

    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        SettleEvents();
    }

    // Clicks the object's middle, then R, L, Ctrl+R, F, Delete and Ctrl+Z, each of which
    // must change the sheet.
    void ClickAndEditWithKeys(int kind, EditPanel panel)
    {
        CDrawingObject* object = FirstOfKind(kind);
        ASSERT_NE(object, nullptr);
        const CDoublePoint middle((object->a.x + object->b.x) / 2, (object->a.y + object->b.y) / 2);
        ClickAt(middle);
        ASSERT_TRUE(Sheet()->HasSelection()) << "the click selected nothing";
        CEditToolbar* window = Frame().GetPropertyWindow();
        EXPECT_TRUE(window->IsShown()) << "the property window shows the object's panel";
        EXPECT_EQ(window->GetShownPanel(), window->GetPanel(panel));
        SaveScreenshot(&Frame(), wxString::Format(wxS("property-window-kind-%d%s"), kind,
                                                  UnderWindowManager() ? "-wm" : ""));

        // Turning a wire about its middle, a quarter each time, changes it
        // every time; mirroring may leave it as it was.
        struct Edit {
            int key, modifiers;
            const char* what;
        };
        std::vector<Edit> edits{{'r', wxMOD_NONE, "R"}, {'l', wxMOD_NONE, "L"}, {'R', wxMOD_CONTROL, "Ctrl+R"}};
        if (kind == KIND_SYMBOL)
            edits.push_back({'f', wxMOD_NONE, "F"});
        std::string turned = SavedXml();
        for (const Edit& edit : edits) {
            Key(edit.key, edit.modifiers);
            const std::string now = SavedXml();
            EXPECT_NE(now, turned) << edit.what << " changed nothing";
            turned = now;
        }
        // (Turning may have split the wires that follow a symbol.)
        const size_t count = Sheet()->GetObjects().size();
        Key(WXK_DELETE);
        EXPECT_LT(Sheet()->GetObjects().size(), count) << "Delete deleted nothing";
        Key('z', wxMOD_CONTROL);
        EXPECT_EQ(Sheet()->GetObjects().size(), count) << "Ctrl+Z brought nothing back";
        EXPECT_EQ(SavedXml(), turned);
        // The window never took the keyboard on its own.
        for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
            EXPECT_NE(w, window) << "the property window has the focus";
    }
};

TEST_F(PropertyWindowFocusTest, KeysActOnTheSheetAfterClickingASymbolAndAWire)
{
    {
        SCOPED_TRACE("a placed symbol");
        ClickAndEditWithKeys(KIND_SYMBOL, EditPanel::MethodEdit);
    }
    // Away from everything: the selection goes and the window hides.
    ClickAt(CDoublePoint(20, 20));
    {
        SCOPED_TRACE("a wire");
        ClickAndEditWithKeys(KIND_WIRE, EditPanel::Line);
    }
}

// Not run under the window manager, which places windows by its own rules.
class PropertyWindowPlaceTest : public PropertyWindowFocusTest {};

TEST_F(PropertyWindowPlaceTest, TheWindowKeepsThePlaceTheUserGaveIt)
{
    CEditToolbar* window = Frame().GetPropertyWindow();
    Frame().SetSize(wxRect(60, 40, 900, 700));
    SettleEvents();
    Command(ID_TOOL_WIRE);
    SettleEvents();
    ASSERT_TRUE(window->IsShown());
    const wxRect frame = Frame().GetScreenRect();
    EXPECT_EQ(window->GetPosition(), wxPoint(frame.GetRight() + 1 - CEditToolbar::kInitialWidth,
                                             frame.y + CEditToolbar::kTopOffset))
        << "first beside the main window's top-right corner";

    // The user puts it elsewhere.
    const wxPoint placed(frame.x + 150, frame.y + 300);
    window->Move(placed);
    SettleEvents();
    ASSERT_EQ(window->GetPosition(), placed);

    struct Step {
        const char* what;
        wxRect frame;
        wxPoint expected;
    };
    const Step steps[] = {
        {"the main window moves 30 right and 20 down", wxRect(90, 60, 900, 700), placed + wxPoint(30, 20)},
        {"its bottom edge moves", wxRect(90, 60, 900, 600), placed + wxPoint(30, 20)},
        {"its left edge moves", wxRect(50, 60, 940, 600), placed + wxPoint(30, 20)},
        {"its right edge moves", wxRect(50, 60, 900, 600), placed + wxPoint(-10, 20)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Frame().SetSize(step.frame);
        SettleEvents();
        ASSERT_EQ(Frame().GetScreenRect(), step.frame);
        EXPECT_EQ(window->GetPosition(), step.expected);
    }

    // Hidden and shown again, it comes back where it was.
    Command(ID_TOOL_EDIT);
    SettleEvents();
    ASSERT_FALSE(window->IsShown());
    Frame().SetSize(wxRect(70, 60, 900, 600));
    SettleEvents();
    Command(ID_TOOL_LABEL);
    SettleEvents();
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetPosition(), placed + wxPoint(10, 20));
    EXPECT_EQ(window->GetScreenRect().GetPosition(), placed + wxPoint(10, 20));
}

// The same test in a display of its own with a window manager running, which
// decides itself which window gets the keyboard when one is shown or raised.
TEST(PropertyWindowFocusUnderWindowManager, KeysActOnTheSheet)
{
    RunUnderWindowManager("PropertyWindowFocusTest.*", {"PropertyWindowFocusTest.KeysActOnTheSheet"});
}

}  // namespace
