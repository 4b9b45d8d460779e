// The symbol panel as a person uses it: a resistor selected on the sheet, a new
// value typed into its parameter list and a new reference into its field, and
// the sheet, the saved file and the parts list show them; the shown toggle, a parameter of the
// user's own added, renamed and removed, the vertical flip command while the
// panel holds a symbol. Real pointer and keys (XTest).
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "PanelTestSupport.h"
#include "app/panels/EditDlgMethodEdit.h"
#include "app/panels/EditToolbar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "netlist/PartsList.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"

namespace {

class SymbolPanelTest : public FilterSessionTest {
protected:

    CEditDlgMethodEdit* Panel()
    {
        return dynamic_cast<CEditDlgMethodEdit*>(Frame().GetPropertyWindow()->GetPanel(EditPanel::MethodEdit));
    }

    CDrawMethod* SymbolWithReference(const char* reference)
    {
        for (CDrawingObject* object : Sheet()->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
                if (symbol->GetFieldCount() > 0 && symbol->GetFields()[0].value == wxString::FromUTF8(reference))
                    return symbol;
        return nullptr;
    }

    void ClickAt(wxPoint screen) { ClickScreen(screen); }
    // A click on the sheet at a design point.
    void ClickSheet(const CDoublePoint& p) { ClickAt(SheetPointOnScreen(p)); }
    // A point of the symbol's body: the middle between its first and last
    // pins, clear of the wires and labels that end on them.
    static CDoublePoint BodyOf(CDrawMethod& symbol)
    {
        std::vector<CDoublePoint> pins;
        symbol.ForEachConnectionPoint([&](const CDoublePoint& p) { pins.push_back(p); });
        return pins.empty() ? CDoublePoint((symbol.a.x + symbol.b.x) / 2, (symbol.a.y + symbol.b.y) / 2)
                            : CDoublePoint((pins.front().x + pins.back().x) / 2, (pins.front().y + pins.back().y) / 2);
    }
    // A click on the symbol's body.
    void SelectSymbol(CDrawMethod& symbol) { ClickSheet(BodyOf(symbol)); }

    // A click into a cell of the parameter list (column 0 name, 1 shown, 2 value).
    void ClickCell(long row, int column)
    {
        wxListCtrl* list = Panel()->GetParameterList();
        wxRect cell;
        ASSERT_TRUE(list->GetSubItemRect(row, column, cell));
        ClickAt(list->ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2)));
    }
    long RowNamed(const char* name) { return Panel()->GetParameterList()->FindItem(-1, wxString::FromUTF8(name)); }
    wxString Cell(long row, int column) { return Panel()->GetParameterList()->GetItemText(row, column); }

    void Type(const char* text) { TypeText(text); }
    void Key(int key)
    {
        wxUIActionSimulator sim;
        sim.Char(key);
        SettleEvents();
    }
};

TEST_F(SymbolPanelTest, ANewValueAndReferenceTypedIntoThePanelReachTheSheetAndTheFile)
{
    CDrawMethod* resistor = SymbolWithReference("R1");
    ASSERT_NE(resistor, nullptr);
    SelectSymbol(*resistor);
    ASSERT_TRUE(WaitForCondition([&] { return Panel()->GetObject() == resistor; }, 2000))
        << "a click on the resistor attaches the symbol panel";
    CEditToolbar* window = Frame().GetPropertyWindow();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetShownPanel(), Panel());
    ExpectControlsInside(*Panel());

    // The list: the fields after the reference, with their shown flags and values.
    const long value = RowNamed("Value");
    ASSERT_GE(value, 0);
    EXPECT_EQ(Cell(value, 1), wxS("Yes"));
    EXPECT_EQ(Cell(value, 2), wxS("10k"));
    EXPECT_EQ(RowNamed("Ref"), -1);
    auto* reference = dynamic_cast<wxTextCtrl*>(Panel()->FindWindow(CEditDlgMethodEdit::ID_REFERENCE));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetValue(), wxS("R1"));

    // The value cell opens an editor holding the value, all of it selected.
    ClickCell(value, 2);
    ASSERT_TRUE(Panel()->IsEditingCell());
    EXPECT_EQ(Panel()->GetCellEditor()->GetValue(), wxS("10k"));
    Type("4k7");
    Key(WXK_RETURN);
    EXPECT_FALSE(Panel()->IsEditingCell()) << "Enter ends the cell edit";
    EXPECT_TRUE(window->IsShown()) << "Enter never hides the panel";
    EXPECT_EQ(Cell(value, 2), wxS("4k7"));
    EXPECT_EQ(resistor->FindFieldValue(wxS("Value"), false), wxS("4k7"));

    // The reference: clicked into, its old number rubbed out, a new one typed.
    ClickAt(ScreenCentre(*reference));
    EXPECT_EQ(wxWindow::FindFocus(), reference) << "the click puts the keys into the reference field";
    Key(WXK_END);
    Key(WXK_BACK);
    Type("99");
    EXPECT_EQ(reference->GetValue(), wxS("R99"));
    EXPECT_EQ(resistor->GetFields()[0].value, wxS("R99"));
    EXPECT_EQ(resistor->GetDisplayText(0), wxS("R99"));
    EXPECT_TRUE(Sheet()->IsModified());
    ShowWhole(*window, wxS("panel-symbol-edited"));

    // Saved, the file holds both.
    const wxString saved = folder.File(wxS("saved.dsn"));
    ASSERT_TRUE(Current()->OnSaveDocument(saved));
    const std::string bytes = ReadBytes(saved);
    EXPECT_NE(bytes.find("value='4k7'"), std::string::npos);
    EXPECT_NE(bytes.find("value='R99'"), std::string::npos);
    EXPECT_EQ(bytes.find("value='10k'"), std::string::npos);

    // The parts list shows them too.
    CPartsList parts;
    parts.Build(true, true, false, false, Current()->GetDesign(), PARTS_LIST_TEXT);
    const wxString list = parts.Format(PARTS_LIST_TEXT);
    EXPECT_NE(list.Find(wxS("R99")), wxNOT_FOUND) << list;
    EXPECT_NE(list.Find(wxS("4k7")), wxNOT_FOUND) << list;
}

TEST_F(SymbolPanelTest, ShownToggleOwnParametersAndTheVerticalFlip)
{
    CDrawMethod* resistor = SymbolWithReference("R1");
    ASSERT_NE(resistor, nullptr);
    EXPECT_FALSE(State(ID_SYMBOL_FLIP_VERTICAL).enabled) << "no symbol panel attached yet";
    SelectSymbol(*resistor);
    ASSERT_TRUE(WaitForCondition([&] { return Panel()->GetObject() == resistor; }, 2000));
    auto* remove = dynamic_cast<wxButton*>(Panel()->FindWindow(CEditDlgMethodEdit::ID_REMOVE));
    ASSERT_NE(remove, nullptr);

    // The name cell of a library attribute selects the row, opens no editor and
    // leaves the remove button disabled.
    const long package = RowNamed("Package");
    ASSERT_GE(package, 0);
    ClickCell(package, 0);
    EXPECT_FALSE(Panel()->IsEditingCell());
    EXPECT_FALSE(remove->IsEnabled());
    EXPECT_TRUE(Panel()->GetParameterList()->GetItemState(package, wxLIST_STATE_SELECTED));

    // "Вид" toggles whether the field is shown on the sheet.
    EXPECT_EQ(Cell(package, 1), wxS("No"));
    ClickCell(package, 1);
    EXPECT_EQ(Cell(package, 1), wxS("Yes"));
    EXPECT_EQ(resistor->GetDisplayText(3), wxS("0805"));
    ClickCell(package, 1);
    EXPECT_EQ(Cell(package, 1), wxS("No"));
    EXPECT_EQ(resistor->GetDisplayText(3), wxS(""));

    // A parameter of the user's own: added, its name edited in place, removed.
    const int fields = resistor->GetFieldCount();
    ClickAt(Panel()->FindWindow(CEditDlgMethodEdit::ID_ADD)->ClientToScreen(wxPoint(8, 8)));
    ASSERT_EQ(resistor->GetFieldCount(), fields + 1);
    const long other = RowNamed("Other");
    ASSERT_GE(other, 0);
    EXPECT_EQ(Cell(other, 2), wxS(".."));
    ClickCell(other, 0);
    EXPECT_TRUE(remove->IsEnabled());
    ASSERT_TRUE(Panel()->IsEditingCell());
    Type("Tol");
    Key(WXK_RETURN);
    EXPECT_EQ(resistor->GetFields().back().description, wxS("Tol"));
    EXPECT_EQ(Cell(other, 0), wxS("Tol"));
    ShowWhole(*Frame().GetPropertyWindow(), wxS("panel-symbol-own-parameter"));
    ClickAt(remove->ClientToScreen(wxPoint(8, 8)));
    EXPECT_EQ(resistor->GetFieldCount(), fields);
    EXPECT_EQ(RowNamed("Tol"), -1);

    // The vertical flip acts while the panel holds the symbol; twice is no change.
    const int orientation = resistor->GetOrientation();
    EXPECT_TRUE(State(ID_SYMBOL_FLIP_VERTICAL).enabled);
    Command(ID_SYMBOL_FLIP_VERTICAL);
    EXPECT_NE(resistor->GetOrientation(), orientation);
    Command(ID_SYMBOL_FLIP_VERTICAL);
    EXPECT_EQ(resistor->GetOrientation(), orientation);
}

TEST_F(SymbolPanelTest, TheParameterListTakingTheKeysActsAsAClickWhereTheMouseIs)
{
    CDrawMethod* resistor = SymbolWithReference("R1");
    ASSERT_NE(resistor, nullptr);
    SelectSymbol(*resistor);
    ASSERT_TRUE(WaitForCondition([&] { return Panel()->GetObject() == resistor; }, 2000));
    wxListCtrl* list = Panel()->GetParameterList();
    wxWindow* rows = list->GetMainWindowOfCompositeControl();
    auto* reference = dynamic_cast<wxTextCtrl*>(Panel()->FindWindow(CEditDlgMethodEdit::ID_REFERENCE));
    ASSERT_NE(reference, nullptr);

    // The keys in the reference field, the mouse resting on the value of
    // "Value": Tab moves the keys on, control by control, to the list.
    const long value = RowNamed("Value");
    ASSERT_GE(value, 0);
    ClickAt(ScreenCentre(*reference));
    ASSERT_EQ(wxWindow::FindFocus(), reference);
    wxRect cell;
    ASSERT_TRUE(list->GetSubItemRect(value, 2, cell));
    wxUIActionSimulator sim;
    sim.MouseMove(list->ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2)));
    SettleEvents();
    for (int i = 0; i < 15 && wxWindow::FindFocus() != rows && !Panel()->IsEditingCell(); ++i)
        Key(WXK_TAB);
    SettleEvents();
    ASSERT_TRUE(Panel()->IsEditingCell()) << "the list acted as if its cell under the mouse was clicked";
    EXPECT_EQ(Panel()->GetCellEditor()->GetValue(), wxS("10k"));
    Key(WXK_RETURN);
    EXPECT_FALSE(Panel()->IsEditingCell());
    EXPECT_EQ(resistor->FindFieldValue(wxS("Value"), false), wxS("10k"));

    // A click that brings the keys to the list acts once: "Вид" turns once.
    ClickAt(ScreenCentre(*reference));
    ASSERT_NE(wxWindow::FindFocus(), rows);
    const long package = RowNamed("Package");
    ASSERT_GE(package, 0);
    EXPECT_EQ(Cell(package, 1), wxS("No"));
    ClickCell(package, 1);
    SettleEvents();
    EXPECT_EQ(Cell(package, 1), wxS("Yes"));
    EXPECT_EQ(resistor->GetDisplayText(3), wxS("0805"));
}

// An edit in the panel is one undo step of its own however R1 was selected:
// after a move of R1, the reference typed in the panel and a value cell
// typed and left by a click on another row; Ctrl+Z (from the sheet) takes
// back the two edits one by one and then the move, never together.
TEST_F(SymbolPanelTest, EachPanelEditIsOneUndoStepHoweverTheSymbolWasSelected)
{
    enum class Selection { Click, Band, CtrlClick };
    for (const Selection selection : {Selection::Click, Selection::Band, Selection::CtrlClick}) {
        SCOPED_TRACE(selection == Selection::Click ? "a click" : selection == Selection::Band ? "a band" : "Ctrl+click");
        CDrawMethod* resistor = SymbolWithReference("R1");
        ASSERT_NE(resistor, nullptr);
        const CDoublePoint start = resistor->a;
        const CDoublePoint body = BodyOf(*resistor);
        // The move: one step.
        DragOnSheet(body, CDoublePoint(body.x, body.y + 10));
        ASSERT_NE(resistor->a, start) << "the drag moved R1";
        const CDoublePoint moved = resistor->a;
        ClickSheet(EmptySheetPointNear(BodyOf(*resistor)));
        ASSERT_FALSE(Sheet()->HasSelection());

        wxUIActionSimulator sim;
        switch (selection) {
        case Selection::Click: SelectSymbol(*resistor); break;
        case Selection::Band: {
            // Right to left: what lies inside is taken, R1 alone.
            const CDoubleRect box = resistor->ComputeBounds();
            DragOnSheet(CDoublePoint(box.right + 3, box.bottom + 6), CDoublePoint(box.left - 3, box.top - 6));
            break;
        }
        case Selection::CtrlClick:
            sim.MouseMove(SheetPointOnScreen(BodyOf(*resistor)));
            SettleEvents();
            sim.KeyDown(WXK_CONTROL);
            sim.MouseClick();
            sim.KeyUp(WXK_CONTROL);
            SettleEvents();
            break;
        }
        ASSERT_EQ(Sheet()->GetSingleSelection(), resistor);
        ASSERT_TRUE(WaitForCondition([&] { return Panel()->GetObject() == resistor; }, 2000));

        // The reference typed on, then a value typed and left by a click on
        // another row: two edits.
        auto* reference = dynamic_cast<wxTextCtrl*>(Panel()->FindWindow(CEditDlgMethodEdit::ID_REFERENCE));
        ASSERT_NE(reference, nullptr);
        ClickAt(ScreenCentre(*reference));
        Key(WXK_END);
        Type("9");
        ASSERT_EQ(resistor->GetFields()[0].value, wxS("R19"));
        ClickCell(RowNamed("Value"), 2);
        ASSERT_TRUE(Panel()->IsEditingCell());
        Type("2k2");
        ClickCell(RowNamed("Package"), 0);
        ASSERT_EQ(resistor->FindFieldValue(wxS("Value"), false), wxS("2k2"));

        // Ctrl+Z pressed on the sheet, once per step.
        ClickSheet(EmptySheetPointNear(BodyOf(*resistor)));
        ASSERT_FALSE(Sheet()->HasSelection());
        const struct {
            const char* reference;
            const char* value;
            CDoublePoint at;
        } steps[] = {{"R19", "10k", moved}, {"R1", "10k", moved}, {"R1", "10k", start}};
        for (const auto& step : steps) {
            PressKey('Z', wxMOD_CONTROL);
            CDrawMethod* now = SymbolWithReference(step.reference);
            ASSERT_NE(now, nullptr) << "the reference is " << step.reference;
            EXPECT_EQ(now->FindFieldValue(wxS("Value"), false), wxString::FromUTF8(step.value));
            EXPECT_EQ(now->a, step.at);
        }
        DiscardChanges();
    }
}

// The resistor's definition made a package of four parts.
class FourPartPanelTest : public SymbolPanelTest {
protected:
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        std::string bytes = ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/filter.dsn"));
        const std::size_t def = bytes.find("<SYMBOLDEF id='1'>");
        ASSERT_NE(def, std::string::npos);
        const std::size_t ppp = bytes.find("<PPP>1</PPP>", def);
        ASSERT_NE(ppp, std::string::npos);
        bytes.replace(ppp, 12, "<PPP>4</PPP>");
        const wxString path = folder.File(wxS("four.dsn"));
        WriteBytes(path, bytes);
        ASSERT_NE(Manager().CreateDocument(path, wxDOC_SILENT), nullptr);
        Idle();
        ASSERT_NE(Sheet(), nullptr);
        // The property window keeps beside the main window's right edge and
        // grows rightwards: a narrower main window keeps the part field on the screen.
        Frame().SetSize(0, 0, 760, 900);
        Frame().Raise();
        SettleEvents();
    }
    void TypeInto(wxTextCtrl* field, const char* text)
    {
        ClickAt(ScreenCentre(*field));
        field->SelectAll();
        Type(text);
    }
};

TEST_F(FourPartPanelTest, PartLettersOutsideThePackageAreRefusedWithTheirMessages)
{
    CDrawMethod* resistor = SymbolWithReference("R1");
    ASSERT_NE(resistor, nullptr);
    // The pins are part A's: part C shows the body alone, where part A has it.
    const CDoublePoint body = BodyOf(*resistor);
    resistor->SetPart(2);
    ClickSheet(body);
    ASSERT_TRUE(WaitForCondition([&] { return Panel()->GetObject() == resistor; }, 2000));
    auto* part = dynamic_cast<wxTextCtrl*>(Panel()->FindWindow(CEditDlgMethodEdit::ID_PART));
    ASSERT_NE(part, nullptr);
    ASSERT_LT(part->GetScreenRect().GetRight(), wxGetDisplaySize().x) << "the part field is on the screen";
    EXPECT_EQ(part->GetValue(), wxS("C"));

    pelmar::MessageCapture messages;
    TypeInto(part, "E");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, wxString::FromUTF8("Описание слишком большое"));
    EXPECT_EQ(resistor->GetPart(), 2);

    messages.Clear();
    TypeInto(part, "1");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, wxString::FromUTF8("Введите описание для элемента корпуса"));
    EXPECT_EQ(part->GetValue(), wxS("C")) << "the part's letter is put back";
    EXPECT_EQ(resistor->GetPart(), 2);

    messages.Clear();
    TypeInto(part, "b");
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(resistor->GetPart(), 1);
    EXPECT_EQ(part->GetValue(), wxS("B"));
    EXPECT_EQ(resistor->GetFieldText(0), wxS("R1B"));
}

// A design with a sub-circuit symbol, its sub-design beside it.
class SubCircuitPanelTest : public SymbolPanelTest {
protected:
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        WriteBytes(folder.File(wxS("filter.dsn")), ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/filter.dsn")));
        OpenExampleCopy(wxS("opamp.dsn"), folder.File(wxS("opamp.dsn")));
        ASSERT_NE(Sheet(), nullptr);
        Frame().SetSize(0, 0, 760, 900);
        Frame().Raise();
        SettleEvents();
    }
    CEditDlgMethodEdit* SubPanel()
    {
        return dynamic_cast<CEditDlgMethodEdit*>(Frame().GetPropertyWindow()->GetPanel(EditPanel::HierarchicalEdit));
    }
};

TEST_F(SubCircuitPanelTest, ItsPanelShowsItsParametersAndAnEditedOneBecomesShown)
{
    CDrawHierarchicalSymbol* sub = nullptr;
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (auto* h = dynamic_cast<CDrawHierarchicalSymbol*>(object))
            sub = h;
    ASSERT_NE(sub, nullptr);
    View()->CenterOn((sub->a.x + sub->b.x) / 2, (sub->a.y + sub->b.y) / 2);
    SettleEvents();
    // Its drawing is an outline: a click on its edges.
    const double midX = (sub->a.x + sub->b.x) / 2, midY = (sub->a.y + sub->b.y) / 2;
    for (const CDoublePoint& edge : {CDoublePoint(midX, sub->a.y), CDoublePoint(midX, sub->b.y),
                                     CDoublePoint(sub->a.x, midY), CDoublePoint(sub->b.x, midY)}) {
        if (SubPanel()->GetObject() == sub)
            break;
        ClickSheet(edge);
    }
    ASSERT_TRUE(WaitForCondition([&] { return SubPanel()->GetObject() == sub; }, 2000))
        << "a click on the sub-circuit attaches its own panel";
    ExpectControlsInside(*SubPanel());
    EXPECT_NE(SubPanel()->FindWindow(CEditDlgMethodEdit::ID_FILE), nullptr);
    EXPECT_EQ(SubPanel()->FindWindow(CEditDlgMethodEdit::ID_PART), nullptr);
    EXPECT_EQ(SubPanel()->FindWindow(CEditDlgMethodEdit::ID_SHOW_POWER), nullptr);
    EXPECT_FALSE(State(ID_SYMBOL_FLIP_VERTICAL).enabled) << "the flip is the symbol panel's";

    // A hidden parameter given a value becomes shown.
    wxListCtrl* list = SubPanel()->GetParameterList();
    const long other = list->FindItem(-1, wxS("Other"));
    ASSERT_GE(other, 1);
    const int field = static_cast<int>(list->GetItemData(other));
    EXPECT_EQ(sub->GetFields()[field].show, 0);
    wxRect cell;
    ASSERT_TRUE(list->GetSubItemRect(other, 2, cell));
    ClickAt(list->ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2)));
    ASSERT_TRUE(SubPanel()->IsEditingCell());
    Type("gain=2");
    Key(WXK_RETURN);
    EXPECT_EQ(sub->GetFields()[field].value, wxS("gain=2"));
    EXPECT_EQ(sub->GetFields()[field].show, 1);
    EXPECT_EQ(list->GetItemText(other, 1), wxS("Yes"));
    ShowWhole(*Frame().GetPropertyWindow(), wxS("panel-sub-circuit"));
}

}  // namespace
