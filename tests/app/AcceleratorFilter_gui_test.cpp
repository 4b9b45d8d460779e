// Keys typed into a panel of the property window: the main window's shortcuts
// act on the sheet first, the keys an edit field needs stay with the field, and
// right after the program gave the panel the focus every key goes to the
// shortcuts until the user clicks into the panel. Real key presses (XTest) into a
// text field the test puts on a panel.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <thread>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/widgets/AcceleratorFilter.h"
#include "app/windows/DesignDocument.h"
#include "app/widgets/EditToolbar.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"

namespace {

TEST(AcceleratorRules, WhichKeysOfAPanelGoToTheShortcutsFirst)
{
    struct Case {
        int key;
        bool ctrl, shift, alt, first;
        bool toAccelerators;
    };
    const Case cases[] = {
        {'A', false, false, false, false, false},       // typed into the field
        {'Z', false, false, false, false, false},
        {WXK_DELETE, false, false, false, false, false},
        {WXK_F2, false, false, false, false, true},     // tools
        {WXK_ESCAPE, false, false, false, false, true},
        {WXK_PAGEUP, false, false, false, false, true},
        {'1', false, false, false, false, true},
        {'A', true, false, false, false, true},         // Ctrl+A selects all on the sheet
        {'E', true, false, false, false, true},
        {'C', true, false, false, false, false},        // the field's clipboard and undo
        {'V', true, false, false, false, false},
        {'X', true, false, false, false, false},
        {'Y', true, false, false, false, false},
        {'Z', true, false, false, false, false},
        {WXK_INSERT, true, false, false, false, false},
        {WXK_DELETE, true, false, false, false, true},
        {WXK_INSERT, false, true, false, false, false},
        {WXK_DELETE, false, true, false, false, false},
        {'N', true, true, false, false, true},
        {'A', false, true, false, false, true},          // Shift+letter is no edit key here
        {WXK_BACK, false, false, true, false, true},    // Alt+Backspace: undo
        {'A', false, false, false, true, true},         // the flag sends everything first
        {WXK_DELETE, false, false, false, true, true},
        {'C', true, false, false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyGoesToAccelerators(c.key, c.ctrl, c.shift, c.alt, c.first), c.toAccelerators)
            << "key " << c.key << " ctrl " << c.ctrl << " shift " << c.shift << " alt " << c.alt << " first "
            << c.first;
}

class AcceleratorFilterTest : public FilterSessionTest {
protected:
    wxTextCtrl* field = nullptr;

    void SetUp() override
    {
        FilterSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        // A panel of the property window with a name field, as the text panels have.
        field = new wxTextCtrl(Panel(), wxID_ANY, wxS("R1"), wxPoint(4, 4), wxSize(120, -1));
        ShowPanel();
    }
    CEditDlg* Panel() { return Frame().GetPropertyWindow()->GetPanel(EditPanel::TextEdit); }
    // The panel shown (a tool chosen shows its own panel) and the user's click
    // into its field, which gives the window the keyboard; the focus is put
    // in the field, past its text.
    void ShowPanel()
    {
        Frame().GetPropertyWindow()->ShowPanel(Panel());
        Flush(200);
        wxUIActionSimulator sim;
        sim.MouseMove(field->ClientToScreen(wxPoint(field->GetClientSize().x - 8, field->GetClientSize().y / 2)));
        Flush(60);
        sim.MouseClick();
        Flush(150);
        EXPECT_TRUE(Frame().GetPropertyWindow()->IsActive()) << "a click into the panel gives it the keyboard";
        Focus();
    }

    size_t Objects() { return Sheet()->GetObjects().size(); }

    void Focus()
    {
        field->SetFocus();
        field->SetInsertionPointEnd();
        Flush(100);
    }
    static void Flush(int milliseconds) { FlushEvents(milliseconds); }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        Flush(150);
    }
};

TEST_F(AcceleratorFilterTest, ShortcutsActOnTheSheetAndEditKeysStayInTheField)
{
    ASSERT_TRUE(State(ID_TOOL_EDIT).checked);
    Key(WXK_F2);
    EXPECT_TRUE(State(ID_TOOL_WIRE).checked) << "F2 in the field chooses the wire tool";
    EXPECT_EQ(field->GetValue(), wxS("R1"));

    ShowPanel();
    Key('a');
    EXPECT_EQ(field->GetValue(), wxS("R1a")) << "a letter is typed into the field";
    EXPECT_TRUE(State(ID_TOOL_WIRE).checked);

    Key(WXK_ESCAPE);
    EXPECT_TRUE(State(ID_TOOL_EDIT).checked) << "Escape goes back to the select tool";

    // Ctrl+A selects the sheet; Delete then deletes a character, not the selection.
    const size_t before = Objects();
    ShowPanel();
    ASSERT_FALSE(Sheet()->HasSelection());
    Key('A', wxMOD_CONTROL);
    EXPECT_TRUE(Sheet()->HasSelection()) << "Ctrl+A in the field selects the sheet";
    ShowPanel();
    field->SetInsertionPoint(0);
    Key(WXK_DELETE);
    EXPECT_EQ(field->GetValue(), wxS("1a"));
    EXPECT_EQ(Objects(), before);
}

TEST_F(AcceleratorFilterTest, RightAfterAttachingEveryKeyGoesToTheShortcutsUntilAClick)
{
    const size_t before = Objects();
    ASSERT_GT(before, 0u);
    Command(ID_SELECT_ALL);
    Focus();
    Frame().GetAcceleratorFilter().SetAcceleratorsFirst(true);
    Key(WXK_DELETE);
    EXPECT_LT(Objects(), before) << "Delete deletes the sheet's selection";
    EXPECT_EQ(field->GetValue(), wxS("R1"));
    EXPECT_TRUE(Frame().GetAcceleratorFilter().GetAcceleratorsFirst()) << "a key the shortcuts took keeps the flag";

    // A letter no shortcut takes ends the state and is typed.
    Key('q');
    EXPECT_FALSE(Frame().GetAcceleratorFilter().GetAcceleratorsFirst());
    EXPECT_EQ(field->GetValue(), wxS("R1q"));

    // A click into the panel ends it too.
    Frame().GetAcceleratorFilter().SetAcceleratorsFirst(true);
    wxUIActionSimulator sim;
    sim.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(10, 5));
    Flush(60);
    sim.MouseClick();
    Flush(150);
    EXPECT_FALSE(Frame().GetAcceleratorFilter().GetAcceleratorsFirst());
}

TEST_F(AcceleratorFilterTest, ADialogsFieldNeverSeesTheShortcuts)
{
    wxDialog dialog(&Frame(), wxID_ANY, wxS("dialog"));
    auto* text = new wxTextCtrl(&dialog, wxID_ANY, wxS(""), wxPoint(4, 4), wxSize(120, -1));
    dialog.Show();
    Flush(200);
    text->SetFocus();
    Flush(100);
    Key(WXK_F2);
    Key('b');
    EXPECT_TRUE(State(ID_TOOL_EDIT).checked);
    EXPECT_EQ(text->GetValue(), wxS("b"));
    dialog.Hide();
}

}  // namespace
