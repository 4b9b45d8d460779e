// Bus entries: the derived second end (valid at all times, not only after a
// paint), transforms that flip the slant, picking, painting, the tool and both
// stored forms.
#include <gtest/gtest.h>

#include <algorithm>

#include "objects/DrawBusSlash.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

// Slant 0 and slant 1 share a kind and a name, but each slant has its own tool command. A new
// entry starts with placing at 1 and has no properties.
TEST(DrawBusSlash, KindNameAndToolCommandFollowTheSlant)
{
    CDrawBusSlash zero(nullptr, 0);
    CDrawBusSlash one(nullptr, 1);
    EXPECT_EQ(zero.GetKind(), 24);
    wxString name;
    EXPECT_EQ(zero.GetName(name), wxS("Bus Entry"));
    EXPECT_EQ(zero.GetToolCommandId(), DocumentedCommandId(ID_TOOL_BUS_ENTRY_0));
    EXPECT_EQ(one.GetToolCommandId(), DocumentedCommandId(ID_TOOL_BUS_ENTRY_1));
    EXPECT_EQ(zero.placing, 1);
    EXPECT_FALSE(zero.HasProperties());
}

// The connectivity of a sheet that was never shown depends on the second
// connection point; it must be the far end after every way an entry comes to be.
TEST(DrawBusSlash, SecondConnectionPointIsTheFarEndWithoutPainting)
{
    TestSheet s;
    CDrawBusSlash fresh(&s.sheet, 1);
    // With slant 1 the far end is the anchor plus (-20,-20).
    EXPECT_EQ(ConnectionPoints(fresh), (std::vector<CDoublePoint>{{0, 0}, {-20, -20}}));

    CDrawBusSlash placed(&s.sheet, 0);
    // With slant 0 the far end is the anchor plus (-20,+20). The anchor is taken from the first
    // argument, (100,100), and not from (101,99).
    placed.OnMouseMove(CDoublePoint(100, 100), CDoublePoint(101, 99));
    EXPECT_EQ(ConnectionPoints(placed), (std::vector<CDoublePoint>{{100, 100}, {80, 120}}));
    EXPECT_EQ(placed.b, CDoublePoint(80, 120));

    // The stored position is a fifth of the sheet coordinate: pos 20,40 is read as (100,200). With
    // slant 1 that gives the far end (80,180).
    auto fromXml = ReadXml("<BUSSLASH pos='20.00000,40.00000' direction='1'/>", &s.sheet);
    ASSERT_TRUE(fromXml);
    EXPECT_EQ(ConnectionPoints(*fromXml), (std::vector<CDoublePoint>{{100, 200}, {80, 180}}));
    EXPECT_EQ(fromXml->b, CDoublePoint(80, 180));

    CStreamMemory stream;
    // The binary form stores the point unscaled, followed by the slant byte.
    Bytes().Point(100, 100).Byte(0).To(stream);
    auto fromBinary = CObjectFactory::Get().LoadLegacy(24, &s.sheet, stream);
    ASSERT_TRUE(fromBinary);
    EXPECT_EQ(ConnectionPoints(*fromBinary), (std::vector<CDoublePoint>{{100, 100}, {80, 120}}));

    // An offset moves both ends by (5,-5).
    fromBinary->Offset(5, -5);
    EXPECT_EQ(ConnectionPoints(*fromBinary), (std::vector<CDoublePoint>{{105, 95}, {85, 115}}));
    EXPECT_EQ(fromBinary->b, CDoublePoint(85, 115));

    CDrawBusSlash tool(nullptr, 1);
    // Only the anchor is set and UpdateEnd is not called, yet the copy still works out the far
    // end, (-10,-10).
    tool.a = CDoublePoint(10, 10);  // moved without the entry knowing
    std::unique_ptr<CDrawingObject> copy = tool.Copy();
    EXPECT_EQ(ConnectionPoints(*copy), (std::vector<CDoublePoint>{{10, 10}, {-10, -10}}));
    EXPECT_EQ(copy->b, CDoublePoint(-10, -10));
    // The iterator yields two points, then stays exhausted.
    CConnectionIterator it;
    copy->BeginConnectionPoints(it);
    EXPECT_TRUE(copy->NextConnectionPoint(it));
    EXPECT_TRUE(copy->NextConnectionPoint(it));
    EXPECT_FALSE(copy->NextConnectionPoint(it));
    EXPECT_FALSE(copy->NextConnectionPoint(it));
}

// Each case holds the slant, the anchor and the centre before the transform, the mode and the
// in-place flag, and then the expected slant and both ends afterwards.
struct SlashCase {
    int direction;
    double ax, ay;
    double cx, cy;
    int mode;
    bool inPlace;
    int newDirection;
    double nax, nay, nbx, nby;
};

// In the first case, slant 0 at (100,100) has its far end at (80,120). Turned about (50,50), these
// ends map to (100,0) and (120,20). The image of the far end becomes the new anchor, (120,20), and
// with slant 1 its far end is (100,0).
TEST(DrawBusSlash, TransformKeepsTheStrokeOnItsTurnedEnds)
{
    const SlashCase cases[] = {
        // Quarter turns and mirror about a centre that is not the origin.
        {0, 100, 100, 50, 50, TRANSFORM_ROTATE_CCW, false, 1, 120, 20, 100, 0},
        {1, 100, 100, 50, 50, TRANSFORM_ROTATE_CCW, false, 0, 100, 0, 80, 20},
        {0, 100, 100, 50, 50, TRANSFORM_ROTATE_CW, false, 1, 0, 100, -20, 80},
        {1, 100, 100, 50, 50, TRANSFORM_ROTATE_CW, false, 0, 20, 80, 0, 100},
        {0, 100, 100, 50, 50, TRANSFORM_MIRROR, false, 1, 20, 120, 0, 100},
        {1, 100, 100, 50, 50, TRANSFORM_MIRROR, false, 0, 20, 80, 0, 100},
        // About the origin, as a selection turned about (0, 0).
        {0, 100, 100, 0, 0, TRANSFORM_ROTATE_CCW, false, 1, 120, -80, 100, -100},
        {1, 100, 100, 0, 0, TRANSFORM_ROTATE_CW, false, 0, -80, 80, -100, 100},
        {0, 100, 100, 0, 0, TRANSFORM_MIRROR, false, 1, -80, 120, -100, 100},
        // A tool under the cursor only flips its slant.
        {0, 100, 100, 0, 0, TRANSFORM_ROTATE_CCW, true, 1, 100, 100, 80, 80},
        {1, 100, 100, 50, 50, TRANSFORM_MIRROR, true, 0, 100, 100, 80, 120},
        // Other modes change nothing.
        {1, 100, 100, 50, 50, 9, false, 1, 100, 100, 80, 80},
    };
    for (const auto& c : cases) {
        CDrawBusSlash entry(nullptr, c.direction);
        entry.a = CDoublePoint(c.ax, c.ay);
        // UpdateEnd sets the far end from the anchor before the transform, so both ends are there
        // to be turned.
        entry.UpdateEnd();
        entry.Transform(c.cx, c.cy, c.mode, c.inPlace);
        SCOPED_TRACE(testing::Message() << "dir " << c.direction << " mode " << c.mode << " centre " << c.cx
                                        << " inPlace " << c.inPlace);
        EXPECT_EQ(entry.GetDirection(), c.newDirection);
        EXPECT_EQ(entry.a, CDoublePoint(c.nax, c.nay));
        EXPECT_EQ(entry.b, CDoublePoint(c.nbx, c.nby));
        EXPECT_EQ(ConnectionPoints(entry)[1], CDoublePoint(c.nbx, c.nby));
    }
}

// Anchor and far end may trade places under a transform, so each pair of ends is sorted before
// comparing. The slant flips under every mode in the loop.
TEST(DrawBusSlash, EveryTransformMapsTheEndsOntoTheirImages)
{
    const CDoublePoint centres[] = {{0, 0}, {50, 50}, {-35, 12.5}};
    for (int direction = 0; direction < 2; ++direction)
        for (const CDoublePoint& c : centres)
            for (int mode = TRANSFORM_ROTATE_CCW; mode <= TRANSFORM_MIRROR; ++mode) {
                CDrawBusSlash entry(nullptr, direction);
                entry.a = CDoublePoint(70, -30);
                entry.UpdateEnd();
                std::vector<CDoublePoint> expected = {CDrawingObject::TransformPoint(entry.a, c.x, c.y, mode),
                                                      CDrawingObject::TransformPoint(entry.b, c.x, c.y, mode)};
                entry.Transform(c.x, c.y, mode);
                std::vector<CDoublePoint> got = {entry.a, entry.b};
                std::sort(expected.begin(), expected.end());
                std::sort(got.begin(), got.end());
                EXPECT_EQ(got, expected) << direction << " " << mode << " " << c.x;
                EXPECT_NE(entry.GetDirection(), direction);
            }
}

// Two mirrors, or a counter-clockwise turn followed by a clockwise one about the same centre, give
// back the starting anchor and slant.
TEST(DrawBusSlash, MirrorTwiceAndTurnBackReturnTheEntry)
{
    for (int direction = 0; direction < 2; ++direction) {
        CDrawBusSlash entry(nullptr, direction);
        entry.a = CDoublePoint(100, 100);
        entry.UpdateEnd();
        entry.Transform(40, 10, TRANSFORM_MIRROR);
        entry.Transform(40, 10, TRANSFORM_MIRROR);
        EXPECT_EQ(entry.a, CDoublePoint(100, 100));
        EXPECT_EQ(entry.GetDirection(), direction);
        entry.Transform(40, 10, TRANSFORM_ROTATE_CCW);
        entry.Transform(40, 10, TRANSFORM_ROTATE_CW);
        EXPECT_EQ(entry.a, CDoublePoint(100, 100));
        EXPECT_EQ(entry.GetDirection(), direction);
    }
}

// The stroke runs from (100,100) to (80,120). The point (90,110) is its midpoint, so the distance
// is 0. The point (100,110) lies 10/√2 = √50 from the line x + y = 200. For (110,100) the anchor
// is the nearest point, 10 away.
TEST(DrawBusSlash, PicksAlongTheStroke)
{
    CDrawBusSlash entry(nullptr, 0);
    entry.a = CDoublePoint(100, 100);
    entry.UpdateEnd();
    EXPECT_NEAR(entry.Distance(CDoublePoint(90, 110)), 0.0, 1e-9);
    EXPECT_NEAR(entry.Distance(CDoublePoint(100, 110)), std::sqrt(50.0), 1e-9);
    EXPECT_NEAR(entry.Distance(CDoublePoint(110, 100)), 10.0, 1e-9);
    ExpectMeets(entry, {
        {90, 90, 110, 110, true},
        {95, 95, 95, 95, false},
        {85, 95, 100, 120, true},
        {101, 200, 0, 200, false},
    });
    // The stroke's bounding box, (80,100) to (100,120), counts as inside.
    EXPECT_TRUE(entry.IsInsideRect(80, 100, 100, 120));
}

TEST(DrawBusSlash, PaintsFromTheFarEndToTheAnchorInTheColourOfEachState)
{
    TestSheet s;
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_PIN, 0x00AA11);
    CDrawBusSlash entry(&s.sheet, 1);
    entry.a = CDoublePoint(100, 100);
    // The normal state takes the pin colour set in the table above, while the selected and
    // properties states use the fixed colours listed. No UpdateEnd is called, yet the line is
    // still drawn from the far end (80,80) to the anchor.
    PaintEachState(entry, {{PAINT_NORMAL, 0x00AA11}, {PAINT_SELECTED, 0x7F7FFF}, {PAINT_PROPERTIES, 0x8080C0}},
                   [](const Painted& p, COLORREF colour) {
                       ASSERT_EQ(p.records.size(), 1u);
                       const DrawRecord& line = p.records[0];
                       EXPECT_EQ(line.kind, DrawRecord::Line);
                       EXPECT_EQ(line.points[0], CPoint(80, 80));
                       EXPECT_EQ(line.points[1], CPoint(100, 100));
                       EXPECT_EQ(line.pen.colour, colour);
                       EXPECT_TRUE(line.pen.dashes.empty());
                       EXPECT_EQ(line.rop, R2_COPYPEN);
                   });
}

TEST(DrawBusSlash, ToolFollowsTheGridAndDropsACopyPerClick)
{
    TestSheet s;
    auto* tool = new CDrawBusSlash(&s.sheet, 1);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    // The anchor follows the first argument, (45,60). With slant 1 the far end is (25,40), and
    // after a move placing is 0.
    s.sheet.ToolMouseMove(CDoublePoint(45, 60), CDoublePoint(44.2, 61));
    EXPECT_EQ(tool->a, CDoublePoint(45, 60));
    EXPECT_EQ(tool->b, CDoublePoint(25, 40));
    EXPECT_EQ(tool->placing, 0);
    s.sheet.ToolLButtonDown(CDoublePoint(45, 60), CDoublePoint(44.2, 61));
    // Each click drops a copy with the tool's slant, and the tool stays current. One undo removes
    // only one copy, so each drop is its own step.
    s.sheet.ToolLButtonDown(CDoublePoint(90, 60), CDoublePoint(90, 61));
    const auto entries = s.ObjectsOfKind(KIND_BUSENTRY);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->a, CDoublePoint(45, 60));
    EXPECT_EQ(ConnectionPoints(*entries[1]), (std::vector<CDoublePoint>{{90, 60}, {70, 40}}));
    EXPECT_EQ(static_cast<CDrawBusSlash*>(entries[1])->GetDirection(), 1);
    EXPECT_EQ(s.sheet.GetTool(), tool);
    s.sheet.Undo(true);
    EXPECT_EQ(s.ObjectsOfKind(KIND_BUSENTRY).size(), 1u);
}

TEST(DrawBusSlash, XmlFormAndRoundTripInBothSlants)
{
    TestSheet s;
    for (int direction = 0; direction < 2; ++direction) {
        CDrawBusSlash entry(&s.sheet, direction);
        entry.a = CDoublePoint(50, 25);
        entry.UpdateEnd();
        // The anchor (50,25) is written as pos 10,5, one fifth of each coordinate, and the element
        // ends with CRLF.
        EXPECT_EQ(ElementOf(entry), "<BUSSLASH pos='10.00000,5.00000' direction='" + std::to_string(direction) +
                                        "'/>\r\n");
        const std::string xml = XmlOf(entry);
        auto loaded = ReadXml(xml, &s.sheet);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(XmlOf(*loaded), xml);
        EXPECT_TRUE(loaded->IsEqual(entry));
    }
}

TEST(DrawBusSlash, LegacyRecordIsAPointAndADirectionByte)
{
    CStreamMemory stream;
    // The legacy record is the point followed by the slant byte. The read stops after 9 bytes and
    // yields slant 1, the far end (-30,10) and placing 0.
    Bytes().Point(-10, 30).Byte(1).To(stream);
    auto entry = CObjectFactory::Get().LoadLegacy(24, nullptr, stream);
    ASSERT_TRUE(entry);
    EXPECT_EQ(static_cast<CDrawBusSlash&>(*entry).GetDirection(), 1);
    EXPECT_EQ(entry->a, CDoublePoint(-10, 30));
    EXPECT_EQ(entry->b, CDoublePoint(-30, 10));
    EXPECT_EQ(entry->placing, 0);
    EXPECT_EQ(stream.GetPosition(), 9);

    CStreamMemory cut;
    Bytes().Point(1, 2).To(cut);
    // A record with the point but no slant byte throws instead of yielding an entry.
    EXPECT_THROW(CObjectFactory::Get().LoadLegacy(24, nullptr, cut), CStreamException);
}

TEST(DrawBusSlash, InvalidateCoversTheStroke)
{
    TestSheet s;
    CDrawBusSlash entry(&s.sheet, 0);
    entry.a = CDoublePoint(100, 100);
    RepaintRecorder rec(s.design);
    // The repainted rectangle is the stroke's bounding box, (80,100) to (100,120), with a margin
    // of 2.
    entry.Invalidate(1);
    const auto& rects = rec.Rects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].left, 80);
    EXPECT_EQ(rects[0].top, 100);
    EXPECT_EQ(rects[0].right, 100);
    EXPECT_EQ(rects[0].bottom, 120);
    EXPECT_EQ(rects[0].margin, 2);
}

}  // namespace
