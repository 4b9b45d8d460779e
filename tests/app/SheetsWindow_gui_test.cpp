// A multi-sheet document that is not a design (a symbol being edited is one)
// opens in the design's child frame and sheet view: its own tab titles, a
// tab picked with the mouse, a shape drawn with the mouse on that sheet, the
// sheet commands on and the design's own commands (sheet list, file, checks,
// outputs, analyses) off; the editor's library-in-use query asks it too.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/sheet/FolderFrame.h"
#include "app/sheet/FolderTabCtrl.h"
#include "app/windows/ChildFrame.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DoublePoint.h"
#include "objects/DrawingObject.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"
#include "symbols/LibraryDb.h"

namespace {

// Two sheets titled by part, as a symbol of two parts drawn apart has them.
class PartSheets : public CMultiSheetDoc {
public:
    explicit PartSheets(const CLibraryStore* store) : m_store(store)
    {
        for (int i = 0; i < 2; ++i)
            m_sheets.push_back(std::make_unique<CTavrinDoc>(this));
    }
    ~PartSheets() override { m_sheets.clear(); }

    int GetSheetCount() const override { return static_cast<int>(m_sheets.size()); }
    CTavrinDoc* GetSheet(int index) const override
    {
        return index >= 0 && index < GetSheetCount() ? m_sheets[index].get() : nullptr;
    }
    int GetCurrentIndex() const override { return m_current; }
    void SetCurrentIndex(int index) override { m_current = index; }
    wxString GetSheetTitle(int index) override { return wxString::Format(wxS("Part %c"), 'A' + index); }
    bool UsesLibraryStore(const CLibraryStore* store) const override { return store == m_store; }

private:
    const CLibraryStore* m_store;
    std::vector<std::unique_ptr<CTavrinDoc>> m_sheets;
    int m_current = 0;
};

class SheetsWindowTest : public EditorSessionTest {
protected:
    void TearDown() override
    {
        CloseWithoutSaving();
        EditorSessionTest::TearDown();
    }

    CLibraryDb store;
};

TEST_F(SheetsWindowTest, OpensInTheSheetViewWithItsTabsAndOnlyTheSheetCommands)
{
    EXPECT_FALSE(m_editor->IsLibraryInUse(store));
    auto owned = std::make_unique<PartSheets>(&store);
    PartSheets* sheets = owned.get();
    CDesignDocument* document =
        OpenSheetsWindow(m_editor->GetDesignTemplate(), std::move(owned), wxS("Symbol - R"));
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->IsDesign());
    EXPECT_EQ(&document->GetSheets(), sheets);
    auto* view = dynamic_cast<CTavrinView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<CChildFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitForCondition([&] { return view->GetWindow()->IsShownOnScreen(); }, 2000));
    SettleEvents();
    EXPECT_EQ(Current(), document) << "the new window is the active one";
    EXPECT_TRUE(frame->GetTitle().StartsWith(wxS("Symbol - R")));
    EXPECT_TRUE(m_editor->IsLibraryInUse(store)) << "a symbol of the library is being edited";

    // Its own tab titles; the second tab picked with the mouse.
    CFolderTabCtrl* tabs = view->GetFolderFrame()->GetTabCtrl();
    ASSERT_EQ(tabs->GetItemCount(), 2);
    EXPECT_EQ(tabs->GetItem(0)->GetText(), wxS("Part A"));
    EXPECT_EQ(tabs->GetItem(1)->GetText(), wxS("Part B"));
    const wxRect second = tabs->GetTabRect(1);
    ClickScreen(tabs->ClientToScreen(second.GetPosition() + wxPoint(second.width / 2, 4)));
    ASSERT_EQ(sheets->GetCurrentIndex(), 1);
    EXPECT_EQ(tabs->GetCurrentItem(), 1);

    // A rectangle drawn with the mouse lands on the sheet of that tab.
    Command(ID_TOOL_RECTANGLE);
    DragOnSheet(CDoublePoint(100, 100), CDoublePoint(300, 200));
    EXPECT_EQ(CountOfKind(*sheets->GetSheet(1), KIND_RECTANGLE), 1);
    EXPECT_EQ(CountOfKind(*sheets->GetSheet(0), KIND_RECTANGLE), 0);
    EXPECT_TRUE(document->IsModified());
    SaveScreenshot(&Frame(), wxS("sheets-window"));

    const struct {
        int id;
        bool enabled;
    } cases[] = {
        // the sheet's own commands
        {ID_TOOL_RECTANGLE, true}, {ID_TOOL_WIRE, true}, {ID_ZOOM_IN, true}, {ID_FILE_PRINT, true},
        {ID_EXPORT_PICTURE, true}, {ID_EDIT_OPTIONS, true}, {ID_PAGE_SIZE, true}, {ID_UNDO, true},
        {ID_SELECT_ALL, true}, {ID_IMPORT, true}, {ID_INSERT_PICTURE, true}, {ID_LIBRARIES, true},
        // a design's: its file, its sheet list, its checks, outputs and analyses
        {ID_FILE_SAVE, false}, {ID_FILE_SAVE_AS, false}, {ID_INSERT_SHEET, false}, {ID_DELETE_SHEET, false},
        {ID_RENAME_SHEET, false}, {ID_NEW_HIERARCHICAL_SHEET, false}, {ID_EXPORT_SELECTION, false},
        {ID_CHECK_DESIGN, false}, {ID_REANNOTATE, false}, {ID_NUMBER_ELEMENTS, false}, {ID_FIND, false},
        {ID_PARTS_LIST, false}, {ID_PCB_NETLIST, false}, {ID_SPICE_DECK, false}, {ID_ANALYSIS_TRAN, false},
        {ID_ANALYSIS_OP, false}, {ID_ANALYSIS_OPTIONS, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << DocumentedCommandId(c.id));
        const ItemState state = State(c.id);
        ASSERT_TRUE(state.found);
        EXPECT_EQ(state.enabled, c.enabled);
    }
    // Sent anyway (a key, a stale menu), a design's command changes nothing.
    const int sheetsBefore = sheets->GetSheetCount();
    Command(ID_INSERT_SHEET);
    Command(ID_CHECK_DESIGN);
    EXPECT_EQ(sheets->GetSheetCount(), sheetsBefore);

    // Closed, the library is free again.
    DiscardChanges();
    ASSERT_TRUE(Manager().CloseDocument(document));
    Idle();
    EXPECT_FALSE(m_editor->IsLibraryInUse(store));
}

}  // namespace
