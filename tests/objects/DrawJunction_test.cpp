// Junction dots: picking, painting in the three states and the junction tool's
// snapping onto wires (what all point markers share: PointMarker_test.cpp).
#include <gtest/gtest.h>

#include "objects/DrawJunction.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

TEST(DrawJunction, StartsAsToolAndReportsItsKind)
{
    // A new dot starts in tool mode (placing 1) with no snap marker, and has no connection points
    // of its own.
    CDrawJunction dot(nullptr);
    EXPECT_EQ(dot.placing, 1);
    EXPECT_EQ(dot.m_snapped, 0);
    EXPECT_EQ(dot.GetKind(), 17);
    EXPECT_EQ(dot.GetToolCommandId(), DocumentedCommandId(ID_TOOL_JUNCTION));
    wxString name;
    EXPECT_EQ(dot.GetName(name), wxS("Junction"));
    EXPECT_FALSE(dot.HasProperties());
    EXPECT_EQ(dot.GetContextMenuId(), pelmar::res::kEditContextMenu);
    EXPECT_TRUE(ConnectionPoints(dot).empty());
}

struct DistanceCase {
    double dx, dy, expected;
};

TEST(DrawJunction, DistanceFavoursTheDotNearItsCentre)
{
    CDrawJunction dot(nullptr);
    dot.a = dot.b = CDoublePoint(100, 50);
    // Below one unit the distance reads 0, from one unit up to just under 4.5 it reads a flat 1
    // (so 3,3, about 4.24 away, gives 1), and from 4.5 on the true distance is returned, as 6,8
    // giving 10.
    const DistanceCase cases[] = {
        {0, 0, 0.0}, {0.99, 0, 0.0}, {1.0, 0, 1.0}, {0, -3, 1.0}, {3, 3, 1.0}, {4.49, 0, 1.0},
        {4.5, 0, 4.5}, {0, 10, 10.0}, {6, 8, 10.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(dot.Distance(CDoublePoint(100 + c.dx, 50 + c.dy)), c.expected) << c.dx << "," << c.dy;
}

TEST(DrawJunction, IntersectsRectIsInclusiveOnTheCentre)
{
    CDrawJunction dot(nullptr);
    dot.a = dot.b = CDoublePoint(10, 20);
    // The centre counts when it lies on any edge of the rectangle; moving an edge 0.01 past it
    // misses.
    ExpectMeets(dot, {
        {10, 10, 20, 20, true},
        {0, 10, 20, 30, true},
        {10, 11, 19, 20, true},
        {10.01, 12, 0, 30, false},
        {0, 9.99, 0, 30, false},
        {0, 30, 20.01, 30, false},
        {0, 30, 0, 19.99, false},
    });
}

TEST(DrawJunction, PaintsAFilledDotInTheColourOfEachState)
{
    TestSheet s;
    // Only the normal colour comes from the table's junction entry; the selected and properties
    // colours are expected to be fixed.
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_JUNCTION, 0x123456);
    CDrawJunction dot(&s.sheet);
    dot.a = dot.b = CDoublePoint(10, 20);
    PaintEachState(dot, {{PAINT_NORMAL, 0x123456}, {PAINT_SELECTED, 0x7F7FFF}, {PAINT_PROPERTIES, 0x808080}},
                   [](const Painted& p, COLORREF colour) {
                       const auto ellipses = p.Of(DrawRecord::Ellipse);
                       ASSERT_EQ(ellipses.size(), 1u);
                       EXPECT_EQ(ellipses[0].pen.colour, colour);
                       EXPECT_EQ(ellipses[0].brush.kind, DeviceBrush::Solid);
                       EXPECT_EQ(ellipses[0].brush.colour, colour);
                       EXPECT_EQ(ellipses[0].rop, R2_COPYPEN);
                       // Radius 3, right and bottom one pixel further out.
                       EXPECT_EQ(ellipses[0].points[0], CPoint(7, 17));
                       EXPECT_EQ(ellipses[0].points[1], CPoint(14, 24));
                       EXPECT_EQ(p.records.size(), 1u) << "no marker without a wire snap";
                   });
}

TEST(DrawJunction, ToolSnapsOntoAWireInRangeAndOtherwiseToTheGrid)
{
    TestSheet s;
    s.AddWire(CDoublePoint(0, 0), CDoublePoint(100, 0));
    // The sheet takes ownership as its tool; the raw pointer is kept to inspect the tool, which
    // stays in place after each click.
    auto* tool = new CDrawJunction(&s.sheet);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));

    // Near the wire: the dot sits on it and shows the snap marker.
    s.sheet.ToolMouseMove(CDoublePoint(50, 5), CDoublePoint(52, 3));
    // The first argument is the snapped point (50,5); the wire lies within range, so the dot moves
    // onto the wire's nearest point, (50,0), and placing drops to 0.
    EXPECT_EQ(tool->a, CDoublePoint(50, 0));
    EXPECT_EQ(tool->b, tool->a);
    EXPECT_EQ(tool->m_snapped, 1);
    EXPECT_EQ(tool->placing, 0);
    const Painted ghost = Paint(*tool, PAINT_SELECTED);
    EXPECT_EQ(ghost.Of(DrawRecord::Ellipse).size(), 2u) << "dot and snap marker";

    // The click adds a separate new dot at the tool's position rather than placing the tool object
    // itself.
    s.sheet.ToolLButtonDown(CDoublePoint(50, 5), CDoublePoint(52, 3));
    auto dots = s.ObjectsOfKind(KIND_JUNCTION);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0]->a, CDoublePoint(50, 0));
    EXPECT_EQ(static_cast<CDrawJunction*>(dots[0])->m_snapped, 0) << "a placed dot never carries the marker";
    EXPECT_EQ(tool->m_snapped, 0) << "the click uses up the tool's snap marker";
    EXPECT_EQ(s.sheet.GetTool(), tool) << "the tool stays for the next dot";

    // Away from any wire: the grid point.
    s.sheet.ToolMouseMove(CDoublePoint(50, 45), CDoublePoint(52, 43));
    // With no wire in range the dot takes the snapped point given as the first argument, not the
    // raw pointer position.
    EXPECT_EQ(tool->a, CDoublePoint(50, 45));
    EXPECT_EQ(tool->m_snapped, 0);
    s.sheet.ToolLButtonDown(CDoublePoint(50, 45), CDoublePoint(52, 43));
    dots = s.ObjectsOfKind(KIND_JUNCTION);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[1]->a, CDoublePoint(50, 45));

    // Each click was its own undo level.
    s.sheet.Undo(true);
    EXPECT_EQ(s.ObjectsOfKind(KIND_JUNCTION).size(), 1u);
    s.sheet.Undo(true);
    EXPECT_EQ(s.ObjectsOfKind(KIND_JUNCTION).size(), 0u);

    // A right click ends the tool.
    EXPECT_EQ(tool->OnRButtonUp(CDoublePoint(0, 0), CDoublePoint(0, 0)), 0);
}

}  // namespace
