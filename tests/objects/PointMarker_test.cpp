// What junction dots and no-connect crosses share as one-point markers: turns
// and mirrors move the point, the XML and legacy forms hold it, copies drop the
// tool's snap marker, and a repaint covers the marker and, while snapped, the
// snap marker around it.
#include <gtest/gtest.h>

#include <functional>

#include "objects/DrawJunction.h"
#include "objects/DrawNoConnect.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

// One row per marker type, so every test runs the same checks on junction dots and no-connect
// crosses. make builds the marker on the given sheet, kind is what GetKind must report, legacyCode
// picks the loader in LoadLegacy, and margin is the repaint margin expected around the marker.
struct MarkerKind {
    const char* name;
    std::function<std::unique_ptr<CPointMarker>(CTavrinDoc*)> make;
    int kind;
    int legacyCode;
    double margin;
    // A point and the element written for it.
    CDoublePoint stored;
    // The XML test writes stored and expects exactly this element. In both rows each coordinate
    // appears divided by 5: the junction's (12.5, -7) becomes pos='2.50000,-1.40000'.
    const char* element;
};

const MarkerKind kMarkers[] = {
    {"junction", [](CTavrinDoc* sheet) { return std::make_unique<CDrawJunction>(sheet); }, KIND_JUNCTION, 17, 4,
     CDoublePoint(12.5, -7), "<JUNCTION pos='2.50000,-1.40000'/>\r\n"},
    {"no-connect", [](CTavrinDoc* sheet) { return std::make_unique<CDrawNoConnect>(sheet); }, KIND_NOCONNECT, 16, 6,
     CDoublePoint(-5, 1000), "<NOCONNECT pos='-1.00000,200.00000'/>\r\n"},
};

TEST(PointMarker, TransformsMoveThePoint)
{
    // Each case gives a start point, a centre, a mode, the in-place flag and the expected point.
    // As the rows show, a counter-clockwise turn maps the offset (dx, dy) from the centre to (dy,
    // -dx), a clockwise one to (-dy, dx), and a mirror to (-dx, dy). For example, (40, 30) about
    // (10, 10) has offset (30, 20), which turns counter-clockwise to (20, -30), giving (30, -20).
    const struct {
        CDoublePoint start;
        double cx, cy;
        int mode;
        bool inPlace;
        double x, y;
    } cases[] = {
        {{100, 80}, 50, 50, TRANSFORM_ROTATE_CCW, false, 80, 0},  // d = (50, 30) -> (30, -50)
        {{100, 80}, 50, 50, TRANSFORM_ROTATE_CW, false, 20, 100},  // -> (-30, 50)
        {{100, 80}, 50, 50, TRANSFORM_MIRROR, false, 0, 80},       // -> (-50, 30)
        {{100, 80}, 0, 0, TRANSFORM_ROTATE_CCW, false, 80, -100},
        {{100, 80}, 0, 0, TRANSFORM_ROTATE_CW, false, -80, 100},
        {{100, 80}, 0, 0, TRANSFORM_MIRROR, false, -100, 80},
        {{100, 80}, 0, 0, TRANSFORM_ROTATE_CCW, true, 100, 80},  // a tool under the cursor stays
        {{100, 80}, 50, 50, 7, false, 100, 80},                  // unknown modes leave it
        {{40, 30}, 10, 10, TRANSFORM_ROTATE_CCW, false, 30, -20},
        {{40, 30}, 10, 10, TRANSFORM_ROTATE_CW, false, -10, 40},
        {{40, 30}, 10, 10, TRANSFORM_MIRROR, false, -20, 30},
        {{40, 30}, 0, 0, TRANSFORM_ROTATE_CCW, false, 30, -40},
        {{40, 30}, 0, 0, TRANSFORM_MIRROR, false, -40, 30},
        {{40, 30}, 0, 0, TRANSFORM_ROTATE_CW, true, 40, 30},
    };
    for (const MarkerKind& m : kMarkers) {
        for (const auto& c : cases) {
            // Built without a sheet, since only the point is looked at.
            const auto marker = m.make(nullptr);
            // Both ends start on the point, and after any transform b must still equal a.
            marker->a = marker->b = c.start;
            marker->Transform(c.cx, c.cy, c.mode, c.inPlace);
            EXPECT_EQ(marker->a, CDoublePoint(c.x, c.y)) << m.name << " " << c.cx << " " << c.mode << " " << c.inPlace;
            EXPECT_EQ(marker->b, marker->a) << m.name;
        }
    }
}

TEST(PointMarker, XmlFormAndRoundTrip)
{
    for (const MarkerKind& m : kMarkers) {
        TestSheet s;
        const auto marker = m.make(&s.sheet);
        marker->a = marker->b = m.stored;
        EXPECT_EQ(ElementOf(*marker), m.element);
        // The full XML is read back, and the loaded marker must have the same kind and point and
        // write the same text again.
        const std::string xml = XmlOf(*marker);
        auto loaded = ReadXml(xml, &s.sheet);
        ASSERT_TRUE(loaded) << m.name;
        EXPECT_EQ(loaded->GetKind(), m.kind);
        EXPECT_EQ(loaded->a, m.stored) << m.name;
        EXPECT_EQ(loaded->b, loaded->a) << m.name;
        EXPECT_EQ(XmlOf(*loaded), xml);
    }
}

TEST(PointMarker, LegacyRecordHoldsOnePoint)
{
    const struct {
        std::int32_t x, y;
    } points[] = {{-40, 125}, {7, -9}};
    for (const MarkerKind& m : kMarkers) {
        for (const auto& p : points) {
            CStreamMemory stream;
            // One point followed by an extra 0xEE byte. A stream position of 8 after loading shows
            // the loader reads only the point and leaves the extra byte unread.
            Bytes().Point(p.x, p.y).Byte(0xEE).To(stream);
            auto marker = CObjectFactory::Get().LoadLegacy(m.legacyCode, nullptr, stream);
            ASSERT_TRUE(marker) << m.name;
            EXPECT_EQ(marker->GetKind(), m.kind);
            EXPECT_EQ(marker->a, CDoublePoint(p.x, p.y)) << m.name;
            EXPECT_EQ(marker->b, marker->a);
            EXPECT_EQ(marker->placing, 0);
            EXPECT_EQ(stream.GetPosition(), 8) << m.name << ": the record is exactly one point";
        }
        // Five bytes, too short for a point, so loading must throw.
        CStreamMemory cut;
        Bytes().Int32(1).Byte(2).To(cut);
        EXPECT_THROW(CObjectFactory::Get().LoadLegacy(m.legacyCode, nullptr, cut), CStreamException) << m.name;
    }
}

TEST(PointMarker, CopiesDropTheSnapMarker)
{
    for (const MarkerKind& m : kMarkers) {
        TestSheet s;
        const auto tool = m.make(&s.sheet);
        tool->a = tool->b = CDoublePoint(5, 5);
        // The tool's snap marker is set. Both Copy and Clone must give 0 while the tool keeps 1.
        tool->m_snapped = 1;
        std::unique_ptr<CDrawingObject> copy = tool->Copy();
        ASSERT_TRUE(copy) << m.name;
        EXPECT_EQ(static_cast<CPointMarker&>(*copy).m_snapped, 0) << m.name;
        EXPECT_EQ(copy->a, CDoublePoint(5, 5));
        EXPECT_TRUE(copy->IsEqual(*tool));
        // Unlike Copy, the clone is expected to belong to the sheet, as Contains checks.
        CDrawingObject* clone = tool->Clone();
        ASSERT_TRUE(clone) << m.name;
        EXPECT_TRUE(s.sheet.Contains(clone));
        EXPECT_EQ(static_cast<CPointMarker*>(clone)->m_snapped, 0) << m.name;
        EXPECT_EQ(tool->m_snapped, 1) << m.name << ": copying leaves the tool as it was";
    }
}

TEST(PointMarker, InvalidateCoversTheMarkerAndTheSnapMarker)
{
    for (const MarkerKind& m : kMarkers) {
        TestSheet s;
        const auto marker = m.make(&s.sheet);
        marker->a = marker->b = CDoublePoint(10, 10);
        RepaintRecorder rec(s.design);
        // When not snapped, only one rectangle is repainted, at the point with the marker's
        // margin, and it carries the erase argument through.
        marker->Invalidate(1);
        auto& rects = rec.Rects();
        ASSERT_EQ(rects.size(), 1u) << m.name << ": a point object still repaints its marker";
        EXPECT_EQ(rects[0].left, 10);
        EXPECT_EQ(rects[0].bottom, 10);
        EXPECT_EQ(rects[0].margin, m.margin) << m.name;
        EXPECT_EQ(rects[0].erase, 1);
        rects.clear();
        marker->m_snapped = 1;
        // When snapped, a second rectangle spans 10 on each side of the point (0 to 20) with
        // margin 3, and it takes the erase value 0 that was passed.
        marker->Invalidate(0);
        ASSERT_EQ(rects.size(), 2u) << m.name;
        EXPECT_EQ(rects[0].margin, m.margin) << m.name;
        EXPECT_EQ(rects[1].left, 0);
        EXPECT_EQ(rects[1].right, 20);
        EXPECT_EQ(rects[1].margin, 3);
        EXPECT_EQ(rects[1].erase, 0);
    }
}

}  // namespace
