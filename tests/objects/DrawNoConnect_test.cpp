// No-connect markers: picking, the cross in each paint state, the tool that
// snaps onto connection points, copies and both stored forms.
#include <gtest/gtest.h>

#include "objects/DrawNoConnect.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

TEST(DrawNoConnect, KindNameAndTool)
{
    CDrawNoConnect cross(nullptr);
    EXPECT_EQ(cross.GetKind(), 16);
    wxString name;
    EXPECT_EQ(cross.GetName(name), wxS("No Connect"));
    EXPECT_EQ(cross.GetToolCommandId(), 32785);
    EXPECT_EQ(cross.placing, 1);
    EXPECT_TRUE(ConnectionPoints(cross).empty());
}

TEST(DrawNoConnect, DistanceIsZeroWithinFourUnits)
{
    CDrawNoConnect cross(nullptr);
    cross.a = cross.b = CDoublePoint(-20, 30);
    const struct {
        double dx, dy, expected;
    } cases[] = {{0, 0, 0.0}, {3.9, 0, 0.0}, {0, -3.9, 0.0}, {4.0, 0, 4.0}, {0, 4.0, 4.0}, {3, 4, 5.0}, {30, 40, 50.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(cross.Distance(CDoublePoint(-20 + c.dx, 30 + c.dy)), c.expected) << c.dx << "," << c.dy;
    EXPECT_TRUE(cross.IntersectsRect(-20, -20, 30, 30));
    EXPECT_TRUE(cross.IntersectsRect(-30, -20, 30, 40));
    EXPECT_FALSE(cross.IntersectsRect(-19.9, 0, 0, 100));
    EXPECT_FALSE(cross.IntersectsRect(-100, 0, 30.1, 100));
}

TEST(DrawNoConnect, PaintsAnEightUnitCrossInTheColourOfEachState)
{
    TestSheet s;
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_NOCONNECT, 0x3300CC);
    CDrawNoConnect cross(&s.sheet);
    cross.a = cross.b = CDoublePoint(10, 10);
    const struct {
        int state;
        COLORREF colour;
    } cases[] = {{PAINT_NORMAL, 0x3300CC}, {PAINT_SELECTED, 0x7F7FFF}, {PAINT_PROPERTIES, 0x202020}};
    for (const auto& c : cases) {
        const Painted p = Paint(cross, c.state);
        const auto lines = p.Of(DrawRecord::Line);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(p.records.size(), 2u);
        EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{6, 6}, {14, 14}}));
        EXPECT_EQ(lines[1].points, (std::vector<CPoint>{{6, 14}, {14, 6}}));
        for (const auto& l : lines) {
            EXPECT_EQ(l.pen.colour, c.colour) << c.state;
            EXPECT_EQ(l.rop, R2_COPYPEN);
        }
    }
}

TEST(DrawNoConnect, ToolSnapsOntoConnectionPointsNotWires)
{
    TestSheet s;
    // A pin-like object whose ends are its connection points, and a wire.
    s.sheet.Add(std::make_unique<CTestPoint>(&s.sheet, KIND_LINE, CDoublePoint(100, 100), CDoublePoint(130, 100)));
    s.AddWire(CDoublePoint(0, 200), CDoublePoint(300, 200));
    auto* tool = new CDrawNoConnect(&s.sheet);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));

    s.sheet.ToolMouseMove(CDoublePoint(125, 100), CDoublePoint(126.5, 102));
    EXPECT_EQ(tool->a, CDoublePoint(130, 100));
    EXPECT_EQ(tool->m_onConnection, 1);
    EXPECT_EQ(Paint(*tool, PAINT_SELECTED).Of(DrawRecord::Ellipse).size(), 1u) << "the snap marker";

    s.sheet.ToolLButtonDown(CDoublePoint(125, 100), CDoublePoint(126.5, 102));
    auto crosses = s.ObjectsOfKind(KIND_NOCONNECT);
    ASSERT_EQ(crosses.size(), 1u);
    EXPECT_EQ(crosses[0]->a, CDoublePoint(130, 100));
    EXPECT_EQ(static_cast<CDrawNoConnect*>(crosses[0])->m_onConnection, 0);
    EXPECT_TRUE(Paint(*crosses[0], PAINT_NORMAL).Of(DrawRecord::Ellipse).empty()) << "the copy shows no marker";
    EXPECT_EQ(tool->m_onConnection, 0) << "the click uses up the tool's snap marker";

    // Next to the wire: wires do not attract the cross.
    s.sheet.ToolMouseMove(CDoublePoint(150, 205), CDoublePoint(151, 203));
    EXPECT_EQ(tool->a, CDoublePoint(150, 205));
    EXPECT_EQ(tool->m_onConnection, 0);
    s.sheet.ToolLButtonDown(CDoublePoint(150, 205), CDoublePoint(151, 203));
    crosses = s.ObjectsOfKind(KIND_NOCONNECT);
    ASSERT_EQ(crosses.size(), 2u);
    EXPECT_EQ(crosses[1]->a, CDoublePoint(150, 205));

    s.sheet.Undo(true);
    s.sheet.Undo(true);
    EXPECT_TRUE(s.ObjectsOfKind(KIND_NOCONNECT).empty());
}

TEST(DrawNoConnect, TransformsMoveTheCentre)
{
    const struct {
        double cx, cy;
        int mode;
        bool inPlace;
        double x, y;
    } cases[] = {
        {10, 10, TRANSFORM_ROTATE_CCW, false, 30, -20}, {10, 10, TRANSFORM_ROTATE_CW, false, -10, 40},
        {10, 10, TRANSFORM_MIRROR, false, -20, 30},     {0, 0, TRANSFORM_ROTATE_CCW, false, 30, -40},
        {0, 0, TRANSFORM_MIRROR, false, -40, 30},       {0, 0, TRANSFORM_ROTATE_CW, true, 40, 30},
    };
    for (const auto& c : cases) {
        CDrawNoConnect cross(nullptr);
        cross.a = cross.b = CDoublePoint(40, 30);
        cross.Transform(c.cx, c.cy, c.mode, c.inPlace);
        EXPECT_EQ(cross.a, CDoublePoint(c.x, c.y)) << c.mode << " " << c.cx;
        EXPECT_EQ(cross.b, cross.a);
    }
}

TEST(DrawNoConnect, XmlAndLegacyForms)
{
    TestSheet s;
    CDrawNoConnect cross(&s.sheet);
    cross.a = cross.b = CDoublePoint(-5, 1000);
    EXPECT_EQ(ElementOf(cross), "<NOCONNECT pos='-1.00000,200.00000'/>\r\n");
    const std::string xml = XmlOf(cross);
    auto loaded = ReadXml(xml, &s.sheet);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetKind(), KIND_NOCONNECT);
    EXPECT_EQ(loaded->b, CDoublePoint(-5, 1000));
    EXPECT_EQ(XmlOf(*loaded), xml);

    CStreamMemory stream;
    Bytes().Point(7, -9).To(stream);
    auto fromBinary = CObjectFactory::Get().LoadLegacy(16, nullptr, stream);
    ASSERT_TRUE(fromBinary);
    EXPECT_EQ(fromBinary->a, CDoublePoint(7, -9));
    EXPECT_EQ(fromBinary->b, fromBinary->a);
    EXPECT_EQ(fromBinary->placing, 0);
}

TEST(DrawNoConnect, CloneClearsTheMarkerAndInvalidateCoversTheCross)
{
    TestSheet s;
    CDrawNoConnect tool(&s.sheet);
    tool.a = tool.b = CDoublePoint(0, 0);
    tool.m_onConnection = 1;
    RepaintRecorder rec(s.design);
    tool.Invalidate(1);
    const auto& rects = rec.Rects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].margin, 6);
    EXPECT_EQ(rects[1].left, -10);
    EXPECT_EQ(rects[1].margin, 3);
    CDrawingObject* copy = tool.Clone();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(s.sheet.Contains(copy));
    EXPECT_EQ(static_cast<CDrawNoConnect*>(copy)->m_onConnection, 0);
    EXPECT_EQ(tool.m_onConnection, 1) << "copying leaves the tool as it was";
}

}  // namespace
