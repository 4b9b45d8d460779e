// The select-and-edit tool driven through its mouse handlers on a sheet:
// picking, Ctrl and Alt, the rubber band, moving with wires kept attached,
// handles, delete, rotation, context menus and the undo history.
#include <gtest/gtest.h>

#include "objects/DrawEditItem.h"
#include "objects/DrawSquare.h"
#include "objects/FakeEditor.h"
#include "objects/SelectedObjects.h"
#include "objects/SheetIndexCheck.h"
#include "objects/WireTestSupport.h"

using namespace wire_test;
using wiring_test::TestSheet;

namespace {

class EditToolTest : public ::testing::Test {
protected:
    EditToolTest()
    {
        editor.ctrlDown = [this] { return ctrl; };
        editor.altDown = [this] { return alt; };
        editor.showContextMenu = [this](int id) { menus.push_back(id); };
        editor.attachPanel = [this](CTavrinDoc*, CDrawingObject& o, CEditorServices::Panel) { panels.push_back(&o); };
        tool = sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
    }

    CDoublePoint Snap(CDoublePoint p) const { return sheet.GetGrid().SnapPoint(p); }
    void Down(CDoublePoint p) { sheet.ToolLButtonDown(Snap(p), p); }
    void Move(CDoublePoint p) { sheet.ToolMouseMove(Snap(p), p); }
    void Up(CDoublePoint p) { sheet.ToolLButtonUp(Snap(p), p); }
    void Click(CDoublePoint p)
    {
        Down(p);
        Up(p);
    }
    void Drag(CDoublePoint from, CDoublePoint to)
    {
        Down(from);
        Move(CDoublePoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        Move(to);
        Up(to);
    }
    // A symbol stand-in: its box from a to b, a connection point at each corner.
    CTestPoint* AddSymbol(CDoublePoint from, CDoublePoint to)
    {
        return sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_SYMBOL, from, to, wxS("S")));
    }
    std::vector<CDrawingObject*> Selection() const
    {
        return SelectedInDrawingOrder(sheet);
    }

    LineStateReset reset;
    CFakeEditor editor;
    TestSheet s;
    CTavrinDoc& sheet = s.sheet;
    CDrawEditItem* tool = nullptr;
    bool ctrl = false;
    bool alt = false;
    std::vector<int> menus;
    std::vector<CDrawingObject*> panels;
};

TEST_F(EditToolTest, ClickPicksTheNearestObjectAndTheLaterOfTwoEqualOnes)
{
    CDrawLine* low = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    CDrawLine* high = AddLine(sheet, KIND_WIRE, {0, 20}, {100, 20});
    CDrawLine* twin = AddLine(sheet, KIND_WIRE, {0, 20}, {100, 20});
    Click({50, 3});
    EXPECT_EQ(Selection(), std::vector<CDrawingObject*>{low});
    Click({50, 19});
    EXPECT_EQ(Selection(), std::vector<CDrawingObject*>{twin}) << "equal distances: the later one";
    (void)high;
    // Farther than 10 pixels from everything: nothing picked, the selection goes.
    Click({50, 60});
    EXPECT_FALSE(sheet.HasSelection());
    EXPECT_FALSE(tool->IsBanding());
}

TEST_F(EditToolTest, HitTestWithinTenPixelsAtTheZoomOrOnASymbolsBox)
{
    CDrawLine* wire = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    CTestPoint* symbol = AddSymbol({200, 0}, {260, 60});
    sheet.GetViewTransform().SetZoom(2.0);  // 10 pixels = 5 units
    EXPECT_EQ(tool->HitTest({50, 4}), wire);
    EXPECT_EQ(tool->HitTest({50, 6}), nullptr);
    sheet.GetViewTransform().SetZoom(0.5);  // 10 pixels = 20 units
    EXPECT_EQ(tool->HitTest({50, 19}), wire);
    EXPECT_EQ(tool->HitTest({230, 30}), symbol) << "inside the symbol's box";
}

TEST_F(EditToolTest, CtrlTogglesAndACtrlClickBesideTheSelectionMovesIt)
{
    CDrawLine* w1 = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    CDrawLine* w2 = AddLine(sheet, KIND_WIRE, {0, 50}, {100, 50});
    Click({50, 0});
    ctrl = true;
    Click({50, 50});
    EXPECT_EQ(Selection(), (std::vector<CDrawingObject*>{w1, w2}));
    Click({50, 0});
    EXPECT_EQ(Selection(), std::vector<CDrawingObject*>{w2});
    // Ctrl on empty space with a selection: a move (rigid with Ctrl), no band.
    Down({200, 200});
    EXPECT_TRUE(tool->IsMoving());
    EXPECT_FALSE(tool->IsBanding());
    Move({200, 210});
    Up({200, 210});
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-100,0", "0,60-100,60"}));
    EXPECT_EQ(Selection(), std::vector<CDrawingObject*>{w2});
}

TEST_F(EditToolTest, AltNeverChangesTheSelectionAndAlwaysStartsABand)
{
    CDrawLine* w1 = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {0, 50}, {100, 50});
    Click({50, 0});
    alt = true;
    EXPECT_EQ(tool->GetCursor({300, 300}), CDrawEditItem::kAreaCursor) << "Alt: the band's cursor";
    Down({50, 50});
    EXPECT_TRUE(tool->IsBanding());
    EXPECT_EQ(Selection(), std::vector<CDrawingObject*>{w1});
    EXPECT_EQ(tool->GetCursor({50, 50}), -1) << "while banding";
    alt = false;
    Up({50, 50});
    EXPECT_EQ(Selection(), std::vector<CDrawingObject*>{w1}) << "an empty band selects nothing new";
}

TEST_F(EditToolTest, BandToTheRightTakesWhatTouchesItToTheLeftOnlyWhatLiesInside)
{
    struct Case {
        CDoublePoint from, to;
        std::vector<int> selected;  // indices of the wires
    } cases[] = {
        {{-10, -10}, {60, 70}, {0, 1}},   // to the right: both wires touch
        {{60, 70}, {-10, -10}, {1}},      // to the left: only the short one lies inside
        {{200, 200}, {300, 300}, {}},     // empty
    };
    CDrawLine* wires[] = {AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0}), AddLine(sheet, KIND_WIRE, {0, 50}, {40, 50})};
    for (const Case& c : cases) {
        sheet.UnselectAll();
        Drag(c.from, c.to);
        std::vector<CDrawingObject*> expected;
        for (int i : c.selected)
            expected.push_back(wires[i]);
        EXPECT_EQ(Selection(), expected) << c.from.x << "," << c.from.y;
        EXPECT_FALSE(tool->IsBanding());
        EXPECT_EQ(tool->a, CDoublePoint(0, 0));
    }
}

TEST_F(EditToolTest, BandIsPaintedAndRepaintedByItsEdges)
{
    Down({0, 0});
    s.design.repaints.clear();
    Move({40, 30});
    ASSERT_TRUE(tool->IsBanding());
    EXPECT_EQ(tool->b, CDoublePoint(40, 30));
    // The new band's four edges, margin 2, without erasing.
    ASSERT_EQ(s.design.repaints.size(), 4u);
    for (const auto& r : s.design.repaints) {
        EXPECT_EQ(r.margin, 2);
        EXPECT_EQ(r.erase, 0);
    }
    Up({40, 30});
}

TEST_F(EditToolTest, MovingASymbolDragsItsWiresCtrlMovesItAloneAutoDragOffSwaps)
{
    struct Case {
        bool autoDrag, ctrl;
        Strings wires;
    } cases[] = {
        {true, false, {"0,0-150,50", "100,200-150,90"}},
        {true, true, {"0,0-100,0", "100,40-100,200"}},
        {false, false, {"0,0-100,0", "100,40-100,200"}},
        {false, true, {"0,0-150,50", "100,200-150,90"}},
    };
    for (const Case& c : cases) {
        TestSheet t;
        CTavrinDoc& sh = t.sheet;
        sh.GetOptions().SetAutoDrag(c.autoDrag ? 1 : 0);
        auto* tl = sh.SelectTool(std::make_unique<CDrawEditItem>(&sh));
        auto* symbol = sh.Add(std::make_unique<CTestPoint>(&sh, KIND_SYMBOL, CDoublePoint(100, 0),
                                                           CDoublePoint(100, 40), wxS("S")));
        AddLine(sh, KIND_WIRE, {0, 0}, {100, 0});
        AddLine(sh, KIND_WIRE, {100, 40}, {100, 200});
        sh.ToolLButtonDown({100, 20}, {100, 20});
        ASSERT_EQ(sh.GetSingleSelection(), symbol);
        ctrl = c.ctrl;
        sh.ToolMouseMove({120, 30}, {120, 30});
        sh.ToolMouseMove({150, 70}, {150, 70});
        sh.ToolLButtonUp({150, 70}, {150, 70});
        ctrl = false;
        EXPECT_EQ(symbol->a, CDoublePoint(150, 50));
        EXPECT_EQ(Segments(sh), c.wires) << c.autoDrag << c.ctrl;
        // One undo puts everything back.
        tl->EndEditAndUnselect();
        sh.Undo(true);
        EXPECT_EQ(Segments(sh), (Strings{"0,0-100,0", "100,40-100,200"}));
    }
}

TEST_F(EditToolTest, ASecondMoveOfTheSameSelectionIsItsOwnUndoStep)
{
    CDrawLine* w1 = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    CDrawLine* w2 = AddLine(sheet, KIND_WIRE, {0, 50}, {100, 50});
    Drag({-10, -10}, {110, 60});
    ASSERT_EQ(Selection(), (std::vector<CDrawingObject*>{w1, w2}));
    Drag({50, 0}, {50, 10});
    Drag({50, 10}, {50, 20});
    EXPECT_EQ(Segments(sheet), (Strings{"0,20-100,20", "0,70-100,70"}));
    sheet.Undo(true);
    EXPECT_EQ(Segments(sheet), (Strings{"0,10-100,10", "0,60-100,60"}));
    sheet.Undo(true);
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-100,0", "0,50-100,50"}));
}

TEST_F(EditToolTest, HandleDragReshapesAndCtrlKeepsCornerHandlesOnTheDiagonal)
{
    auto* box = sheet.Add(std::make_unique<CDrawSquare>(&sheet, KIND_RECTANGLE));
    box->a = {0, 0};
    box->b = {100, 100};
    Click({50, 0});  // on its outline
    ASSERT_EQ(sheet.GetSingleSelection(), box);
    // The tracker's corner handle near (100,100), wherever the view puts it.
    auto isCorner = [&](CDoublePoint p) { return box->HitHandle(p) >= 0 && box->HitHandle(p) <= 3; };
    CDoublePoint grip(100, 100);
    for (double dx = -6; dx <= 6 && !isCorner(grip); dx += 1)
        for (double dy = -6; dy <= 6 && !isCorner(grip); dy += 1)
            if (isCorner(CDoublePoint(100 + dx, 100 + dy)))
                grip = CDoublePoint(100 + dx, 100 + dy);
    const int corner = box->HitHandle(grip);
    ASSERT_TRUE(corner == 0 || corner == 2) << corner;
    ctrl = true;
    sheet.ToolLButtonDown(Snap({100, 100}), grip);
    EXPECT_EQ(tool->GetGrabbedHandle(), corner);
    Move({130, 110});
    Up({130, 110});
    ctrl = false;
    EXPECT_EQ(box->b, CDoublePoint(130, 130)) << "|dx| > |dy|: dy follows dx";
    sheet.Undo(true);
    EXPECT_EQ(sheet.GetObjects().front()->b, CDoublePoint(100, 100));
}

TEST_F(EditToolTest, WireEndHandleMovesThatEnd)
{
    CDrawLine* wire = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    Click({50, 0});
    Down({100, 0});
    EXPECT_NE(tool->GetGrabbedHandle(), -1);
    Move({100, 30});
    Up({100, 30});
    EXPECT_EQ(wire->b, CDoublePoint(100, 30));
}

TEST_F(EditToolTest, EachDragOfAWireEndIsAnUndoStepWithTheWiresItStretches)
{
    // The wire keeps its end's drag records from one press to the next; the
    // second press opens a new undo step, which must hold the stretched wire
    // as well, or undoing it leaves that wire where the second drag put it.
    AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {100, 0}, {100, 100});
    Click({50, 0});
    const Strings start = Segments(sheet);
    Drag({100, 0}, {100, 30});
    const Strings once = Segments(sheet);
    ASSERT_EQ(once, (Strings{"0,0-100,30", "100,30-100,100"}));
    Drag({100, 30}, {100, 60});
    const Strings twice = Segments(sheet);
    ASSERT_EQ(twice, (Strings{"0,0-100,60", "100,60-100,100"}));
    sheet.Undo(true);
    EXPECT_EQ(Segments(sheet), once);
    sheet.Undo(true);
    EXPECT_EQ(Segments(sheet), start);
    sheet.Redo();
    EXPECT_EQ(Segments(sheet), once);
    sheet.Redo();
    EXPECT_EQ(Segments(sheet), twice);
}

TEST_F(EditToolTest, DeleteRemovesTheSelectionWithItsDotAndUndoBringsBoth)
{
    AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {100, 0}, {200, 0});
    AddLine(sheet, KIND_WIRE, {100, 0}, {100, 100});
    sheet.AddJunction({100, 0});
    const std::string before = SheetXml(sheet);
    Click({100, 50});
    sheet.ToolContextCommand(CDrawEditItem::kDeleteCommand, {100, 50});
    EXPECT_EQ(Segments(sheet), Strings{"0,0-200,0"}) << "the dot goes, the two halves merge";
    EXPECT_TRUE(Dots(sheet).empty());
    EXPECT_FALSE(sheet.HasSelection());
    sheet.Undo(true);
    EXPECT_EQ(SheetXml(sheet), before);
    sheet.Redo();
    EXPECT_EQ(Segments(sheet), Strings{"0,0-200,0"});
}

TEST_F(EditToolTest, RotationTurnsAboutTheSnappedCentreStepsAsideOnAHalfStep)
{
    // Grid step 5; an exact half step snaps down. (0,0)-(0,20): the centre
    // (0,10) is the middle of the snapped corners: it stays. (0,0)-(0,15):
    // the centre (0,7.5) snaps to (0,5), x lies on the middle, y does not:
    // it steps down to (0,10). (0,0)-(15,0): likewise it steps right to (10,0).
    struct Case {
        CDoublePoint from, to;
        int mode;
        Strings wires;
    } cases[] = {
        {{0, 0}, {0, 20}, TRANSFORM_ROTATE_CW, {"-10,10-10,10"}},
        {{0, 0}, {0, 15}, TRANSFORM_ROTATE_CW, {"-5,10-10,10"}},
        {{0, 0}, {0, 20}, TRANSFORM_ROTATE_CCW, {"-10,10-10,10"}},
        {{0, 0}, {10, 20}, TRANSFORM_MIRROR, {"0,20-10,0"}},
        {{0, 0}, {15, 0}, TRANSFORM_MIRROR, {"5,0-20,0"}},
    };
    for (const Case& c : cases) {
        TestSheet t;
        auto* tl = t.sheet.SelectTool(std::make_unique<CDrawEditItem>(&t.sheet));
        CDrawLine* w = AddLine(t.sheet, KIND_WIRE, c.from, c.to);
        t.sheet.Select(w);
        tl->RotateSelection(c.mode);
        EXPECT_EQ(Segments(t.sheet), c.wires) << c.to.x << "," << c.to.y << " mode " << c.mode;
        t.sheet.Undo(true);
        EXPECT_EQ(t.sheet.GetObjects().front()->a, c.from) << "one undo step";
        EXPECT_EQ(t.sheet.GetObjects().front()->b, c.to) << "one undo step";
    }
}

TEST_F(EditToolTest, AfterATurnTheIndexFindsTheTurnedObjectsAndTheirDotsWhereTheyAre)
{
    // A turn repaints the whole sheet but measures again only what turned:
    // painting and picking must find the turned wires, the symbol and the
    // dots the junction upkeep made at their new places.
    CTestPoint* symbol = AddSymbol({100, 100}, {140, 120});
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {140, 120}, {240, 120});
    AddLine(sheet, KIND_WIRE, {200, 60}, {200, 300});  // w ends on it or crosses it as it turns
    AddLine(sheet, KIND_WIRE, {0, 0}, {400, 0});
    ASSERT_TRUE(index_check::Agrees(sheet)) << "before";
    sheet.Select(symbol);
    sheet.Select(w);
    for (int mode : {TRANSFORM_ROTATE_CW, TRANSFORM_MIRROR, TRANSFORM_ROTATE_CCW}) {
        tool->RotateSelection(mode);
        EXPECT_TRUE(index_check::Agrees(sheet)) << "after mode " << mode;
    }
}

TEST_F(EditToolTest, DrawingAidsStayWhenTheSelectionTurns)
{
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {0, 0}, {0, 20});
    auto* origin = sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_ORIGIN, CDoublePoint(300, 300),
                                                          CDoublePoint(300, 300)));
    sheet.Select(w);
    sheet.Select(origin);
    tool->RotateSelection(TRANSFORM_ROTATE_CCW);
    EXPECT_EQ(origin->a, CDoublePoint(300, 300));
    EXPECT_EQ(Segments(sheet), Strings{"-10,10-10,10"});
}

TEST_F(EditToolTest, RightClickSelectsWhatIsUnderThePointerAndAsksForItsMenu)
{
    CDrawLine* wire = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    EXPECT_EQ(sheet.ToolRButtonUp({300, 300}, {300, 300}), 1);
    EXPECT_EQ(menus, std::vector<int>{kDefaultContextMenu});
    sheet.ToolRButtonUp({50, 0}, {50, 0});
    EXPECT_EQ(sheet.GetSingleSelection(), wire);
    ASSERT_EQ(menus.size(), 2u);
    // A wire has properties: its panel is shown and its own menu asked for.
    EXPECT_EQ(menus.back(), wire->GetContextMenuId());
    EXPECT_EQ(sheet.GetTool(), tool) << "the tool stays";
}

TEST_F(EditToolTest, SingleSelectionShowsItsPanel)
{
    CDrawLine* w1 = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {0, 50}, {100, 50});
    Click({50, 0});
    EXPECT_EQ(panels, std::vector<CDrawingObject*>{w1});
    EXPECT_FALSE(tool->IsDetached());
    ctrl = true;
    Click({50, 50});
    EXPECT_TRUE(tool->IsDetached()) << "two selected: no panel";
    EXPECT_EQ(panels.size(), 1u);
}

TEST_F(EditToolTest, EndingTheToolWhileTheButtonMovesUndoesThatMoveOnly)
{
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {0, 100}, {100, 100});
    Drag({50, 0}, {50, 20});  // an earlier, finished move
    EXPECT_EQ(w->a, CDoublePoint(0, 20));
    Down({50, 20});
    Move({50, 40});
    sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
    EXPECT_EQ(Segments(sheet), (Strings{"0,100-100,100", "0,20-100,20"}));
    // A Ctrl click beside the selection starts a move that records nothing
    // before the tool ends: the earlier move stays.
    auto* second = dynamic_cast<CDrawEditItem*>(sheet.GetTool());
    sheet.ToolLButtonDown({50, 100}, {50, 100});
    ctrl = true;
    sheet.ToolLButtonDown({300, 300}, {300, 300});
    ASSERT_TRUE(second->IsMoving());
    ctrl = false;
    sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
    EXPECT_EQ(Segments(sheet), (Strings{"0,100-100,100", "0,20-100,20"}));
}

TEST_F(EditToolTest, UndoAndDeleteWhileDragRecordsAreOpenLeaveNoDanglingRecords)
{
    // The records of a move stay while the button is down; an undo (which
    // exchanges the objects) or a delete, given by key meanwhile, must not
    // leave the tool holding the destroyed ones. Run under the sanitizers
    // this fails on any use of them.
    AddSymbol({100, 0}, {100, 40});
    AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    Down({100, 20});
    Move({120, 20});
    Move({150, 20});
    ASSERT_TRUE(tool->GetDrag().IsActive());
    sheet.Undo(true);
    EXPECT_FALSE(tool->GetDrag().IsActive()) << "records let go";
    Up({150, 20});
    EXPECT_EQ(Segments(sheet), Strings{"0,0-100,0"});
    Down({100, 20});
    Move({110, 20});
    Move({120, 20});
    EXPECT_EQ(Segments(sheet), Strings{"0,0-120,0"});
    ASSERT_TRUE(tool->GetDrag().IsActive());
    // The stretched wire joins the selection (a command such as select-all
    // does this without a click).
    for (CDrawingObject* o : sheet.GetObjects())
        sheet.Select(o);
    ASSERT_EQ(sheet.GetSelection().size(), 2u);
    sheet.ToolContextCommand(CDrawEditItem::kDeleteCommand, {0, 0});
    EXPECT_FALSE(tool->GetDrag().IsActive());
    EXPECT_EQ(sheet.GetObjectCount(), 0u);
    Up({120, 20});
    EXPECT_FALSE(tool->GetDrag().IsActive());
    Click({300, 300});
    Drag({-10, -10}, {10, 10});
    EXPECT_EQ(sheet.GetObjectCount(), 0u);
}

TEST_F(EditToolTest, CursorsMoveOverSelectedSymbolsAreaWithAlt)
{
    auto* s1 = AddSymbol({0, 0}, {40, 40});
    auto* s2 = AddSymbol({100, 0}, {140, 40});
    EXPECT_EQ(tool->GetCursor({20, 20}), -1);
    alt = true;
    EXPECT_EQ(tool->GetCursor({20, 20}), CDrawEditItem::kAreaCursor);
    alt = false;
    sheet.Select(s1);
    sheet.Select(s2);
    EXPECT_EQ(tool->GetCursor({20, 20}), kMoveCursor);
    EXPECT_EQ(tool->GetCursor({70, 200}), -1);
}

TEST_F(EditToolTest, IdleMoveHighlightsTheObjectUnderThePointer)
{
    CDrawLine* wire = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    Move({50, 2});
    EXPECT_EQ(sheet.GetEditItem(), wire);
    Move({50, 80});
    EXPECT_EQ(sheet.GetEditItem(), nullptr);
}

}  // namespace
