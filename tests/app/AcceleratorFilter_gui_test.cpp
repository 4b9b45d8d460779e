// Keys typed into a panel of the property window: the main window's shortcuts
// act on the sheet first, the keys an edit field needs stay with the field, and
// right after the program gave the panel the focus every key goes to the
// shortcuts until the user clicks into the panel. Real key presses (XTest) into a
// text field the test puts on a panel, and into the elements bar's search field,
// docked and floating.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/panels/AcceleratorFilter.h"
#include "app/panels/EditToolbar.h"
#include "app/widgets/SymbolChooserBar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/AppProfile.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "symbols/LibraryStore.h"
#include "symbols/LibraryStoreNameSet.h"
#include "symbols/TavrinMultiSymbolDoc.h"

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
        SettleEvents();
        wxUIActionSimulator sim;
        sim.MouseMove(field->ClientToScreen(wxPoint(field->GetClientSize().x - 8, field->GetClientSize().y / 2)));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
        EXPECT_TRUE(Frame().GetPropertyWindow()->IsActive()) << "a click into the panel gives it the keyboard";
        Focus();
    }

    size_t Objects() { return Sheet()->GetObjects().size(); }

    void Focus()
    {
        field->SetFocus();
        field->SetInsertionPointEnd();
        SettleEvents();
    }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        SettleEvents();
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
    SettleEvents();
    sim.MouseClick();
    SettleEvents();
    EXPECT_FALSE(Frame().GetAcceleratorFilter().GetAcceleratorsFirst());
}

// Ctrl+Z and Ctrl+Y undo and redo what was typed into the field, never a
// step of the sheet; a text the program put in (the panel filled for another
// object) is where the field's history starts again.
TEST_F(AcceleratorFilterTest, CtrlZAndCtrlYUndoAndRedoTheTypingInTheField)
{
    const std::string sheet = SavedXml();
    const size_t levels = Sheet()->GetUndoLevelCount();
    Key('a');
    Key('b');
    ASSERT_EQ(field->GetValue(), wxS("R1ab"));
    const struct {
        int key;
        const char* text;
    } steps[] = {{'Z', "R1a"}, {'Z', "R1"}, {'Z', "R1"}, {'Y', "R1a"}, {'Y', "R1ab"}, {'Y', "R1ab"}, {'Z', "R1a"}};
    for (const auto& step : steps) {
        Key(step.key, wxMOD_CONTROL);
        EXPECT_EQ(field->GetValue(), wxString::FromUTF8(step.text)) << char(step.key);
    }
    field->ChangeValue(wxS("C5"));
    Key('x');
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(field->GetValue(), wxS("C5"));
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(field->GetValue(), wxS("C5")) << "what the program put in is not undone";
    EXPECT_EQ(SavedXml(), sheet);
    EXPECT_EQ(Sheet()->GetUndoLevelCount(), levels);
}

TEST_F(AcceleratorFilterTest, ADialogsFieldNeverSeesTheShortcuts)
{
    wxDialog dialog(&Frame(), wxID_ANY, wxS("dialog"));
    auto* text = new wxTextCtrl(&dialog, wxID_ANY, wxS(""), wxPoint(4, 4), wxSize(120, -1));
    dialog.Show();
    SettleEvents();
    text->SetFocus();
    SettleEvents();
    Key(WXK_F2);
    Key('b');
    EXPECT_TRUE(State(ID_TOOL_EDIT).checked);
    EXPECT_EQ(text->GetValue(), wxS("b"));
    dialog.Hide();
}

// The elements bar's search field with a library open and a design in front,
// as a person has them: a click into the field, then typing. Ctrl+A there
// selects the field's text, with the bar docked, floating, or a symbol editor
// in front (in the property window it selects the sheet, as tested above).
class BarFieldKeysTest : public LibrarySessionTest {
protected:
    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        starter = OpenStarterLibrary();
        ASSERT_NE(starter, nullptr);
        OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
        ASSERT_NE(Sheet(), nullptr);
        Frame().Raise();
        SettleEvents();
    }
    void TearDown() override
    {
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
        // The bar's place as the user left it, not as the test did.
        CAppProfile::WriteString(wxS("Settings"), wxS("Layout"), layout);
    }

    wxTextCtrl* Field() { return Frame().GetElementsBar()->GetFilterCtrl(); }
    // The first click into the main window may only make it the active one.
    // With no window manager nothing activates a floating bar's window on a
    // click: it is raised as one would.
    void ClickIntoField()
    {
        for (int i = 0; i < 2 && wxWindow::FindFocus() != Field(); ++i) {
            auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(Field()));
            if (top && top != &Frame() && !top->IsActive())
                top->Raise();
            ClickScreen(ScreenCentre(*Field()));
        }
        ASSERT_EQ(wxWindow::FindFocus(), Field()) << "a click into the search field gives it the keyboard";
    }
    static void Key(int key, int modifiers = wxMOD_NONE) { PressKey(key, modifiers); }

    const wxString layout = CAppProfile::GetString(wxS("Settings"), wxS("Layout"));
    CLibraryStore* starter = nullptr;
};

TEST_F(BarFieldKeysTest, TheEditingKeysEditTheSearchFieldAndLeaveTheSheetAlone)
{
    // The bar docked, floating, and docked with a symbol editor in front.
    enum class Place { Docked, Floating, SymbolEditorInFront };
    for (const Place place : {Place::Docked, Place::Floating, Place::SymbolEditorInFront}) {
        SCOPED_TRACE(place == Place::Docked ? "docked" : place == Place::Floating ? "floating" : "symbol editor");
        const bool floating = place == Place::Floating;
        wxAuiPaneInfo& pane = Frame().GetAuiManager().GetPane(Frame().GetElementsBar());
        ASSERT_TRUE(pane.IsOk());
        if (place == Place::SymbolEditorInFront) {
            CLibraryStoreNameSet* resistor = starter->FindNameSetByName(wxS("R"));
            ASSERT_NE(resistor, nullptr);
            ASSERT_NE(OpenSymbolDocument(m_editor->GetDesignTemplate(),
                                         std::make_unique<CTavrinMultiSymbolDoc>(starter, *resistor)),
                      nullptr);
            ASSERT_TRUE(WaitForCondition([&] { return Current() && Current()->FindSymbol(); }, 2000));
            SettleEvents();
        }
        if (floating) {
            pane.Float().FloatingPosition(Frame().GetScreenPosition() + wxPoint(300, 200));
            Frame().GetAuiManager().Update();
            SettleEvents();
            ASSERT_TRUE(Field()->IsShownOnScreen());
        }
        Command(ID_TOOL_EDIT);
        Field()->ChangeValue(wxString());
        ClickIntoField();
        TypeText("res");
        ASSERT_EQ(Field()->GetValue(), wxS("res"));

        // Ctrl+A selects the field's text, and leaves the sheet alone.
        const SheetState before = SheetNow();
        Field()->SetInsertionPointEnd();
        Key('A', wxMOD_CONTROL);
        long from = -1;
        long to = -1;
        Field()->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, 3) << "Ctrl+A selects the whole text of the field";
        EXPECT_EQ(Field()->GetValue(), wxS("res"));
        EXPECT_EQ(wxWindow::FindFocus(), Field());
        EXPECT_TRUE(SheetNow() == before) << "Ctrl+A in the field left the sheet as it was";

        const struct {
            const char* what;
            int key;
            int modifiers;
            const char* text;  // the field's text after the key
        } keys[] = {
            {"Home", WXK_HOME, wxMOD_NONE, "res"},
            {"Delete", WXK_DELETE, wxMOD_NONE, "es"},
            {"End", WXK_END, wxMOD_NONE, "es"},
            {"Backspace", WXK_BACK, wxMOD_NONE, "e"},
            {"t", 't', wxMOD_NONE, "et"},
            {"2", '2', wxMOD_NONE, "et2"},
            {"Shift+Home", WXK_HOME, wxMOD_SHIFT, "et2"},  // the text selected
            {"Ctrl+C", 'C', wxMOD_CONTROL, "et2"},
            {"Ctrl+X", 'X', wxMOD_CONTROL, ""},
            {"Ctrl+V", 'V', wxMOD_CONTROL, "et2"},
            {"Ctrl+V again", 'V', wxMOD_CONTROL, "et2et2"},
            {"Ctrl+Z", 'Z', wxMOD_CONTROL, "et2"},
            {"Ctrl+Z again", 'Z', wxMOD_CONTROL, ""},
            {"Ctrl+Y", 'Y', wxMOD_CONTROL, "et2"},
        };
        for (const auto& key : keys) {
            SCOPED_TRACE(key.what);
            Key(key.key, key.modifiers);
            EXPECT_EQ(Field()->GetValue(), wxString::FromUTF8(key.text));
            EXPECT_EQ(wxWindow::FindFocus(), Field());
            EXPECT_TRUE(SheetNow() == before) << "the sheet, its selection and its undo history are untouched";
        }
        if (floating) {
            pane.Dock();
            Frame().GetAuiManager().Update();
            SettleEvents();
        }
    }
}

}  // namespace
