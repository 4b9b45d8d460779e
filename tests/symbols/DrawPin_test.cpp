// Pins: geometry per direction and shape, the box, picking, connection points,
// hidden power pins and pins of other parts, painting colours per state, the
// tool's numbering, transforms and both stored forms.
#include <gtest/gtest.h>

#include "objects/FakeEditor.h"
#include "objects/TavrinHierarchicalDoc.h"
#include "objects/WiringTestSupport.h"
#include "res/Menus.h"
#include "symbols/DrawPin.h"

using namespace wiring_test;

namespace {

// A symbol-editor document, which shows one part of its symbol at a time.
class PartDesign : public CFakeDesign {
public:
    // Returns the field below, so a test picks the part the document reports by assigning to it.
    int GetCurrentPart() const override { return currentPart; }
    // Starts at 0; SymbolSheet binds a reference to it, so the sheet and its design always report
    // the same part.
    int currentPart = 0;
};

// A part sheet of a symbol-editor document; currentPart is its design's.
class SymbolSheet : public CTavrinDoc {
public:
    // The reference is bound to the owner's field, so assigning symbol.currentPart changes what
    // the design's GetCurrentPart returns; the design must outlive the sheet.
    explicit SymbolSheet(PartDesign* owner) : CTavrinDoc(owner), currentPart(owner->currentPart) {}
    // Returning true is what turns on the symbol-sheet behaviour tested below: power pins shown,
    // other parts' pins hidden, and the hidden shape painted.
    bool IsSymbolSheet() const override { return true; }
    // An alias, not a copy: writing it writes the owning PartDesign's currentPart.
    int& currentPart;
};

class DrawPinTest : public ::testing::Test {
protected:
    // Runs once before any test of the suite; without the registration the factory could not build
    // pins from the PIN element or from legacy codes 28 and 23.
    static void SetUpTestSuite()
    {
        // The program registers the symbol families at start; so do the tests.
        RegisterPinObjects(CObjectFactory::Get());
    }
    void SetUp() override
    {
        // Counts focus requests so the tool test can check that exactly one happens per dropped
        // pin; the lambda captures this, which is safe because the editor is a member of the
        // fixture.
        editor.focusPanelText = [this](CDrawingObject&) { ++focusCalls; };
    }
    CFakeEditor editor;
    int focusCalls = 0;
};

// Turns pairs into CPoint vectors so expected drawing points compare directly with recorded ones.
std::vector<CPoint> Pts(std::initializer_list<std::pair<int, int>> list)
{
    std::vector<CPoint> out;
    for (const auto& p : list)
        out.emplace_back(p.first, p.second);
    return out;
}

// Keeps the Line records in paint order, so comparisons against it check the drawing order as well
// as the points.
std::vector<std::vector<CPoint>> LinesOf(const Painted& p)
{
    std::vector<std::vector<CPoint>> out;
    for (const DrawRecord& r : p.Of(DrawRecord::Line))
        out.push_back(r.points);
    return out;
}

// Fills a memory stream with the bytes and lets the factory read one record of the given code; a
// read error escapes as an exception, which the truncation test relies on.
std::unique_ptr<CDrawingObject> LoadLegacy(const Bytes& bytes, int code, CTavrinDoc* sheet)
{
    CStreamMemory stream;
    bytes.To(stream);
    return CObjectFactory::Get().LoadLegacy(code, sheet, stream);
}

// No toolbar button, menu item or key carries the number the pin tool reports,
// so no button shows the pin tool as current through it.
TEST(DrawPinToolId, NoCommandCarriesIt)
{
    std::vector<int> commands;
    for (const pelmar::res::ToolbarTable& bar : pelmar::res::Toolbars())
        commands.insert(commands.end(), bar.buttons.begin(), bar.buttons.end());
    for (const auto& ids : {pelmar::res::MenuIds(), pelmar::res::ContextMenuIds()})
        for (int menu : ids)
            for (const pelmar::res::MenuEntry& entry : pelmar::res::Menu(menu))
                commands.push_back(entry.id);
    for (const pelmar::res::AcceleratorEntry& key : pelmar::res::Accelerators())
        commands.push_back(key.command);
    // Guards against empty tables, which would let the loop below pass without checking anything.
    EXPECT_GT(commands.size(), 100u);
    for (int command : commands) {
        EXPECT_NE(command, kPinToolReportedId);
        // The documented form of each command must not collide either, not just its raw number.
        EXPECT_NE(DocumentedCommandId(command), kPinToolReportedId);
    }
}

TEST_F(DrawPinTest, NewPinTakesTheSheetDefaults)
{
    TestSheet s;
    // The options are set before the pin is built because the constructor copies length and number
    // position from the sheet.
    s.sheet.GetOptions().SetPinLength(30);
    s.sheet.GetOptions().SetPinNumberPos(4);
    CDrawPin pin(&s.sheet);
    EXPECT_EQ(pin.GetKind(), 28);
    EXPECT_EQ(pin.GetToolCommandId(), kPinToolReportedId);
    EXPECT_TRUE(pin.HasProperties());
    wxString name;
    EXPECT_EQ(pin.GetName(name), wxS("Pin"));
    EXPECT_EQ(pin.GetNumber(), wxS("1"));
    EXPECT_EQ(pin.GetPinName(), wxS(""));
    // Show 3 has both text bits set, so name and number are shown; the box test shows that 2 lacks
    // SHOW_NAME.
    EXPECT_EQ(pin.GetShow(), 3);
    EXPECT_EQ(pin.GetLength(), 30);
    EXPECT_EQ(pin.GetNumberPos(), 4);
    EXPECT_EQ(pin.GetPart(), 0);
    // A freshly built pin has placing 1; pins read from XML or legacy records, and the tool after
    // a mouse move, have 0.
    EXPECT_EQ(pin.placing, 1);

    PartDesign design;
    SymbolSheet symbol(&design);
    // Set after the sheet is built; the pin reads the current part when it is constructed, so it
    // lands on part 2.
    symbol.currentPart = 2;
    CDrawPin partPin(&symbol);
    EXPECT_EQ(partPin.GetPart(), 2);
}

TEST_F(DrawPinTest, GeometryPerDirectionShapeAndLength)
{
    // Name 12 x 6, number 6 x 5, number position 2, pin at (100, 50).
    const struct {
        int direction, shape, length;
        bool centre;
        int k;
        CDoublePoint p1, p2, p3, p4, name, number;
        int textDirection;
    } cases[] = {
        {0, 0, 20, false, 0, {100, 36}, {97, 30}, {104, 30}, {100, 30}, {103, 28}, {100, 46}, 0},
        {1, 0, 20, false, 0, {100, 64}, {97, 70}, {104, 70}, {100, 70}, {103, 84}, {100, 60}, 0},
        {2, 0, 20, false, 0, {86, 50}, {80, 47}, {80, 54}, {80, 50}, {66, 53}, {90, 50}, 3},
        {3, 0, 20, false, 0, {114, 50}, {120, 47}, {120, 54}, {120, 50}, {122, 53}, {104, 50}, 3},
        {3, 2, 25, false, 0, {115, 50}, {125, 45}, {125, 56}, {125, 50}, {138, 53}, {105, 50}, 3},
        {0, 3, 25, false, 0, {100, 35}, {95, 25}, {106, 25}, {100, 25}, {103, 12}, {100, 45}, 0},
        {3, 6, 20, false, 0, {114, 50}, {120, 47}, {120, 54}, {120, 50}, {128, 53}, {104, 50}, 3},
        {3, 1, 25, false, 0, {115, 50}, {125, 45}, {125, 56}, {125, 50}, {128, 53}, {105, 50}, 3},
        {0, 0, 20, true, 0, {100, 36}, {97, 30}, {104, 30}, {100, 30}, {106, 46}, {100, 46}, 0},
        {1, 0, 20, true, 0, {100, 64}, {97, 70}, {104, 70}, {100, 70}, {106, 66}, {100, 60}, 0},
        {2, 0, 20, true, 0, {86, 50}, {80, 47}, {80, 54}, {80, 50}, {84, 56}, {90, 50}, 3},
        {3, 0, 20, true, 0, {114, 50}, {120, 47}, {120, 54}, {120, 50}, {104, 56}, {104, 50}, 3},
        // Odd orientation codes lift horizontal texts by the last measured height.
        {3, 0, 20, false, 1, {114, 50}, {120, 47}, {120, 54}, {120, 50}, {122, 47}, {104, 44}, 3},
        {2, 0, 20, false, 3, {86, 50}, {80, 47}, {80, 54}, {80, 50}, {66, 48}, {90, 45}, 3},
        {0, 0, 20, false, 5, {100, 36}, {97, 30}, {104, 30}, {100, 30}, {103, 28}, {100, 46}, 0},
        {3, 0, 20, false, 2, {114, 50}, {120, 47}, {120, 54}, {120, 50}, {122, 53}, {104, 50}, 3},
    };
    for (const auto& c : cases) {
        CDrawPin pin(nullptr);
        pin.a = CDoublePoint(100, 50);
        pin.SetDirection(c.direction);
        pin.SetShape(c.shape);
        pin.SetLength(c.length);
        pin.SetCentreName(c.centre);
        pin.SetNumberPos(2);
        // The three-argument overload takes k and the measured name and number sizes; the
        // one-argument form used elsewhere measures the texts itself.
        const CDrawPin::Geometry g = pin.ComputeGeometry(c.k, CDoublePoint(12, 6), CDoublePoint(6, 5));
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " shape " << c.shape << " length "
                                        << c.length << " centre " << c.centre << " k " << c.k);
        EXPECT_EQ(g.p1, c.p1);
        EXPECT_EQ(g.p2, c.p2);
        EXPECT_EQ(g.p3, c.p3);
        EXPECT_EQ(g.p4, c.p4);
        EXPECT_EQ(g.name, c.name);
        EXPECT_EQ(g.number, c.number);
        EXPECT_EQ(g.textDirection, c.textDirection);
    }
}

// A direction out of range must still give points and a box without faults.
TEST_F(DrawPinTest, DirectionAboveThreeIsLaidOutAsUpAndNeverCrashes)
{
    CDrawPin pin(nullptr);
    pin.a = CDoublePoint(10, 10);
    pin.SetDirection(200);
    const CDrawPin::Geometry g = pin.ComputeGeometry(1, CDoublePoint(4, 4), CDoublePoint(4, 4));
    // Ten above the pin, as for direction 0 with length 20.
    EXPECT_EQ(g.p4, CDoublePoint(10, -10));
    pin.UpdateBox();
    (void)Paint(pin, PAINT_NORMAL);
}

// Shapes 4 and 5, and a length of 0, collapse the box to the connection point; with no name shown,
// the far corner is the name position itself.
TEST_F(DrawPinTest, BoxCoversTheNameAndTheInnerEnd)
{
    const struct {
        int direction, shape, length, show;
        bool boxIsA;
    } cases[] = {
        {0, 0, 20, 3, false}, {1, 0, 20, 3, false}, {2, 0, 20, 3, false}, {3, 0, 20, 3, false},
        {3, 0, 20, 2, false}, {3, 4, 20, 3, true},  {3, 5, 20, 3, true},  {3, 0, 0, 3, true},
    };
    for (const auto& c : cases) {
        CDrawPin pin(nullptr);
        pin.a = CDoublePoint(100, 50);
        pin.SetPinName(wxS("CLK"));
        pin.SetDirection(c.direction);
        pin.SetShape(c.shape);
        pin.SetLength(c.length);
        pin.SetShow(c.show);
        pin.UpdateBox();
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.shape << " " << c.length << " " << c.show);
        if (c.boxIsA) {
            EXPECT_EQ(pin.b, pin.a);
            continue;
        }
        // Measured geometry, matching what UpdateBox used.
        const CDrawPin::Geometry g = pin.ComputeGeometry(0);
        if (!(c.show & CDrawPin::SHOW_NAME)) {
            EXPECT_EQ(pin.b, g.name);
            continue;
        }
        // The far corner lies on the pin's axis, at least as far out as the inner end.
        switch (c.direction) {
        case 0:
            EXPECT_EQ(pin.b.x, 100);
            EXPECT_LT(pin.b.y, g.p4.y);
            break;
        case 1:
            EXPECT_EQ(pin.b.x, 100);
            EXPECT_EQ(pin.b.y, g.name.y);
            EXPECT_GT(pin.b.y, g.p4.y);
            break;
        case 2:
            EXPECT_EQ(pin.b.y, 50);
            EXPECT_EQ(pin.b.x, g.name.x);
            EXPECT_LT(pin.b.x, g.p4.x);
            break;
        default:
            EXPECT_EQ(pin.b.y, 50);
            EXPECT_EQ(pin.b.x, g.name.x);
            break;
        }
    }
}

// Shape 4 gives no connection point; every other shape tested gives exactly one, at a.
TEST_F(DrawPinTest, ConnectionPointAndSheetPosition)
{
    TestSheet s;
    const struct {
        int shape;
        size_t points;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 1}, {6, 1}};
    for (const auto& c : cases) {
        CDrawPin pin(&s.sheet);
        pin.a = CDoublePoint(35, -15);
        pin.SetShape(c.shape);
        const auto points = ConnectionPoints(pin);
        ASSERT_EQ(points.size(), c.points) << c.shape;
        if (c.points) {
            EXPECT_EQ(points[0], CDoublePoint(35, -15));
        }
    }
    CDrawPin pin(&s.sheet);
    pin.a = CDoublePoint(35, -15);
    // For a = (35, -15) this gives (200 + 15, 100 + 35) = (215, 135); an empty mapping returns a
    // unchanged.
    const auto mapping = [](const CDoublePoint& p) { return CDoublePoint(200 - p.y, 100 + p.x); };
    EXPECT_EQ(pin.GetSheetPosition(mapping), CDoublePoint(215, 135));
    EXPECT_EQ(pin.GetSheetPosition({}), CDoublePoint(35, -15));
}

TEST_F(DrawPinTest, PickingFollowsTheLineUnlessHidden)
{
    TestSheet s;
    // The zoom converts the pixel tolerance used by the hit tests into design units.
    s.sheet.GetViewTransform().SetZoom(2.0);
    CDrawPin pin(&s.sheet);
    pin.a = CDoublePoint(0, 0);
    pin.SetDirection(CDrawPin::DIR_RIGHT);
    pin.SetLength(20);
    // Three units off the middle of the line measures perpendicular distance; (24, 0) is four
    // beyond the inner end at x 20, so it measures to that end.
    EXPECT_DOUBLE_EQ(pin.Distance(CDoublePoint(10, 3)), 3.0);
    EXPECT_DOUBLE_EQ(pin.Distance(CDoublePoint(24, 0)), 4.0);
    // Ten pixels at zoom 2 are five design units.
    ExpectMeets(pin, {
        {10, 10, 4.9, 4.9, true},
        {10, 10, 5.1, 5.1, false},
        {5, 8, -2, 2, true},
        {21, 30, -2, 2, false},
    });
    EXPECT_EQ(pin.GetHitCursor(CDoublePoint(10, 0)), kMoveCursor);

    // On a design sheet a power pin is hidden, so it reports the distance 100 and misses even a
    // rectangle around it.
    pin.SetShape(CDrawPin::SHAPE_POWER);
    EXPECT_EQ(pin.Distance(CDoublePoint(10, 0)), 100.0);
    EXPECT_FALSE(pin.IntersectsRect(10, 10, 0, 0));
    EXPECT_FALSE(pin.IntersectsRect(-50, 50, -50, 50));
}

// The same power pin is hidden on a design sheet but shown on a symbol sheet, where it is painted
// in the hidden-pin colour.
TEST_F(DrawPinTest, HiddenPowerPinOnDesignAndSymbolSheets)
{
    TestSheet design;
    CDrawPin pin(&design.sheet);
    pin.SetShape(CDrawPin::SHAPE_POWER);
    pin.SetPinName(wxS("VCC"));
    EXPECT_TRUE(pin.IsPowerPin());
    EXPECT_TRUE(pin.IsHidden());
    EXPECT_TRUE(Paint(pin, PAINT_NORMAL).records.empty());
    // Being hidden also removes its connection point.
    EXPECT_TRUE(ConnectionPoints(pin).empty());

    PartDesign owner;
    SymbolSheet symbol(&owner);
    symbol.GetOptions().GetColorTable().Set(CUserColor::COLOR_HIDDEN_PIN, 0x123456);
    symbol.GetOptions().GetColorTable().Set(CUserColor::COLOR_PIN, 0x654321);
    CDrawPin onSymbol(&symbol);
    onSymbol.SetShape(CDrawPin::SHAPE_POWER);
    EXPECT_FALSE(onSymbol.IsHidden());
    const Painted p = Paint(onSymbol, PAINT_NORMAL);
    const auto lines = p.Of(DrawRecord::Line);
    ASSERT_FALSE(lines.empty());
    for (const DrawRecord& r : lines)
        EXPECT_EQ(r.pen.colour, 0x123456u);

    // ShowAsOrdinary turns the pin into a normal one, records that a power pin is shown, and
    // recomputes the box, so painting switches to the ordinary pin colour.
    onSymbol.ShowAsOrdinary();
    EXPECT_FALSE(onSymbol.IsPowerPin());
    EXPECT_TRUE(onSymbol.IsPowerPinShown());
    EXPECT_EQ(onSymbol.GetShape(), CDrawPin::SHAPE_NORMAL);
    EXPECT_NE(onSymbol.b, onSymbol.a);  // the box was recomputed
    const Painted q = Paint(onSymbol, PAINT_NORMAL);
    ASSERT_FALSE(q.Of(DrawRecord::Line).empty());
    EXPECT_EQ(q.Of(DrawRecord::Line)[0].pen.colour, 0x654321u);
}

// Unlike a power pin, this shape is not reported as hidden and keeps its connection point on a
// design sheet, though nothing is painted there.
TEST_F(DrawPinTest, ShapeHiddenIsPaintedOnlyOnSymbolSheets)
{
    TestSheet design;
    CDrawPin pin(&design.sheet);
    pin.SetShape(CDrawPin::SHAPE_HIDDEN);
    EXPECT_FALSE(pin.IsHidden());
    EXPECT_TRUE(Paint(pin, PAINT_NORMAL).records.empty());
    EXPECT_EQ(ConnectionPoints(pin).size(), 1u);

    PartDesign owner;
    SymbolSheet symbol(&owner);
    CDrawPin onSymbol(&symbol);
    onSymbol.SetShape(CDrawPin::SHAPE_HIDDEN);
    EXPECT_FALSE(Paint(onSymbol, PAINT_NORMAL).Of(DrawRecord::Line).empty());
}

// A pin whose part differs from the part the document shows counts as hidden: it is not painted,
// picked or connected; matching the part brings it back.
TEST_F(DrawPinTest, PinsOfAnotherPartAreNeitherPaintedNorPicked)
{
    PartDesign owner;
    SymbolSheet symbol(&owner);
    symbol.currentPart = 1;
    CDrawPin pin(&symbol);
    pin.SetPart(0);
    pin.SetDirection(CDrawPin::DIR_RIGHT);
    EXPECT_TRUE(pin.IsHidden());
    EXPECT_TRUE(Paint(pin, PAINT_NORMAL).records.empty());
    EXPECT_FALSE(pin.IntersectsRect(5, 5, 0, 0));
    EXPECT_TRUE(ConnectionPoints(pin).empty());
    pin.SetPart(1);
    EXPECT_FALSE(pin.IsHidden());
    EXPECT_TRUE(pin.IntersectsRect(5, 5, 0, 0));
}

// Normal state uses the table: lines take the pin colour, or the hidden-pin colour for shape 5,
// and both texts take the COLOR_POWER entry. Selected and properties states use fixed colours that
// ignore the table.
TEST_F(DrawPinTest, PaintColoursPerState)
{
    TestSheet s;
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_PIN, 0x010203);
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_HIDDEN_PIN, 0x040506);
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_POWER, 0x070809);
    const struct {
        int shape, state;
        COLORREF pen, text;
    } cases[] = {
        {0, PAINT_NORMAL, 0x010203, 0x070809},
        {0, PAINT_SELECTED, 0x7F7FFF, 0x7F7FFF},
        {0, PAINT_PROPERTIES, 0x8080C0, 0x8080C0},
        {5, PAINT_NORMAL, 0x040506, 0x070809},
        {5, PAINT_SELECTED, 0x7F7FFF, 0x7F7FFF},
        {2, PAINT_NORMAL, 0x010203, 0x070809},
    };
    PartDesign owner;
    SymbolSheet symbol(&owner);
    symbol.GetOptions().GetColorTable().Set(CUserColor::COLOR_HIDDEN_PIN, 0x040506);
    symbol.GetOptions().GetColorTable().Set(CUserColor::COLOR_PIN, 0x010203);
    symbol.GetOptions().GetColorTable().Set(CUserColor::COLOR_POWER, 0x070809);
    for (const auto& c : cases) {
        // Shape 5 is painted on the symbol sheet, the case where the hidden-pin colour shows.
        CDrawPin pin(c.shape == 5 ? static_cast<CTavrinDoc*>(&symbol) : &s.sheet);
        pin.SetShape(c.shape);
        // A non-empty name, so that both the name and the number are drawn as texts.
        pin.SetPinName(wxS("A"));
        const Painted p = Paint(pin, c.state);
        SCOPED_TRACE(testing::Message() << c.shape << " " << c.state);
        const auto lines = p.Of(DrawRecord::Line);
        ASSERT_FALSE(lines.empty());
        for (const DrawRecord& r : lines) {
            EXPECT_EQ(r.pen.colour, c.pen);
            // Every line is drawn with the plain copy raster operation in every state tested.
            EXPECT_EQ(r.rop, R2_COPYPEN);
        }
        const auto texts = p.Of(DrawRecord::Text);
        ASSERT_EQ(texts.size(), 2u);
        for (const DrawRecord& r : texts)
            EXPECT_EQ(r.textColour, c.text);
        // The connection point's mark on screen.
        const auto rects = p.Of(DrawRecord::Rectangle);
        // The mark uses a fixed pen colour whatever the state.
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].pen.colour, 0xD0D0D0u);
    }
}

// With default a = (0, 0), the line runs from a to p1 (14, 0) and the dot fills the box from p2's
// corner (14, -3) to (20, 4); show 0 draws no text.
TEST_F(DrawPinTest, DotPinOfLengthTwentyPointingRight)
{
    CDrawPin pin(nullptr);
    pin.SetShape(CDrawPin::SHAPE_DOT);
    pin.SetDirection(CDrawPin::DIR_RIGHT);
    pin.SetLength(20);
    pin.SetShow(0);
    const Painted p = Paint(pin, PAINT_NORMAL);
    const auto ellipses = p.Of(DrawRecord::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].points, Pts({{14, -3}, {20, 4}}));
    EXPECT_EQ(LinesOf(p), std::vector<std::vector<CPoint>>{Pts({{0, 0}, {14, 0}})});
    EXPECT_TRUE(p.Of(DrawRecord::Text).empty());
}

TEST_F(DrawPinTest, ClockCrossAndNotConnectedLines)
{
    CDrawPin clock(nullptr);
    clock.SetShape(CDrawPin::SHAPE_CLOCK);
    clock.SetDirection(CDrawPin::DIR_RIGHT);
    clock.SetLength(20);
    clock.SetShow(0);
    // Line P1-P4, the wedge's base P2-P3, the wedge P2-(2 P4 - P1)-P3, the line A-P1.
    EXPECT_EQ(LinesOf(Paint(clock, PAINT_NORMAL)),
              (std::vector<std::vector<CPoint>>{Pts({{14, 0}, {20, 0}}), Pts({{20, -3}, {20, 4}}),
                                                Pts({{20, -3}, {26, 0}}), Pts({{26, 0}, {20, 4}}),
                                                Pts({{0, 0}, {14, 0}})}));

    CDrawPin cross(nullptr);
    cross.SetShape(CDrawPin::SHAPE_CROSS);
    cross.SetShow(0);
    // The not-connected type adds lines around a, four lines in all, in this order.
    cross.SetElectricalType(CDrawPin::ELEC_NOT_CONNECTED);
    EXPECT_EQ(LinesOf(Paint(cross, PAINT_NORMAL)),
              (std::vector<std::vector<CPoint>>{Pts({{-2, -2}, {2, 2}}), Pts({{-2, 2}, {2, -2}}),
                                                Pts({{-4, -4}, {4, 4}}), Pts({{-4, 4}, {5, -4}})}));

    CDrawPin none(nullptr);
    // Length 0 draws no lines; shape 9, outside the named shapes, still draws two lines once the
    // length is 20.
    none.SetLength(0);
    none.SetShow(0);
    EXPECT_TRUE(LinesOf(Paint(none, PAINT_NORMAL)).empty());
    none.SetShape(9);
    none.SetLength(20);
    EXPECT_EQ(LinesOf(Paint(none, PAINT_NORMAL)).size(), 2u);
}

TEST_F(DrawPinTest, PrintingHasNoConnectionMarkAndHierarchicalSheetsNoNumber)
{
    CFakeDesign owner;
    CTavrinHierarchicalDoc sheet(&owner);
    CDrawPin pin(&sheet);
    pin.SetPinName(wxS("IN"));
    // The test expects this device to draw no connection mark, as when printing.
    CRecordingDevice device(true);
    CTransform transform;
    transform.SetZoom(1.0);
    transform.SetOriginXY(0, 0);
    {
        // The context lives only inside the braces, so it is closed before the records are read.
        CContext dc(&device, transform);
        pin.Paint(dc, PAINT_NORMAL);
    }
    EXPECT_TRUE(device.RecordsOf(DrawRecord::Rectangle).empty());
    const auto texts = device.RecordsOf(DrawRecord::Text);
    // Only the name is drawn; the number is left out on a hierarchical sheet.
    ASSERT_EQ(texts.size(), 1u);
}

// Covers 4 x 7 x 7 x 4 = 784 pins with every direction, shape, type and show value, number
// positions from -1 to 2, lengths 0 and 25, and names with the XML special characters, so escaping
// is checked too.
TEST_F(DrawPinTest, XmlRoundTripIsByteIdenticalForEveryField)
{
    TestSheet s;
    int count = 0;
    for (int direction = 0; direction < 4; ++direction)
        for (int shape = 0; shape < 7; ++shape)
            for (int elec = 0; elec < 7; ++elec)
                for (int show = 0; show < 4; ++show) {
                    CDrawPin pin(&s.sheet);
                    pin.a = CDoublePoint(35 + direction, -20 + shape);
                    pin.SetDirection(direction);
                    pin.SetShape(shape);
                    pin.SetElectricalType(elec);
                    pin.SetShow(show);
                    pin.SetPart(elec % 3);
                    pin.SetLength(elec == 0 ? 0 : 25);
                    pin.SetNumberPos(show - 1);
                    pin.SetCentreName(direction % 2 == 0);
                    pin.SetPinName(wxS("A<&>\"'") + wxString::Format(wxS("%d"), count));
                    pin.SetNumber(wxString::Format(wxS("%d"), count++));
                    // Writing the read-back pin must give exactly the same element, which proves
                    // no field is lost or rounded.
                    const std::string first = ElementOf(pin);
                    auto read = ReadXml(first, &s.sheet);
                    ASSERT_TRUE(read);
                    auto* back = dynamic_cast<CDrawPin*>(read.get());
                    ASSERT_NE(back, nullptr);
                    EXPECT_EQ(ElementOf(*back), first);
                    EXPECT_EQ(back->placing, 0);
                    EXPECT_EQ(back->GetPinName(), pin.GetPinName());
                }
}

TEST_F(DrawPinTest, XmlElementLayout)
{
    CDrawPin pin(nullptr);
    pin.a = CDoublePoint(50, 25);
    pin.SetShape(2);
    pin.SetElectricalType(5);
    pin.SetDirection(3);
    pin.SetPart(1);
    pin.SetNumber(wxS("12"));
    pin.SetLength(30);
    pin.SetNumberPos(4);
    pin.SetPinName(wxS("CLK"));
    const std::string xml = ElementOf(pin);
    // Stored positions are a divided by 5: (50, 25) is written as 10.00000,5.00000, and reading
    // pos '1,1' yields (5, 5).
    EXPECT_NE(xml.find("<PIN pos='10.00000,5.00000' which='2' elec='5' direction='3' part='1' number='12' "
                       "show='3' length='30' number_pos='4' centre_name='0'>CLK</PIN>"),
              std::string::npos)
        << xml;
}

TEST_F(DrawPinTest, XmlDefaultsAndRepairs)
{
    TestSheet s;
    // The sheet's number position is 7, yet every case that omits number_pos reads 0, so reading
    // does not take the sheet default.
    s.sheet.GetOptions().SetPinNumberPos(7);
    const struct {
        const char* xml;
        int shape, length, numberPos;
        bool centre;
    } cases[] = {
        {"<PIN pos='1,1' which='4'>VCC</PIN>", 4, 20, 0, true},
        {"<PIN pos='1,1' which='0'>A</PIN>", 0, 20, 0, false},
        {"<PIN pos='1,1' which='4' centre_name='0'>VCC</PIN>", 4, 20, 0, false},
        {"<PIN pos='1,1' length='3'>A</PIN>", 0, 20, 0, false},
        {"<PIN pos='1,1' length='0'>A</PIN>", 0, 0, 0, false},
        {"<PIN pos='1,1' length='5' number_pos='9'>A</PIN>", 0, 5, 9, false},
        {"<PIN pos='1,1' length='-7'>A</PIN>", 0, 0, 0, false},
        {"<PIN pos='1,1' length='999999'>A</PIN>", 0, CDrawPin::kMaxLength, 0, false},
        {"<PIN pos='1,1' length='1e9'>A</PIN>", 0, CDrawPin::kMaxLength, 0, false},
        {"<PIN pos='1,1' length='2147483648'>A</PIN>", 0, CDrawPin::kMaxLength, 0, false},
    };
    for (const auto& c : cases) {
        auto read = ReadXml(c.xml, &s.sheet);
        auto* pin = dynamic_cast<CDrawPin*>(read.get());
        ASSERT_NE(pin, nullptr) << c.xml;
        EXPECT_EQ(pin->GetShape(), c.shape) << c.xml;
        EXPECT_EQ(pin->GetLength(), c.length) << c.xml;
        EXPECT_EQ(pin->GetNumberPos(), c.numberPos) << c.xml;
        EXPECT_EQ(pin->IsCentreName(), c.centre) << c.xml;
        EXPECT_EQ(pin->a, CDoublePoint(5, 5)) << c.xml;
    }
}

TEST_F(DrawPinTest, LegacyRecords)
{
    TestSheet s;
    // Record 28: point, shape, type, direction, part, name, number, show, length.
    Bytes full;
    // The record ends with a two-byte length; 3 is read but repaired to 20, and neither number
    // position nor centre flag is stored, so both read as their defaults.
    full.Point(100, -40).Byte(1).Byte(3).Byte(2).Byte(1).Str("RESET").Str("7").Byte(1).Int16(3);
    auto read = LoadLegacy(full, 28, &s.sheet);
    auto* pin = dynamic_cast<CDrawPin*>(read.get());
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->a, CDoublePoint(100, -40));
    EXPECT_EQ(pin->GetShape(), 1);
    EXPECT_EQ(pin->GetElectricalType(), 3);
    EXPECT_EQ(pin->GetDirection(), 2);
    EXPECT_EQ(pin->GetPart(), 1);
    EXPECT_EQ(pin->GetPinName(), wxS("RESET"));
    EXPECT_EQ(pin->GetNumber(), wxS("7"));
    EXPECT_EQ(pin->GetShow(), 1);
    EXPECT_EQ(pin->GetLength(), 20);  // 3 is repaired
    EXPECT_EQ(pin->GetNumberPos(), 0);
    EXPECT_FALSE(pin->IsCentreName());
    EXPECT_EQ(pin->placing, 0);

    const struct {
        int shapeByte, shape, length;
        bool centre;
    } old[] = {{0x82, 2, 20, false}, {0x02, 2, 30, false}, {0x84, 4, 20, true}, {0x00, 0, 30, false}};
    for (const auto& c : old) {
        Bytes rec;
        rec.Point(-5, 6).Byte(c.shapeByte).Byte(4).Byte(0).Byte(0).Str("GND").Str("").Byte(3);
        auto r = LoadLegacy(rec, 23, &s.sheet);
        auto* p = dynamic_cast<CDrawPin*>(r.get());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetShape(), c.shape) << c.shapeByte;
        EXPECT_EQ(p->GetLength(), c.length) << c.shapeByte;
        EXPECT_EQ(p->IsCentreName(), c.centre) << c.shapeByte;
        EXPECT_EQ(p->GetElectricalType(), 4);
        EXPECT_EQ(p->GetPinName(), wxS("GND"));
    }
}

TEST_F(DrawPinTest, TruncatedLegacyRecordsThrowInsteadOfReadingPastTheEnd)
{
    TestSheet s;
    Bytes full;
    full.Point(1, 2).Byte(0).Byte(0).Byte(0).Byte(0).Str("NAME").Str("12").Byte(3).Int16(30);
    for (int code : {28, 23}) {
        // Record 23 is record 28 without its two-byte length, so its prefixes stop two bytes
        // earlier; every shorter prefix, from empty to one byte short, must throw.
        const size_t size = code == 28 ? full.data.size() : full.data.size() - 2;
        for (size_t cut = 0; cut < size; ++cut) {
            Bytes part;
            // The cast gives the iterator offset a signed type.
            part.data.assign(full.data.begin(), full.data.begin() + static_cast<long>(cut));
            EXPECT_THROW(LoadLegacy(part, code, &s.sheet), CStreamException) << code << " " << cut;
        }
    }
    // A string length far beyond the data.
    Bytes bad;
    // After the four bytes comes a string whose length byte claims far more than the single
    // character that follows.
    bad.Point(0, 0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0xFE).Byte('A');
    EXPECT_THROW(LoadLegacy(bad, 28, &s.sheet), CStreamException);
}

TEST_F(DrawPinTest, IncrementText)
{
    // The first digit run is stepped: X1Y2 gives X2Y2 and Q12B gives Q13B. Leading zeros are
    // dropped (A007 gives A8), results stay between 1 and 999, so D0 stepped down gives D1, and a
    // run too long to hold becomes 999. Without digits a single letter steps within its case,
    // stopping at Z and a; empty text and "-" stay as they are.
    const struct {
        const char* before;
        int step;
        const char* after;
    } cases[] = {
        {"C", 1, "D"},       {"Z", 1, "Z"},       {"a", -1, "a"},     {"b", -1, "a"},     {"", 1, ""},
        {"A9", 1, "A10"},    {"D0", -1, "D1"},    {"999", 1, "999"},  {"1", -1, "1"},     {"D7", 1, "D8"},
        {"Q12B", 1, "Q13B"}, {"X1Y2", 1, "X2Y2"}, {"-", 1, "-"},      {"A007", 1, "A8"},
        {"P99999999999999999999", 1, "P999"},   {"P99999999999999999999", -1, "P999"},
    };
    for (const auto& c : cases) {
        wxString text = wxString::FromUTF8(c.before);
        CDrawPin::IncrementText(text, c.step);
        EXPECT_EQ(text, wxString::FromUTF8(c.after)) << c.before << " " << c.step;
    }
}

// The node step advances the number and the name step advances the name. In the second case,
// stepping 1 down stays at 1, so the number does not change.
TEST_F(DrawPinTest, ToolDropsPinsAndAdvancesNameAndNumber)
{
    const struct {
        int nodeStep, nameStep;
        const char *name, *number, *nextName, *nextNumber;
    } cases[] = {
        {1, 1, "D7", "8", "D8", "9"},
        {-1, 1, "D7", "1", "D8", "1"},
        {1, -1, "B", "3", "A", "4"},
    };
    for (const auto& c : cases) {
        TestSheet s;
        s.sheet.SetNodeStep(c.nodeStep);
        s.sheet.SetNameStep(c.nameStep);
        // The sheet takes ownership through SelectTool; the raw pointer stays in use to inspect
        // the tool afterwards.
        auto* tool = new CDrawPin(&s.sheet);
        tool->SetPinName(wxString::FromUTF8(c.name));
        tool->SetNumber(wxString::FromUTF8(c.number));
        tool->SetDirection(CDrawPin::DIR_LEFT);
        s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
        focusCalls = 0;
        // A mouse move puts the tool at the point and clears placing.
        s.sheet.ToolMouseMove(CDoublePoint(10, 20), CDoublePoint(10, 20));
        EXPECT_EQ(tool->a, CDoublePoint(10, 20));
        EXPECT_EQ(tool->placing, 0);
        // The click drops a copy with the tool's current name, number and direction, then advances
        // the tool's texts, asks once for text focus and records an undo step.
        s.sheet.ToolLButtonDown(CDoublePoint(30, 40), CDoublePoint(30, 40));
        const auto pins = s.ObjectsOfKind(KIND_PIN);
        ASSERT_EQ(pins.size(), 1u);
        auto* dropped = dynamic_cast<CDrawPin*>(pins[0]);
        ASSERT_NE(dropped, nullptr);
        EXPECT_EQ(dropped->a, CDoublePoint(30, 40));
        EXPECT_EQ(dropped->GetPinName(), wxString::FromUTF8(c.name));
        EXPECT_EQ(dropped->GetNumber(), wxString::FromUTF8(c.number));
        EXPECT_EQ(dropped->GetDirection(), CDrawPin::DIR_LEFT);
        EXPECT_EQ(tool->GetPinName(), wxString::FromUTF8(c.nextName));
        EXPECT_EQ(tool->GetNumber(), wxString::FromUTF8(c.nextNumber));
        EXPECT_EQ(focusCalls, 1);
        EXPECT_TRUE(s.sheet.CanUndo());
    }
}

// Cloning on a hierarchical sheet turns show 3 into 1, keeping the name but hiding the number, and
// the clone is added to the sheet.
TEST_F(DrawPinTest, CloneOnHierarchicalSheetHidesTheNumber)
{
    CFakeDesign owner;
    CTavrinHierarchicalDoc sheet(&owner);
    CDrawPin pin(&sheet);
    pin.SetShow(3);
    pin.SetPinName(wxS("IN"));
    CDrawingObject* copy = pin.Clone();
    auto* clone = dynamic_cast<CDrawPin*>(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetShow(), 1);
    EXPECT_EQ(clone->GetPinName(), wxS("IN"));
    EXPECT_TRUE(sheet.Contains(clone));
}

TEST_F(DrawPinTest, TransformAboutANonZeroCentreKeepsTheInnerEndWithThePin)
{
    const struct {
        int mode;
        CDoublePoint a;
    } modes[] = {
        {TRANSFORM_ROTATE_CCW, {40 + 20, 30 - 60}},  // (100, 50) about (40, 30)
        {TRANSFORM_ROTATE_CW, {40 - 20, 30 + 60}},
        {TRANSFORM_MIRROR, {-20, 50}},
    };
    for (int direction = 0; direction < 4; ++direction)
        for (const auto& m : modes) {
            CDrawPin pin(nullptr);
            pin.a = CDoublePoint(100, 50);
            pin.SetDirection(direction);
            pin.SetLength(20);
            pin.UpdateBox();
            const CDoublePoint oldEnd = pin.ComputeGeometry(0).p4;
            const CDoublePoint oldB = pin.b;
            pin.Transform(40, 30, m.mode);
            SCOPED_TRACE(testing::Message() << direction << " " << m.mode);
            EXPECT_EQ(pin.a, m.a);
            // Direction and box must turn with the point, so the inner end and the far corner land
            // where the same transform sends their old positions.
            EXPECT_EQ(pin.ComputeGeometry(0).p4, CDrawingObject::TransformPoint(oldEnd, 40, 30, m.mode));
            EXPECT_EQ(pin.b, CDrawingObject::TransformPoint(oldB, 40, 30, m.mode));
        }
    // Centre (0, 0) is an ordinary centre.
    CDrawPin pin(nullptr);
    pin.a = CDoublePoint(10, 0);
    pin.SetDirection(CDrawPin::DIR_RIGHT);
    pin.Transform(0, 0, TRANSFORM_MIRROR);
    // Mirroring about the origin also flips the direction, from right to left.
    EXPECT_EQ(pin.a, CDoublePoint(-10, 0));
    EXPECT_EQ(pin.GetDirection(), CDrawPin::DIR_LEFT);
}

TEST_F(DrawPinTest, InvalidateCoversLineBoxAndTexts)
{
    TestSheet s;
    CDrawPin pin(&s.sheet);
    pin.a = CDoublePoint(100, 50);
    pin.SetDirection(CDrawPin::DIR_RIGHT);
    pin.SetLength(25);
    pin.SetPinName(wxS("A"));
    pin.UpdateBox();
    const struct {
        int show;
        size_t rects;
    } cases[] = {{0, 2}, {1, 3}, {2, 3}, {3, 4}};
    for (const auto& c : cases) {
        pin.SetShow(c.show);
        RepaintRecorder recorder(s.design);
        pin.Invalidate(1);
        const auto& rects = recorder.Rects();
        ASSERT_EQ(rects.size(), c.rects) << c.show;
        // The line from the connection point to the inner end, margin d + 6.
        EXPECT_EQ(rects[0].left, 98);
        EXPECT_EQ(rects[0].right, 127);
        EXPECT_EQ(rects[0].margin, 11);
        EXPECT_EQ(rects[1].margin, 6);
        EXPECT_EQ(rects[1].left, 100);
        EXPECT_EQ(rects[1].right, pin.b.x);
        for (size_t i = 2; i < rects.size(); ++i)
            EXPECT_EQ(rects[i].margin, 10);
    }
}

TEST_F(DrawPinTest, FindTextAndResources)
{
    TestSheet s;
    CDrawPin pin(&s.sheet);
    pin.SetPinName(wxS("Reset"));
    wxString found;
    // The match ignores case, and the whole name is returned; a miss returns empty text.
    EXPECT_EQ(pin.FindText(found, wxS("SET")), wxS("Reset"));
    EXPECT_EQ(pin.FindText(found, wxS("CLK")), wxS(""));
}

}  // namespace
