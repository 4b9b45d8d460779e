// Drag utilities: wires attached to moved objects follow them, wire ends on a
// moved wire slide along it, and the end of a drag tidies the moved wires.
#include <gtest/gtest.h>

#include "objects/DragUtils.h"
#include "objects/WireTestSupport.h"

using namespace wire_test;
using wiring_test::TestSheet;

namespace {

class DragUtilsTest : public ::testing::Test {
protected:
    LineStateReset reset;
    TestSheet s;
    CTavrinDoc& sheet = s.sheet;
};

TEST_F(DragUtilsTest, WireEndOnAMovedPinFollowsAndTheOtherEndStays)
{
    auto* symbol = new CTestPoint(&sheet, KIND_SYMBOL, {50, 0}, {50, 0});
    sheet.Add(std::unique_ptr<CDrawingObject>(symbol));
    AddLine(sheet, KIND_WIRE, {0, 0}, {50, 0});
    sheet.Select(symbol);
    CDragUtils drag(&sheet);
    drag.Begin({40, -10}, {60, 10});
    drag.Move({5, 0});
    drag.Move(CDoublePoint(0, 20));
    EXPECT_EQ(symbol->a, CDoublePoint(55, 20));
    EXPECT_EQ(Segments(sheet), Strings{"0,0-55,20"}) << "turns diagonal, no corner inserted";
    drag.End(false);
    EXPECT_EQ(Segments(sheet), Strings{"0,0-55,20"});
}

TEST_F(DragUtilsTest, WireOnTheMiddleOfAMovedWireSlidesAlongIt)
{
    CDrawLine* moved = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {25, 0}, {25, 50});   // t = 0.25
    AddLine(sheet, KIND_WIRE, {0, 0}, {0, -40});    // at the end a, which stays
    sheet.Select(moved);
    CDragUtils drag(&sheet);
    drag.Begin({90, -5}, {110, 5});  // only end b inside the band: stretched
    drag.Move({0, 40});
    EXPECT_EQ(moved->a, CDoublePoint(0, 0));
    EXPECT_EQ(moved->b, CDoublePoint(100, 40));
    EXPECT_EQ(Segments(sheet), (Strings{"0,-40-0,0", "0,0-100,40", "25,10-25,50"}));
}

TEST_F(DragUtilsTest, WholeWireMovedCarriesWiresAtBothEnds)
{
    CDrawLine* moved = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {0, 0}, {0, -40});
    AddLine(sheet, KIND_WIRE, {100, 0}, {100, -40});
    sheet.Select(moved);
    CDragUtils drag(&sheet);
    drag.Begin({-10, -10}, {110, 10});
    drag.Move({0, 20});
    drag.End(false);
    EXPECT_EQ(Segments(sheet), (Strings{"0,-40-0,20", "0,20-100,20", "100,-40-100,20"}));
}

TEST_F(DragUtilsTest, ZeroLengthWireIsRemovedAtTheEnd)
{
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {0, 0}, {0, 30});
    AddLine(sheet, KIND_WIRE, {0, 30}, {80, 30});
    sheet.Select(w);
    CDragUtils drag(&sheet);
    drag.Begin({-5, -5}, {5, 5});  // end a only
    drag.Move({0, 30});
    EXPECT_EQ(w->a, w->b);
    drag.End(false);
    EXPECT_EQ(Segments(sheet), Strings{"0,30-80,30"});
}

TEST_F(DragUtilsTest, CancelLeavesTheGeometryAsMovedAndTidiesNothing)
{
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {0, 0}, {0, 30});
    sheet.Select(w);
    CDragUtils drag(&sheet);
    drag.Begin({-5, -5}, {5, 5});
    drag.Move({0, 30});
    drag.End(true);
    EXPECT_EQ(Segments(sheet), Strings{"0,30-0,30"});
    EXPECT_FALSE(drag.IsActive());
}

TEST_F(DragUtilsTest, UndoRestoresTheWiresOfADrag)
{
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {0, 0}, {0, 30});
    AddLine(sheet, KIND_WIRE, {0, 30}, {80, 30});
    const Strings before = Segments(sheet);
    sheet.Select(w);
    sheet.SetNewUndoLevel();
    CDragUtils drag(&sheet);
    drag.Begin({-5, 25}, {5, 35});
    drag.Move({0, -30});  // end b onto end a: zero length; the attached wire follows
    drag.End(false);
    EXPECT_EQ(Segments(sheet), Strings{"0,0-80,30"});
    sheet.Undo(true);
    EXPECT_EQ(Segments(sheet), before);
}

struct MergeCase {
    const char* name;
    bool junctionAtJoint;
    bool otherSelected;
    Strings expected;
};

TEST_F(DragUtilsTest, CollinearContinuationMergesUnlessADotOrTheSingleSelectionIsThere)
{
    const MergeCase cases[] = {
        {"merge", false, false, {"0,0-100,0"}},
        {"dot at the joint", true, false, {"0,0-50,0", "50,0-100,0"}},
        {"other is the single selection", false, true, {"0,0-50,0", "50,0-100,0"}},
    };
    for (const MergeCase& c : cases) {
        TestSheet t;
        CDrawLine* w = AddLine(t.sheet, KIND_WIRE, {0, 0}, {50, 0});
        CDrawLine* other = AddLine(t.sheet, KIND_WIRE, {50, 0}, {100, 0});
        if (c.junctionAtJoint) {
            t.sheet.GetOptions().SetAutoJunc(0);  // a hand-placed dot stays
            t.sheet.AddJunction({50, 0});
        }
        if (c.otherSelected)
            t.sheet.Select(other);
        CDragUtils drag(&t.sheet);
        drag.AddObject(w);
        EXPECT_EQ(Segments(t.sheet), c.expected) << c.name;
    }
}

TEST_F(DragUtilsTest, AMovedWireInsideALongerCollinearWireKeepsItsWholeExtent)
{
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {20, 0}, {50, 0});
    AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    CDragUtils drag(&sheet);
    drag.AddObject(w);
    EXPECT_EQ(Segments(sheet), Strings{"0,0-100,0"});
}

TEST_F(DragUtilsTest, AMovedWireRemovesTheWireItDuplicates)
{
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {100, 0}, {0, 0});
    CDragUtils drag(&sheet);
    drag.AddObject(w);
    EXPECT_EQ(Segments(sheet), Strings{"0,0-100,0"});
}

TEST_F(DragUtilsTest, RigidMoveTakesTheWiresAlongWithoutStretching)
{
    CDrawLine* moved = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {100, 0}, {100, -40});
    sheet.Select(moved);
    CDragUtils drag(&sheet);
    drag.Begin({-10, -10}, {110, 10});
    drag.MoveRigid({0, 20});
    EXPECT_EQ(Segments(sheet), (Strings{"0,20-100,20", "100,-40-100,0"}));
}

TEST_F(DragUtilsTest, AutomaticJunctionsOffStillMergesAndRemoves)
{
    sheet.GetOptions().SetAutoJunc(0);
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {0, 0}, {50, 0});
    AddLine(sheet, KIND_WIRE, {50, 0}, {100, 0});
    CDrawLine* zero = AddLine(sheet, KIND_WIRE, {7, 7}, {7, 7});
    CDragUtils drag(&sheet);
    drag.AddObject(w);
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-100,0", "7,7-7,7"}));
    drag.AddObject(zero);
    EXPECT_EQ(Segments(sheet), Strings{"0,0-100,0"});
    EXPECT_EQ(Dots(sheet), Strings{});
}

}  // namespace
