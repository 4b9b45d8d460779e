// No-connect markers: picking, the cross in each paint state and the tool that
// snaps onto connection points (what all point markers share: PointMarker_test.cpp).
#include <gtest/gtest.h>

#include "objects/DrawNoConnect.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

// Pins the fixed answers of a cross: kind 16, its display name, its tool command, placing state 1
// from construction, and no connection points of its own, so nothing can be wired to it.
TEST(DrawNoConnect, KindNameAndTool)
{
    CDrawNoConnect cross(nullptr);
    EXPECT_EQ(cross.GetKind(), 16);
    wxString name;
    EXPECT_EQ(cross.GetName(name), wxS("No Connect"));
    EXPECT_EQ(cross.GetToolCommandId(), DocumentedCommandId(ID_TOOL_NO_CONNECT));
    EXPECT_EQ(cross.placing, 1);
    EXPECT_TRUE(ConnectionPoints(cross).empty());
}

TEST(DrawNoConnect, DistanceIsZeroWithinFourUnits)
{
    CDrawNoConnect cross(nullptr);
    // Both ends sit on one point because a cross has no extent; each case offsets the probe from
    // (-20, 30).
    cross.a = cross.b = CDoublePoint(-20, 30);
    const struct {
        double dx, dy, expected;
    } cases[] = {{0, 0, 0.0}, {3.9, 0, 0.0}, {0, -3.9, 0.0}, {4.0, 0, 4.0}, {0, 4.0, 4.0}, {3, 4, 5.0}, {30, 40, 50.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(cross.Distance(CDoublePoint(-20 + c.dx, 30 + c.dy)), c.expected) << c.dx << "," << c.dy;
    // Each row is a rectangle given as two x bounds, then two y bounds, and whether it meets the
    // cross. Only rectangles covering (-20, 30) meet it, even one of zero size. Starting 0.1 past
    // the point in x or y misses.
    ExpectMeets(cross, {
        {-20, -20, 30, 30, true},
        {-30, -20, 30, 40, true},
        {-19.9, 0, 0, 100, false},
        {-100, 0, 30.1, 100, false},
    });
}

TEST(DrawNoConnect, PaintsAnEightUnitCrossInTheColourOfEachState)
{
    TestSheet s;
    // Only the normal state uses this table entry; the selected and properties colours below come
    // out the same whatever the table holds.
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_NOCONNECT, 0x3300CC);
    CDrawNoConnect cross(&s.sheet);
    cross.a = cross.b = CDoublePoint(10, 10);
    PaintEachState(cross, {{PAINT_NORMAL, 0x3300CC}, {PAINT_SELECTED, 0x7F7FFF}, {PAINT_PROPERTIES, 0x202020}},
                   [](const Painted& p, COLORREF colour) {
                       const auto lines = p.Of(DrawRecord::Line);
                       ASSERT_EQ(lines.size(), 2u);
                       EXPECT_EQ(p.records.size(), 2u);
                       // The cross at (10, 10) reaches 4 units along each diagonal, so the two
                       // strokes span 8 units. Each state draws exactly these two lines and no
                       // other record.
                       EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{6, 6}, {14, 14}}));
                       EXPECT_EQ(lines[1].points, (std::vector<CPoint>{{6, 14}, {14, 6}}));
                       for (const auto& l : lines) {
                           EXPECT_EQ(l.pen.colour, colour);
                           EXPECT_EQ(l.rop, R2_COPYPEN);
                       }
                   });
}

TEST(DrawNoConnect, ToolSnapsOntoConnectionPointsNotWires)
{
    TestSheet s;
    // A pin-like object whose ends are its connection points, and a wire.
    s.sheet.Add(std::make_unique<CTestPoint>(&s.sheet, KIND_LINE, CDoublePoint(100, 100), CDoublePoint(130, 100)));
    s.AddWire(CDoublePoint(0, 200), CDoublePoint(300, 200));
    auto* tool = new CDrawNoConnect(&s.sheet);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));

    // The cursor is 5 units from the test object's end at (130, 100), and the tool's point jumps
    // onto that end. While snapped, the selected paint adds one ellipse.
    s.sheet.ToolMouseMove(CDoublePoint(125, 100), CDoublePoint(126.5, 102));
    EXPECT_EQ(tool->a, CDoublePoint(130, 100));
    EXPECT_EQ(tool->m_snapped, 1);
    EXPECT_EQ(Paint(*tool, PAINT_SELECTED).Of(DrawRecord::Ellipse).size(), 1u) << "the snap marker";

    s.sheet.ToolLButtonDown(CDoublePoint(125, 100), CDoublePoint(126.5, 102));
    // The click places a copy of the tool at the snapped point rather than the tool itself. The
    // copy carries no snap flag.
    auto crosses = s.ObjectsOfKind(KIND_NOCONNECT);
    ASSERT_EQ(crosses.size(), 1u);
    EXPECT_EQ(crosses[0]->a, CDoublePoint(130, 100));
    EXPECT_EQ(static_cast<CDrawNoConnect*>(crosses[0])->m_snapped, 0);
    EXPECT_TRUE(Paint(*crosses[0], PAINT_NORMAL).Of(DrawRecord::Ellipse).empty()) << "the copy shows no marker";
    EXPECT_EQ(tool->m_snapped, 0) << "the click uses up the tool's snap marker";

    // Next to the wire: wires do not attract the cross.
    s.sheet.ToolMouseMove(CDoublePoint(150, 205), CDoublePoint(151, 203));
    // The wire at y = 200 is 5 units away, about as close as the pin end was, yet the point stays
    // where the cursor is.
    EXPECT_EQ(tool->a, CDoublePoint(150, 205));
    EXPECT_EQ(tool->m_snapped, 0);
    s.sheet.ToolLButtonDown(CDoublePoint(150, 205), CDoublePoint(151, 203));
    crosses = s.ObjectsOfKind(KIND_NOCONNECT);
    ASSERT_EQ(crosses.size(), 2u);
    EXPECT_EQ(crosses[1]->a, CDoublePoint(150, 205));

    // One undo per click: two undos remove both crosses, so each placement made its own undo
    // level.
    s.sheet.Undo(true);
    s.sheet.Undo(true);
    EXPECT_TRUE(s.ObjectsOfKind(KIND_NOCONNECT).empty());
}

}  // namespace
