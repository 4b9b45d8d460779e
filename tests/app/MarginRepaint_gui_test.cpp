// What tools draw over the grey margin around the page, and where they first
// draw. The window is scrolled so that the margin above and left of the page
// shows; tools are started from their menu items with the pointer in the
// margin or away from the window, moved onto the page and ended with Esc; a
// selection is pasted, the paste undone and pasted again; the lines of a
// rules check are chosen. Each time the window must then show what a fresh
// paint of it shows, and a tool must first show where the pointer is, never
// at the sheet's origin. A picture carried by the import tool takes its
// resize handles along.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "ScreenPicture.h"
#include "app/dialogs/DlgERCBox.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/widgets/FindingsWindow.h"
#include "app/widgets/SymbolChooserBar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/PictureSamples.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"

namespace {

// Two pictures of the window differ by more than the shading of slanted
// edges, which cairo rounds a few levels apart when it paints them in parts.
constexpr int kShading = 24;

class MarginRepaintTest : public LibrarySessionTest {
protected:
    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
    }
    void TearDown() override
    {
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }

    // Waits until the current document's window is on the screen, in front,
    // with the keyboard.
    bool Shown()
    {
        if (!WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000))
            return false;
        Frame().Raise();
        SettleEvents();
        View()->GetWindow()->SetFocus();
        SettleEvents();
        return true;
    }

    // The scroll bars' thumbs dragged to their start: the margin above and
    // left of the page shows.
    void ShowTopLeftMargin()
    {
        View()->Scroll(wxHORIZONTAL, wxEVT_SCROLL_THUMBTRACK, 0);
        View()->Scroll(wxVERTICAL, wxEVT_SCROLL_THUMBTRACK, 0);
        View()->GetWindow()->Update();
        SettleEvents();
    }

    wxPoint Device(const CDoublePoint& p)
    {
        const CPoint d = View()->GetActiveTransform()->DesignToDevice(p);
        return wxPoint(d.x, d.y);
    }
    // The sheet's origin in the window; a point of the left margin well below
    // it; a point just above and left of the page's corner; a point of the page.
    wxPoint Origin() { return Device(CDoublePoint(0, 0)); }
    wxPoint InTheMargin() { return Origin() + wxPoint(-70, 150); }
    wxPoint BesideTheCorner() { return Origin() + wxPoint(-40, -40); }
    wxPoint OnThePage() { return Device(CDoublePoint(120, 80)); }

    void PointerAt(const wxPoint& client)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(View()->GetWindow()->ClientToScreen(client));
        SettleEvents();
    }
    // The pointer moves in steps from one window point to another.
    void PointerAlong(const wxPoint& from, const wxPoint& to, int steps)
    {
        for (int i = 1; i <= steps; ++i)
            PointerAt(from + (to - from) * i / steps);
    }
    // The pointer away from the sheet window, over the main window's menu bar.
    void PointerAway()
    {
        wxUIActionSimulator sim;
        sim.MouseMove(Frame().GetScreenPosition() + wxPoint(Frame().GetSize().x / 2, 8));
        SettleEvents();
    }
    static void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        SettleEvents();
    }

    // The window as the screen shows it once all of it is painted again (as
    // when the menu that chose a command closes over it).
    wxImage Uncovered() { return ScreenPicture(View()->GetWindow()); }
    // The square of pixels around a point of the window.
    static wxImage Around(const wxImage& window, const wxPoint& at, int reach)
    {
        const wxRect square(at - wxPoint(reach, reach), wxSize(2 * reach + 1, 2 * reach + 1));
        return window.GetSubImage(square.Intersect(wxRect(window.GetSize())));
    }
    static long ChangedAround(const wxImage& before, const wxImage& after, const wxPoint& at, int reach)
    {
        return DifferingPixels(Around(before, at, reach), Around(after, at, reach), kShading);
    }

    // The menu command starts its tool with the pointer at `at` (away from
    // the window for wxDefaultPosition): nothing of the tool shows at the
    // sheet's origin, and a tool that shows something before a click shows
    // it at the pointer at once.
    void StartTool(int command, const wxPoint& at, bool showsAtOnce, const wxImage& before)
    {
        if (at == wxDefaultPosition)
            PointerAway();
        else
            PointerAt(at);
        Command(command);
        ASSERT_NE(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL) << "the tool started";
        const wxImage after = Uncovered();
        EXPECT_EQ(ChangedAround(before, after, Origin(), 30), 0) << "nothing drawn at the sheet's origin";
        if (showsAtOnce && at != wxDefaultPosition) {
            EXPECT_GT(ChangedAround(before, after, at, 12), 0) << "drawn at the pointer before it moves";
        }
    }
    // Everything selected and copied with the keys, pasted with the pointer
    // over the margin, the pasted block carried onto the page and dropped;
    // the paste undone; pasted and dropped again. The window is a fresh paint
    // after each step.
    void PasteUndoAndPaste()
    {
        Key('a', wxMOD_CONTROL);
        Key('c', wxMOD_CONTROL);
        const size_t objects = Sheet()->GetObjects().size();
        const auto pasteAndDrop = [&](const wxPoint& drop) {
            PointerAt(InTheMargin());
            Key('v', wxMOD_CONTROL);
            ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_BLOCK_TOOL) << "the pasted block is carried";
            PointerAlong(InTheMargin(), drop, 5);
            wxUIActionSimulator sim;
            sim.MouseClick();
            SettleEvents();
            ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL) << "and dropped";
        };
        pasteAndDrop(Device(CDoublePoint(300, 200)));
        EXPECT_EQ(StaleSheetPixels(*View()), 0) << "after the paste";
        Key('z', wxMOD_CONTROL);
        EXPECT_EQ(Sheet()->GetObjects().size(), objects);
        EXPECT_EQ(StaleSheetPixels(*View()), 0) << "after the undo";
        pasteAndDrop(Device(CDoublePoint(200, 150)));
        EXPECT_EQ(StaleSheetPixels(*View()), 0) << "after the second paste";
    }
    // Esc ends the tool; the window is then a fresh paint of the sheet.
    void EndToolWithEsc()
    {
        Key(WXK_ESCAPE);
        ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL);
        EXPECT_EQ(StaleSheetPixels(*View()), 0) << "the window after the tool";
    }
};

const char* const kExamples[] = {"filter.dsn", "opamp.dsn", "amplifier.dsn"};

// The examples hold different objects where the tools pass and paste.
class MarginRepaintOnExample : public MarginRepaintTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        MarginRepaintTest::SetUp();
        // The designs beside it too: a sub-circuit symbol reads the design it
        // stands for from the folder of the design that holds it.
        for (const char* example : kExamples)
            ASSERT_TRUE(wxCopyFile(wxS(PELMAR_SOURCE_DIR "/examples/") + wxString(example), folder.File(example)));
        ASSERT_NE(Manager().CreateDocument(folder.File(GetParam()), wxDOC_SILENT), nullptr);
        Idle();
        ASSERT_TRUE(Shown());
        ShowTopLeftMargin();
    }
};

// The reported case: in the symbol editor, the pin tool chosen from the menu
// (with the pointer away from the window, then over the margin), moved onto
// the page and ended with Esc.
TEST_F(MarginRepaintTest, ThePinToolOfTheSymbolEditorLeavesNothingInTheMargin)
{
    CLibraryStore* store = OpenNewLibrary(wxS("mine"));
    ASSERT_NE(store, nullptr);
    ASSERT_NE(OpenLibraryWindow(m_editor->GetLibraryTemplate(), store), nullptr);
    SettleEvents();
    Command(ID_LIBRARY_NEW_ELEMENT);
    ASSERT_TRUE(Current() && Current()->FindSymbol());
    ASSERT_TRUE(Shown());
    ShowTopLeftMargin();
    const wxImage before = Uncovered();
    for (const wxPoint& start : {wxDefaultPosition, InTheMargin()}) {
        SCOPED_TRACE(start == wxDefaultPosition ? "pointer away" : "pointer over the margin");
        StartTool(ID_PIN_TOOL, start, true, before);
        ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_PIN);
        PointerAlong(start == wxDefaultPosition ? BesideTheCorner() : start, OnThePage(), 10);
        const wxPoint page = OnThePage();
        EXPECT_EQ(Sheet()->GetTool()->a,
                  View()->GetActiveTransform()->DeviceToDesignSnap(Sheet()->GetGrid(), page.x, page.y))
            << "the pin follows the pointer";
        EndToolWithEsc();
    }
}

// Правка > Вставить рисунок, the picture carried over the page with its
// resize handles and dropped: the handles go with it, at every step.
TEST_F(MarginRepaintTest, APictureCarriedByTheImportToolTakesItsHandlesAlong)
{
    ASSERT_TRUE(wxCopyFile(wxS(PELMAR_SOURCE_DIR "/examples/filter.dsn"), folder.File(wxS("filter.dsn"))));
    ASSERT_NE(Manager().CreateDocument(folder.File(wxS("filter.dsn")), wxDOC_SILENT), nullptr);
    Idle();
    ASSERT_TRUE(Shown());
    const std::vector<BYTE> png = picture_samples::MakePng(60, 40);
    WriteBytes(folder.File(wxS("picture.png")), std::string(png.begin(), png.end()));
    const wxPoint from = Device(CDoublePoint(150, 150));
    const wxPoint to = Device(CDoublePoint(300, 230));
    PointerAt(from);
    {
        FileDialogAnswers dialogs({folder.File(wxS("picture.png"))});
        Command(ID_INSERT_PICTURE);
        SettleEvents();
    }
    ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_BLOCK_TOOL) << "the picture is carried";
    ASSERT_TRUE(Sheet()->IsSingleSelection()) << "alone, with its handles";
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        PointerAt(from + (to - from) * step / 4);
        EXPECT_EQ(StaleSheetPixels(*View()), 0);
    }
    wxUIActionSimulator sim;
    sim.MouseClick();
    SettleEvents();
    ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL) << "dropped";
    EXPECT_EQ(StaleSheetPixels(*View()), 0) << "after the drop";
}

// Placement tools of the design sheets, one of each kind, started from their
// menu items with the pointer over the margin, moved past the page's corner
// onto the page and ended with Esc.
TEST_P(MarginRepaintOnExample, PlacementToolsStartedOverTheMarginLeaveNothingBehind)
{
    const struct {
        int command;
        const char* name;
        bool showsAtOnce;  // something before the first click
    } tools[] = {
        {ID_TOOL_WIRE, "wire", true},
        {ID_TOOL_LABEL, "label", true},
        {ID_TOOL_POWER, "power", true},
        {ID_TOOL_NO_CONNECT, "no connection", true},
        {ID_TOOL_BUS_NAME, "bus name", true},
        {ID_TOOL_BUS_ENTRY_0, "bus entry", true},
        {ID_TOOL_RECTANGLE, "rectangle", false},
        {ID_TOOL_RULER_HORZ, "horizontal sight line", true},
    };
    const wxImage before = Uncovered();
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.name);
        StartTool(tool.command, InTheMargin(), tool.showsAtOnce, before);
        PointerAlong(InTheMargin(), BesideTheCorner(), 3);
        PointerAlong(BesideTheCorner(), OnThePage(), 4);
        EndToolWithEsc();
    }
}

// An element chosen in the elements bar starts its placement with the
// pointer over the bar: it shows first where the pointer comes into the
// window, and nothing of it stays in the margin it crosses.
TEST_P(MarginRepaintOnExample, AnElementChosenInTheBarShowsFirstWhereThePointerComesIn)
{
    ASSERT_NE(OpenStarterLibrary(), nullptr);
    SettleEvents();
    const wxImage before = Uncovered();
    // The first element of the first folder, clicked.
    wxTreeCtrl* tree = Frame().GetElementsBar()->GetTree();
    wxTreeItemIdValue folders;
    const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), folders);
    ASSERT_TRUE(first.IsOk());
    tree->Expand(first);
    wxTreeItemIdValue leaves;
    const wxTreeItemId leaf = tree->GetFirstChild(first, leaves);
    ASSERT_TRUE(leaf.IsOk());
    tree->EnsureVisible(leaf);
    SettleEvents();
    wxRect line;
    ASSERT_TRUE(tree->GetBoundingRect(leaf, line, true));
    ClickScreen(tree->ClientToScreen(line.GetPosition() + wxPoint(line.width / 2, line.height / 2)));
    ASSERT_TRUE(WaitForCondition([&] { return Sheet()->GetTool()->GetKind() == KIND_SYMBOL; }, 2000));
    EXPECT_EQ(ChangedAround(before, Uncovered(), Origin(), 60), 0) << "nothing drawn at the sheet's origin";
    PointerAt(InTheMargin());
    EXPECT_GT(ChangedAround(before, Uncovered(), InTheMargin(), 12), 0) << "drawn where the pointer came in";
    PointerAlong(InTheMargin(), BesideTheCorner(), 3);
    PointerAlong(BesideTheCorner(), OnThePage(), 4);
    EndToolWithEsc();
}

// The sequence as a person goes: everything selected, copied and pasted
// with the keys, the pasted block carried from the margin onto the page and
// dropped (the copies lie over the page's edge and the margin); the paste
// undone; pasted and dropped again. Then the rules check from its menu item,
// its options accepted with a click, and in the findings window lines clicked
// one after the other, each showing its marker.
TEST_P(MarginRepaintOnExample, PasteUndoPasteAndFindingsLeaveNothingInTheMargin)
{
    const size_t objects = Sheet()->GetObjects().size();
    PasteUndoAndPaste();
    ASSERT_EQ(Sheet()->GetObjects().size(), 2 * objects);
    {
        DialogOnScreen<CDlgERCBox> accept([](CDlgERCBox& dialog) {
            ClickScreen(dialog.FindWindow(wxID_OK)->GetScreenRect().GetPosition() + wxPoint(10, 10));
        });
        Command(ID_CHECK_DESIGN);
    }
    CFindingsWindow* findings = Findings().GetWindow();
    ASSERT_NE(findings, nullptr);
    ASSERT_TRUE(WaitForCondition([&] { return findings->IsShownOnScreen(); }, 2000));
    // Moved aside, off the sheet window, as a person does with a window in the way.
    const wxRect sheetWindow = View()->GetWindow()->GetScreenRect();
    findings->Move(sheetWindow.GetRight() + 10, sheetWindow.y);
    SettleEvents();
    ASSERT_FALSE(findings->GetScreenRect().Intersects(sheetWindow));
    wxListBox* list = findings->GetList();
    const int lines = static_cast<int>(list->GetCount());
    ASSERT_GT(lines, 1) << "the copies are found";
    // Where a line of the list lies in its window, from its top to its bottom.
    const auto linePlace = [list](int line) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < list->GetClientSize().y; ++y)
            if (list->HitTest(wxPoint(30, y)) == line) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        return std::make_pair(top, bottom);
    };
    // A line the list does not show whole is scrolled into view first, as a
    // person scrolls to it; the list glides there over the toolkit's frames,
    // and the line is clicked in its middle once several frames in a row
    // left it where it was.
    const auto shownWhole = [list](int line) {
        const int top = list->GetTopItem();
        return top <= line && line < top + list->GetCountPerPage();
    };
    for (int line = 0; line < std::min(lines, 6); ++line) {
        SCOPED_TRACE(line);
        if (!shownWhole(line))
            list->EnsureVisible(line);
        std::pair<int, int> place;
        int still = 0;
        ASSERT_TRUE(WaitForCondition(
            [&] {
                const std::pair<int, int> now = linePlace(line);
                still = now == place && shownWhole(line) ? still + 1 : 0;
                place = now;
                if (still >= 3)
                    return true;
                WaitForFrame(*list);
                return false;
            },
            2000))
            << "the list did not come to rest showing the line";
        ClickScreen(list->ClientToScreen(wxPoint(30, (place.first + place.second) / 2)));
        ASSERT_EQ(list->GetSelection(), line);
        EXPECT_EQ(StaleSheetPixels(*View()), 0);
    }
    findings->CloseList();
    SettleEvents();
}

INSTANTIATE_TEST_SUITE_P(Examples, MarginRepaintOnExample,
                         ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace


