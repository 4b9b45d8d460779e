// The window shows what the commands act on: after every road that changes
// the document or the sheet in front (a design opened again, a sub-circuit's
// design opened from its symbol, a window picked in the "Окно" menu, a sheet
// inserted or deleted) the title, the menus, the tabs and the picture in the
// sheet view are those of the document and sheet the next command changes;
// tool buttons are pressed only while their tool is in use; and "Отменить"
// is offered only when there is an edit to take back.
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "ScreenPicture.h"
#include "Utf8Text.h"
#include "app/AppCommands.h"
#include "app/AppEditorServices.h"
#include "app/sheet/FolderFrame.h"
#include "app/sheet/FolderTabCtrl.h"
#include "app/windows/ChildFrame.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "app/windows/TextEditDoc.h"
#include "model/DesignOptions.h"
#include "model/DoublePoint.h"
#include "model/UserColor.h"
#include "objects/DrawingObject.h"
#include "objects/FakeEditor.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"
#include "res/Menus.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

class ActiveWindowTest : public EditorSessionTest {
protected:
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        // The examples beside each other, as opamp.dsn finds its sub-circuit.
        for (const char* name : {"opamp.dsn", "filter.dsn"})
            WriteBytes(folder.File(wxString::FromUTF8(name)),
                       ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/") + wxString::FromUTF8(name)));
    }
    void TearDown() override
    {
        CloseWithoutSaving();
        EditorSessionTest::TearDown();
    }

    // The example's copy in the test's folder opened, as Файл > Открыть does.
    CDesignDocument* OpenCopy(const char* name)
    {
        const wxString path = folder.File(wxString::FromUTF8(name));
        auto* document = dynamic_cast<CDesignDocument*>(OpenDocumentFileByApp(path));
        Shown(document);
        return document;
    }

    // An empty library among the open ones (the test takes it out again).
    CLibraryStore* NewLibrary()
    {
        auto library = std::make_unique<CLibraryDb>();
        return library->Create(folder.File(wxS("parts"))) ? AddOpenLibrary(std::move(library)) : nullptr;
    }

    static CTavrinView* ViewOf(wxDocument* document)
    {
        return document ? dynamic_cast<CTavrinView*>(document->GetFirstView()) : nullptr;
    }

    // Waits until the document's sheet window is on the screen.
    static void Shown(wxDocument* document)
    {
        CTavrinView* view = ViewOf(document);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(WaitForCondition([&] { return view->GetWindow()->IsShownOnScreen(); }, 3000));
        SettleEvents();
    }

    // Everything that tells the user which document and sheet the next
    // command changes names this document and its current sheet, and the
    // picture is that sheet's.
    void ExpectInFront(CDesignDocument* document)
    {
        ASSERT_NE(document, nullptr);
        Idle();
        SettleEvents();
        CTavrinView* view = ViewOf(document);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Current(), document) << "the document the commands act on";
        EXPECT_EQ(Frame().GetActiveChild(), view->GetFrame()) << "the window in front";
        EXPECT_TRUE(view->GetWindow()->IsShownOnScreen()) << "its sheet is on the screen";
        for (wxDocument* other : Manager().GetDocumentsVector()) {
            if (CTavrinView* hidden = ViewOf(other); hidden && other != document) {
                EXPECT_FALSE(hidden->GetWindow()->IsShownOnScreen()) << other->GetUserReadableName();
            }
        }
        EXPECT_TRUE(Frame().GetTitle().StartsWith(document->GetUserReadableName())) << Frame().GetTitle();
        const int current = document->GetSheets().GetCurrentIndex();
        EXPECT_EQ(view->GetFolderFrame()->GetTabCtrl()->GetCurrentItem(), current) << "the marked tab";
        EXPECT_EQ(StaleSheetPixels(*view), 0) << "the picture is the current sheet's";
    }

    // Grid dots the window shows where a fresh paint of its sheet has none,
    // or lacks where it has one.
    static long GridDotsStale(CTavrinView& view)
    {
        const wxImage shown = ScreenPicture(view.GetWindow());
        view.RepaintAll();
        const wxImage fresh = ScreenPicture(view.GetWindow());
        if (shown.GetSize() != fresh.GetSize())
            return -1;
        const COLORREF paper = view.GetCurrentSheet()->GetOptions().GetColorTable().Get(CUserColor::COLOR_BACKGROUND);
        const wxColour back(GetRValue(paper), GetGValue(paper), GetBValue(paper));
        auto is = [](const unsigned char* p, const wxColour& c) {
            return p[0] == c.Red() && p[1] == c.Green() && p[2] == c.Blue();
        };
        const wxColour dot(196, 196, 196);
        long stale = 0;
        const unsigned char* p = shown.GetData();
        const unsigned char* q = fresh.GetData();
        for (long i = 0, n = long(shown.GetWidth()) * shown.GetHeight(); i < n; ++i, p += 3, q += 3)
            stale += (is(p, dot) && is(q, back)) || (is(p, back) && is(q, dot));
        return stale;
    }

    static int CountOf(const CTavrinDoc& sheet, int kind)
    {
        int count = 0;
        for (CDrawingObject* object : sheet.GetObjects())
            count += object->GetKind() == kind ? 1 : 0;
        return count;
    }

    TempFolder folder;
};

// Opening a design that is open already: its window comes to the front,
// whichever road asked for it, and a redo goes where the user looks.
TEST_F(ActiveWindowTest, OpeningAnOpenDesignBringsItsWindowToTheFront)
{
    const struct {
        const char* road;
        std::function<void(CDesignDocument& opamp)> open;
    } roads[] = {
        {"Открыть on the sub-circuit symbol H1",
         [this](CDesignDocument& opamp) {
             CTavrinDoc* sheet = opamp.GetDesign().GetSheet(0);
             CDrawingObject* h1 = nullptr;
             for (CDrawingObject* object : sheet->GetObjects())
                 if (object->GetKind() == KIND_HIERARCHICAL_SYMBOL)
                     h1 = object;
             ASSERT_NE(h1, nullptr);
             // A right click on its drawing, where nothing else lies near,
             // and "Открыть" in the menu it opens.
             CDoublePoint at(-1e9, -1e9);
             for (double y = std::min(h1->a.y, h1->b.y); y <= std::max(h1->a.y, h1->b.y) && at.x < -1e8; y += 1)
                 for (double x = std::min(h1->a.x, h1->b.x); x <= std::max(h1->a.x, h1->b.x) && at.x < -1e8; x += 1) {
                     bool alone = h1->Distance({x, y}) <= 1;
                     for (CDrawingObject* o : sheet->GetObjects())
                         alone = alone && (o == h1 || o->Distance({x, y}) > 15);
                     if (alone)
                         at = CDoublePoint(x, y);
                 }
             ASSERT_GT(at.x, -1e8);
             View()->CenterOn(at.x, at.y);
             Idle();
             int menu = 0;
             m_editor->GetServices().SetContextMenuAnswer([&](int id, wxMenu&) {
                 menu = id;
                 return int(ID_CONTEXT_OPEN);
             });
             wxUIActionSimulator sim;
             sim.MouseMove(SheetPointOnScreen(at));
             SettleEvents();
             sim.MouseClick(wxMOUSE_BTN_RIGHT);
             SettleEvents();
             m_editor->GetServices().SetContextMenuAnswer(nullptr);
             EXPECT_EQ(menu, pelmar::res::kHierarchicalContextMenu);
         }},
        // Файл > Открыть hands the chosen file to the same opening as the
        // recent-file list does; filter.dsn is the second most recent file.
        {"Файл > Открыть of filter.dsn", [this](CDesignDocument&) {
             ASSERT_TRUE(Frame().IsCommand(ID_FILE_MRU_FILE1 + 1));
             Command(ID_FILE_MRU_FILE1 + 1);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        CloseWithoutSaving();
        CDesignDocument* filter = OpenCopy("filter.dsn");
        ASSERT_NE(filter, nullptr);
        // A change taken back: Ctrl+Y would bring it back.
        CTavrinDoc* filterSheet = filter->GetDesign().GetSheet(0);
        const size_t objects = filterSheet->GetObjectCount();
        Command(ID_SELECT_ALL);
        Command(ID_DELETE);
        ASSERT_LT(filterSheet->GetObjectCount(), objects);
        Command(ID_UNDO);
        ASSERT_EQ(filterSheet->GetObjectCount(), objects);
        ASSERT_FALSE(filter->IsModified());

        CDesignDocument* opamp = OpenCopy("opamp.dsn");
        ASSERT_NE(opamp, nullptr);
        ExpectInFront(opamp);
        ASSERT_EQ(m_editor->GetRecentFiles().Paths().at(1), folder.File(wxS("filter.dsn")));

        road.open(*opamp);
        Idle();
        ASSERT_EQ(Manager().GetDocumentsVector().size(), 2u) << "no second window on filter.dsn";
        ExpectInFront(filter);

        // Ctrl+Y changes the design on the screen.
        Command(ID_REDO);
        EXPECT_LT(filterSheet->GetObjectCount(), objects);
        EXPECT_TRUE(filter->IsModified());
        EXPECT_FALSE(opamp->IsModified());
        ExpectInFront(filter);
        SaveScreenshot(&Frame(), wxS("open-again"));
    }
}

// A sheet inserted or deleted is the sheet drawn, and the one the next
// command changes and the next undo takes back.
TEST_F(ActiveWindowTest, AnInsertedOrDeletedSheetLeavesTheCurrentSheetOnTheScreen)
{
    CDesignDocument* opamp = OpenCopy("opamp.dsn");
    ASSERT_NE(opamp, nullptr);
    CTavrinMultiDoc& design = opamp->GetDesign();
    CTavrinDoc* amplifier = design.GetSheet(0);
    const COLORREF wire = amplifier->GetOptions().GetColorTable().Get(CUserColor::COLOR_WIRE);
    const wxColour wireColour(GetRValue(wire), GetGValue(wire), GetBValue(wire));
    ASSERT_GT(PixelsOfColour(ScreenPicture(View()->GetWindow()), wireColour, 8), 200) << "the amplifier's wires";

    Command(ID_INSERT_SHEET);
    ASSERT_EQ(design.GetSheetCount(), 2);
    ASSERT_EQ(design.GetCurrentIndex(), 1);
    ExpectInFront(opamp);
    EXPECT_EQ(PixelsOfColour(ScreenPicture(View()->GetWindow()), wireColour, 8), 0) << "the new sheet is empty";

    // A rectangle drawn lands on the sheet shown, and undo takes it back there.
    Command(ID_TOOL_RECTANGLE);
    DragOnSheet(CDoublePoint(100, 100), CDoublePoint(200, 160));
    EXPECT_EQ(CountOf(*design.GetSheet(1), KIND_RECTANGLE), 1);
    EXPECT_EQ(CountOf(*amplifier, KIND_RECTANGLE), 0);
    Command(ID_TOOL_EDIT);
    Command(ID_UNDO);
    EXPECT_EQ(CountOf(*design.GetSheet(1), KIND_RECTANGLE), 0);
    ExpectInFront(opamp);

    // Deleted, the sheet before it is shown.
    {
        pelmar::MessageCapture yes(IDYES);
        Command(ID_DELETE_SHEET);
        ASSERT_EQ(yes.Messages().size(), 1u);
    }
    ASSERT_EQ(design.GetSheetCount(), 1);
    EXPECT_EQ(design.GetSheet(0), amplifier);
    ExpectInFront(opamp);
    EXPECT_GT(PixelsOfColour(ScreenPicture(View()->GetWindow()), wireColour, 8), 200);
    SaveScreenshot(&Frame(), wxS("sheet-deleted"));
}

// The "Окно" menu of every kind of window lists each open window, ticks the
// one in front, and brings the one chosen to the front; it offers nothing
// that does nothing.
TEST_F(ActiveWindowTest, TheWindowMenuListsTheOpenWindowsAndBringsTheChosenOneForward)
{
    CloseWithoutSaving();
    CDesignDocument* filter = OpenCopy("filter.dsn");
    CDesignDocument* opamp = OpenCopy("opamp.dsn");
    ASSERT_TRUE(filter && opamp);
    const wxString deckPath = folder.File(wxS("amp.cir"));
    WriteBytes(deckPath, "* amp\r\n.end\r\n");
    CTextEditDoc* deck = CTextEditDoc::OpenInViewer(m_editor->GetTextTemplate(), deckPath);
    ASSERT_NE(deck, nullptr);
    CLibraryStore* store = NewLibrary();
    ASSERT_NE(store, nullptr);
    CLibraryDocument* library = OpenLibraryWindow(m_editor->GetLibraryTemplate(), store);
    ASSERT_NE(library, nullptr);
    SettleEvents();
    Idle();

    const std::vector<wxDocument*> documents = {filter, opamp, deck, library};
    // The menu of the window in front (a library window's, now).
    auto windowItems = [&] {
        std::vector<wxMenuItem*> items;
        wxMenuBar* bar = Frame().GetActiveChild()->GetMenuBar();
        const int at = bar->FindMenu(U("&Окно"));
        if (at != wxNOT_FOUND)
            for (wxMenuItem* item : bar->GetMenu(at)->GetMenuItems())
                items.push_back(item);
        return items;
    };
    for (size_t chosen : {size_t{0}, size_t{2}, size_t{3}, size_t{1}}) {
        SCOPED_TRACE(documents[chosen]->GetUserReadableName().ToStdString());
        Frame().GetActiveChild()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        const std::vector<wxMenuItem*> items = windowItems();
        ASSERT_EQ(items.size(), documents.size());
        for (size_t i = 0; i < items.size(); ++i) {
            auto* window = dynamic_cast<wxFrame*>(documents[i]->GetFirstView()->GetFrame());
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(items[i]->GetId(), ID_WINDOW_FIRST + static_cast<int>(i));
            EXPECT_EQ(items[i]->GetItemLabel(), wxString::Format(wxS("&%zu "), i + 1) + window->GetTitle());
            EXPECT_TRUE(items[i]->IsEnabled()) << "no dead item";
            EXPECT_EQ(items[i]->IsChecked(), window == Frame().GetActiveChild()) << i;
        }
        Command(ID_WINDOW_FIRST + static_cast<int>(chosen));
        Idle();
        EXPECT_EQ(Manager().GetCurrentDocument(), documents[chosen]);
        EXPECT_EQ(Frame().GetActiveChild(), documents[chosen]->GetFirstView()->GetFrame());
    }
    ExpectInFront(opamp);

    // A design changed shows its mark in the list; a window closed leaves it.
    Command(ID_INSERT_SHEET);
    Idle();
    Frame().GetActiveChild()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_EQ(windowItems().at(1)->GetItemLabel(), U("&2 opamp.dsn *"));
    ASSERT_TRUE(Manager().CloseDocument(deck));
    Idle();
    EXPECT_EQ(windowItems().size(), 3u);
    EXPECT_EQ(windowItems().at(2)->GetItemLabel(), wxS("&3 ") + dynamic_cast<wxFrame*>(library->GetFirstView()->GetFrame())->GetTitle());
    CloseWithoutSaving();
    RemoveOpenLibrary(store);
}

// A tool's button is pressed exactly while its tool is in use: not after Esc,
// not in a window opened afresh.
TEST_F(ActiveWindowTest, AToolButtonIsPressedOnlyWhileItsToolIsInUse)
{
    CDesignDocument* filter = OpenCopy("filter.dsn");
    ASSERT_NE(filter, nullptr);
    // The sub-circuit's symbol sheet, where pins are drawn, picked on its tab.
    CFolderTabCtrl* tabs = View()->GetFolderFrame()->GetTabCtrl();
    ASSERT_EQ(tabs->GetItemCount(), 2);
    const wxRect second = tabs->GetTabRect(1);
    ClickScreen(tabs->ClientToScreen(second.GetPosition() + wxPoint(second.width / 2, 4)));
    ASSERT_TRUE(Sheet()->IsHierarchicalSymbol());

    auto* bar = dynamic_cast<wxAuiToolBar*>(Frame().GetBar(IDW_MAIN_BAR));
    ASSERT_NE(bar, nullptr);
    auto pressed = [&] {
        Idle();
        SettleEvents();
        return bar->GetToolToggled(ID_PIN_TOOL);
    };
    ASSERT_TRUE(bar->GetToolEnabled(ID_PIN_TOOL) || (Idle(), bar->GetToolEnabled(ID_PIN_TOOL)));
    const wxRect button = bar->GetToolRect(ID_PIN_TOOL);
    ClickScreen(bar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2)));
    ASSERT_NE(Sheet()->GetTool(), nullptr);
    ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_PIN);
    EXPECT_TRUE(pressed());
    EXPECT_TRUE(State(ID_PIN_TOOL).checked);

    // Esc on the sheet: the select tool, and the button comes up.
    wxUIActionSimulator sim;
    sim.MouseMove(ScreenCentre(*View()->GetWindow()));
    SettleEvents();
    View()->GetWindow()->SetFocus();
    SettleEvents();
    sim.Char(WXK_ESCAPE);
    SettleEvents();
    ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL);
    EXPECT_FALSE(pressed()) << "after Esc";
    EXPECT_FALSE(State(ID_PIN_TOOL).checked);

    // Pressed again, then a new element opened in the symbol editor: its
    // window starts with the select tool, and the button shows that.
    ClickScreen(bar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2)));
    ASSERT_TRUE(pressed());
    CLibraryStore* store = NewLibrary();
    ASSERT_NE(store, nullptr);
    CLibraryDocument* library = OpenLibraryWindow(m_editor->GetLibraryTemplate(), store);
    ASSERT_NE(library, nullptr);
    SettleEvents();
    Command(ID_LIBRARY_NEW_ELEMENT);
    ASSERT_TRUE(Current() && Current()->FindSymbol());
    Shown(Current());
    EXPECT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL);
    EXPECT_FALSE(pressed()) << "in a symbol editor opened afresh";
    EXPECT_TRUE(bar->GetToolEnabled(ID_PIN_TOOL));
    CloseWithoutSaving();
    RemoveOpenLibrary(store);
}

// "Отменить" and "Повторить" are offered only with an edit to take back or
// bring back: not in a design just opened or made, nor in a symbol editor
// just opened, whatever marks the open left in the history.
TEST_F(ActiveWindowTest, UndoIsOfferedOnlyWithAnEditToTakeBack)
{
    CLibraryStore* store = NewLibrary();
    ASSERT_NE(store, nullptr);
    const struct {
        const char* what;
        std::function<CDesignDocument*()> open;
    } windows[] = {
        {"a design opened", [this] { return OpenCopy("opamp.dsn"); }},
        {"a new design", [this] {
             Command(ID_FILE_NEW);
             Shown(Current());
             return Current();
         }},
        {"a new element in the symbol editor", [this, store]() -> CDesignDocument* {
             if (!OpenLibraryWindow(m_editor->GetLibraryTemplate(), store))
                 return nullptr;
             SettleEvents();
             Command(ID_LIBRARY_NEW_ELEMENT);
             Shown(Current());
             return Current();
         }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.what);
        CloseWithoutSaving();
        CDesignDocument* document = window.open();
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(Current(), document);
        EXPECT_FALSE(State(ID_UNDO).enabled);
        EXPECT_FALSE(State(ID_REDO).enabled);
        // Undo sent anyway (the key) changes nothing.
        Command(ID_UNDO);
        EXPECT_FALSE(document->IsModified());

        Command(ID_TOOL_RECTANGLE);
        DragOnSheet(CDoublePoint(100, 100), CDoublePoint(200, 160));
        Command(ID_TOOL_EDIT);
        ASSERT_EQ(CountOf(*Sheet(), KIND_RECTANGLE), 1);
        EXPECT_TRUE(State(ID_UNDO).enabled);
        EXPECT_FALSE(State(ID_REDO).enabled);
        Command(ID_UNDO);
        EXPECT_EQ(CountOf(*Sheet(), KIND_RECTANGLE), 0);
        EXPECT_FALSE(State(ID_UNDO).enabled) << "the only edit is taken back";
        EXPECT_TRUE(State(ID_REDO).enabled);
        Command(ID_REDO);
        EXPECT_EQ(CountOf(*Sheet(), KIND_RECTANGLE), 1);
        EXPECT_TRUE(State(ID_UNDO).enabled);
        EXPECT_FALSE(State(ID_REDO).enabled);
    }
    CloseWithoutSaving();
    RemoveOpenLibrary(store);
}

}  // namespace

namespace {

// A design brought in by Файл > Импорт..., carried over the sheet with the
// mouse and dropped, leaves the picture as a fresh paint of the sheet shows
// it: no dots of the grid missing where it passed, at any zoom, scrolled or
// not. A design whose options hide the grid hides it on the whole sheet it is
// brought into (the sheet takes its options): no patch of dots is left.
TEST_F(ActiveWindowTest, ADroppedImportLeavesTheGridAsAFreshPaintShowsIt)
{
    CDesignDocument* opamp = OpenCopy("opamp.dsn");
    ASSERT_NE(opamp, nullptr);
    {
        // The filter with its options' grid switched off.
        std::string withoutGrid = ReadBytes(folder.File(wxS("filter.dsn")));
        const std::string shown = "<GRID>1</GRID>";
        const std::size_t at = withoutGrid.find(shown, withoutGrid.find("<OPTIONS>"));
        ASSERT_NE(at, std::string::npos);
        withoutGrid.replace(at, shown.size(), "<GRID>0</GRID>");
        WriteBytes(folder.File(wxS("no-grid.dsn")), withoutGrid);
    }
    const struct {
        int zoomSteps;  // Page Up (+) or Page Down (-) from 100 %
        bool scrolled;  // a line down, a line right and a page down first
        const char* imported;
    } cases[] = {{0, false, "filter.dsn"}, {1, true, "filter.dsn"}, {-1, true, "filter.dsn"},
                 {0, false, "no-grid.dsn"}, {1, true, "no-grid.dsn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom steps " << c.zoomSteps << (c.scrolled ? ", scrolled" : "") << ", "
                                        << c.imported);
        Sheet()->GetOptions().SetShowGrid(1);
        View()->RepaintAll();
        View()->Zoom100();
        for (int i = 0; i < c.zoomSteps; ++i)
            Command(ID_ZOOM_IN);
        for (int i = 0; i > c.zoomSteps; --i)
            Command(ID_ZOOM_OUT);
        if (c.scrolled) {
            View()->Scroll(wxVERTICAL, wxEVT_SCROLL_LINEDOWN);
            View()->Scroll(wxHORIZONTAL, wxEVT_SCROLL_LINEDOWN);
            View()->Scroll(wxVERTICAL, wxEVT_SCROLL_PAGEDOWN);
        }
        Idle();
        ASSERT_EQ(GridDotsStale(*View()), 0) << "before the import";
        const wxColour dot(196, 196, 196);
        const long dotsBefore = PixelsOfColour(ScreenPicture(View()->GetWindow()), dot, 0);
        ASSERT_GT(dotsBefore, 100) << "the grid shows";
        const size_t before = Sheet()->GetObjectCount();

        CFakeEditor services;
        services.chooseFile = [this, &c](const CEditorServices::FileRequest&) {
            return folder.File(wxString::FromUTF8(c.imported));
        };
        wxUIActionSimulator sim;
        const wxPoint centre = ScreenCentre(*View()->GetWindow());
        sim.MouseMove(centre);
        SettleEvents();
        Command(ID_IMPORT);
        ASSERT_GT(Sheet()->GetObjectCount(), before);
        for (int i = 0; i < 25; ++i) {
            sim.MouseMove(centre + wxPoint((i * 37) % 300 - 150, (i * 53) % 200 - 100));
            SettleEvents();
        }
        sim.MouseMove(centre + wxPoint(40, 30));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
        ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL) << "dropped";
        sim.MouseMove(centre + wxPoint(-200, 150));
        SettleEvents();
        EXPECT_EQ(GridDotsStale(*View()), 0) << "after the drop";
        if (!Sheet()->GetOptions().GetShowGrid()) {
            EXPECT_LT(PixelsOfColour(ScreenPicture(View()->GetWindow()), dot, 0), dotsBefore / 10)
                << "the grid is gone from the whole sheet";
        }
        EXPECT_EQ(Sheet()->GetOptions().GetShowGrid(), std::string(c.imported) == "filter.dsn")
            << "the sheet takes the imported file's options";
        SaveScreenshot(&Frame(), wxString::Format(wxS("import-dropped-%d"), c.zoomSteps));
        Command(ID_UNDO);
        ASSERT_EQ(Sheet()->GetObjectCount(), before);
    }
}

}  // namespace
