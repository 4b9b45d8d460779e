// Power and ground symbols: geometry of the five shapes in four directions,
// the name's layout and picking, painting colours, the tool's snapping and
// junction, transforms, net names and both stored forms.
#include <gtest/gtest.h>

#include "objects/DrawJunction.h"
#include "model/ListOfFonts.h"
#include "model/TextMeasurer.h"
#include "objects/DrawPower.h"
#include "objects/FakeEditor.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

// The name's size as the recording device measures it in the sheet's font 1.
CDoublePoint NameSize(CTavrinDoc& sheet, const wxString& text)
{
    // Measuring through a fresh context with the sheet's font 1 gives the same extent the paint
    // and layout use, so the tests can compare box corners exactly without hard-coding font
    // metrics.
    CRecordingDevice device;
    CTransform transform;
    CContext dc(&device, transform);
    dc.SelectFont(sheet.GetOptions().GetLogFont(1), 2);
    return dc.GetTextExtent(text);
}

// Keeps the Line records in paint order, so the expected lists below must follow that order: each
// shape's outline first, then the stem.
std::vector<std::vector<CPoint>> LinesOf(const Painted& p)
{
    std::vector<std::vector<CPoint>> out;
    for (const DrawRecord& r : p.Of(DrawRecord::Line))
        out.push_back(r.points);
    return out;
}

TEST(DrawPower, NewSymbolIsABarNamedZeroPointingDown)
{
    TestSheet s;
    CDrawPower power(&s.sheet);
    EXPECT_EQ(power.GetKind(), 22);
    EXPECT_EQ(power.GetText(), wxS("0"));
    EXPECT_EQ(power.GetDirection(), CDrawPower::DIR_DOWN);
    EXPECT_EQ(power.GetShape(), CDrawPower::SHAPE_BAR);
    EXPECT_EQ(power.placing, 1);
    EXPECT_TRUE(power.HasProperties());
    EXPECT_EQ(power.GetToolCommandId(), DocumentedCommandId(ID_TOOL_POWER));
    // Before any layout the name's box is invalid; it gets its corners only from ComputeTextBox, a
    // paint or a transform.
    EXPECT_FALSE(power.GetTextCorner1().IsValid());
    wxString name;
    EXPECT_EQ(power.GetName(name), wxS("Power"));

    // A power symbol is a single point, so a and b are kept equal throughout these tests.
    power.a = power.b = CDoublePoint(100, 50);
    power.ComputeTextBox();
    const CDoublePoint size = NameSize(s.sheet, wxS("0"));
    ASSERT_GT(size.x, 0);
    // Pointing down, the name sits centred 17 units below the point, and corner 1 is its
    // bottom-left (the larger y). For a name w wide and h high at (100, 50), the box runs from x
    // 100 - w/2 to 100 + w/2 and from y 67 to 67 + h.
    EXPECT_EQ(power.GetTextCorner1(), CDoublePoint(100 - size.x / 2, 50 + 17 + size.y));
    EXPECT_EQ(power.GetTextCorner2(), CDoublePoint(100 + size.x / 2, 50 + 17));
}

TEST(DrawPower, NameBoxOutsideAPaintComesFromTheInstalledMeasurer)
{
    struct Measurer : CTextMeasurer {
        CDoublePoint Measure(const LOGFONT&, const wxString& text, int) override
        {
            // Ten units a character and six high, so "VCC" measures 30 by 6 whatever font is
            // passed.
            return CDoublePoint(10.0 * static_cast<double>(text.length()), 6);
        }
    } measurer;
    TestSheet s;
    CDrawPower power(&s.sheet);
    power.SetText(wxS("VCC"));
    power.a = power.b = CDoublePoint(100, 50);
    CTextMeasurer::Install(&measurer);
    power.ComputeTextBox();
    // Clearing the hook right after the layout keeps later tests off this local measurer, which
    // goes out of scope at the end of the test.
    CTextMeasurer::Install(nullptr);
    EXPECT_EQ(power.GetTextCorner2().x - power.GetTextCorner1().x, 30);
    EXPECT_EQ(power.GetTextCorner1().y - power.GetTextCorner2().y, 6);
}

TEST(DrawPower, TextPointPerDirectionAndShape)
{
    // TextPoint needs no sheet: it works from a, the direction, the shape and the size passed in.
    CDrawPower power(nullptr);
    power.a = CDoublePoint(10, 20);
    const struct {
        int direction, shape;
        double x, y;
    } cases[] = {
        {0, 0, 10 - 3, 20 - 17}, {1, 0, 10 - 3, 20 + 17 + 4}, {2, 0, 10 - 6 - 17, 20 + 2}, {3, 0, 10 + 17, 20 + 2},
        {0, 1, 10 - 3, 20 - 31}, {1, 4, 10 - 3, 20 + 31 + 4}, {2, 2, 10 - 6 - 31, 20 + 2}, {3, 3, 10 + 31, 20 + 2},
    };
    for (const auto& c : cases) {
        power.SetDirection(c.direction);
        power.SetShape(c.shape);
        // With a name 6 by 4 the x is centred (a.x - 3) for up and down and the y is a.y + 2 for
        // left and right. The bar keeps the name 17 units away and the other shapes 31. For
        // example, left with shape 2 gives x = 10 - 6 - 31 = -27.
        EXPECT_EQ(power.TextPoint(6, 4), CDoublePoint(c.x, c.y)) << c.direction << " " << c.shape;
    }
}

TEST(DrawPower, CircleUpwardsFillsTheBoxBetweenStemEndAndFarPoint)
{
    TestSheet s;
    CDrawPower power(&s.sheet);
    power.SetShape(CDrawPower::SHAPE_CIRCLE);
    power.SetDirection(CDrawPower::DIR_UP);
    // Paint draws at the default point (0, 0), so the circle's box and the stem read directly as
    // offsets from the point.
    const Painted p = Paint(power, PAINT_NORMAL);
    const auto ellipses = p.Of(DrawRecord::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].points, (std::vector<CPoint>{{-7, -28}, {8, -14}}));
    // A null brush means only the outline is drawn, not a filled disc.
    EXPECT_EQ(ellipses[0].brush.kind, DeviceBrush::Null);
    // The circle gives an ellipse and no lines, so the stem from 0 to -14 is the only line record.
    EXPECT_EQ(LinesOf(p), (std::vector<std::vector<CPoint>>{{{0, 0}, {0, -14}}})) << "only the stem";
}

TEST(DrawPower, EarthToTheRightHasThreeBars)
{
    TestSheet s;
    CDrawPower power(&s.sheet);
    power.SetShape(CDrawPower::SHAPE_EARTH);
    power.SetDirection(CDrawPower::DIR_RIGHT);
    // Zoom 4 keeps the quarter units exact in pixels.
    const Painted p = Paint(power, PAINT_NORMAL, 4.0);
    // The third bar comes out with its ends in the other order, and the stem is still drawn last.
    EXPECT_EQ(LinesOf(p), (std::vector<std::vector<CPoint>>{
                              {{56, -60}, {56, 60}},   // x 14, y -15..15
                              {{84, -30}, {84, 30}},   // x 21, y -7.5..7.5
                              {{112, 15}, {112, -15}}, // x 28, y 3.75..-3.75
                              {{0, 0}, {56, 0}},       // the stem
                          }));
}

TEST(DrawPower, ShapesInEveryDirection)
{
    TestSheet s;
    struct Expect {
        int shape, direction;
        std::vector<std::vector<CPoint>> lines;
    };
    const Expect cases[] = {
        {0, 0, {{{-15, -14}, {15, -14}}, {{0, 0}, {0, -14}}}},
        {0, 1, {{{-15, 14}, {15, 14}}, {{0, 0}, {0, 14}}}},
        {0, 2, {{{-14, -15}, {-14, 15}}, {{0, 0}, {-14, 0}}}},
        {0, 3, {{{14, -15}, {14, 15}}, {{0, 0}, {14, 0}}}},
        {3, 1, {{{-7, 14}, {8, 14}}, {{-7, 14}, {0, 28}}, {{0, 28}, {8, 14}}, {{0, 0}, {0, 14}}}},
        {3, 2, {{{-14, -7}, {-14, 8}}, {{-14, -7}, {-28, 0}}, {{-28, 0}, {-14, 8}}, {{0, 0}, {-14, 0}}}},
        {4, 0, {{{-15, -14}, {15, -14}}, {{-8, -21}, {8, -21}}, {{4, -28}, {-4, -28}}, {{0, 0}, {0, -14}}}},
        {7, 1, {{{0, 0}, {0, 14}}}},  // unknown shape: the stem and the name only
    };
    for (const auto& c : cases) {
        CDrawPower power(&s.sheet);
        power.SetShape(c.shape);
        power.SetDirection(c.direction);
        const Painted p = Paint(power, PAINT_NORMAL);
        EXPECT_EQ(LinesOf(p), c.lines) << c.shape << " " << c.direction;
        // Every shape, including the unknown one, paints exactly one Text record for the name.
        EXPECT_EQ(p.Of(DrawRecord::Text).size(), 1u);
    }
    // The wave is one Bezier, drawn flattened as a polyline or as lines.
    CDrawPower wave(&s.sheet);
    wave.SetShape(CDrawPower::SHAPE_WAVE);
    const Painted p = Paint(wave, PAINT_NORMAL, 4.0);
    const size_t curves = p.Of(DrawRecord::Polyline).size() + p.Of(DrawRecord::Line).size();
    // Whether the wave comes out as one polyline or as several lines, there are at least two
    // records: the curve and the stem.
    EXPECT_GE(curves, 2u);
}

TEST(DrawPower, PaintColoursOfEachState)
{
    TestSheet s;
    // The power colour reaches only the name. The lines take black in the normal state and the
    // highlight colour when selected or in properties, while the text keeps 0x0000C8 in every
    // state.
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_POWER, 0x0000C8);
    CDrawPower power(&s.sheet);
    power.SetText(wxS("VCC"));
    power.a = power.b = CDoublePoint(40, 40);
    PaintEachState(power, {{PAINT_NORMAL, 0x000000}, {PAINT_SELECTED, 0x7F7FFF}, {PAINT_PROPERTIES, 0x7F7FFF}},
                   [](const Painted& p, COLORREF pen) {
                       const auto texts = p.Of(DrawRecord::Text);
                       ASSERT_EQ(texts.size(), 1u);
                       EXPECT_EQ(texts[0].text, wxS("VCC"));
                       EXPECT_EQ(texts[0].textColour, 0x0000C8u);
                       for (const auto& line : p.Of(DrawRecord::Line))
                           EXPECT_EQ(line.pen.colour, pen);
                       // The snap marker and the junction dot are ellipses that only the tool
                       // paints, as the tool test below shows.
                       EXPECT_TRUE(p.Of(DrawRecord::Ellipse).empty()) << "no snap marker on a placed symbol";
                   });
    // The paint lays the name out: bottom-left at (a.x - w/2, a.y + 17 + h).
    const CDoublePoint size = NameSize(s.sheet, wxS("VCC"));
    EXPECT_EQ(power.GetTextCorner1(), CDoublePoint(40 - size.x / 2, 40 + 17 + size.y));
    EXPECT_EQ(power.GetTextCorner2(), CDoublePoint(40 + size.x / 2, 40 + 17));
}

TEST(DrawPower, NamePickedOnlyStrictlyInsideItsBox)
{
    TestSheet s;
    CDrawPower power(&s.sheet);
    power.SetText(wxS("GND"));
    power.a = power.b = CDoublePoint(0, 0);
    power.ComputeTextBox();
    const CDoublePoint c1 = power.GetTextCorner1();
    const CDoublePoint c2 = power.GetTextCorner2();
    const CDoublePoint inside((c1.x + c2.x) / 2, (c1.y + c2.y) / 2);
    // The centre of the name's box counts as a direct hit at distance 0, while points on its edges
    // get a positive distance.
    EXPECT_EQ(power.Distance(inside), 0.0);
    EXPECT_GT(power.Distance(CDoublePoint(c1.x, inside.y)), 0.0) << "the border is outside";
    EXPECT_GT(power.Distance(CDoublePoint(inside.x, c2.y)), 0.0);
    // Elsewhere: the distance to the stem.
    EXPECT_DOUBLE_EQ(power.Distance(CDoublePoint(3, 7)), 3.0);
    EXPECT_DOUBLE_EQ(power.Distance(CDoublePoint(0, -4)), 4.0);

    // A point hits within 10 / zoom of the stem or inside the name.
    s.sheet.GetViewTransform().SetZoom(2.0);
    ExpectMeets(power, {
        {4.9, 4.9, 7, 7, true},
        {5.1, 5.1, 7, 7, false},
        {inside.x, inside.x, inside.y, inside.y, true},
    });
    // Rectangles: the name's box or the stem.
    ExpectMeets(power, {
        {-1, 1, 5, 6, true},
        {inside.x - 0.1, inside.x + 0.1, c1.y - 0.5, c1.y + 10, true},
        {50, 60, -10, 10, false},
        {-10, 10, -20, -1, false},
    });
}

TEST(DrawPower, NetNameFallsBackToTheShape)
{
    const struct {
        int shape;
        const char* name;
    } cases[] = {{0, "QVPOWERBAR"},   {1, "QVPOWERCIRCLE"}, {2, "QVPOWERWAVE"},
                 {3, "QVPOWERARROW"}, {4, "QVPOWEREARTH"},  {5, "QVPOWER"},
                 {255, "QVPOWER"}};
    for (const auto& c : cases) {
        CDrawPower power(nullptr);
        power.SetShape(c.shape);
        // A non-empty name is always the net name, whatever the shape.
        EXPECT_EQ(power.GetNetName(), wxS("0")) << "a named symbol keeps its name";
        power.SetText(wxString());
        // Only an empty name falls back to a per-shape name. Shape 5 and shape 255 are past the
        // known shapes and share the generic fallback.
        EXPECT_EQ(power.GetNetName(), wxString::FromUTF8(c.name));
    }
}

TEST(DrawPower, FindTextMatchesTheUpperCasedName)
{
    CDrawPower power(nullptr);
    power.SetText(wxS("Vcc_3v3"));
    wxString found;
    // The search term in capitals matches the mixed-case name, and the name comes back exactly as
    // written. An empty result means no match.
    EXPECT_EQ(power.FindText(found, wxS("CC_3")), wxS("Vcc_3v3"));
    EXPECT_TRUE(power.FindText(found, wxS("GND")).empty());
}

TEST(DrawPower, OneConnectionPointAtItsPoint)
{
    CDrawPower power(nullptr);
    power.a = power.b = CDoublePoint(-3, 8);
    // Both a and b hold the point, yet there is only one connection.
    EXPECT_EQ(ConnectionPoints(power), (std::vector<CDoublePoint>{{-3, 8}}));
    CConnectionIterator it;
    power.BeginConnectionPoints(it);
    EXPECT_TRUE(power.NextConnectionPoint(it));
    // After the single point the iterator stays exhausted; further calls keep returning false
    // rather than wrapping round.
    EXPECT_FALSE(power.NextConnectionPoint(it));
    EXPECT_FALSE(power.NextConnectionPoint(it));
}

TEST(DrawPower, TransformsTurnThePointAndTheDirection)
{
    const struct {
        double cx, cy;
        int mode;
        bool inPlace;
        int direction;
        double x, y;
        int newDirection;
    } cases[] = {
        {50, 50, TRANSFORM_ROTATE_CCW, false, 1, 80, 0, 3},
        {50, 50, TRANSFORM_ROTATE_CW, false, 1, 20, 100, 2},
        {50, 50, TRANSFORM_MIRROR, false, 2, 0, 80, 3},
        {50, 50, TRANSFORM_MIRROR, false, 0, 0, 80, 0},
        {0, 0, TRANSFORM_ROTATE_CCW, false, 0, 80, -100, 2},
        {0, 0, TRANSFORM_ROTATE_CW, false, 3, -80, 100, 1},
        {0, 0, TRANSFORM_ROTATE_CCW, true, 1, 100, 80, 3},  // a tool turns where it is
        {0, 0, TRANSFORM_MIRROR, true, 3, 100, 80, 2},
    };
    TestSheet s;
    for (const auto& c : cases) {
        CDrawPower power(&s.sheet);
        power.a = power.b = CDoublePoint(100, 80);
        power.SetDirection(c.direction);
        power.Transform(c.cx, c.cy, c.mode, c.inPlace);
        EXPECT_EQ(power.a, CDoublePoint(c.x, c.y)) << c.mode << " " << c.cx << " " << c.inPlace;
        EXPECT_EQ(power.b, power.a);
        EXPECT_EQ(power.GetDirection(), c.newDirection);
        // The name's box follows at once.
        const CDoublePoint size = NameSize(s.sheet, wxS("0"));
        // Transform lays the name out again at once, so corner 1 matches TextPoint for the new
        // direction without a paint.
        EXPECT_EQ(power.GetTextCorner1(), power.TextPoint(size.x, size.y));
    }
    // Four quarter turns bring every direction back.
    for (int d = 0; d < 4; ++d) {
        CDrawPower power(&s.sheet);
        power.SetDirection(d);
        for (int i = 0; i < 4; ++i)
            power.Transform(7, 9, TRANSFORM_ROTATE_CCW);
        EXPECT_EQ(power.GetDirection(), d);
        EXPECT_EQ(power.a, CDoublePoint(0, 0));
    }
}

TEST(DrawPower, ToolSnapsAndAddsAJunctionInTheMiddleOfAWire)
{
    TestSheet s;
    s.AddWire(CDoublePoint(0, 0), CDoublePoint(100, 0));
    // The sheet takes ownership of the tool; the raw pointer is kept to inspect its state between
    // mouse events.
    auto* tool = new CDrawPower(&s.sheet);
    tool->SetText(wxS("VDD"));
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));

    s.sheet.ToolMouseMove(CDoublePoint(50, 5), CDoublePoint(51, 3));
    // The mouse near the middle of the wire snaps onto it, and a point inside a wire, not at its
    // end, needs a junction dot.
    EXPECT_EQ(tool->a, CDoublePoint(50, 0));
    EXPECT_TRUE(tool->IsOnConnection());
    EXPECT_TRUE(tool->NeedsJunction());
    const Painted ghost = Paint(*tool, PAINT_SELECTED);
    EXPECT_EQ(ghost.Of(DrawRecord::Ellipse).size(), 2u) << "marker and junction dot";

    int focused = 0;
    {
        CFakeEditor editor;
        editor.focusPanelText = [&](CDrawingObject&) { ++focused; };
        s.sheet.ToolLButtonDown(CDoublePoint(50, 5), CDoublePoint(51, 3));
    }
    EXPECT_EQ(focused, 1);

    auto powers = s.ObjectsOfKind(KIND_POWER);
    ASSERT_EQ(powers.size(), 1u);
    auto* placed = static_cast<CDrawPower*>(powers[0]);
    EXPECT_EQ(placed->a, CDoublePoint(50, 0));
    EXPECT_EQ(placed->GetText(), wxS("VDD"));
    // The snap flags belong to the tool; the placed copy has both cleared.
    EXPECT_FALSE(placed->IsOnConnection());
    EXPECT_FALSE(placed->NeedsJunction());
    auto dots = s.ObjectsOfKind(KIND_JUNCTION);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0]->a, CDoublePoint(50, 0));

    // At a single wire end no junction is needed.
    s.sheet.ToolMouseMove(CDoublePoint(100, 5), CDoublePoint(101, 2));
    EXPECT_EQ(tool->a, CDoublePoint(100, 0));
    EXPECT_TRUE(tool->IsOnConnection());
    // A single wire ends at (100, 0), so connecting there needs no dot.
    EXPECT_FALSE(tool->NeedsJunction());
    s.sheet.ToolLButtonDown(CDoublePoint(100, 5), CDoublePoint(101, 2));
    EXPECT_EQ(s.ObjectsOfKind(KIND_POWER).size(), 2u);
    EXPECT_EQ(s.ObjectsOfKind(KIND_JUNCTION).size(), 1u);

    // Away from everything: the grid point.
    s.sheet.ToolMouseMove(CDoublePoint(50, 60), CDoublePoint(51, 61));
    EXPECT_EQ(tool->a, CDoublePoint(50, 60));
    EXPECT_FALSE(tool->IsOnConnection());

    // Undo takes the second symbol, then the first one with its dot.
    s.sheet.Undo(true);
    EXPECT_EQ(s.ObjectsOfKind(KIND_POWER).size(), 1u);
    s.sheet.Undo(true);
    EXPECT_EQ(s.ObjectsOfKind(KIND_POWER).size(), 0u);
    EXPECT_EQ(s.ObjectsOfKind(KIND_JUNCTION).size(), 0u);
}

TEST(DrawPower, PanelAttachAndDetach)
{
    CDrawPower power(nullptr);
    CDrawingObject* attached = nullptr;
    int detached = 0;
    {
        CFakeEditor editor;
        editor.attachPanel = [&](CTavrinDoc*, CDrawingObject& p, CEditorServices::Panel) { attached = &p; };
        editor.detachPanel = [&](CDrawingObject&) { ++detached; };
        // ShowProperties attaches this object to the panel, and EndEdit detaches it once. The
        // editor scope ends after both calls so its callbacks see them.
        power.ShowProperties(1);
        power.EndEdit();
    }
    EXPECT_EQ(attached, &power);
    EXPECT_EQ(detached, 1);
}

TEST(DrawPower, XmlFormAndRoundTripOfEveryShapeAndDirection)
{
    TestSheet s;
    // The loop covers 5 shapes × 4 directions × 3 names, 60 round trips. The third name holds XML
    // markup characters that must come back unchanged.
    for (int shape = 0; shape <= 4; ++shape)
        for (int direction = 0; direction <= 3; ++direction)
            for (const wxString& text : {wxString(wxS("VCC")), wxString(), wxString(wxS("<+5V & 'A'>"))}) {
                CDrawPower power(&s.sheet);
                power.a = power.b = CDoublePoint(5 * shape, -5 * direction);
                power.SetShape(shape);
                power.SetDirection(direction);
                power.SetText(text);
                const std::string xml = XmlOf(power);
                auto loaded = ReadXml(xml, &s.sheet);
                ASSERT_TRUE(loaded);
                auto& back = static_cast<CDrawPower&>(*loaded);
                EXPECT_EQ(back.GetShape(), shape);
                EXPECT_EQ(back.GetDirection(), direction);
                EXPECT_EQ(back.GetText(), text);
                EXPECT_EQ(back.b, power.a);
                // A freshly loaded symbol is expected to have its name's first corner at its
                // point.
                EXPECT_EQ(back.GetTextCorner1(), power.a);
                // Writing the loaded object again must give the identical text, so load and save
                // agree field for field.
                EXPECT_EQ(XmlOf(back), xml);
            }
    CDrawPower power(&s.sheet);
    power.a = power.b = CDoublePoint(5, 10);
    power.SetShape(1);
    power.SetDirection(3);
    power.SetText(wxS("VCC"));
    // The stored position is the point divided by 5: (5, 10) is written as 1.00000,2.00000.
    EXPECT_EQ(ElementOf(power), "<POWER pos='1.00000,2.00000' which='1' direction='3'>VCC</POWER>\r\n");
}

TEST(DrawPower, XmlWithoutAttributesKeepsTheDefaults)
{
    TestSheet s;
    auto loaded = ReadXml("<POWER pos='2.00000,4.00000'/>", &s.sheet);
    ASSERT_TRUE(loaded);
    auto& power = static_cast<CDrawPower&>(*loaded);
    EXPECT_EQ(power.GetShape(), 0);
    // A missing direction attribute reads as 1, pointing down.
    EXPECT_EQ(power.GetDirection(), 1);
    EXPECT_EQ(power.GetText(), wxString()) << "no text gives an empty name";
    EXPECT_EQ(power.GetNetName(), wxS("QVPOWERBAR"));
    // Loading multiplies the stored position by 5: pos 2,4 becomes (10, 20).
    EXPECT_EQ(power.a, CDoublePoint(10, 20));
}

TEST(DrawPower, LegacyRecord)
{
    CStreamMemory stream;
    // The legacy record is the point, a shape byte, a direction byte, then the name.
    Bytes().Point(25, -50).Byte(4).Byte(2).Str("AGND").To(stream);
    auto object = CObjectFactory::Get().LoadLegacy(22, nullptr, stream);
    ASSERT_TRUE(object);
    auto& power = static_cast<CDrawPower&>(*object);
    EXPECT_EQ(power.a, CDoublePoint(25, -50));
    EXPECT_EQ(power.b, power.a);
    EXPECT_EQ(power.GetShape(), 4);
    EXPECT_EQ(power.GetDirection(), 2);
    EXPECT_EQ(power.GetText(), wxS("AGND"));
    // A loaded symbol is not in placement, unlike a new one, which starts with placing 1.
    EXPECT_EQ(power.placing, 0);

    const Bytes cut[] = {Bytes().Point(1, 1), Bytes().Point(1, 1).Byte(0), Bytes().Point(1, 1).Byte(0).Byte(0),
                         Bytes().Point(1, 1).Byte(0).Byte(0).Byte(200).Byte('x')};
    for (const Bytes& record : cut) {
        CStreamMemory s;
        record.To(s);
        // Every record here is cut before its end, and each must throw CStreamException rather
        // than return a partial symbol.
        EXPECT_THROW(CObjectFactory::Get().LoadLegacy(22, nullptr, s), CStreamException);
    }
}

TEST(DrawPower, MarksFontOneUsed)
{
    TestSheet s;
    CDrawPower power(&s.sheet);
    power.MarkResourcesUsed();
    // The name is drawn in font 1, so the symbol marks that font as used.
    EXPECT_TRUE(s.sheet.GetOptions().GetFontTable().Find(1)->IsUsed());
}

}  // namespace
