// The block tools (drag, move, duplicate, rotate), the import tool and the
// zoom tool driven through their mouse handlers on a sheet.
#include <gtest/gtest.h>

#include "objects/DrawBlockDrag.h"
#include "objects/DrawBlockDup.h"
#include "objects/DrawBlockImport.h"
#include "objects/DrawBlockMove.h"
#include "objects/DrawBlockRotate.h"
#include "objects/DrawCentre.h"
#include "objects/DrawEditItem.h"
#include "objects/FakeEditor.h"
#include "objects/WireTestSupport.h"

using namespace wire_test;
using wiring_test::TestSheet;

namespace {

// Every test starts from this sheet: a symbol with connection points at (100,0) and (100,40), one
// wire to each point and a far wire. The fake editor hooks record the attached rotate panel and
// each posted command. The undo level after set-up is kept, so that UndoAll stops at the set-up.
class BlockToolTest : public ::testing::Test {
protected:
    BlockToolTest()
    {
        // Only the block rotate panel is recorded; an attach for any other panel leaves
        // rotatePanel as it was.
        editor.attachPanel = [this](CTavrinDoc*, CDrawingObject& o, CEditorServices::Panel p) {
            if (p == CEditorServices::Panel::BlockRotate)
                rotatePanel = &o;
        };
        // The record is cleared only when the object holding the panel lets it go, so a null
        // rotatePanel shows that the rotate tool detached.
        editor.detachPanel = [this](CDrawingObject& o) {
            if (&o == rotatePanel)
                rotatePanel = nullptr;
        };
        // Ids are kept in the order they were posted, which the zoom test compares.
        editor.postCommand = [this](int id) { posted.push_back(id); };
        // A symbol stand-in with its connection points at (100,0) and (100,40),
        // a wire to each of them, and a wire far away.
        symbol = sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_SYMBOL, CDoublePoint(100, 0),
                                                        CDoublePoint(100, 40), wxS("S")));
        AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
        // This wire starts on the second connection point, so a band round the symbol takes this
        // end with it.
        AddLine(sheet, KIND_WIRE, {100, 40}, {100, 200});
        // The far wire lies outside every band drawn round the symbol; the duplicate and rotate
        // tests band it alone.
        AddLine(sheet, KIND_WIRE, {300, 300}, {400, 300});
        // This is taken after the set-up objects were added, so UndoAll never takes them back.
        base = sheet.GetCurrentUndoLevel();
    }

    // The symbol as the sheet holds it now: a cancelled carry is taken back
    // through the history, which puts back copies of what it changed.
    CDrawingObject* SymbolNow()
    {
        // This returns the first object of kind symbol, or null if there is none.
        for (CDrawingObject* o : sheet.GetObjects())
            if (o->GetKind() == KIND_SYMBOL)
                return o;
        return nullptr;
    }

    // Undoes everything done after the set-up.
    void UndoAll()
    {
        while (sheet.GetCurrentUndoLevel() > base)
            sheet.Undo(true);
    }

    // These wrappers pass p as both points that the sheet's tool handlers take.
    void Click(CDoublePoint p) { sheet.ToolLButtonDown(p, p); }
    void Move(CDoublePoint p) { sheet.ToolMouseMove(p, p); }
    int Right(CDoublePoint p) { return sheet.ToolRButtonUp(p, p); }
    // Band from `from` to `to` around the symbol, then carried by (dx, dy).
    void PickAndCarry(CDoublePoint from, CDoublePoint to, CDoublePoint by)
    {
        // The first click opens the band.
        Click(from);
        Move(to);
        // The click at the band's far corner closes it and starts the carry.
        Click(to);
        // The carry is made in two halves, so the tool sees an intermediate pointer position
        // before the last one.
        Move(to + CDoublePoint(by.x / 2, by.y / 2));
        Move(to + by);
    }

    CFakeEditor editor;
    LineStateReset reset;
    TestSheet s;
    CTavrinDoc& sheet = s.sheet;
    CTestPoint* symbol = nullptr;
    CDrawingObject* rotatePanel = nullptr;
    unsigned base = 0;
    std::vector<int> posted;
    const Strings original{"0,0-100,0", "100,40-100,200", "300,300-400,300"};
};

// The band from (90,-10) to (110,50) holds the symbol and the ends of both attached wires at
// (100,0) and (100,40), so a carry of (50,0) moves those ends to x = 150 and leaves the far ends
// at (0,0) and (100,200) where they were.
TEST_F(BlockToolTest, DragStretchesTheAttachedWiresAndDropsOnTheThirdClick)
{
    auto* tool = sheet.SelectTool(std::make_unique<CDrawBlockDrag>(&sheet));
    EXPECT_EQ(tool->GetCursor({0, 0}), CDrawBlockTool::kAreaCursor);
    PickAndCarry({90, -10}, {110, 50}, {50, 0});
    EXPECT_TRUE(tool->IsCarrying());
    EXPECT_EQ(tool->GetCursor({0, 0}), CDrawBlockTool::kMoveCursor);
    // The band touches both wires: each is stretched by its end inside it.
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-150,0", "100,200-150,40", "300,300-400,300"}));
    // The third click drops the block. The tool goes idle but stays the sheet's tool, and the
    // selection is cleared.
    Click({160, 50});
    EXPECT_TRUE(tool->IsIdle());
    EXPECT_FALSE(sheet.HasSelection());
    EXPECT_EQ(symbol->a, CDoublePoint(150, 0));
    EXPECT_EQ(sheet.GetTool(), tool);
    // Undo takes the whole drag back.
    UndoAll();
    EXPECT_EQ(Segments(sheet), original);
}

TEST_F(BlockToolTest, DragCancelPutsTheBlockBackAndKeepsTheToolWhileChoosingCancelLeavesIt)
{
    auto* tool = sheet.SelectTool(std::make_unique<CDrawBlockDrag>(&sheet));
    PickAndCarry({90, -10}, {110, 50}, {50, 30});
    // A right click during a carry returns 1 and takes the carry back. Afterwards the undo level
    // is back at base, and nothing can be redone.
    EXPECT_EQ(Right({160, 80}), 1) << "a carried block: the tool stays";
    EXPECT_EQ(Segments(sheet), original);
    ASSERT_NE(SymbolNow(), nullptr);
    EXPECT_EQ(SymbolNow()->a, CDoublePoint(100, 0));
    EXPECT_EQ(sheet.GetCurrentUndoLevel(), base) << "the cancelled carry left a step";
    EXPECT_FALSE(sheet.CanRedo());
    EXPECT_TRUE(tool->IsIdle());
    // This click only opens a band. The right click that follows returns 0 and hands over to the
    // select tool.
    Click({0, 0});
    EXPECT_EQ(Right({10, 10}), 0) << "choosing: back to the select tool";
    EXPECT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
}

TEST_F(BlockToolTest, DragWithAnEmptyBandResetsAtOnce)
{
    auto* tool = sheet.SelectTool(std::make_unique<CDrawBlockDrag>(&sheet));
    // Both clicks land where there are no objects, so the band holds nothing and the tool never
    // starts a carry.
    Click({500, 500});
    Click({600, 600});
    EXPECT_TRUE(tool->IsIdle());
    EXPECT_FALSE(tool->IsCarrying());
}

TEST_F(BlockToolTest, MoveCarriesTheBlockAloneAndOneUndoPutsItBack)
{
    auto* tool = sheet.SelectTool(std::make_unique<CDrawBlockMove>(&sheet));
    // The whole sheet is snapshotted as XML, so undo and redo are checked against every object and
    // not only the wire segments.
    const std::string before = SheetXml(sheet);
    // Dragged to the left: only what lies wholly inside, the symbol.
    PickAndCarry({110, 50}, {90, -10}, {50, 0});
    EXPECT_EQ(symbol->a, CDoublePoint(150, 0));
    EXPECT_EQ(Segments(sheet), original) << "the wires stay";
    Click({160, 50});
    EXPECT_TRUE(tool->IsIdle());
    const std::string after = SheetXml(sheet);
    // A single undo restores the exact earlier sheet, so the carry and the drop make one step.
    sheet.Undo(true);
    EXPECT_EQ(SheetXml(sheet), before);
    sheet.Redo();
    EXPECT_EQ(SheetXml(sheet), after);
}

TEST_F(BlockToolTest, MoveCancelPutsTheBlockBack)
{
    sheet.SelectTool(std::make_unique<CDrawBlockMove>(&sheet));
    PickAndCarry({110, 50}, {90, -10}, {50, 0});
    EXPECT_EQ(Right({160, 50}), 1);
    ASSERT_NE(SymbolNow(), nullptr);
    EXPECT_EQ(SymbolNow()->a, CDoublePoint(100, 0));
    EXPECT_EQ(sheet.GetCurrentUndoLevel(), base) << "the cancelled carry left a step";
    EXPECT_FALSE(sheet.CanRedo());
}

TEST_F(BlockToolTest, DuplicateLeavesACopyPerClickAndACancelRemovesOnlyTheCarriedOnes)
{
    auto* tool = sheet.SelectTool(std::make_unique<CDrawBlockDup>(&sheet));
    const std::string before = SheetXml(sheet);
    // The band holds only the far wire. After the carry of (0,50) a copy hangs at y = 350.
    PickAndCarry({290, 290}, {410, 310}, {0, 50});
    // Each click drops the carried copy and starts carrying a new one. The moves put the copies at
    // y = 400 and then y = 450; of these, only the one at 450 is still carried.
    Click({410, 360});
    Move({410, 410});
    Click({410, 410});
    Move({410, 460});
    EXPECT_TRUE(tool->IsCarrying());
    EXPECT_EQ(Segments(sheet),
              (Strings{"0,0-100,0", "100,40-100,200", "300,300-400,300", "300,350-400,350", "300,400-400,400",
                       "300,450-400,450"}));
    // The cancel removes only the carried copy at y = 450, and the dropped copies stay.
    EXPECT_EQ(Right({410, 460}), 1);
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-100,0", "100,40-100,200", "300,300-400,300", "300,350-400,350",
                                        "300,400-400,400"}));
    // One undo takes back the last drop: the carried copies left no step.
    sheet.Undo(true);
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-100,0", "100,40-100,200", "300,300-400,300", "300,350-400,350"}));
    UndoAll();
    EXPECT_EQ(SheetXml(sheet), before);
}

// The band runs from (290,290) to (410,310) round the far wire.
TEST_F(BlockToolTest, RotateTurnsThroughThePanelAboutTheBandsSnappedCentre)
{
    auto* tool = sheet.SelectTool(std::make_unique<CDrawBlockRotate>(&sheet));
    wxString name;
    EXPECT_EQ(tool->GetName(name), wxS("Block Rotate"));
    Click({290, 290});
    Click({410, 310});
    // The panel is attached as soon as the band closes.
    EXPECT_EQ(rotatePanel, tool);
    Move({500, 500});
    EXPECT_EQ(Segments(sheet).back(), "300,300-400,300") << "the pointer does not move the block";
    // Centre (350,300): a quarter turn makes the wire vertical.
    tool->RotateSelection(TRANSFORM_ROTATE_CW);
    // A clockwise quarter turn about (350,300) maps the ends (300,300) and (400,300) to (350,250)
    // and (350,350).
    EXPECT_EQ(Segments(sheet).back(), "350,250-350,350");
    tool->RotateSelection(TRANSFORM_ROTATE_CCW);
    // After the turn back, a mirror about the centre maps the horizontal wire onto itself.
    tool->RotateSelection(TRANSFORM_MIRROR);
    EXPECT_EQ(Segments(sheet).back(), "300,300-400,300");
    tool->RotateSelection(TRANSFORM_ROTATE_CW);
    Click({0, 0});
    EXPECT_EQ(rotatePanel, nullptr) << "detached on the drop";
    EXPECT_TRUE(tool->IsIdle());
    // A single undo after the drop takes back all four turns, so they form one step.
    sheet.Undo(true);
    EXPECT_EQ(Segments(sheet), original);
}

TEST_F(BlockToolTest, ReplacingTheRotateToolDetachesItsPanel)
{
    sheet.SelectTool(std::make_unique<CDrawBlockRotate>(&sheet));
    Click({290, 290});
    Click({410, 310});
    ASSERT_NE(rotatePanel, nullptr);
    // Choosing another tool has to detach the panel even though no drop took place.
    sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
    EXPECT_EQ(rotatePanel, nullptr);
}

TEST_F(BlockToolTest, AnUndoWhileTheDragToolCarriesLetsGoOfItsRecords)
{
    auto* tool = sheet.SelectTool(std::make_unique<CDrawBlockDrag>(&sheet));
    PickAndCarry({90, -10}, {110, 50}, {50, 0});
    // The undo exchanges the objects that the tool carries. The move and click after it must not
    // touch the tool's old records, and the tool still ends idle.
    sheet.Undo(true);  // the objects it carries are exchanged
    Move({200, 50});
    Click({200, 50});
    EXPECT_TRUE(tool->IsIdle());
    Right({0, 0});
    EXPECT_FALSE(sheet.HasSelection());
}

class ImportToolTest : public BlockToolTest {
protected:
    // Adds copies of objects as a paste does and starts the import tool.
    CDrawBlockImport* Paste(CDoublePoint from, CDoublePoint to)
    {
        // Paste opens a new undo level and adds the wire to the sheet. It selects the wire after
        // the import tool is chosen and before BeginImport, the same order the cases below use.
        sheet.SetNewUndoLevel();
        CDrawingObject* added = AddLine(sheet, KIND_WIRE, from, to);
        auto* tool = sheet.SelectTool(std::make_unique<CDrawBlockImport>(&sheet));
        sheet.Select(added);
        tool->BeginImport();
        return tool;
    }
};

TEST_F(ImportToolTest, PastedBlockHangsByItsSnappedCornerAndDropsIntoTheSelectTool)
{
    struct Case {
        CDoublePoint from, to;
        CDoublePoint pointer;
        std::string placed;
    } cases[] = {
        {{10, 10}, {52, 20}, {100, 100}, "60,90-102,100"},  // corner (52,20) snaps to (50,20)
        {{-40, -30}, {-10, -20}, {100, 100}, "60,70-90,80"},  // negative: hangs by (0,0)
    };
    for (const Case& c : cases) {
        TestSheet t;
        CTavrinDoc& sh = t.sheet;
        sh.SetNewUndoLevel();
        CDrawLine* w = AddLine(sh, KIND_WIRE, c.from, c.to);
        auto* tool = sh.SelectTool(std::make_unique<CDrawBlockImport>(&sh));
        sh.Select(w);
        tool->BeginImport();
        EXPECT_TRUE(tool->IsImportStarted());
        EXPECT_EQ(tool->GetToolCommandId(), CDrawBlockImport::kCommandId);
        sh.ToolMouseMove(c.pointer, c.pointer);
        EXPECT_EQ(Segments(sh), Strings{c.placed});
        // The click drops the block in place, clears the selection and hands over to the select
        // tool.
        sh.ToolLButtonDown(c.pointer, c.pointer);
        EXPECT_EQ(sh.GetTool()->GetKind(), KIND_EDIT_TOOL);
        EXPECT_FALSE(sh.HasSelection());
        EXPECT_EQ(Segments(sh), Strings{c.placed});
    }
}

TEST_F(ImportToolTest, RightClickOrReplacingTheToolDiscardsTheCarriedObjects)
{
    Paste({0, 500}, {50, 500});
    Move({100, 600});
    // A right click returns 0. It removes the pasted wire and hands over to the select tool.
    EXPECT_EQ(Right({100, 600}), 0);
    EXPECT_EQ(Segments(sheet), original);
    EXPECT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
    Paste({0, 500}, {50, 500});
    // Choosing another tool while the paste is carried also removes the pasted wire.
    sheet.SelectTool(std::make_unique<CDrawBlockMove>(&sheet));
    EXPECT_EQ(Segments(sheet), original);
}

TEST_F(BlockToolTest, ZoomToolPostsZoomInOnALeftClickAndZoomOutOnARightClick)
{
    const unsigned level = sheet.GetCurrentUndoLevel();
    auto* tool = sheet.SelectTool(std::make_unique<CDrawCentre>(&sheet));
    EXPECT_EQ(tool->GetKind(), KIND_OTHER_TOOL);
    EXPECT_EQ(tool->GetCursor({0, 0}), CDrawCentre::kZoomCursor);
    Click({10, 10});
    // Each left click posts zoom in, and each right click posts zoom out and returns 1. The tool
    // stays current and adds no undo step.
    EXPECT_EQ(Right({10, 10}), 1);
    Click({10, 10});
    EXPECT_EQ(posted, (std::vector<int>{CDrawCentre::kZoomInCommand, CDrawCentre::kZoomOutCommand,
                                        CDrawCentre::kZoomInCommand}));
    EXPECT_EQ(sheet.GetTool(), tool);
    EXPECT_EQ(sheet.GetCurrentUndoLevel(), level);
}

}  // namespace
