// Text being typed when the user turns to something else: a cell of the symbol
// panel, the reference field of the property window, the elements bar's search
// field and a dialog's field, each edit ended by every road a person takes
// (Enter, Tab, a click on another row, on the sheet, on another object, on
// another window, a key command, the window closing, Esc). What was typed
// lands where it was typed; only Esc may drop it. Real pointer and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "AnswerEveryBox.h"
#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/dialogs/DlgRenameSheet.h"
#include "app/panels/EditDlgMethodEdit.h"
#include "app/panels/EditToolbar.h"
#include "app/widgets/SymbolChooserBar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"
#include "symbols/DrawMethod.h"
#include "symbols/SymbolChooserList.h"

namespace {

// How an edit ends.
enum class Road { Enter, Tab, OtherRow, Sheet, OtherObject, OtherWindow, KeyCommand, WindowClosing, Esc };

const char* RoadName(Road road)
{
    switch (road) {
    case Road::Enter: return "Enter";
    case Road::Tab: return "Tab";
    case Road::OtherRow: return "a click on another row";
    case Road::Sheet: return "a click on the sheet";
    case Road::OtherObject: return "a click on another object";
    case Road::OtherWindow: return "a click on another window";
    case Road::KeyCommand: return "a key command (F2)";
    case Road::WindowClosing: return "the window closing (Ctrl+W, then Cancel)";
    case Road::Esc: return "Esc";
    }
    return "";
}

// Where the text is typed.
enum class Edit { PanelCell, ReferenceField, SearchField, DialogField };

const char* EditName(Edit edit)
{
    switch (edit) {
    case Edit::PanelCell: return "the Value cell of R1's panel";
    case Edit::ReferenceField: return "R1's reference in the property window";
    case Edit::SearchField: return "the elements bar's search field";
    case Edit::DialogField: return "the sheet's name in its rename dialog";
    }
    return "";
}

class EditsInProgressTest : public LibrarySessionTest {
protected:
    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        ASSERT_NE(OpenStarterLibrary(), nullptr);
        OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
        ASSERT_NE(Sheet(), nullptr);
        Frame().Raise();
        SettleEvents();
        // The property window put beside the main window, as a user moves it,
        // so that it hides none of the sheet's symbols.
        Frame().SetSize(0, 0, 900, 800);
        SettleEvents();
        Frame().GetPropertyWindow()->Move(910, 40);
        SettleEvents();
    }
    void TearDown() override
    {
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }

    CEditDlgMethodEdit* Panel()
    {
        return dynamic_cast<CEditDlgMethodEdit*>(Frame().GetPropertyWindow()->GetPanel(EditPanel::MethodEdit));
    }
    wxTextCtrl* Reference()
    {
        return dynamic_cast<wxTextCtrl*>(Panel()->FindWindow(CEditDlgMethodEdit::ID_REFERENCE));
    }
    wxTextCtrl* Search() { return Frame().GetElementsBar()->GetFilterCtrl(); }

    CDrawMethod* Symbol(const char* reference)
    {
        for (CDrawingObject* object : Sheet()->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
                if (symbol->GetFieldCount() > 0 && symbol->GetFields()[0].value == wxString::FromUTF8(reference))
                    return symbol;
        return nullptr;
    }
    // The middle between the symbol's first and last pins: its body.
    static CDoublePoint BodyOf(CDrawMethod& symbol)
    {
        std::vector<CDoublePoint> pins;
        symbol.ForEachConnectionPoint([&](const CDoublePoint& p) { pins.push_back(p); });
        return pins.empty() ? CDoublePoint((symbol.a.x + symbol.b.x) / 2, (symbol.a.y + symbol.b.y) / 2)
                            : CDoublePoint((pins.front().x + pins.back().x) / 2, (pins.front().y + pins.back().y) / 2);
    }
    void ClickSheet(const CDoublePoint& p) { ClickScreen(SheetPointOnScreen(p)); }
    // R1 (whatever its reference by now) selected by a click, its panel
    // attached (the property window shown).
    void SelectR1()
    {
        if (Panel()->GetObject() == r1 && Frame().GetPropertyWindow()->IsShown())
            return;
        Command(ID_TOOL_EDIT);
        ClickSheet(BodyOf(*r1));
        ASSERT_TRUE(WaitForCondition([&] { return Panel()->GetObject() == r1; }, 2000)) << "R1's panel";
    }
    long RowNamed(const char* name) { return Panel()->GetParameterList()->FindItem(-1, wxString::FromUTF8(name)); }
    void ClickCell(long row, int column)
    {
        wxListCtrl* list = Panel()->GetParameterList();
        wxRect cell;
        ASSERT_TRUE(list->GetSubItemRect(row, column, cell));
        ClickScreen(list->ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2)));
    }
    // A click into the field (raising its window first where nothing would
    // activate it on a click), all of its text selected.
    void ClickInto(wxTextCtrl& field)
    {
        for (int i = 0; i < 2 && wxWindow::FindFocus() != &field; ++i) {
            if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&field)); top && !top->IsActive())
                top->Raise();
            ClickScreen(ScreenCentre(field));
        }
        ASSERT_EQ(wxWindow::FindFocus(), &field);
        field.SelectAll();
    }
    static void Key(int key, int modifiers = wxMOD_NONE) { PressKey(key, modifiers); }

    CDrawMethod* r1 = nullptr;

    // Ends the edit by the road. The design counts as saved before a closing,
    // so only what was typed can make Ctrl+W ask; its Cancel keeps the window.
    void EndBy(Road road, long otherRow)
    {
        // Another symbol a click reaches (not under the property window).
        CDrawMethod* other = nullptr;
        for (CDrawingObject* object : Sheet()->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(object); symbol && symbol != r1 && !other &&
                                                                 IsOnShownSheet(BodyOf(*symbol)))
                other = symbol;
        ASSERT_NE(other, nullptr);
        switch (road) {
        case Road::Enter: Key(WXK_RETURN); break;
        case Road::Tab: Key(WXK_TAB); break;
        case Road::OtherRow:
            ClickCell(otherRow, 2);
            // The other row's own edit opened by the click is left by Esc.
            if (Panel()->IsEditingCell())
                Key(WXK_ESCAPE);
            break;
        case Road::Sheet:
            ClickSheet(EmptySheetPointNear(BodyOf(*r1)));
            EXPECT_FALSE(Sheet()->HasSelection()) << "the click on the sheet reached it";
            break;
        case Road::OtherObject:
            ClickSheet(BodyOf(*other));
            EXPECT_TRUE(Sheet()->IsSelected(other)) << "the click picked the other symbol";
            break;
        // From the property window: the main window's search field.
        case Road::OtherWindow: ClickScreen(ScreenCentre(*Search())); break;
        case Road::KeyCommand:
            Key(WXK_F2);
            EXPECT_TRUE(State(ID_TOOL_WIRE).checked) << "F2 chose the wire tool";
            Command(ID_TOOL_EDIT);
            break;
        case Road::WindowClosing: {
            wxDocument* design = Current();
            AnswerEveryBox boxes({wxID_CANCEL});
            Key('W', wxMOD_CONTROL);
            EXPECT_EQ(boxes.texts.size(), 1u) << "the closing asked about the typed change";
            const auto documents = Manager().GetDocumentsVector();
            ASSERT_NE(std::find(documents.begin(), documents.end(), design), documents.end())
                << "the window closed without asking";
            break;
        }
        case Road::Esc: Key(WXK_ESCAPE); break;
        }
        SettleEvents();
    }
};

TEST_F(EditsInProgressTest, WhatIsTypedGoesWhereItWasTypedHoweverTheEditEndsOrOnlyEscDropsIt)
{
    r1 = Symbol("R1");
    ASSERT_NE(r1, nullptr);
    const wxString package = r1->FindFieldValue(wxS("Package"), false);
    const wxString firstSheetName = Sheet()->GetSheetName();
    const struct Row {
        Edit edit;
        Road road;
        const char* typed;
    } rows[] = {
        {Edit::PanelCell, Road::Enter, "4k1"},
        {Edit::PanelCell, Road::Tab, "4k2"},
        {Edit::PanelCell, Road::OtherRow, "4k3"},
        {Edit::PanelCell, Road::Sheet, "4k4"},
        {Edit::PanelCell, Road::OtherObject, "4k5"},
        {Edit::PanelCell, Road::OtherWindow, "4k6"},
        {Edit::PanelCell, Road::KeyCommand, "4k7"},
        {Edit::PanelCell, Road::Esc, "1M"},
        {Edit::ReferenceField, Road::Enter, "R71"},
        {Edit::ReferenceField, Road::Tab, "R72"},
        {Edit::ReferenceField, Road::Sheet, "R73"},
        {Edit::ReferenceField, Road::OtherObject, "R74"},
        {Edit::ReferenceField, Road::OtherWindow, "R75"},
        {Edit::ReferenceField, Road::KeyCommand, "R77"},
        {Edit::SearchField, Road::Enter, "vd"},
        {Edit::SearchField, Road::Tab, "re"},
        {Edit::SearchField, Road::Sheet, "c"},
        {Edit::SearchField, Road::OtherObject, "vs"},
        {Edit::SearchField, Road::KeyCommand, "r"},
        {Edit::DialogField, Road::Enter, "first"},
        {Edit::DialogField, Road::Tab, "second"},
        {Edit::DialogField, Road::Esc, "dropped"},
        {Edit::PanelCell, Road::WindowClosing, "4k9"},
        {Edit::ReferenceField, Road::WindowClosing, "R76"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(EditName(row.edit)) + ", ended by " + RoadName(row.road));
        const wxString typed = wxString::FromUTF8(row.typed);
        if (row.road == Road::WindowClosing)
            DiscardChanges();
        switch (row.edit) {
        case Edit::PanelCell: {
            SelectR1();
            const wxString before = r1->FindFieldValue(wxS("Value"), false);
            const long value = RowNamed("Value");
            ASSERT_GE(value, 0);
            ClickCell(value, 2);
            ASSERT_TRUE(Panel()->IsEditingCell());
            ASSERT_TRUE(WaitForCondition([&] { return wxWindow::FindFocus() == Panel()->GetCellEditor(); }, 1000))
                << "the keys go into the cell; they are in "
                << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"nothing")
                << " of " << (wxWindow::FindFocus() ? wxGetTopLevelParent(wxWindow::FindFocus())->GetClassInfo()->GetClassName() : L"-");
            TypeText(row.typed);
            ASSERT_EQ(Panel()->GetCellEditor()->GetValue(), typed) << "the keys reached the cell";
            EndBy(row.road, RowNamed("Package"));
            EXPECT_EQ(r1->FindFieldValue(wxS("Value"), false), row.road == Road::Esc ? before : typed);
            EXPECT_EQ(r1->FindFieldValue(wxS("Package"), false), package) << "no other field took the text";
            EXPECT_FALSE(Panel()->IsEditingCell());
            break;
        }
        case Edit::ReferenceField: {
            SelectR1();
            ClickInto(*Reference());
            TypeText(row.typed);
            EndBy(row.road, -1);
            EXPECT_EQ(r1->GetFields()[0].value, typed);
            break;
        }
        case Edit::SearchField: {
            ClickInto(*Search());
            TypeText(row.typed);
            EndBy(row.road, -1);
            EXPECT_EQ(Search()->GetValue(), typed);
            EXPECT_EQ(Frame().GetElementsBar()->GetList().GetFilter(), typed) << "the tree follows the field";
            break;
        }
        case Edit::DialogField: {
            const wxString before = Sheet()->GetSheetName();
            {
                DialogOnScreen<CDlgRenameSheet> dialog([&](CDlgRenameSheet& box) {
                    auto* field = dynamic_cast<wxTextCtrl*>(box.FindWindow(CDlgRenameSheet::kNameId));
                    ASSERT_NE(field, nullptr);
                    ClickInto(*field);
                    TypeText(row.typed);
                    if (row.road == Road::Tab) {
                        // Tab leaves the field; OK, clicked, takes what it holds.
                        Key(WXK_TAB);
                        auto* ok = dynamic_cast<wxButton*>(box.FindWindow(wxID_OK));
                        ASSERT_NE(ok, nullptr);
                        ClickScreen(ScreenCentre(*ok));
                    } else {
                        Key(row.road == Road::Esc ? WXK_ESCAPE : WXK_RETURN);
                    }
                });
                Command(ID_RENAME_SHEET);
            }
            EXPECT_EQ(Sheet()->GetSheetName(), row.road == Road::Esc ? before : typed);
            break;
        }
        }
        if (HasFatalFailure())
            return;
    }
    EXPECT_NE(Sheet()->GetSheetName(), firstSheetName);
}

}  // namespace
