// Sight-line rulers: picking across the line, the tool, the label measured
// from the origin, and files that painting never changes.
#include <gtest/gtest.h>

#include "objects/DrawRuler.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

TEST(DrawRuler, FixedAnswers)
{
    CDrawRuler h(nullptr, true);
    CDrawRuler v(nullptr, false);
    EXPECT_EQ(h.GetKind(), 49);
    EXPECT_EQ(h.GetToolCommandId(), DocumentedCommandId(ID_TOOL_RULER_HORZ));
    EXPECT_EQ(v.GetToolCommandId(), DocumentedCommandId(ID_TOOL_RULER_VERT));
    EXPECT_TRUE(h.IsDrawingAid());
    // Unlike the power symbol, a new ruler starts with placing 0.
    EXPECT_EQ(h.placing, 0);
    wxString name;
    EXPECT_EQ(h.GetName(name), wxS("Ruler"));
}

TEST(DrawRuler, PickingUsesOnlyTheAnchorCoordinate)
{
    CDrawRuler h(nullptr, true);
    h.a = h.b = CDoublePoint(0, 100);
    // A horizontal ruler spans the whole width, so any rectangle covering y 100 meets it, even one
    // a million units to the side.
    EXPECT_TRUE(h.IntersectsRect(1e6, 1e6 + 1, 90, 110));
    EXPECT_FALSE(h.IntersectsRect(0, 10, 101, 110));
    // The distance is across the line only: at y 103 it is 3 wherever x is.
    EXPECT_DOUBLE_EQ(h.Distance({5000, 103}), 3);
    EXPECT_EQ(h.GetHitCursor({7000, 100}), 4);
    // The cursor code needs the point exactly on the line; half a unit off gives -1.
    EXPECT_EQ(h.GetHitCursor({0, 100.5}), -1);
    CDrawRuler v(nullptr, false);
    v.a = v.b = CDoublePoint(40, 0);
    // For the vertical ruler a zero-width rectangle at x 40 hits even at y -1e6, because only x
    // counts.
    EXPECT_TRUE(v.IntersectsRect(40, 40, -1e6, -1e6));
    EXPECT_DOUBLE_EQ(v.Distance({43, 5000}), 3);
    EXPECT_EQ(v.GetHitCursor({40, 9}), 5);
    EXPECT_EQ(v.GetHitCursor({41, 9}), -1);
}

TEST(DrawRuler, ToolMovesOnlyItsCoordinateAndAddsCopies)
{
    TestSheet s;
    auto* tool = new CDrawRuler(&s.sheet, true);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    tool->a = tool->b = CDoublePoint(33, 0);
    s.sheet.ToolMouseMove({70, 120}, {70, 120});
    // The horizontal tool keeps its x of 33 and takes only the mouse's y of 120.
    EXPECT_EQ(tool->a, CDoublePoint(33, 120));
    s.sheet.ToolLButtonDown({70, 120}, {70, 120});
    s.sheet.ToolLButtonDown({70, 150}, {70, 150});
    ASSERT_EQ(s.sheet.GetObjectCount(), 2u);
    // Each click adds a copy, and the tool stays selected for the next ruler.
    EXPECT_EQ(s.sheet.GetTool(), tool) << "the tool stays";
    auto* second = dynamic_cast<CDrawRuler*>(s.sheet.GetObjects().back());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->a.y, 150);
    EXPECT_EQ(second->m_horizontal, 1);
    s.sheet.Undo(true);
    // Each click is a separate undo step, so one undo removes only the second ruler.
    EXPECT_EQ(s.sheet.GetObjectCount(), 1u);
}

TEST(DrawRuler, LabelMeasuresFromTheOriginInTheSheetUnits)
{
    TestSheet s;
    s.sheet.GetOptions().SetUnits(0);  // millimetres: 5 units a millimetre
    s.sheet.GetOptions().SetOrigin({50, 50});
    CDrawRuler h(&s.sheet, true);
    h.a = h.b = CDoublePoint(0, 100);
    // The label is the offset from the origin along the ruler's axis: 100 - 50 = 50 units,
    // formatted by the sheet.
    EXPECT_EQ(h.GetLabel(), s.sheet.GetOptions().FormatCoord(0, 50, 1));
    // 50 units at 5 a millimetre gives 10.00; the formatted value is padded on the left, hence the
    // trim.
    EXPECT_EQ(h.GetLabel().Trim(false), wxS("10.00"));
    CDrawRuler v(&s.sheet, false);
    v.a = v.b = CDoublePoint(75, 0);
    // The vertical ruler uses x: 75 - 50 = 25 units, that is 5.00.
    EXPECT_EQ(v.GetLabel().Trim(false), wxS("5.00"));
    // Without an origin the rulers measure from (0, 0).
    s.sheet.GetOptions().SetOrigin(CDoublePoint());
    // With the origin cleared the label is 100 / 5 = 20.00.
    EXPECT_EQ(h.GetLabel().Trim(false), wxS("20.00"));
}

TEST(DrawRuler, PaintsAcrossTheWindowInTheThreeStates)
{
    TestSheet s;
    s.sheet.GetDetails().SetSheetSize(1000, 800);
    CDrawRuler h(&s.sheet, true);
    h.a = h.b = CDoublePoint(0, 100);
    // Colours are indexed by the paint state, so they rely on the three states being 0, 1 and 2.
    const COLORREF colours[] = {0xC8C8C8, 0x808080, 0x808080};
    for (int state : {PAINT_NORMAL, PAINT_SELECTED, PAINT_PROPERTIES}) {
        const Painted p = Paint(h, state);
        const auto lines = p.Of(DrawRecord::Line);
        ASSERT_EQ(lines.size(), 1u) << state;
        EXPECT_EQ(lines[0].pen.colour, colours[state]);
        // The line is dashed except when selected, when it is drawn solid.
        EXPECT_EQ(lines[0].pen.dashes.empty(), state == PAINT_SELECTED) << state;
        const auto texts = p.Of(DrawRecord::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].textColour, colours[state]);
        EXPECT_EQ(wxString(texts[0].text).Trim(false), wxS("20.00"));
    }
    // The painted line spans from the window's left edge to the sheet's end.
    EXPECT_EQ(h.GetLineEnd(), CDoublePoint(1150, 100));
    EXPECT_GT(h.GetLabelBox().Width(), 0);
}

TEST(DrawRuler, PaintingAtAnyScrollPositionLeavesTheSavedFormAlone)
{
    TestSheet s;
    s.sheet.GetDetails().SetSheetSize(1000, 800);
    for (bool horizontal : {true, false}) {
        CDrawRuler ruler(&s.sheet, horizontal);
        ruler.a = ruler.b = CDoublePoint(37.5, 210);
        const std::string before = ElementOf(ruler);
        CDrawRuler copy(ruler);
        for (CDoublePoint scroll : {CDoublePoint(-300, 40), CDoublePoint(800, -20)}) {
            CRecordingDevice device;
            CTransform transform;
            transform.SetOriginXY(scroll);
            CContext dc(&device, transform);
            // Each paint moves the line to follow the scroll, but only the painted line, not the
            // stored point.
            ruler.Paint(dc, PAINT_NORMAL);
        }
        EXPECT_EQ(ElementOf(ruler), before) << horizontal;
        // IsEqual against a copy made before painting shows that painting left no difference that
        // would count as a change.
        EXPECT_TRUE(ruler.IsEqual(copy)) << "no spurious change records";
        // The painted line itself did follow the last scroll position (origin x 800).
        EXPECT_DOUBLE_EQ(ruler.GetLineStart().x, horizontal ? 800.0 : 37.5);
    }
}

TEST(DrawRuler, XmlAndLegacyForms)
{
    for (int horizontal : {0, 1}) {
        CDrawRuler ruler(nullptr, horizontal != 0);
        ruler.a = ruler.b = CDoublePoint(-12.5, 300);
        const std::string first = ElementOf(ruler);
        // The orientation is stored explicitly as 0 or 1 in the horizontal attribute.
        EXPECT_NE(first.find("horizontal='" + std::to_string(horizontal) + "'"), std::string::npos) << first;
        auto loaded = ReadXml(XmlOf(ruler), nullptr);
        ASSERT_TRUE(loaded);
        auto* r = dynamic_cast<CDrawRuler*>(loaded.get());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->m_horizontal, horizontal);
        EXPECT_EQ(ElementOf(*r), first);
    }
    CStreamMemory stream;
    // The 0xEE byte after the record checks that the loader reads exactly the point and the 32-bit
    // flag and nothing more.
    Bytes().Point(15, 25).Int32(1).Byte(0xEE).To(stream);
    auto legacy = CObjectFactory::Get().LoadLegacy(49, nullptr, stream);
    ASSERT_TRUE(legacy);
    auto* r = dynamic_cast<CDrawRuler*>(legacy.get());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->a, CDoublePoint(15, 25));
    EXPECT_EQ(r->m_horizontal, 1);
    BYTE next = 0;
    ASSERT_TRUE(stream.ReadByte(next));
    EXPECT_EQ(next, 0xEE);
    CStreamMemory truncated;
    Bytes().Point(15, 25).Int16(1).To(truncated);
    // A 16-bit flag is too short for the 32-bit field, so the load must throw.
    EXPECT_THROW(CObjectFactory::Get().LoadLegacy(49, nullptr, truncated), CStreamException);
}

}  // namespace
