// Editing a sheet as a person does, with mouse events over the sheet window
// and the commands of the menus and keys: selecting by click and by rubber
// band, moving a symbol with its wires following, turning, mirroring and
// deleting, undo and redo back to the very same sheet, the block duplicate
// and rotate tools and the zoom tool. Each test checks the sheet that results.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/docview.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/Editor.h"
#include "app/dialogs/DetailsPropertySheet.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawBlockDrag.h"
#include "objects/DrawBlockTool.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawingObject.h"
#include "objects/SelectedObjects.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "symbols/DrawMethod.h"

namespace {

class SelectToolsTest : public EditorSessionTest {
protected:
    TempFolder folder;
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
        ASSERT_NE(Sheet(), nullptr);
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (o->GetKind() == KIND_SYMBOL)
                symbols.push_back(o);
        ASSERT_EQ(symbols.size(), 3u);  // R1, C1 and R2
        View()->CenterOn(symbols[0]->a.x, symbols[0]->a.y);
        Idle();
    }

    void TearDown() override
    {
        for (wxDocument* document : Manager().GetDocumentsVector())
            document->Modify(false);
        Manager().CloseDocuments(true);  // the next test opens the file afresh
        Idle();
        EditorSessionTest::TearDown();
    }


    wxPoint Device(const CDoublePoint& p)
    {
        const CPoint d = View()->GetActiveTransform()->DesignToDevice(p);
        return wxPoint(d.x, d.y);
    }
    void Send(wxEventType type, const CDoublePoint& at, int buttons = 0)
    {
        wxWindow* window = View()->GetWindow();
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(Device(at));
        event.m_leftDown = (buttons & 1) != 0;
        event.m_rightDown = (buttons & 2) != 0;
        window->GetEventHandler()->ProcessEvent(event);
    }
    void Click(const CDoublePoint& p)
    {
        Send(wxEVT_MOTION, p);
        Send(wxEVT_LEFT_DOWN, p, 1);
        Send(wxEVT_LEFT_UP, p);
        Idle();
    }
    void RightClick(const CDoublePoint& p)
    {
        Send(wxEVT_MOTION, p);
        Send(wxEVT_RIGHT_DOWN, p, 2);
        Send(wxEVT_RIGHT_UP, p);
        Idle();
    }
    void MoveTo(const CDoublePoint& p)
    {
        Send(wxEVT_MOTION, p);
        Idle();
    }
    // Press, two moves with the button held, release; shot names the
    // picture taken while the button is still down.
    void Drag(const CDoublePoint& from, const CDoublePoint& to, const char* shot = nullptr)
    {
        Send(wxEVT_MOTION, from);
        Send(wxEVT_LEFT_DOWN, from, 1);
        Send(wxEVT_MOTION, CDoublePoint((from.x + to.x) / 2, (from.y + to.y) / 2), 1);
        Send(wxEVT_MOTION, to, 1);
        Idle();
        if (shot)
            Screenshot(shot);
        Send(wxEVT_LEFT_UP, to);
        Idle();
    }


    std::vector<CDoublePoint> Pins(CDrawingObject* o)
    {
        std::vector<CDoublePoint> points;
        o->ForEachConnectionPoint([&](const CDoublePoint& p) { points.push_back(p); });
        return points;
    }
    std::vector<CDrawingObject*> Selection()
    {
        return SelectedInDrawingOrder(*Sheet());
    }
    int CountOfKind(int kind)
    {
        int n = 0;
        for (CDrawingObject* o : Sheet()->GetObjects())
            n += o->GetKind() == kind ? 1 : 0;
        return n;
    }
    // Whether some wire has an end at the point.
    bool WireEndsAt(const CDoublePoint& p)
    {
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (o->GetKind() == KIND_WIRE && (o->a == p || o->b == p))
                return true;
        return false;
    }
    // The placed symbol of that reference; null with none.
    CDrawingObject* Symbol(const char* reference)
    {
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(o); symbol && symbol->GetFieldText(0) == reference)
                return symbol;
        return nullptr;
    }
    // The sheet's wire ends at the symbol's pins, pin by pin: how many wires
    // end there.
    std::vector<int> WiresAtPins(CDrawingObject* o)
    {
        std::vector<int> counts;
        for (const CDoublePoint& p : Pins(o)) {
            int n = 0;
            for (CDrawingObject* w : Sheet()->GetObjects())
                n += w->GetKind() == KIND_WIRE && (w->a == p || w->b == p) ? 1 : 0;
            counts.push_back(n);
        }
        return counts;
    }
    // A point of the symbol's body (the middle of its box).
    static CDoublePoint Body(const CDrawingObject* o) { return CDoublePoint((o->a.x + o->b.x) / 2, (o->a.y + o->b.y) / 2); }

    // Saves the sheet window as the screen shows it when PELMAR_SCREENSHOTS
    // names a folder.
    void Screenshot(const char* name)
    {
        wxString folder;
        if (!wxGetEnv(wxS("PELMAR_SCREENSHOTS"), &folder) || folder.empty())
            return;
        wxWindow* window = View()->GetWindow();
        window->Refresh();
        window->Update();
        WaitForFrame(*window);
        Idle();
        const wxRect rect = window->GetScreenRect();
        wxScreenDC screen;
        wxBitmap bitmap(rect.width, rect.height, 24);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        memory.SelectObject(wxNullBitmap);
        bitmap.SaveFile(folder + wxS("/") + wxString::FromUTF8(name) + wxS(".png"), wxBITMAP_TYPE_PNG);
    }

    std::vector<CDrawingObject*> symbols;
};

TEST_F(SelectToolsTest, SelectByClickAndByRubberBand)
{
    CTavrinDoc* sheet = Sheet();
    ASSERT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL);
    Click(Body(symbols[0]));
    EXPECT_EQ(Selection(), std::vector<CDrawingObject*>{symbols[0]});
    // Far from everything: the selection goes.
    const CDoublePoint empty(symbols[0]->a.x - 150, symbols[0]->a.y - 150);
    Click(empty);
    EXPECT_TRUE(Selection().empty());
    // A band from the empty corner past every symbol takes them and the wires.
    double right = 0;
    double bottom = 0;
    for (CDrawingObject* o : sheet->GetObjects()) {
        right = std::max({right, o->a.x, o->b.x});
        bottom = std::max({bottom, o->a.y, o->b.y});
    }
    Drag(empty, CDoublePoint(right + 20, bottom + 20));
    const auto selected = Selection();
    EXPECT_NE(std::find(selected.begin(), selected.end(), symbols[0]), selected.end());
    for (CDrawingObject* symbol : symbols)
        EXPECT_NE(std::find(selected.begin(), selected.end(), symbol), selected.end());
    EXPECT_EQ(static_cast<int>(selected.size()),
              static_cast<int>(sheet->GetObjectCount()) - CountOfKind(KIND_JUNCTION))
        << "everything but the dots the sheet keeps itself";
}

TEST_F(SelectToolsTest, MovingASymbolTakesItsWiresAlongAndUndoRedoGiveTheSameSheets)
{
    CDrawingObject* symbol = symbols[0];
    const std::vector<CDoublePoint> before = Pins(symbol);
    std::vector<bool> wired;
    for (const CDoublePoint& p : before)
        wired.push_back(WireEndsAt(p));
    ASSERT_NE(std::find(wired.begin(), wired.end(), true), wired.end()) << "a wire ends on a pin";
    const std::string original = SavedXml();

    Screenshot("drag-before");
    const CDoublePoint from = Sheet()->GetGrid().SnapPoint(Body(symbol));
    const CDoublePoint by(20, 30);
    Drag(from, from + by, "drag-during");
    Screenshot("drag-after");

    ASSERT_EQ(Sheet()->GetSingleSelection(), symbol);
    const std::vector<CDoublePoint> after = Pins(symbol);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
        EXPECT_EQ(after[k], before[k] + by);
        if (wired[k]) {
            EXPECT_TRUE(WireEndsAt(after[k])) << "the wire followed pin " << k;
            EXPECT_FALSE(WireEndsAt(before[k])) << "nothing left at the old place of pin " << k;
        }
    }
    Click(CDoublePoint(from.x - 150, from.y - 150));  // drops the selection: the drag ends
    const std::string moved = SavedXml();
    EXPECT_NE(moved, original);

    while (Sheet()->CanUndo())
        Command(ID_UNDO);
    EXPECT_EQ(SavedXml(), original);
    while (Sheet()->CanRedo())
        Command(ID_REDO);
    EXPECT_EQ(SavedXml(), moved);
}

TEST_F(SelectToolsTest, TurnMirrorAndDeleteThenUndoBackToTheSameSheet)
{
    const std::string original = SavedXml();
    CDrawingObject* symbol = symbols[0];
    Click(Body(symbol));
    ASSERT_EQ(Sheet()->GetSingleSelection(), symbol);
    const std::vector<CDoublePoint> pins = Pins(symbol);
    ASSERT_EQ(pins.size(), 2u);
    const bool horizontal = pins[0].y == pins[1].y;

    Command(ID_ROTATE_RIGHT);
    CDrawingObject* turned = Sheet()->GetSingleSelection();
    ASSERT_NE(turned, nullptr);
    std::vector<CDoublePoint> now = Pins(turned);
    EXPECT_EQ(now[0].y == now[1].y, !horizontal) << "a quarter turn";

    Command(ID_FLIP);
    now = Pins(Sheet()->GetSingleSelection());
    EXPECT_EQ(now[0].y == now[1].y, !horizontal) << "a mirror keeps the direction";
    const std::string flipped = SavedXml();
    EXPECT_NE(flipped, original);

    const int symbolsBefore = CountOfKind(KIND_SYMBOL);
    Command(ID_DELETE);
    EXPECT_EQ(CountOfKind(KIND_SYMBOL), symbolsBefore - 1);
    EXPECT_FALSE(Sheet()->HasSelection());

    Command(ID_UNDO);
    EXPECT_EQ(SavedXml(), flipped) << "one undo brings the deleted symbol back";
    while (Sheet()->CanUndo())
        Command(ID_UNDO);
    EXPECT_EQ(SavedXml(), original);
}

TEST_F(SelectToolsTest, BlockDuplicateLeavesCopiesAndBlockRotateTurnsTheBlock)
{
    CDrawingObject* symbol = symbols[0];
    // A band drawn from right to left around the first symbol only takes
    // what lies wholly inside it.
    const CDoublePoint topLeft(std::min(symbol->a.x, symbol->b.x) - 10, std::min(symbol->a.y, symbol->b.y) - 10);
    const CDoublePoint bottomRight(std::max(symbol->a.x, symbol->b.x) + 10, std::max(symbol->a.y, symbol->b.y) + 10);
    const int before = CountOfKind(KIND_SYMBOL);

    Command(ID_BLOCK_DUPLICATE);
    ASSERT_EQ(Sheet()->GetTool()->GetToolCommandId(), ID_BLOCK_DUPLICATE);
    Click(bottomRight);
    MoveTo(topLeft);
    Click(topLeft);
    const CDoublePoint drop = topLeft + CDoublePoint(0, 100);
    MoveTo(drop);
    Click(drop);  // one copy stays here, another is carried on
    MoveTo(drop + CDoublePoint(0, 100));
    RightClick(drop + CDoublePoint(0, 100));
    EXPECT_EQ(CountOfKind(KIND_SYMBOL), before + 1);
    bool found = false;
    for (CDrawingObject* o : Sheet()->GetObjects())
        found = found || (o != symbol && o->GetKind() == KIND_SYMBOL && o->a == symbol->a + CDoublePoint(0, 100));
    EXPECT_TRUE(found) << "the copy lies 100 below the symbol";
    RightClick(drop);
    EXPECT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL);

    const std::vector<CDoublePoint> pins = Pins(symbol);
    Command(ID_BLOCK_ROTATE);
    Click(bottomRight);
    MoveTo(topLeft);
    Click(topLeft);
    ASSERT_TRUE(Sheet()->IsSelected(symbol));
    Command(ID_ROTATE_RIGHT);
    Click(topLeft);  // the block is dropped
    const std::vector<CDoublePoint> turned = Pins(symbol);
    EXPECT_EQ(turned[0].y == turned[1].y, !(pins[0].y == pins[1].y)) << "the block turned a quarter";
    EXPECT_FALSE(Sheet()->HasSelection());
}

// A turn or mirror pressed while the block drag tool carries a block turns
// it with the wires it stretches: after the drop each pin has the wires it
// had, and undo gives the sheet back.
TEST_F(SelectToolsTest, ATurnOfADraggedBlockKeepsItsWiresOnItsPins)
{
    const std::string original = SavedXml();
    const CDoublePoint by(0, 100);
    for (int command : {ID_ROTATE_RIGHT, ID_ROTATE_LEFT, ID_FLIP}) {
        SCOPED_TRACE(testing::Message() << "command " << command);
        CDrawingObject* r2 = Symbol("R2");
        ASSERT_NE(r2, nullptr);
        const std::vector<int> wires = WiresAtPins(r2);
        ASSERT_GT(std::count_if(wires.begin(), wires.end(), [](int n) { return n > 0; }), 0) << "R2 is wired";
        CDoubleRect box = r2->ComputeBounds();
        box.Normalize();
        const CGridSettings& grid = Sheet()->GetGrid();
        // Drawn from right to left, the band takes what lies wholly inside: R2.
        const CDoublePoint bottomRight = grid.SnapPoint(box.right + 6, box.bottom + 6);
        const CDoublePoint topLeft = grid.SnapPoint(box.left - 6, box.top - 6);
        View()->CenterOn(Body(r2).x, Body(r2).y + by.y / 2);
        Idle();
        Command(ID_BLOCK_DRAG);
        Click(bottomRight);
        MoveTo(topLeft);
        Click(topLeft);
        ASSERT_EQ(Selection(), std::vector<CDrawingObject*>{r2});
        MoveTo(topLeft + by);
        Command(command);
        MoveTo(topLeft + by + CDoublePoint(0, 10));
        Click(topLeft + by + CDoublePoint(0, 10));
        EXPECT_EQ(WiresAtPins(r2), wires) << "the stretched wires ended on the turned pins";
        for (const CDoublePoint& pin : Pins(r2))
            EXPECT_GT(pin.y, box.bottom) << "R2 moved below where it was";
        RightClick(topLeft);
        ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL);
        while (Sheet()->CanUndo())
            Command(ID_UNDO);
        EXPECT_EQ(SavedXml(), original);
    }
}

// A turn or mirror key pressed while a block is carried, with real input:
// under the select tool with the button held, the block turns within the
// move's one step and the wires it stretches stay on its turned pins, as a
// drop of the block drag tool leaves them; a carry of the block tools ended
// by Esc or a right click leaves the sheet as before it, the turn included,
// with no undo step.
TEST_F(SelectToolsTest, ATurnOfACarriedBlockFollowsItsWiresAndACancelTakesItBack)
{
    const std::string original = SavedXml();
    ASSERT_FALSE(Sheet()->CanUndo());
    CDrawingObject* r2 = Symbol("R2");
    ASSERT_NE(r2, nullptr);
    const std::vector<int> wires = WiresAtPins(r2);
    ASSERT_GT(std::count_if(wires.begin(), wires.end(), [](int n) { return n > 0; }), 0) << "R2 is wired";
    CDoubleRect box = r2->ComputeBounds();
    box.Normalize();
    const CGridSettings& grid = Sheet()->GetGrid();
    const CDoublePoint body = grid.SnapPoint(Body(r2));
    // Drawn from right to left, a band takes what lies wholly inside: R2.
    const CDoublePoint bottomRight = grid.SnapPoint(box.right + 6, box.bottom + 6);
    const CDoublePoint topLeft = grid.SnapPoint(box.left - 6, box.top - 6);
    const CDoublePoint by(0, 100);
    View()->CenterOn(Body(r2).x, Body(r2).y + by.y / 2);
    Frame().Raise();
    SettleEvents();

    enum class End { Release, Escape, RightClick };
    const struct {
        const char* what;
        int tool;  // the select tool's held button for ID_TOOL_EDIT
        int key;
        End end;
    } cases[] = {
        {"select tool, button held, Ctrl+R, release", ID_TOOL_EDIT, 'r', End::Release},
        {"select tool, button held, Ctrl+L, release", ID_TOOL_EDIT, 'l', End::Release},
        {"select tool, button held, Ctrl+F, release", ID_TOOL_EDIT, 'f', End::Release},
        {"Перетаскивание блока, Ctrl+R, Esc", ID_BLOCK_DRAG, 'r', End::Escape},
        {"Перетаскивание блока, Ctrl+F, a right click", ID_BLOCK_DRAG, 'f', End::RightClick},
        {"Перемещение блока, Ctrl+L, Esc", ID_BLOCK_MOVE, 'l', End::Escape},
    };
    // Each step waits for what it does to show on the sheet, not for a time.
    wxUIActionSimulator sim;
    const auto until = [](const std::function<bool()>& done, const char* what) {
        EXPECT_TRUE(WaitForCondition(done, 1000)) << what;
    };
    const auto pointAt = [&](const CDoublePoint& p) {
        sim.MouseMove(SheetPointOnScreen(p));
        SettleEvents();
    };
    const auto block = [&] { return dynamic_cast<CDrawBlockTool*>(Sheet()->GetTool()); };
    const auto edit = [&] { return dynamic_cast<CDrawEditItem*>(Sheet()->GetTool()); };
    // A key or pointer step that must move or turn R2.
    const auto changesR2 = [&](const std::function<void()>& step, const char* what) {
        const std::vector<CDoublePoint> before = Pins(r2);
        step();
        until([&] { return Pins(r2) != before; }, what);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        r2 = Symbol("R2");
        ASSERT_NE(r2, nullptr);
        if (c.tool == ID_TOOL_EDIT) {
            pointAt(body);
            sim.MouseDown();
            until([&] { return edit() && edit()->IsMoving(); }, "the press starts a move");
            changesR2([&] { pointAt(body + by); }, "R2 follows the pointer");
        } else {
            Command(c.tool);
            pointAt(bottomRight);
            sim.MouseClick();
            until([&] { return block() && !block()->IsIdle(); }, "the band starts");
            pointAt(topLeft);
            sim.MouseClick();
            until([&] { return block() && block()->IsCarrying(); }, "the block is picked");
            ASSERT_EQ(Selection(), std::vector<CDrawingObject*>{r2}) << "the band took R2 alone";
            changesR2([&] { pointAt(topLeft + by); }, "the block follows the pointer");
        }
        changesR2([&] { PressKey(c.key, wxMOD_CONTROL); }, "the key turns the block");
        changesR2([&] { pointAt(body + by + CDoublePoint(0, 20)); }, "the turned block follows the pointer");
        switch (c.end) {
        case End::Release:
            sim.MouseUp();
            until([&] { return edit() && !edit()->IsMoving(); }, "the release ends the move");
            break;
        case End::RightClick:
            sim.MouseClick(wxMOUSE_BTN_RIGHT);
            until([&] { return block() && !block()->IsCarrying(); }, "the right click ends the carry");
            [[fallthrough]];
        case End::Escape:
            PressKey(WXK_ESCAPE, wxMOD_NONE);
            until([&] { return edit() != nullptr; }, "Esc leaves the block tool");
            break;
        }
        ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL);
        r2 = Symbol("R2");
        ASSERT_NE(r2, nullptr);
        if (c.end == End::Release) {
            EXPECT_EQ(WiresAtPins(r2), wires) << "the stretched wires end on the turned pins";
            for (const CDoublePoint& pin : Pins(r2))
                EXPECT_GT(pin.y, box.bottom) << "R2 moved below where it was";
            EXPECT_FALSE(SavedXml() == original);
            ExpectMarked(true, "the block dropped");
            PressKey('z', wxMOD_CONTROL);
            until([&] { return !Sheet()->CanUndo(); }, "Ctrl+Z takes the move back");
        }
        EXPECT_TRUE(SavedXml() == original) << "the sheet is not as before the carry";
        EXPECT_FALSE(Sheet()->CanUndo()) << "a step is left behind";
        ExpectMarked(false, "the carry taken back");
        Sheet()->UnselectAll();
    }
}

// A window that takes the mouse while its button is held (a dialog opened by
// its key) ends a move or a band where it stands, as a release there would:
// nothing follows the pointer afterwards, and undo takes the move back.
TEST_F(SelectToolsTest, AMoveOrBandEndsWhereItStandsWhenADialogTakesTheMouse)
{
    const std::string original = SavedXml();
    CDrawingObject* r2 = Symbol("R2");
    ASSERT_NE(r2, nullptr);
    CDoubleRect box = r2->ComputeBounds();
    box.Normalize();
    View()->CenterOn(Body(r2).x, Body(r2).y);
    // The keys go to the window in front.
    Frame().Raise();
    SettleEvents();
    const std::vector<CDoublePoint> pins = Pins(r2);
    const std::vector<int> wires = WiresAtPins(r2);
    const CDoublePoint by(20, 30);
    const CDoublePoint body = Sheet()->GetGrid().SnapPoint(Body(r2));
    const CDoublePoint outside = Sheet()->GetGrid().SnapPoint(box.right + 40, box.bottom + 40);
    const CDoublePoint beyond = Sheet()->GetGrid().SnapPoint(box.left - 8, box.top - 8);
    const struct {
        const char* what;
        CDoublePoint from, to;
        bool moves;  // R2 is carried, not banded
    } cases[] = {
        {"a move of R2", body, body + by, true},
        {"a band around R2", outside, beyond, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxUIActionSimulator sim;
        sim.MouseMove(SheetPointOnScreen(c.from));
        SettleEvents();
        sim.MouseDown();
        EXPECT_TRUE(WaitForCondition([this] { return wxWindow::FindFocus() == View()->GetWindow(); }, 1000))
            << "the press gave the sheet the keys";
        sim.MouseMove(SheetPointOnScreen(CDoublePoint((c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2)));
        SettleEvents();
        sim.MouseMove(SheetPointOnScreen(c.to));
        SettleEvents();
        {
            // Ctrl+D opens the drawing details over the held button; Esc closes them.
            DialogOnScreen<CDetailsPropertySheet> details([](CDetailsPropertySheet&) { PressKey(WXK_ESCAPE, 0); });
            PressKey('D', wxMOD_CONTROL);
        }
        sim.MouseUp();
        SettleEvents();
        EXPECT_EQ(View()->GetLeftState(), CTavrinView::kLeftIdle);
        auto* edit = dynamic_cast<CDrawEditItem*>(Sheet()->GetTool());
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(edit->IsMoving()) << "the select tool still moves";
        r2 = Symbol("R2");
        ASSERT_NE(r2, nullptr);
        EXPECT_TRUE(Sheet()->IsSelected(r2));
        const std::vector<CDoublePoint> ended = Pins(r2);
        // The pointer moves on with no button held: nothing follows it.
        sim.MouseMove(SheetPointOnScreen(c.to + CDoublePoint(60, 60)));
        SettleEvents();
        EXPECT_EQ(Pins(r2), ended);
        ASSERT_EQ(ended.size(), pins.size());
        for (std::size_t k = 0; k < pins.size(); ++k)
            EXPECT_EQ(ended[k], c.moves ? pins[k] + by : pins[k]);
        EXPECT_EQ(WiresAtPins(r2), wires) << "the wires followed R2's pins";
        Click(CDoublePoint(box.left - 150, box.top - 150));  // the selection goes
        while (Sheet()->CanUndo())
            Command(ID_UNDO);
        EXPECT_EQ(SavedXml(), original);
    }
}

TEST_F(SelectToolsTest, ZoomToolZoomsInOnALeftClickAndOutOnARightClick)
{
    Command(ID_TOOL_ZOOM);
    ASSERT_EQ(CommandId(Sheet()->GetTool()->GetToolCommandId()), ID_TOOL_ZOOM);
    const int start = View()->GetZoomPercent();
    Click(Body(symbols[0]));
    const int in = View()->GetZoomPercent();
    EXPECT_GT(in, start);
    RightClick(Body(symbols[0]));
    EXPECT_EQ(View()->GetZoomPercent(), start);
    EXPECT_EQ(CommandId(Sheet()->GetTool()->GetToolCommandId()), ID_TOOL_ZOOM) << "the tool stays";
}

}  // namespace
