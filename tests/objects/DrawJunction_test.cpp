// Junction dots: picking, painting in the three states, the junction tool's
// snapping onto wires, copies, transforms and both stored forms.
#include <gtest/gtest.h>

#include "objects/DrawJunction.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

TEST(DrawJunction, StartsAsToolAndReportsItsKind)
{
    CDrawJunction dot(nullptr);
    EXPECT_EQ(dot.placing, 1);
    EXPECT_EQ(dot.m_onWire, 0);
    EXPECT_EQ(dot.GetKind(), 17);
    EXPECT_EQ(dot.GetToolCommandId(), 32773);
    wxString name;
    EXPECT_EQ(dot.GetName(name), wxS("Junction"));
    EXPECT_FALSE(dot.HasProperties());
    EXPECT_EQ(dot.GetContextMenuId(), 136);
    EXPECT_TRUE(ConnectionPoints(dot).empty());
}

struct DistanceCase {
    double dx, dy, expected;
};

TEST(DrawJunction, DistanceFavoursTheDotNearItsCentre)
{
    CDrawJunction dot(nullptr);
    dot.a = dot.b = CDoublePoint(100, 50);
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
    EXPECT_TRUE(dot.IntersectsRect(10, 10, 20, 20));
    EXPECT_TRUE(dot.IntersectsRect(0, 10, 20, 30));
    EXPECT_TRUE(dot.IntersectsRect(10, 11, 19, 20));
    EXPECT_FALSE(dot.IntersectsRect(10.01, 12, 0, 30));
    EXPECT_FALSE(dot.IntersectsRect(0, 9.99, 0, 30));
    EXPECT_FALSE(dot.IntersectsRect(0, 30, 20.01, 30));
    EXPECT_FALSE(dot.IntersectsRect(0, 30, 0, 19.99));
}

TEST(DrawJunction, PaintsAFilledDotInTheColourOfEachState)
{
    TestSheet s;
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_JUNCTION, 0x123456);
    CDrawJunction dot(&s.sheet);
    dot.a = dot.b = CDoublePoint(10, 20);
    const struct {
        int state;
        COLORREF colour;
    } cases[] = {{PAINT_NORMAL, 0x123456}, {PAINT_SELECTED, 0x7F7FFF}, {PAINT_PROPERTIES, 0x808080}};
    for (const auto& c : cases) {
        const Painted p = Paint(dot, c.state);
        const auto ellipses = p.Of(DrawRecord::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u) << c.state;
        EXPECT_EQ(ellipses[0].pen.colour, c.colour) << c.state;
        EXPECT_EQ(ellipses[0].brush.kind, DeviceBrush::Solid);
        EXPECT_EQ(ellipses[0].brush.colour, c.colour);
        EXPECT_EQ(ellipses[0].rop, R2_COPYPEN);
        // Radius 3, right and bottom one pixel further out.
        EXPECT_EQ(ellipses[0].points[0], CPoint(7, 17));
        EXPECT_EQ(ellipses[0].points[1], CPoint(14, 24));
        EXPECT_EQ(p.records.size(), 1u) << "no marker without a wire snap";
    }
}

TEST(DrawJunction, ToolSnapsOntoAWireInRangeAndOtherwiseToTheGrid)
{
    TestSheet s;
    s.AddWire(CDoublePoint(0, 0), CDoublePoint(100, 0));
    auto* tool = new CDrawJunction(&s.sheet);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));

    // Near the wire: the dot sits on it and shows the snap marker.
    s.sheet.ToolMouseMove(CDoublePoint(50, 5), CDoublePoint(52, 3));
    EXPECT_EQ(tool->a, CDoublePoint(50, 0));
    EXPECT_EQ(tool->b, tool->a);
    EXPECT_EQ(tool->m_onWire, 1);
    EXPECT_EQ(tool->placing, 0);
    const Painted ghost = Paint(*tool, PAINT_SELECTED);
    EXPECT_EQ(ghost.Of(DrawRecord::Ellipse).size(), 2u) << "dot and snap marker";

    s.sheet.ToolLButtonDown(CDoublePoint(50, 5), CDoublePoint(52, 3));
    auto dots = s.ObjectsOfKind(KIND_JUNCTION);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0]->a, CDoublePoint(50, 0));
    EXPECT_EQ(static_cast<CDrawJunction*>(dots[0])->m_onWire, 0) << "a placed dot never carries the marker";
    EXPECT_EQ(tool->m_onWire, 0) << "the click uses up the tool's snap marker";
    EXPECT_EQ(s.sheet.GetTool(), tool) << "the tool stays for the next dot";

    // Away from any wire: the grid point.
    s.sheet.ToolMouseMove(CDoublePoint(50, 45), CDoublePoint(52, 43));
    EXPECT_EQ(tool->a, CDoublePoint(50, 45));
    EXPECT_EQ(tool->m_onWire, 0);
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

TEST(DrawJunction, CopyDropsTheSnapMarker)
{
    CDrawJunction tool(nullptr);
    tool.a = tool.b = CDoublePoint(5, 5);
    tool.m_onWire = 1;
    std::unique_ptr<CDrawingObject> copy = tool.Copy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(static_cast<CDrawJunction&>(*copy).m_onWire, 0);
    EXPECT_EQ(tool.m_onWire, 1) << "copying leaves the tool as it was";
    EXPECT_EQ(copy->a, CDoublePoint(5, 5));
    EXPECT_TRUE(copy->IsEqual(tool));
}

struct TransformCase {
    double cx, cy;
    int mode;
    bool inPlace;
    double x, y;
};

TEST(DrawJunction, TransformsMoveTheCentre)
{
    const TransformCase cases[] = {
        {50, 50, TRANSFORM_ROTATE_CCW, false, 80, 0},    // d = (50, 30) -> (30, -50)
        {50, 50, TRANSFORM_ROTATE_CW, false, 20, 100},   // -> (-30, 50)
        {50, 50, TRANSFORM_MIRROR, false, 0, 80},        // -> (-50, 30)
        {0, 0, TRANSFORM_ROTATE_CCW, false, 80, -100},
        {0, 0, TRANSFORM_ROTATE_CW, false, -80, 100},
        {0, 0, TRANSFORM_MIRROR, false, -100, 80},
        {0, 0, TRANSFORM_ROTATE_CCW, true, 100, 80},     // a tool under the cursor stays
        {50, 50, 7, false, 100, 80},                     // unknown modes leave it
    };
    for (const auto& c : cases) {
        CDrawJunction dot(nullptr);
        dot.a = dot.b = CDoublePoint(100, 80);
        dot.Transform(c.cx, c.cy, c.mode, c.inPlace);
        EXPECT_EQ(dot.a, CDoublePoint(c.x, c.y)) << c.cx << " " << c.mode << " " << c.inPlace;
        EXPECT_EQ(dot.b, dot.a);
    }
}

TEST(DrawJunction, XmlFormAndRoundTrip)
{
    TestSheet s;
    CDrawJunction dot(&s.sheet);
    dot.a = dot.b = CDoublePoint(12.5, -7);
    EXPECT_EQ(ElementOf(dot), "<JUNCTION pos='2.50000,-1.40000'/>\r\n");
    const std::string xml = XmlOf(dot);
    auto loaded = ReadXml(xml, &s.sheet);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetKind(), KIND_JUNCTION);
    EXPECT_EQ(loaded->a, CDoublePoint(12.5, -7));
    EXPECT_EQ(loaded->b, loaded->a);
    EXPECT_EQ(XmlOf(*loaded), xml);
}

TEST(DrawJunction, LegacyRecordHoldsOnePoint)
{
    CStreamMemory stream;
    Bytes().Point(-40, 125).Byte(0xEE).To(stream);
    auto dot = CObjectFactory::Get().LoadLegacy(17, nullptr, stream);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->GetKind(), KIND_JUNCTION);
    EXPECT_EQ(dot->a, CDoublePoint(-40, 125));
    EXPECT_EQ(dot->b, dot->a);
    EXPECT_EQ(dot->placing, 0);
    EXPECT_EQ(stream.GetPosition(), 8) << "the record is exactly one point";

    CStreamMemory cut;
    Bytes().Int32(1).Byte(2).To(cut);
    EXPECT_THROW(CObjectFactory::Get().LoadLegacy(17, nullptr, cut), CStreamException);
}

TEST(DrawJunction, InvalidateCoversTheDotAndTheMarker)
{
    TestSheet s;
    CDrawJunction dot(&s.sheet);
    dot.a = dot.b = CDoublePoint(10, 10);
    RepaintRecorder rec(s.design);
    dot.Invalidate(1);
    auto& rects = rec.Rects();
    ASSERT_EQ(rects.size(), 1u) << "a point object still repaints its dot";
    EXPECT_EQ(rects[0].left, 10);
    EXPECT_EQ(rects[0].bottom, 10);
    EXPECT_EQ(rects[0].margin, 4);
    EXPECT_EQ(rects[0].erase, 1);
    rects.clear();
    dot.m_onWire = 1;
    dot.Invalidate(0);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].left, 0);
    EXPECT_EQ(rects[1].right, 20);
    EXPECT_EQ(rects[1].margin, 3);
    EXPECT_EQ(rects[1].erase, 0);
}

}  // namespace
