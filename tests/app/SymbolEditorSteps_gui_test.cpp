// Every command that changes a library element in its window is one undo
// step of its own, as a person meets it on a new element: a rectangle drawn,
// then each command run after what it needs (a pin placed; from the menu of
// the part tabs, the parts in the package raised and lowered, the drawing
// made one per part, its parts raised and lowered, and the drawing shared
// again), so each follows an edit; one Ctrl+Z takes back exactly the
// command, every part's drawing compared, and every row starts from the
// element with its rectangle, whatever ran before it; the titles keep " *"
// until the rectangle is taken back too and the element is as it was
// opened. The design windows' commands are SheetCommandStepsTest's.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "CommandNames.h"
#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "UpdateBoxControls.h"
#include "app/AppEditorServices.h"
#include "app/dialogs/DlgPartsInPackage.h"
#include "app/sheet/FolderFrame.h"
#include "app/sheet/FolderTabCtrl.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/TavrinView.h"
#include "objects/TavrinDoc.h"
#include "objects/SheetTestSupport.h"
#include "res/CommandIds.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

class SymbolEditorStepsTest : public LibrarySessionTest {
protected:
    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        store = OpenNewLibrary(wxS("mine"));
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override
    {
        m_editor->GetServices().SetContextMenuAnswer(nullptr);
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }

    // What the element's window holds: every part's drawing as stored, its
    // parts, the tabs shown for them and whether each part has a drawing of
    // its own.
    struct Element {
        std::vector<std::string> drawings;
        int parts = 0;
        int tabs = 0;
        bool perPart = false;
        bool operator==(const Element&) const = default;
    };
    Element Now()
    {
        Element now{{}, m_symbol->GetPartCount(), View()->GetFolderFrame()->GetTabCtrl()->GetItemCount(),
                    m_symbol->HasDrawingPerPart()};
        for (int i = 0; i < m_symbol->GetSheetCount(); ++i) {
            CTavrinDoc* sheet = m_symbol->GetSheet(i);
            sheet->GetOptions().ClearUsedFlags();
            now.drawings.push_back(SheetXml(*sheet));
        }
        return now;
    }

    // A right click on the first part tab; its menu is answered as a person
    // picks the item.
    void PickFromTheTabMenu(int pick)
    {
        int menus = 0;
        bool offered = false;
        m_editor->GetServices().SetContextMenuAnswer([&](int, wxMenu& menu) {
            ++menus;
            const wxMenuItem* item = menu.FindItem(pick);
            offered = item && item->IsEnabled();
            return pick;
        });
        CFolderTabCtrl* tabs = View()->GetFolderFrame()->GetTabCtrl();
        const wxRect tab = tabs->GetTabRect(0);
        wxUIActionSimulator sim;
        sim.MouseMove(tabs->ClientToScreen(tab.GetPosition() + wxPoint(tab.width / 2, 4)));
        SettleEvents();
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        SettleEvents();
        m_editor->GetServices().SetContextMenuAnswer(nullptr);
        ASSERT_EQ(menus, 1) << "no menu on the tab";
        ASSERT_TRUE(offered) << "the tab's menu did not offer the command";
    }
    // Элементы в составе ИС from the tab's menu, the number typed, OK.
    void SetParts(const char* number)
    {
        DialogOnScreen<CDlgPartsInPackage> dialog([number](CDlgPartsInPackage& box) {
            auto* field = dynamic_cast<wxTextCtrl*>(box.FindWindow(CDlgPartsInPackage::kNumberId));
            ASSERT_NE(field, nullptr);
            ClickWindow(field);
            field->SelectAll();
            TypeText(number);
            ClickWindow(box.FindWindow(wxID_OK));
        });
        PickFromTheTabMenu(ID_PARTS_IN_PACKAGE);
    }

    CLibraryStore* store = nullptr;
    CTavrinMultiSymbolDoc* m_symbol = nullptr;
};

// What the command needs made first (its own steps), and the command.
struct ElementCommandRow {
    int id;
    const char* what;
    std::function<void()> prepare;
    std::function<void()> run;
};

TEST_F(SymbolEditorStepsTest, EachCommandThatChangesAnElementIsOneUndoStep)
{
    CLibraryDocument* library = OpenLibraryWindow(m_editor->GetLibraryTemplate(), store);
    auto* libraryView = library ? dynamic_cast<CLibraryView*>(library->GetFirstView()) : nullptr;
    ASSERT_NE(libraryView, nullptr);
    ASSERT_TRUE(WaitForCondition([&] { return libraryView->GetRowsWindow()->IsShownOnScreen(); }, 2000));
    SettleEvents();
    Command(ID_LIBRARY_NEW_ELEMENT);
    ASSERT_TRUE(Current() && Current()->FindSymbol()) << "no element window";
    m_symbol = Current()->FindSymbol();
    ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000));
    SettleEvents();

    const auto perPart = [&] { PickFromTheTabMenu(ID_DRAWING_PER_PART); };
    const std::vector<ElementCommandRow> rows = {
        {ID_PIN_TOOL, "Метка вывода элемента библиотеки, a click on the rectangle's side", {}, [&] {
             Command(ID_PIN_TOOL);
             ClickScreen(SheetPointOnScreen({100, 130}));
             PressKey(WXK_ESCAPE, wxMOD_NONE);
         }},
        {ID_PARTS_IN_PACKAGE, "the tab's menu, Элементы в составе ИС, 3, OK", {}, [&] { SetParts("3"); }},
        {ID_PARTS_IN_PACKAGE, "3 parts; the tab's menu, Элементы в составе ИС, 1, OK", [&] { SetParts("3"); },
         [&] { SetParts("1"); }},
        {ID_DRAWING_PER_PART, "the tab's menu, Элементы в составе ИС различны", {}, perPart},
        // A drawing per part: the parts are sheets of their own.
        {ID_PARTS_IN_PACKAGE, "one drawing per part; the tab's menu, Элементы в составе ИС, 2, OK", perPart,
         [&] { SetParts("2"); }},
        {ID_PARTS_IN_PACKAGE, "one drawing per part of two; the tab's menu, Элементы в составе ИС, 1, OK",
         [&] {
             perPart();
             SetParts("2");
         },
         [&] { SetParts("1"); }},
        {ID_SHARED_DRAWING, "one drawing per part; the tab's menu, Одинаковые элементы в составе ИС", perPart,
         [&] { PickFromTheTabMenu(ID_SHARED_DRAWING); }},
    };

    const Element opened = Now();
    Command(ID_TOOL_RECTANGLE);
    DragOnSheet({100, 100}, {200, 160});
    PressKey(WXK_ESCAPE, wxMOD_NONE);
    const Element base = Now();
    ASSERT_FALSE(base == opened) << "no rectangle drawn";
    // Ctrl+Z until the element is as given; false when it never comes.
    const auto backTo = [&](const Element& to) {
        for (int presses = 0; presses < 20 && !(Now() == to); ++presses)
            PressKey('z', wxMOD_CONTROL);
        return Now() == to;
    };
    // In an order of the test's own, not the table's.
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (const std::size_t index : order) {
        const ElementCommandRow& row = rows[index];
        SCOPED_TRACE(testing::Message() << CommandName(row.id) << ": " << row.what);
        if (row.prepare)
            row.prepare();
        if (::testing::Test::HasFatalFailure())
            return;
        const Element before = Now();
        row.run();
        if (::testing::Test::HasFatalFailure())
            return;
        const Element after = Now();
        ASSERT_FALSE(after == before) << "the command changed nothing";
        ExpectMarked(true, "the command run");
        PressKey('z', wxMOD_CONTROL);
        EXPECT_TRUE(Now() == before) << "one undo did not take back exactly the command";
        ASSERT_TRUE(backTo(base)) << "undo did not lead back to the element with its rectangle";
        ExpectMarked(true, "the row taken back");
    }
    // The rectangle taken back too: the element is as it was opened, and the titles say so.
    PressKey('z', wxMOD_CONTROL);
    EXPECT_TRUE(Now() == opened) << "undo did not lead back to the element as opened";
    ExpectMarked(false, "every step taken back");
}

}  // namespace
