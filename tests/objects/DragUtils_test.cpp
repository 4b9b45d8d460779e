// Drag utilities: wires attached to moved objects follow them, wire ends on a
// moved wire slide along it, and the end of a drag tidies the moved wires.
#include <gtest/gtest.h>

#include "objects/DragUtils.h"
#include "objects/SheetIndexCheck.h"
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

// A moved wire over a collinear one leaves one wire over both: inside a
// longer wire it keeps the longer one's extent, and it removes a wire it
// duplicates (drawn the other way round) or covers. Neither a dot (placed by
// hand) nor the selection keeps a stretch doubled.
TEST_F(DragUtilsTest, AMovedWireOverACollinearWireLeavesOneWireOverBoth)
{
    const struct {
        const char* name;
        CDoublePoint movedA, movedB, otherA, otherB;
        bool dotted = false;
        CDoublePoint dot{0, 0};
        bool otherSelected = false;
    } cases[] = {
        {"inside a longer wire", {20, 0}, {50, 0}, {0, 0}, {100, 0}},
        {"duplicated", {0, 0}, {100, 0}, {100, 0}, {0, 0}},
        {"over a shorter wire", {0, 0}, {100, 0}, {20, 0}, {50, 0}},
        {"over a shorter wire from a dot", {0, 0}, {100, 0}, {0, 0}, {50, 0}, true, {0, 0}},
        {"inside a longer wire, from a dot", {20, 0}, {50, 0}, {0, 0}, {100, 0}, true, {20, 0}},
        {"partly over a wire, to a dot", {0, 0}, {60, 0}, {40, 0}, {100, 0}, true, {60, 0}},
        {"partly over a wire, from a dot", {40, 0}, {100, 0}, {0, 0}, {60, 0}, true, {40, 0}},
        {"inside the single selection", {20, 0}, {50, 0}, {0, 0}, {100, 0}, false, {0, 0}, true},
    };
    for (const auto& c : cases) {
        TestSheet t;
        CDrawLine* w = AddLine(t.sheet, KIND_WIRE, c.movedA, c.movedB);
        CDrawLine* other = AddLine(t.sheet, KIND_WIRE, c.otherA, c.otherB);
        if (c.dotted) {
            t.sheet.GetOptions().SetAutoJunc(0);  // a hand-placed dot stays
            t.sheet.AddJunction(c.dot);
        }
        if (c.otherSelected)
            t.sheet.Select(other);
        CDragUtils drag(&t.sheet);
        drag.AddObject(w);
        EXPECT_EQ(Segments(t.sheet), Strings{"0,0-100,0"}) << c.name;
    }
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

// The drag asks the sheet's index for what lies at each pin and along each
// moved wire (a small selection point by point, a large one through cells
// filed over the selection's points): a wire end on the pin within the
// point tolerance follows, one just beyond it stays, also at the last pin of
// a large selection, where the filed area ends.
TEST_F(DragUtilsTest, WireEndsJustAtAPinFollowAndJustBesideItStay)
{
    struct Case {
        const char* name;
        int symbols;    // in a row 20 apart; the wire is on the last one's pin
        double offset;  // of the wire's end from the pin, along x
        bool follows;
    };
    const Case cases[] = {
        {"on the pin", 1, 0.0, true},
        {"within the point tolerance", 1, 0.0009, true},
        {"just beyond it", 1, 0.002, false},
        {"large selection, on the last pin", 40, 0.0, true},
        {"large selection, within the tolerance", 40, -0.0009, true},
        {"large selection, just beyond it", 40, 0.002, false},
    };
    for (const Case& c : cases) {
        TestSheet t;
        // Other objects first, so that the sheet is more than the selection.
        for (int k = 0; k < 30; ++k)
            AddLine(t.sheet, KIND_WIRE, {-500.0 - k * 20, 0}, {-500.0 - k * 20, 50});
        CTestPoint* last = nullptr;
        for (int k = 0; k < c.symbols; ++k) {
            last = new CTestPoint(&t.sheet, KIND_SYMBOL, {k * 20.0, 0}, {k * 20.0, 0});
            t.sheet.Add(std::unique_ptr<CDrawingObject>(last));
            t.sheet.Select(last);
        }
        const CDoublePoint pin = last->a;
        // Away from everything else, to the right and down.
        CDrawLine* wire = AddLine(t.sheet, KIND_WIRE, pin + CDoublePoint(c.offset, 0), {pin.x + 300, 400});
        CDragUtils drag(&t.sheet);
        drag.Begin({-10, -10}, {pin.x + 10, 10});
        drag.Move({0, 50});
        const CDoublePoint expected = c.follows ? pin + CDoublePoint(c.offset, 50) : pin + CDoublePoint(c.offset, 0);
        EXPECT_EQ(wire->a, expected) << c.name;
        EXPECT_EQ(wire->b, CDoublePoint(pin.x + 300, 400)) << c.name;
        drag.End(false);
    }
}

// A wire whose end lies on a moved wire's segment within the segment
// tolerance, at the segment's far end or just off its side, slides along it;
// one just beyond the tolerance stays.
TEST_F(DragUtilsTest, WireEndsAtTheEdgeOfAMovedWiresSegmentSlideAlongIt)
{
    struct Case {
        const char* name;
        CDoublePoint end;  // of the other wire, on or beside the moved wire 0,0-100,0
        bool slides;
    };
    const Case cases[] = {
        {"at the segment's far end", {100, 0}, true},
        {"just off the side, within the tolerance", {60, 0.009}, true},
        {"just beyond the tolerance", {60, 0.05}, false},
    };
    for (const Case& c : cases) {
        TestSheet t;
        CDrawLine* moved = AddLine(t.sheet, KIND_WIRE, {0, 0}, {100, 0});
        CDrawLine* other = AddLine(t.sheet, KIND_WIRE, c.end, c.end + CDoublePoint(0, 70));
        t.sheet.Select(moved);
        CDragUtils drag(&t.sheet);
        drag.Begin({-10, -10}, {110, 10});  // the whole wire
        drag.Move({0, -20});
        EXPECT_EQ(moved->a, CDoublePoint(0, -20)) << c.name;
        // A sliding end keeps its place along the segment, on the moved line.
        const CDoublePoint expected = c.slides ? CDoublePoint(c.end.x, -20) : c.end;
        EXPECT_NEAR(other->a.x, expected.x, 1e-6) << c.name;
        EXPECT_NEAR(other->a.y, expected.y, 1e-6) << c.name;
        drag.End(true);
    }
}

// What the drag moved is measured again before the index answers, in steps
// that repaint object by object and in large steps that repaint the whole
// sheet once: rectangles and points then find what a walk finds, at the old
// places and at the new.
TEST_F(DragUtilsTest, TheIndexAnswersAsAWalkAfterSmallAndLargeDragSteps)
{
    for (const int count : {3, 300}) {
        TestSheet t;
        for (int k = 0; k < count; ++k) {
            const double x = (k % 30) * 40.0;
            const double y = (k / 30) * 60.0;
            CDrawLine* w = AddLine(t.sheet, KIND_WIRE, {x, y}, {x + 20, y});
            t.sheet.Select(w);
            // Attached at its end (stretched) and standing on its middle (slides).
            AddLine(t.sheet, KIND_WIRE, {x + 20, y}, {x + 20, y + 30});
            AddLine(t.sheet, KIND_WIRE, {x + 10, y}, {x + 10, y - 25});
        }
        ASSERT_TRUE(index_check::Agrees(t.sheet)) << count << " selected, before";
        CDragUtils drag(&t.sheet);
        drag.Begin({-10, -10}, {2000, 2000});
        drag.Move({0, 5});
        ASSERT_TRUE(index_check::Agrees(t.sheet)) << count << " selected, after one step";
        drag.Move({7, 0});
        drag.End(false);
        EXPECT_TRUE(index_check::Agrees(t.sheet)) << count << " selected, after the drop";
    }
}

}  // namespace
