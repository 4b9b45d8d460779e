// Junction upkeep: dots added where three or more connections meet with at
// least one end among them, removed where that no longer holds; with tidying,
// wires split at a new T and merged where a dot went away; undo restores it all.
#include <gtest/gtest.h>

#include "objects/JunctionUtils.h"
#include "objects/WireTestSupport.h"

using namespace wire_test;
using wiring_test::TestSheet;

namespace {

// The reset member is declared before the sheet, so it is constructed first and destroyed last.
class JunctionUtilsTest : public ::testing::Test {
protected:
    LineStateReset reset;
    TestSheet s;
    CTavrinDoc& sheet = s.sheet;
};

// dotsAfter is expected with and without tidying; wiresAfterTidy is checked only when tidying, and
// without it the wires must stay as they were.
struct PointCase {
    const char* name;
    std::vector<std::pair<CDoublePoint, CDoublePoint>> wires;
    CDoublePoint checked;
    Strings dotsAfter;
    Strings wiresAfterTidy;
};

TEST_F(JunctionUtilsTest, PointCheckCountsEndsAndPassingWires)
{
    const PointCase cases[] = {
        {"T-join: an end on the middle of a wire",
         {{{0, 0}, {100, 0}}, {{50, 0}, {50, 50}}},
         {50, 0},
         {"50,0"},
         {"0,0-50,0", "50,0-100,0", "50,0-50,50"}},
        {"crossing without an end: no dot",
         {{{0, 0}, {100, 0}}, {{50, -50}, {50, 50}}},
         {50, 0},
         {},
         {"0,0-100,0", "50,-50-50,50"}},
        {"three ends meet",
         {{{0, 0}, {50, 0}}, {{50, 0}, {100, 0}}, {{50, 0}, {50, 50}}},
         {50, 0},
         {"50,0"},
         {"0,0-50,0", "50,0-100,0", "50,0-50,50"}},
        {"a corner of two ends only",
         {{{0, 0}, {50, 0}}, {{50, 0}, {50, 50}}},
         {50, 0},
         {},
         {"0,0-50,0", "50,0-50,50"}},
    };
    for (const PointCase& c : cases) {
        // Each mode gets a fresh TestSheet so edits from one run cannot reach the other.
        for (bool tidy : {false, true}) {
            TestSheet t;
            for (const auto& [a, b] : c.wires)
                AddLine(t.sheet, KIND_WIRE, a, b);
            const Strings before = Segments(t.sheet);
            CJunctionUtils junctions(&t.sheet);
            junctions.CheckPoint(c.checked, tidy);
            EXPECT_EQ(Dots(t.sheet), c.dotsAfter) << c.name << " tidy " << tidy;
            EXPECT_EQ(Segments(t.sheet), tidy ? c.wiresAfterTidy : before) << c.name << " tidy " << tidy;
        }
    }
}

// The riser's ends land on the middles of both horizontals, giving two T-joins; tidying splits
// each horizontal at x = 30, and Apply leaves no records behind.
TEST_F(JunctionUtilsTest, ApplyChecksEveryPointAlongARecordedWire)
{
    AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {0, 50}, {100, 50});
    CDrawLine* riser = AddLine(sheet, KIND_WIRE, {30, 0}, {30, 50});
    CJunctionUtils junctions(&sheet);
    junctions.AddObject(riser);
    junctions.Apply(true);
    EXPECT_EQ(Dots(sheet), (Strings{"30,0", "30,50"}));
    EXPECT_EQ(Segments(sheet),
              (Strings{"0,0-30,0", "0,50-30,50", "30,0-100,0", "30,0-30,50", "30,50-100,50"}));
    EXPECT_EQ(junctions.GetRecordCount(), 0u);
}

TEST_F(JunctionUtilsTest, RecordsAreHeldOnce)
{
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    CJunctionUtils junctions(&sheet);
    junctions.AddObject(w);
    junctions.AddObject(w);
    // The third AddObject sees the same end within tolerance, so the record count stays at one.
    w->a = CDoublePoint(0.0004, 0);  // the same point within the tolerance
    junctions.AddObject(w);
    EXPECT_EQ(junctions.GetRecordCount(), 1u);
    CDrawLine* bus = AddLine(sheet, KIND_BUS, {0, 0}, {0, 100});
    junctions.AddObject(bus);
    EXPECT_EQ(junctions.GetRecordCount(), 1u) << "a bus has no connection points";
}

TEST_F(JunctionUtilsTest, DeletingTheBranchRemovesTheDotMergesTheHalvesAndUndoRestoresAll)
{
    AddLine(sheet, KIND_WIRE, {0, 0}, {50, 0});
    AddLine(sheet, KIND_WIRE, {50, 0}, {100, 0});
    CDrawLine* branch = AddLine(sheet, KIND_WIRE, {50, 0}, {50, 50});
    sheet.AddJunction({50, 0});
    const Strings wiresBefore = Segments(sheet);
    // The new undo level is opened before the deletion, so a single Undo reverts both the deletion
    // and the junction upkeep it triggered.
    sheet.SetNewUndoLevel();
    sheet.Select(branch);
    ASSERT_TRUE(sheet.DeleteSelection());
    EXPECT_EQ(Dots(sheet), Strings{}) << "no orphan dot";
    EXPECT_EQ(Segments(sheet), Strings{"0,0-100,0"}) << "the two halves merge";

    sheet.Undo(true);
    EXPECT_EQ(Segments(sheet), wiresBefore);
    EXPECT_EQ(Dots(sheet), Strings{"50,0"});
}

TEST_F(JunctionUtilsTest, VerticalHalvesMergeToo)
{
    AddLine(sheet, KIND_WIRE, {0, 0}, {0, 40});
    AddLine(sheet, KIND_WIRE, {0, 40}, {0, 90});
    sheet.AddJunction({0, 40});
    CJunctionUtils junctions(&sheet);
    junctions.CheckPoint({0, 40}, true);
    junctions.Apply(true);  // the merged-away half leaves at the tidying apply
    EXPECT_EQ(Segments(sheet), Strings{"0,0-0,90"});
    EXPECT_EQ(Dots(sheet), Strings{});
}

TEST_F(JunctionUtilsTest, PinAndTwoWireEndsMakeADot)
{
    // A single-point symbol object at (50,0) plus two wire ends there makes three connections with
    // ends among them, enough for a dot.
    auto* pin = new CTestPoint(&sheet, KIND_SYMBOL, {50, 0}, {50, 0});
    sheet.Add(std::unique_ptr<CDrawingObject>(pin));
    AddLine(sheet, KIND_WIRE, {0, 0}, {50, 0});
    AddLine(sheet, KIND_WIRE, {50, 0}, {50, 50});
    CJunctionUtils junctions(&sheet);
    junctions.CheckPoint({50, 0}, false);
    EXPECT_EQ(Dots(sheet), Strings{"50,0"});
}

TEST_F(JunctionUtilsTest, BusesNeverCount)
{
    AddLine(sheet, KIND_BUS, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {50, 0}, {50, 50});
    AddLine(sheet, KIND_WIRE, {50, 0}, {50, -50});
    CJunctionUtils junctions(&sheet);
    junctions.CheckPoint({50, 0}, true);
    EXPECT_EQ(Dots(sheet), Strings{});
    EXPECT_EQ(Segments(sheet, KIND_BUS), Strings{"0,0-100,0"});
}

// Two dots stacked at one point with a single wire end there: each CheckPoint removes only one, so
// clearing both takes two checks.
TEST_F(JunctionUtilsTest, OneCheckErasesOnlyTheLastOfStackedDots)
{
    AddLine(sheet, KIND_WIRE, {0, 0}, {50, 0});
    sheet.AddJunction({50, 0});
    sheet.AddJunction({50, 0});
    CJunctionUtils junctions(&sheet);
    junctions.CheckPoint({50, 0}, false);
    EXPECT_EQ(Dots(sheet), Strings{"50,0"});
    junctions.CheckPoint({50, 0}, false);
    EXPECT_EQ(Dots(sheet), Strings{});
}

TEST_F(JunctionUtilsTest, AutomaticJunctionsOffLeavesTheSheetAlone)
{
    // With automatic junctions off, AddObject records nothing and neither CheckPoint nor Apply
    // changes the hand-placed dot or the two wires.
    sheet.GetOptions().SetAutoJunc(0);
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    AddLine(sheet, KIND_WIRE, {50, 0}, {50, 50});
    sheet.AddJunction({0, 0});  // placed by hand
    CJunctionUtils junctions(&sheet);
    junctions.AddObject(w);
    EXPECT_EQ(junctions.GetRecordCount(), 0u);
    junctions.CheckPoint({50, 0}, true);
    junctions.CheckPoint({0, 0}, true);
    junctions.Apply(true);
    EXPECT_EQ(Dots(sheet), Strings{"0,0"});
    EXPECT_EQ(Segments(sheet).size(), 2u);
}

// The dot at (40,0) lies on the recorded wire and is painted; the one at (40,30) is off it and is
// skipped.
TEST_F(JunctionUtilsTest, RepaintJunctionsPaintsOnlyDotsOnRecordedGeometry)
{
    CDrawLine* w = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    sheet.AddJunction({40, 0});
    sheet.AddJunction({40, 30});
    CJunctionUtils junctions(&sheet);
    junctions.AddObject(w);
    CRecordingDevice device;
    CTransform transform;
    transform.SetZoom(1.0);
    {
        // The context lives only inside this block, so it is gone before the device's records are
        // read.
        CContext dc(&device, transform);
        junctions.RepaintJunctions(dc, PAINT_SELECTED);
    }
    const auto dots = device.RecordsOf(DrawRecord::Ellipse);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].brush.colour, kSelectionColour);
}

}  // namespace
