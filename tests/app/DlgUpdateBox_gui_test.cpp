// "Библиотечный элемент" and "Выбор элемента в составе ИС" run modally and
// worked with the mouse and keys as a person would: cells of the parameter
// list opened by clicks and typed into, names added and deleted, the SPICE
// page, and what reaches the element on "Сохранить" and on "Отмена".
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

#include "DialogControls.h"
#include "EditorWindows.h"
#include "UpdateBoxControls.h"
#include "app/dialogs/DlgPartsInPackage.h"
#include "app/dialogs/DlgUpdateBox.h"
#include "platform/AppServices.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "symbols/LibraryStoreNameSet.h"

namespace {

using Box = CDlgUpdateBox;

// Builds one attribute field. The show type goes into FT and the value into DEFAULT. Both strings
// pass through FromUTF8, so literals in the tests compare equal to the wxString text the dialog
// shows.
CSymbolField Field(const char* name, int showType, const char* value)
{
    CSymbolField field;
    field.NAME = wxString::FromUTF8(name);
    field.FT = showType;
    field.DEFAULT = wxString::FromUTF8(value);
    return field;
}

// Builds one name entry. Its description is derived from the name, so "R" gives "R part". m_nameId
// is fixed at 7 so that a test can check that the dialog carries the id through a save unchanged.
CLibraryStoreName Name(const char* name, const char* reference, std::vector<CSymbolField> attributes)
{
    CLibraryStoreName entry;
    entry.m_name = wxString::FromUTF8(name);
    entry.m_reference = wxString::FromUTF8(reference);
    entry.m_description = entry.m_name + wxS(" part");
    entry.m_nameId = 7;
    entry.m_attributes = std::move(attributes);
    return entry;
}

// A field as the test reads it back: name, show type and default value.
std::string FieldText(const CSymbolField& field)
{
    // Joins name, show type and default value with bars. A field named Value with FT 0 and default
    // 1k reads "Value|0|1k", so a failing comparison shows all three parts at once.
    return (field.NAME + wxS("|") + wxString::Format("%d", field.FT) + wxS("|") + field.DEFAULT).utf8_string();
}

// Keeps the order of m_attributes. Expectations built from it therefore also check where the
// dialog places the SPICE fields relative to the other attributes.
std::vector<std::string> FieldTexts(const CLibraryStoreName& name)
{
    std::vector<std::string> texts;
    for (const CSymbolField& field : name.m_attributes)
        texts.push_back(FieldText(field));
    return texts;
}

// Compares entry by entry and member by member, so a failure names the member that differs. The
// ASSERT on the counts stops the loop from indexing past the end of the shorter set; PPP and
// ORIENTATION are compared after the loop.
void ExpectSameNames(const CLibraryStoreNameSet& got, const CLibraryStoreNameSet& want)
{
    ASSERT_EQ(got.GetCount(), want.GetCount());
    for (int i = 0; i < got.GetCount(); ++i) {
        const CLibraryStoreName& a = got.GetEntries()[static_cast<size_t>(i)];
        const CLibraryStoreName& b = want.GetEntries()[static_cast<size_t>(i)];
        EXPECT_EQ(a.m_name, b.m_name);
        EXPECT_EQ(a.m_reference, b.m_reference);
        EXPECT_EQ(a.m_description, b.m_description);
        EXPECT_EQ(a.m_nameShowType, b.m_nameShowType);
        EXPECT_EQ(a.m_refShowType, b.m_refShowType);
        EXPECT_EQ(a.m_nameId, b.m_nameId);
        EXPECT_EQ(a.m_attributes, b.m_attributes);
    }
    EXPECT_EQ(got.PPP, want.PPP);
    EXPECT_EQ(got.ORIENTATION, want.ORIENTATION);
}

// Builds on EditorWindowsTest and uses its helpers: s_frame, WaitFor, SettleEvents, the Click
// functions, TypeText, Control and SaveScreenshot. It adds running the dialog modally and reading
// back its lists.
class UpdateBoxTest : public EditorWindowsTest {
protected:
    // Runs the dialog modally over the element; act works it once it is on
    // the screen. The dialog's answer, or wxID_ABORT when act left it open.
    int Run(CLibraryStoreNameSet& element, const std::function<void(Box&)>& act,
            const wxString& path = wxS("/home/user/libraries/parts.mdb"))
    {
        // The dialog lives on the stack of Run and is filled from the element by SetElement before
        // ShowModal starts. Only a save writes back into the element; the cancel test checks that
        // a cancel leaves it untouched.
        Box box(s_frame);
        box.SetElement(&element, path);
        bool acted = false;
        // CallAfter queues the lambda so it runs inside the event loop that ShowModal starts.
        // Called directly, act would run before the dialog is shown, and ShowModal would then
        // block with nothing left to end it.
        wxTheApp->CallAfter([&] {
            // The test waits until the window is on screen, then lets pending layout and focus
            // events run. Without this, clicks aimed at controls could land where the controls
            // have not yet been placed.
            WaitFor([&] { return box.IsShownOnScreen(); });
            SettleEvents();
            act(box);
            acted = true;
            // Left open by act: ended here, so a failing test never hangs.
            if (box.IsModal())
                box.EndModal(wxID_ABORT);
        });
        // ShowModal blocks until act, or the fallback above, ends the modal loop. It returns the
        // id passed to EndModal: wxID_OK, wxID_CANCEL or wxID_ABORT.
        const int answer = box.ShowModal();
        // acted stays false only if the queued lambda did not get past act before the modal loop
        // ended. An ASSERT that fails inside act returns from act alone, so acted is still set in
        // that case.
        EXPECT_TRUE(acted);
        return answer;
    }

    // Sends one key, as if typed, to the window that has the focus. It then settles events so the
    // dialog's handlers have run before the next check.
    static void Key(int key)
    {
        wxUIActionSimulator sim;
        sim.Char(key);
        SettleEvents();
    }
    // Clicks the line of a list box.
    static void ClickLine(wxListBox* list, int line)
    {
        // Steps down the client area two pixels at a time at x=20 until HitTest reports the wanted
        // line. It then clicks four pixels below the first matching y, which lies inside the line
        // and not on its upper edge. A line that is never hit is out of view or does not exist,
        // and the test fails.
        for (int y = 1; y < list->GetClientSize().y; y += 2)
            if (list->HitTest(wxPoint(20, y)) == line) {
                ClickScreen(list->ClientToScreen(wxPoint(20, y + 4)));
                return;
            }
        ADD_FAILURE() << "no line " << line;
    }
    // Reads the text the list shows, not the element, so checks see what the user sees before
    // anything is saved.
    static wxString Cell(Box& box, int row, int column) { return box.GetParameterList()->GetItemText(row, column); }
    static std::vector<wxString> Row(Box& box, int row)
    {
        // Columns 0 to 2 hold the name, the show type as text and the value, in that order.
        return {Cell(box, row, 0), Cell(box, row, 1), Cell(box, row, 2)};
    }
    static std::vector<wxString> NamesShown(Box& box)
    {
        std::vector<wxString> names;
        // Reads the names from the list box itself, so a rename or an added name shows here before
        // any save.
        auto* list = Control<wxListBox>(box, Box::kNamesId);
        for (unsigned i = 0; i < list->GetCount(); ++i)
            names.push_back(list->GetString(i));
        return names;
    }
};

TEST_F(UpdateBoxTest, AnUntouchedSaveAddsThePackageRowThePrioritiesAndSpiceInCapitals)
{
    CLibraryStoreNameSet element;
    // The SPICE field is stored in lower case here. The expected saved fields further down show it
    // coming back as "$$SPICE" in capitals, placed before Value.
    element.SetEntries({Name("R", "R?", {Field("Value", SHOW_VALUE_ONLY, "1k"),
                                         Field("$$spice", SHOW_VALUE_ONLY, "R%r %1 %2 %Value")})});
    // PPP 3 appears in the parts label, and the save keeps it as 3.
    element.PPP = 3;
    const wxString path = wxS("/home/user/a/rather/long/folder/of/libraries/parts.mdb");
    const int answer = Run(
        element,
        [&](Box& box) {
            // Only the label is shortened: ShortenWithEllipsis cuts the long path to exactly 30
            // characters, and the length is checked on the next line.
            EXPECT_EQ(Control<wxStaticText>(box, Box::kLibraryPathId)->GetLabel(), ShortenWithEllipsis(path, 30));
            EXPECT_EQ(Control<wxStaticText>(box, Box::kLibraryPathId)->GetLabel().length(), 30u);
            EXPECT_EQ(Control<wxStaticText>(box, Box::kPartsId)->GetLabel(), wxS("3"));
            // Four rows: first the reference and the name rows with their resource labels, then
            // the stored Value field, then a Package row the dialog adds because the element has
            // none. The $$spice field gets no row of its own.
            ASSERT_EQ(box.GetParameterList()->GetItemCount(), 4);
            const wxString valueOnly = wxS("Show Value Only");
            EXPECT_EQ(Row(box, 0), (std::vector<wxString>{pelmar::ResourceText(3870), valueOnly, wxS("R?")}));
            EXPECT_EQ(Row(box, 1), (std::vector<wxString>{pelmar::ResourceText(3871), valueOnly, wxS("R")}));
            EXPECT_EQ(Row(box, 2), (std::vector<wxString>{wxS("Value"), wxS("Show Value Only"), wxS("1k")}));
            EXPECT_EQ(Row(box, 3),
                      (std::vector<wxString>{wxS("Package"), wxS("Hide Value"), wxS("package name for PCB layout")}));
            // No row is current when the dialog opens, so row deletion starts disabled.
            EXPECT_FALSE(Control<wxButton>(box, Box::kDeleteRowId)->IsEnabled());

            // The lower-case $$spice is the SPICE page's text; both priorities 5.
            ClickTab(box, 1);
            EXPECT_EQ(Control<wxNotebook>(box, Box::kPagesId)->GetSelection(), 1);
            EXPECT_EQ(Control<wxTextCtrl>(box, Box::kSpiceId)->GetValue(), wxS("R%r %1 %2 %Value"));
            EXPECT_EQ(Control<wxTextCtrl>(box, Box::kPrologId)->GetValue(), wxS(""));
            EXPECT_EQ(Control<wxTextCtrl>(box, Box::kPrologPriorityId)->GetValue(), wxS("5"));
            EXPECT_EQ(Control<wxTextCtrl>(box, Box::kEpilogPriorityId)->GetValue(), wxS("5"));
            // Screenshots are taken of both pages while the dialog is open, before it is saved.
            SaveScreenshot(&box, wxS("library-element-spice"));
            ClickTab(box, 0);
            SaveScreenshot(&box, wxS("library-element"));
            ClickWindow(box.FindWindow(wxID_OK));
        },
        path);
    // The expected list shows the saved order. SPICE fields come first with FT 2, followed by the
    // list rows in their order. Value keeps 0 (Show Value Only), and the added Package row is
    // saved with 1 (Hide Value) and its default text.
    EXPECT_EQ(answer, wxID_OK);
    ASSERT_EQ(element.GetCount(), 1);
    EXPECT_EQ(FieldTexts(element.GetEntries()[0]), (std::vector<std::string>{
                                                  "$$SPICE|2|R%r %1 %2 %Value",
                                                  "$$SPICE_PROLOG_PRIORITY|2|5",
                                                  "$$SPICE_EPILOG_PRIORITY|2|5",
                                                  "Value|0|1k",
                                                  "Package|1|package name for PCB layout",
                                              }));
    EXPECT_EQ(element.PPP, 3);
    // The fixed id 7 set by Name survives the save.
    EXPECT_EQ(element.GetEntries()[0].m_nameId, 7);
}

TEST_F(UpdateBoxTest, TheSpicePageTextsAndPrioritiesAreSaved)
{
    CLibraryStoreNameSet element;
    // A stored prolog priority of 11 lies outside the accepted range and is shown as 5, while 7 is
    // shown as it is. Package uses SHOW_NEVER, which is saved as 2.
    element.SetEntries({Name("Q", "Q?", {Field("Package", SHOW_NEVER, "TO92"),
                                         Field("$$SPICE_PROLOG_PRIORITY", SHOW_NEVER, "11"),
                                         Field("$$SPICE_EPILOG_PRIORITY", SHOW_NEVER, "7")})});
    const int answer = Run(element, [&](Box& box) {
        // A stored Package row is shown as it is, and no second one is added.
        ASSERT_EQ(box.GetParameterList()->GetItemCount(), 3);
        EXPECT_EQ(Row(box, 2), (std::vector<wxString>{wxS("Package"), wxS("Never Show"), wxS("TO92")}));
        // A cell still open when the page changes is committed.
        ClickCell(box, 2, Box::kValueColumn);
        TypeText("TO18");
        ClickTab(box, 1);
        EXPECT_EQ(box.GetOpenEditor(), nullptr);
        EXPECT_EQ(Cell(box, 2, Box::kValueColumn), wxS("TO18"));
        auto* prolog = Control<wxTextCtrl>(box, Box::kPrologPriorityId);
        auto* epilog = Control<wxTextCtrl>(box, Box::kEpilogPriorityId);
        EXPECT_EQ(prolog->GetValue(), wxS("5")) << "a priority above 10 reads as 5";
        EXPECT_EQ(epilog->GetValue(), wxS("7"));
        // The epilog priority stepped up with its arrow, the prolog one typed.
        auto* spin = Control<wxSpinButton>(box, Box::kEpilogSpinId);
        // The spin button's screen rectangle is measured so that the click can be aimed at one of
        // its arrows.
        const wxRect arrows = spin->GetScreenRect();
        // Its "+" (the toolkit draws the arrows side by side, "+" on the right).
        ClickScreen(wxPoint(arrows.x + arrows.width * 3 / 4, arrows.y + arrows.height / 2));
        // One click on the "+" arrow steps the epilog priority from 7 to 8.
        EXPECT_EQ(epilog->GetValue(), wxS("8"));
        ClickWindow(prolog);
        // SelectAll makes the typed "2" replace the shown "5" instead of being added to it.
        prolog->SelectAll();
        TypeText("2");
        // Clicking the prolog text box moves the focus away from the priority field before the
        // script is typed.
        ClickWindow(Control<wxTextCtrl>(box, Box::kPrologId));
        TypeText(".model qx npn");
        ClickWindow(box.FindWindow(wxID_OK));
    });
    EXPECT_EQ(answer, wxID_OK);
    // No plain $$SPICE field is saved because its text stayed empty, while the typed
    // $$SPICE_PROLOG is. Package keeps FT 2 from SHOW_NEVER with the value typed on the first
    // page.
    EXPECT_EQ(FieldTexts(element.GetEntries()[0]), (std::vector<std::string>{
                                                  "$$SPICE_PROLOG|2|.model qx npn",
                                                  "$$SPICE_PROLOG_PRIORITY|2|2",
                                                  "$$SPICE_EPILOG_PRIORITY|2|8",
                                                  "Package|2|TO18",
                                              }));
}

TEST_F(UpdateBoxTest, RenamingInRowNameShowsInTheNamesAtOnceAndEnterOnlyCommitsTheCell)
{
    CLibraryStoreNameSet element;
    // Two names with the same reference; the second has no attributes. This lets the names list
    // show a rename that affects only the first.
    element.SetEntries({Name("R", "R?", {Field("Value", SHOW_VALUE_ONLY, "1k")}), Name("RES", "R?", {})});
    const int answer = Run(element, [&](Box& box) {
        // The value cell of the name row holds the entry's name, so editing it renames the entry.
        ClickCell(box, Box::kNameRow, Box::kValueColumn);
        ASSERT_EQ(box.GetOpenEditor(), box.FindWindow(Box::kCellTextId));
        TypeText("R_SMD");
        SaveScreenshot(&box, wxS("library-element-cell"));
        // Leaving the cell for the description commits it.
        ClickWindow(box.FindWindow(Box::kDescriptionId));
        EXPECT_EQ(box.GetOpenEditor(), nullptr);
        EXPECT_EQ(Cell(box, Box::kNameRow, Box::kValueColumn), wxS("R_SMD"));
        // The names list already shows the new name while the dialog is still open, with no save
        // in between.
        EXPECT_EQ(NamesShown(box), (std::vector<wxString>{wxS("R_SMD"), wxS("RES")}));

        // Enter in a cell presses "Сохранить", which only commits the cell.
        ClickCell(box, 2, Box::kValueColumn);
        ASSERT_EQ(box.GetOpenEditor(), box.FindWindow(Box::kCellTextId));
        TypeText("4k7");
        // Return goes to the default button. While a cell is open, that button only closes the
        // cell and the dialog stays modal.
        Key(WXK_RETURN);
        EXPECT_TRUE(box.IsModal()) << "the dialog stays open";
        EXPECT_EQ(box.GetOpenEditor(), nullptr);
        EXPECT_EQ(Cell(box, 2, Box::kValueColumn), wxS("4k7"));
        // And the attribute's name in column 0 can be edited too.
        ClickCell(box, 2, Box::kNameColumn);
        ASSERT_EQ(box.GetOpenEditor(), box.FindWindow(Box::kCellTextId));
        TypeText("Resistance");
        Key(WXK_RETURN);
        EXPECT_TRUE(box.IsModal());
        SaveScreenshot(&box, wxS("library-element-renamed"));
        ClickWindow(box.FindWindow(wxID_OK));
    });
    EXPECT_EQ(answer, wxID_OK);
    ASSERT_EQ(element.GetCount(), 2);
    EXPECT_EQ(element.GetEntries()[0].m_name, wxS("R_SMD"));
    // The SPICE texts were left empty, so only the two priority fields are written, both at 5. The
    // dialog's Package row is saved too.
    EXPECT_EQ(FieldTexts(element.GetEntries()[0]), (std::vector<std::string>{
                                                  "$$SPICE_PROLOG_PRIORITY|2|5",
                                                  "$$SPICE_EPILOG_PRIORITY|2|5",
                                                  "Resistance|0|4k7",
                                                  "Package|1|package name for PCB layout",
                                              }));
    // The second name, never shown, is saved with its name unchanged.
    EXPECT_EQ(element.GetEntries()[1].m_name, wxS("RES"));
}

TEST_F(UpdateBoxTest, ReferenceAndNameCellsTakeShowTypesAndValuesNotNewParameterNames)
{
    CLibraryStoreNameSet element;
    element.SetEntries({Name("C", "C?", {Field("Package", SHOW_HIDE_VALUE, "0805")})});
    const int answer = Run(element, [&](Box& box) {
        // Column 0 of the reference and name rows is a fixed label. A click opens no editor there
        // and leaves Delete disabled, so these two rows cannot be removed.
        for (int row : {Box::kReferenceRow, Box::kNameRow}) {
            ClickCell(box, row, Box::kNameColumn);
            EXPECT_EQ(box.GetOpenEditor(), nullptr) << row;
            EXPECT_FALSE(Control<wxButton>(box, Box::kDeleteRowId)->IsEnabled()) << row;
        }
        // The reference's show type, one step down the drop-down with the key.
        ClickCell(box, Box::kReferenceRow, Box::kShowColumn);
        auto* choice = Control<wxChoice>(box, Box::kCellChoiceId);
        ASSERT_EQ(box.GetOpenEditor(), choice);
        // The choice's selection index equals the show type value, so SHOW_VALUE_ONLY is the
        // selection for the reference as stored.
        EXPECT_EQ(choice->GetSelection(), SHOW_VALUE_ONLY);
        SaveScreenshot(&box, wxS("library-element-show-type"));
        // One Down key on the closed choice moves it to the next show type and commits at once,
        // which closes the editor.
        Key(WXK_DOWN);
        EXPECT_EQ(box.GetOpenEditor(), nullptr);
        EXPECT_EQ(Cell(box, Box::kReferenceRow, Box::kShowColumn), wxS("Hide Value"));
        // The reference prefix.
        ClickCell(box, Box::kReferenceRow, Box::kValueColumn);
        // The typed "CX" is left in an open cell, and the Add click below is what commits it.
        TypeText("CX");
        // Add makes a row, Delete takes away the row clicked.
        ClickWindow(box.FindWindow(Box::kAddRowId));
        ASSERT_EQ(box.GetParameterList()->GetItemCount(), 4);
        EXPECT_EQ(Cell(box, Box::kReferenceRow, Box::kValueColumn), wxS("CX")) << "Add committed the cell";
        // A new row starts as "Other", Show Value Only, "..".
        EXPECT_EQ(Row(box, 3), (std::vector<wxString>{wxS("Other"), wxS("Show Value Only"), wxS("..")}));
        // Clicking a cell of the Package row makes that row current, which enables Delete.
        ClickCell(box, 2, Box::kShowColumn);
        EXPECT_TRUE(Control<wxButton>(box, Box::kDeleteRowId)->IsEnabled());
        ClickWindow(box.FindWindow(Box::kDeleteRowId));
        EXPECT_FALSE(Control<wxButton>(box, Box::kDeleteRowId)->IsEnabled());
        // After the deletion no row is current, and the "Other" row moves up to index 2.
        ASSERT_EQ(box.GetParameterList()->GetItemCount(), 3);
        EXPECT_EQ(Cell(box, 2, Box::kNameColumn), wxS("Other"));
        ClickWindow(box.FindWindow(wxID_OK));
    });
    EXPECT_EQ(answer, wxID_OK);
    const CLibraryStoreName& name = element.GetEntries()[0];
    EXPECT_EQ(name.m_reference, wxS("CX"));
    // The choice's "Hide Value" is stored as SHOW_HIDE_VALUE.
    EXPECT_EQ(name.m_refShowType, SHOW_HIDE_VALUE);
    EXPECT_EQ(name.m_name, wxS("C"));
    // The Package row was deleted and stays deleted: none is added back on save.
    EXPECT_EQ(FieldTexts(name), (std::vector<std::string>{"$$SPICE_PROLOG_PRIORITY|2|5", "$$SPICE_EPILOG_PRIORITY|2|5",
                                                     "Other|0|.."}));
}

TEST_F(UpdateBoxTest, NamesAreAddedAndDeletedDownToOneKeepingWhatWasTyped)
{
    CLibraryStoreNameSet element;
    // Name A has no attributes of its own; B has one. ORIENTATION 1 must show as the choice's
    // selection and come back unchanged.
    element.SetEntries({Name("A", "U?", {}), Name("B", "U?", {Field("Value", SHOW_VALUE_ONLY, "b")})});
    element.ORIENTATION = 1;
    const int answer = Run(element, [&](Box& box) {
        auto* remove = Control<wxButton>(box, Box::kDeleteNameId);
        EXPECT_TRUE(remove->IsEnabled());
        EXPECT_EQ(Control<wxChoice>(box, Box::kOrientationId)->GetSelection(), 1);
        auto* description = Control<wxTextCtrl>(box, Box::kDescriptionId);
        // SelectAll makes "first" replace the stored description.
        ClickWindow(description);
        description->SelectAll();
        TypeText("first");

        // A new name: a copy of the one shown, named "New Symbol", shown at once.
        ClickWindow(box.FindWindow(Box::kAddNameId));
        EXPECT_EQ(NamesShown(box), (std::vector<wxString>{wxS("A"), wxS("B"), wxS("New Symbol")}));
        EXPECT_EQ(Control<wxListBox>(box, Box::kNamesId)->GetSelection(), 2);
        EXPECT_EQ(Cell(box, Box::kNameRow, Box::kValueColumn), wxS("New Symbol"));
        EXPECT_EQ(description->GetValue(), wxS("first"));

        // Deleting it shows the last name left; deleting that leaves one, and
        // "Удалить" is disabled.
        ClickWindow(remove);
        EXPECT_EQ(NamesShown(box), (std::vector<wxString>{wxS("A"), wxS("B")}));
        EXPECT_EQ(Cell(box, Box::kNameRow, Box::kValueColumn), wxS("B"));
        EXPECT_TRUE(remove->IsEnabled());
        ClickWindow(remove);
        EXPECT_EQ(NamesShown(box), (std::vector<wxString>{wxS("A")}));
        EXPECT_EQ(Cell(box, Box::kNameRow, Box::kValueColumn), wxS("A"));
        EXPECT_EQ(description->GetValue(), wxS("first"));
        // With one name left, Delete is disabled, so the set can never become empty.
        EXPECT_FALSE(remove->IsEnabled());
        ClickWindow(box.FindWindow(wxID_OK));
    });
    EXPECT_EQ(answer, wxID_OK);
    ASSERT_EQ(element.GetCount(), 1);
    EXPECT_EQ(element.GetEntries()[0].m_name, wxS("A"));
    // The description typed for A before the names were added and deleted is the one saved.
    EXPECT_EQ(element.GetEntries()[0].m_description, wxS("first"));
    EXPECT_EQ(element.ORIENTATION, 1);
}

TEST_F(UpdateBoxTest, SwitchingNamesKeepsEachNamesOwnValues)
{
    CLibraryStoreNameSet element;
    // A carries its own $$SPICE text, and B has none. This shows whether switching names mixes
    // values between entries.
    element.SetEntries({Name("A", "U?", {Field("$$SPICE", SHOW_NEVER, "XA %1 %2 opa")}), Name("B", "U?", {})});
    const int answer = Run(element, [&](Box& box) {
        // Row 2 is the Package row the dialog added for A, since A stores none.
        ClickCell(box, 2, Box::kValueColumn);  // the Package row of A
        TypeText("DIP8");
        auto* names = Control<wxListBox>(box, Box::kNamesId);
        // Selecting B stores "DIP8" into the dialog's copy of A and fills the cells from B.
        ClickLine(names, 1);
        ASSERT_EQ(names->GetSelection(), 1);
        EXPECT_EQ(Cell(box, Box::kNameRow, Box::kValueColumn), wxS("B"));
        // B shows its own added Package row with the default text, not A's "DIP8".
        EXPECT_EQ(Cell(box, 2, Box::kValueColumn), wxS("package name for PCB layout"));
        EXPECT_EQ(Control<wxTextCtrl>(box, Box::kSpiceId)->GetValue(), wxS("")) << "B has no SPICE text of its own";
        ClickWindow(box.FindWindow(wxID_OK));
    });
    EXPECT_EQ(answer, wxID_OK);
    // Both names are saved with priority fields and a Package row. B gets them even though it was
    // only looked at and never edited.
    EXPECT_EQ(FieldTexts(element.GetEntries()[0]),
              (std::vector<std::string>{"$$SPICE|2|XA %1 %2 opa", "$$SPICE_PROLOG_PRIORITY|2|5",
                                        "$$SPICE_EPILOG_PRIORITY|2|5", "Package|1|DIP8"}));
    EXPECT_EQ(FieldTexts(element.GetEntries()[1]),
              (std::vector<std::string>{"$$SPICE_PROLOG_PRIORITY|2|5", "$$SPICE_EPILOG_PRIORITY|2|5",
                                        "Package|1|package name for PCB layout"}));
}

// The mirrored default orientations (4 to 7) are shown under their own
// names, as the turns are (0 stands for those), and OK keeps them.
TEST_F(UpdateBoxTest, TheDefaultOrientationShowsTheMirroredOnes)
{
    const struct {
        unsigned char orientation;
        const char* shown;
    } cases[] = {
        {0, "Up"}, {4, "Up, mirrored"}, {5, "Down, mirrored"}, {6, "Left, mirrored"}, {7, "Right, mirrored"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the orientation to each failure message, so a failing case can be
        // identified.
        SCOPED_TRACE(int(c.orientation));
        // A fresh element is made for each case because Run saves into the element it is given.
        CLibraryStoreNameSet element;
        element.SetEntries({Name("A", "U?", {})});
        element.ORIENTATION = c.orientation;
        const int answer = Run(element, [&](Box& box) {
            auto* orientation = Control<wxChoice>(box, Box::kOrientationId);
            EXPECT_EQ(orientation->GetSelection(), int(c.orientation));
            EXPECT_EQ(orientation->GetStringSelection(), wxString::FromUTF8(c.shown));
            ClickWindow(box.FindWindow(wxID_OK));
        });
        EXPECT_EQ(answer, wxID_OK);
        EXPECT_EQ(int(element.ORIENTATION), int(c.orientation));
    }
}

TEST_F(UpdateBoxTest, CancelLeavesTheElementAsItWas)
{
    CLibraryStoreNameSet element;
    element.SetEntries({Name("A", "U?", {Field("Value", SHOW_VALUE_ONLY, "x")}), Name("B", "U?", {})});
    element.PPP = 2;
    element.ORIENTATION = 3;
    // A copy taken before the dialog runs, to compare with the element after the cancel.
    const CLibraryStoreNameSet before = element;
    const int answer = Run(element, [&](Box& box) {
        ClickCell(box, Box::kNameRow, Box::kValueColumn);
        TypeText("Z");
        // The Add click commits the typed "Z", so the rename is in the dialog's copy before the
        // switch to B.
        ClickWindow(box.FindWindow(Box::kAddRowId));
        // A change of name collects what was typed into the dialog's copy.
        auto* names = Control<wxListBox>(box, Box::kNamesId);
        ClickLine(names, 1);
        ASSERT_EQ(names->GetSelection(), 1);
        EXPECT_EQ(NamesShown(box), (std::vector<wxString>{wxS("Z"), wxS("B")}));
        Control<wxChoice>(box, Box::kOrientationId)->SetFocus();
        // Up moves the orientation choice from 3 to 2.
        Key(WXK_UP);
        EXPECT_EQ(Control<wxChoice>(box, Box::kOrientationId)->GetSelection(), 2);
        // Adding a name is the last change made before Cancel. None of these changes may reach the
        // element.
        ClickWindow(box.FindWindow(Box::kAddNameId));
        ClickWindow(box.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    // The element matches the copy taken before the dialog ran, in every entry and in PPP and
    // ORIENTATION.
    ExpectSameNames(element, before);
}

TEST_F(UpdateBoxTest, PartsInPackageTakesAWholeNumberAndRefusesOtherText)
{
    CDlgPartsInPackage dialog(s_frame);
    // SetNumber fills the text field at once, and GetNumber returns 3 before the dialog is shown.
    dialog.SetNumber(3);
    auto* field = Control<wxTextCtrl>(dialog, CDlgPartsInPackage::kNumberId);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), wxS("3"));
    EXPECT_EQ(dialog.GetNumber(), 3u);

    // Collects the messages the dialog reports, so each refusal can be counted and its text
    // compared.
    pelmar::MessageCapture messages;
    bool acted = false;
    wxTheApp->CallAfter([&] {
        WaitFor([&] { return dialog.IsShownOnScreen(); });
        SettleEvents();
        SaveScreenshot(&dialog, wxS("parts-in-package"));
        const struct {
            const char* typed;
        } refused[] = {{"x1"}, {"-1"}, {"0"}, {"27"}, {"2.5"}, {""}, {"4294967296"}};
        for (const auto& c : refused) {
            SCOPED_TRACE(c.typed);
            ClickWindow(field);
            field->SelectAll();
            // Delete after SelectAll empties the field, so the empty case types nothing at all.
            Key(WXK_DELETE);
            if (*c.typed)
                TypeText(c.typed);
            // The capture is cleared before each OK click, so exactly one message must come from
            // each refused input.
            messages.Clear();
            ClickWindow(dialog.FindWindow(wxID_OK));
            EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
            ASSERT_EQ(messages.Messages().size(), 1u);
            // A package holds 1 to 26 parts.
            EXPECT_EQ(messages.Messages()[0].text,
                      wxString::FromUTF8("Поле «Метка элемента ИС»: введите целое число от 1 до 26."));
            // A refused input leaves the stored number at 3.
            EXPECT_EQ(dialog.GetNumber(), 3u);
        }
        messages.Clear();
        ClickWindow(field);
        field->SelectAll();
        TypeText("12");
        // acted is set before the last OK click, because that click is expected to end the modal
        // loop.
        acted = true;
        ClickWindow(dialog.FindWindow(wxID_OK));
        // Reached only if "12" was refused. The fallback keeps a failing test from hanging.
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(acted);
    EXPECT_EQ(dialog.GetNumber(), 12u);
    // The capture was cleared before "12" was typed, so an empty list means the accepted value
    // raised no message.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(UpdateBoxTest, TheShowTypeDropDownPicksFromItsListAndClosesWhenAnotherControlIsUsed)
{
    CLibraryStoreNameSet element;
    element.SetEntries({Name("C", "C?", {})});
    const int answer = Run(element, [&](Box& box) {
        ClickCell(box, Box::kReferenceRow, Box::kShowColumn);
        auto* choice = Control<wxChoice>(box, Box::kCellChoiceId);
        ASSERT_EQ(box.GetOpenEditor(), choice);
        // Its list opened with the mouse stays over the cell until a line is taken.
        ClickWindow(choice);
        SaveScreenshot(&box, wxS("library-element-show-types"));
        EXPECT_EQ(box.GetOpenEditor(), choice);
        // Down then Return picks the line below the current one, which is Hide Value, and closes
        // the editor.
        Key(WXK_DOWN);
        Key(WXK_RETURN);
        EXPECT_EQ(box.GetOpenEditor(), nullptr);
        EXPECT_EQ(Cell(box, Box::kReferenceRow, Box::kShowColumn), wxS("Hide Value"));
        // Opened and left for the description: closed, the cell as it was.
        ClickCell(box, Box::kNameRow, Box::kShowColumn);
        ASSERT_EQ(box.GetOpenEditor(), choice);
        // Leaving for the description closes the choice without changing the cell.
        ClickWindow(box.FindWindow(Box::kDescriptionId));
        EXPECT_EQ(box.GetOpenEditor(), nullptr);
        EXPECT_EQ(Cell(box, Box::kNameRow, Box::kShowColumn), wxS("Show Value Only"));
        ClickWindow(box.FindWindow(wxID_OK));
    });
    EXPECT_EQ(answer, wxID_OK);
    // Only the committed pick is saved; the abandoned one leaves the name's show type at
    // SHOW_VALUE_ONLY.
    EXPECT_EQ(element.GetEntries()[0].m_refShowType, SHOW_HIDE_VALUE);
    EXPECT_EQ(element.GetEntries()[0].m_nameShowType, SHOW_VALUE_ONLY);
}

// The parameter list's columns and the SPICE page's label are laid out as
// the dialog's form has them: 100, 90 and 140 wide, and " Тип" with its space.
TEST_F(UpdateBoxTest, TheColumnsAndTheSpiceLabelKeepTheFormsSizesAndText)
{
    CLibraryStoreNameSet element;
    element.SetEntries({Name("C", "C?", {})});
    // The answer is not checked; the test only reads the layout and then cancels.
    Run(element, [&](Box& box) {
        wxListCtrl* list = box.GetParameterList();
        ASSERT_EQ(list->GetColumnCount(), 3);
        const int widths[] = {100, 90, 140};
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(list->GetColumnWidth(column), box.FromDIP(widths[column])) << column;
        auto* label = Control<wxStaticText>(box, Box::kSpiceLabelId);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetLabel(), wxString::FromUTF8(" \xD0\xA2\xD0\xB8\xD0\xBF"));
        // The prolog, epilog and description labels only need to exist under their ids.
        for (int id : {Box::kPrologLabelId, Box::kEpilogLabelId, Box::kDescriptionLabelId})
            EXPECT_NE(Control<wxStaticText>(box, id), nullptr) << id;
        ClickWindow(box.FindWindow(wxID_CANCEL));
    });
}

// The list taking the keyboard focus acts as a click where the pointer is:
// tabbed into with the pointer over a value, that row becomes current and the
// value opens for editing; with the pointer over no row nothing opens.
TEST_F(UpdateBoxTest, TheListTakingTheKeyboardFocusActsAsAClickWhereThePointerIs)
{
    CLibraryStoreNameSet element;
    element.SetEntries({Name("R", "R?", {Field("Value", SHOW_VALUE_ONLY, "1k")})});
    const int answer = Run(element, [&](Box& box) {
        auto* add = box.FindWindow(Box::kAddRowId);
        auto* remove = Control<wxButton>(box, Box::kDeleteRowId);
        // Into the list from "Add" with Shift+Tab, the pointer resting on the
        // value of row 2 (the click on "Add" made a row, taken away again).
        const auto tabIntoList = [&](const wxPoint& pointer) {
            ClickWindow(add);
            box.GetParameterList()->DeleteItem(box.GetParameterList()->GetItemCount() - 1);
            // Returns only from this lambda on failure, not from act.
            ASSERT_TRUE(add->HasFocus());
            wxUIActionSimulator sim;
            sim.MouseMove(pointer);
            SettleEvents();
            sim.Char(WXK_TAB, wxMOD_SHIFT);
            SettleEvents();
        };
        // The screen rectangle of the Value cell; the pointer is placed at its middle.
        const wxRect value = box.GetCellScreenRect(2, Box::kValueColumn);
        tabIntoList(value.GetPosition() + wxPoint(value.width / 2, value.height / 2));
        EXPECT_EQ(box.GetOpenEditor(), box.FindWindow(Box::kCellTextId));
        EXPECT_TRUE(remove->IsEnabled()) << "row 2 is the current row";
        // The first selected row found from -1 onward is row 2, the one under the pointer.
        EXPECT_EQ(box.GetParameterList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 2);
        TypeText("2k2");
        SaveScreenshot(&box, wxS("library-element-focus"));
        // Committed by Enter: the focus coming back from the cell opens nothing.
        Key(WXK_RETURN);
        EXPECT_EQ(box.GetOpenEditor(), nullptr);
        EXPECT_EQ(Cell(box, 2, Box::kValueColumn), wxS("2k2"));

        // With the pointer below the last row nothing opens.
        const wxRect list = box.GetParameterList()->GetScreenRect();
        // Thirty pixels in from the left and eight above the list's bottom edge, below the last of
        // the three rows.
        tabIntoList(wxPoint(list.x + 30, list.GetBottom() - 8));
        EXPECT_EQ(box.GetOpenEditor(), nullptr);
        ClickWindow(box.FindWindow(wxID_OK));
    });
    EXPECT_EQ(answer, wxID_OK);
    // Index 2 because the two priority fields are saved before Value.
    EXPECT_EQ(FieldTexts(element.GetEntries()[0])[2], "Value|0|2k2");
}

// The dialog opens with the keyboard in its list of names: a pointer resting
// where the parameter list's cells appear opens none of them.
TEST_F(UpdateBoxTest, OpeningTheDialogUnderThePointerOpensNoCell)
{
    CLibraryStoreNameSet element;
    element.SetEntries({Name("R", "R?", {Field("Value", SHOW_VALUE_ONLY, "1k")})});
    wxRect value;
    // The first run only measures where the Value cell appears, then cancels.
    Run(element, [&](Box& box) {
        value = box.GetCellScreenRect(2, Box::kValueColumn);
        box.EndModal(wxID_CANCEL);
    });
    // Confirms that the first run measured a rectangle before the pointer is moved over it.
    ASSERT_FALSE(value.IsEmpty());
    wxUIActionSimulator sim;
    // The pointer rests at the middle of the cell's position before the dialog opens again.
    sim.MouseMove(value.GetPosition() + wxPoint(value.width / 2, value.height / 2));
    SettleEvents();
    // The element is unchanged because the first run was cancelled, so the same rows appear again.
    Run(element, [&](Box& box) {
        SettleEvents();
        // The cell must lie where it did before; otherwise the pointer would not be over it and
        // the check would prove nothing.
        EXPECT_EQ(box.GetCellScreenRect(2, Box::kValueColumn), value) << "the dialog opened in the same place";
        EXPECT_EQ(box.GetOpenEditor(), nullptr);
        EXPECT_FALSE(Control<wxButton>(box, Box::kDeleteRowId)->IsEnabled());
        // The keyboard starts in the names list, so no cell has been opened under the pointer.
        EXPECT_TRUE(Control<wxListBox>(box, Box::kNamesId)->HasFocus());
        box.EndModal(wxID_CANCEL);
    });
}

}  // namespace
