// Placed symbols: the orientation and scale mapping and its inverse, the box
// kept by GetDrawing, turning and mirroring, connection points (hidden power
// pins included or not), the anchor point, picking, handles and resizing,
// painting, the placement tool, copies and the replace command.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model/ListOfFonts.h"
#include "objects/DrawLine.h"
#include "objects/DrawRectOutline.h"
#include "objects/FakeEditor.h"
#include "objects/TurnTestSupport.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/MethodTestSupport.h"

using namespace method_test;

namespace {

// The placement point used by every table below. Each expected sheet point is derived from it.
constexpr CDoublePoint kA{200, 100};

// The standard definition placed at kA with the given orientation and scale.
struct Placed {
    short id;
    std::unique_ptr<CDrawMethod> symbol;
};

// The default body, 40 wide and 30 high (extent (-40, -30)), with the two visible pins and the
// hidden power pin.
DefinitionSpec StandardSpec()
{
    DefinitionSpec spec;
    spec.pins = StandardPins();
    return spec;
}

// The definition placed at kA with the given orientation and scale, its box
// and fields laid out there.
Placed PlaceStandard(CTavrinDoc& sheet, int orientation, double sx = 1.0, double sy = 1.0,
                     const DefinitionSpec& spec = StandardSpec())
{
    const short id = AddDefinition(sheet, spec);
    auto symbol = std::make_unique<CDrawMethod>(&sheet, id, orientation);
    symbol->placing = 0;
    symbol->a = kA;
    symbol->SetScale(sx, sy);
    symbol->LayoutFields();
    return {id, std::move(symbol)};
}

// Pin positions in the drawing's own coordinates, hidden power pins included. GetDrawing also
// recomputes b as a side effect.
std::vector<CDoublePoint> PinsOfVariant(CDrawMethod& symbol)
{
    SymbolDrawingView objects;
    CDoublePoint extent;
    symbol.GetDrawing(objects, extent);
    std::vector<CDoublePoint> pins;
    for (CDrawingObject* o : objects)
        if (o->GetKind() == KIND_PIN)
            pins.push_back(o->a);
    return pins;
}

class DrawMethodTest : public MethodTest {};

// ---- construction ---------------------------------------------------------------

TEST_F(DrawMethodTest, LoaderConstructorDefaults)
{
    // The loader constructor gives kind 50, the same code record 50 is loaded by. It also gives
    // orientation 3, unit scale and three empty fields at (0, 0).
    CDrawMethod symbol(&s.sheet);
    EXPECT_EQ(symbol.GetKind(), 50);
    EXPECT_EQ(symbol.GetToolCommandId(), DocumentedCommandId(ID_TOOL_SYMBOL));
    EXPECT_EQ(symbol.GetContextMenuId(), pelmar::res::kSymbolContextMenu);
    EXPECT_TRUE(symbol.HasProperties());
    EXPECT_EQ(symbol.GetSymbolId(), 0);
    EXPECT_EQ(symbol.GetPart(), 0);
    EXPECT_EQ(symbol.GetOrientation(), 3);
    EXPECT_EQ(symbol.placing, 0);
    EXPECT_FALSE(symbol.CanScale());
    EXPECT_FALSE(symbol.ShowsPower());
    EXPECT_EQ(symbol.GetScaleX(), 1.0);
    EXPECT_EQ(symbol.GetScaleY(), 1.0);
    EXPECT_POINT(symbol.a, CDoublePoint(0, 0));
    EXPECT_POINT(symbol.b, CDoublePoint(0, 0));
    EXPECT_TRUE(symbol.IsUndefined());
    const struct {
        const char* description;
        int type, show;
    } expected[] = {{"Ref", 0, 1}, {"Name", 0, 1}, {"Other", 1, 0}};
    ASSERT_EQ(symbol.GetFieldCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const CDrawMethodField& f = symbol.GetFields()[i];
        EXPECT_EQ(Str(f.description), expected[i].description);
        EXPECT_TRUE(f.value.empty());
        EXPECT_EQ(f.type, expected[i].type);
        EXPECT_EQ(f.show, expected[i].show);
        EXPECT_POINT(f.pos, CDoublePoint(0, 0));
    }
}

// The placing constructor starts with placing = 1 and a at (0, 0), so b is just the body extent
// (-40, -30). The reference starts as "U?".
TEST_F(DrawMethodTest, PlacingConstructorTakesTheDefinitionAndSetsTheBox)
{
    DefinitionSpec spec;
    spec.pins = StandardPins();
    const short id = AddDefinition(s.sheet, spec);
    CDrawMethod symbol(&s.sheet, id, 0);
    EXPECT_EQ(symbol.placing, 1);
    EXPECT_EQ(symbol.GetSymbolId(), id);
    EXPECT_FALSE(symbol.IsUndefined());
    EXPECT_EQ(symbol.GetSymbol()->GetName(), wxS("74HC00"));
    EXPECT_POINT(symbol.b, CDoublePoint(-40, -30));
    wxString name;
    EXPECT_EQ(symbol.GetName(name), wxS("74HC00"));
    EXPECT_EQ(symbol.GetFields()[0].value, wxS("U?"));
}

// ---- orientation and scale ------------------------------------------------------------

TEST_F(DrawMethodTest, VariantCoordinatesAreTheDrawingsOwn)
{
    // The hand-made tables below rely on this.
    auto placed = PlaceStandard(s.sheet, 0);
    // The sheet tables further down assume these exact drawing coordinates for the pins and the
    // extent.
    const auto pins = PinsOfVariant(*placed.symbol);
    ASSERT_EQ(pins.size(), 3u);  // the hidden power pin is there, just hidden
    EXPECT_POINT(pins[0], CDoublePoint(-40, -20));
    EXPECT_POINT(pins[1], CDoublePoint(0, -10));
    EXPECT_POINT(pins[2], CDoublePoint(-20, -15));
    EXPECT_POINT(placed.symbol->GetSymbol()->GetExtent(0, false), CDoublePoint(-40, -30));
}

// Orientation 0 maps p to a + (sx·p.x, sy·p.y): for (-40, -20) that is (200 - 80, 100 - 10) =
// (120, 90). Orientation 1 mirrors y inside the box: 100 - 15 + 10 = 95. Orientations 2, 3, 6 and
// 7 swap the axes, so b = a + (V, U) = (185, 20).
TEST_F(DrawMethodTest, SymbolToSheetForEveryOrientationWithScale)
{
    // a = (200, 100), scale (2, 0.5): the scaled extent is (U, V) = (-80, -15).
    const struct {
        int orientation;
        CDoublePoint p1, p2, corner, b;
    } cases[] = {
        {0, {120, 90}, {200, 95}, {200, 100}, {120, 85}},  {1, {120, 95}, {200, 90}, {200, 85}, {120, 85}},
        {2, {190, 20}, {195, 100}, {200, 100}, {185, 20}}, {3, {195, 20}, {190, 100}, {185, 100}, {185, 20}},
        {4, {200, 90}, {120, 95}, {120, 100}, {120, 85}},  {5, {200, 95}, {120, 90}, {120, 85}, {120, 85}},
        {6, {190, 100}, {195, 20}, {200, 20}, {185, 20}},  {7, {195, 100}, {190, 20}, {185, 20}, {185, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        auto placed = PlaceStandard(s.sheet, c.orientation, 2.0, 0.5);
        CDrawMethod& symbol = *placed.symbol;
        EXPECT_POINT(symbol.SymbolToSheet(CDoublePoint(-40, -20)), c.p1);
        EXPECT_POINT(symbol.SymbolToSheet(CDoublePoint(0, -10)), c.p2);
        EXPECT_POINT(symbol.SymbolToSheet(CDoublePoint(0, 0)), c.corner);
        EXPECT_POINT(symbol.b, c.b);
        // GetExtent stays in drawing axes whatever the orientation.
        EXPECT_POINT(symbol.GetExtent(), CDoublePoint(-80, -15));  // never swapped
        // Every point of the drawing stays inside the box.
        for (const CDoublePoint& p : {CDoublePoint(-40, -30), CDoublePoint(-40, 0), CDoublePoint(0, -30)}) {
            const CDoublePoint q = symbol.SymbolToSheet(p);
            EXPECT_GE(q.x, std::min(symbol.a.x, symbol.b.x));
            EXPECT_LE(q.x, std::max(symbol.a.x, symbol.b.x));
            EXPECT_GE(q.y, std::min(symbol.a.y, symbol.b.y));
            EXPECT_LE(q.y, std::max(symbol.a.y, symbol.b.y));
        }
    }
}

// Orientation 5 mirrors both axes inside the box. Orientation 6 puts the scaled drawing y on the
// sheet's x and the mirrored scaled x on the sheet's y: for (-40, -20) that is (200 - 10, 100 - 80
// + 80) = (190, 100).
TEST_F(DrawMethodTest, OrientationsFiveAndSixFollowTheirFormulas)
{
    for (int orientation : {5, 6}) {
        auto placed = PlaceStandard(s.sheet, orientation, 2.0, 0.5);
        const CDoublePoint ext = placed.symbol->GetExtent();
        for (const CDoublePoint& p : {CDoublePoint(-40, -20), CDoublePoint(-7, -3), CDoublePoint(-33, -29)}) {
            const CDoublePoint expected = orientation == 5 ? CDoublePoint(kA.x + ext.x - p.x * 2, kA.y + ext.y - p.y * 0.5)
                                                           : CDoublePoint(kA.x + p.y * 0.5, kA.y + ext.x - p.x * 2);
            EXPECT_POINT(placed.symbol->SymbolToSheet(p), expected);
        }
    }
}

// The points include some outside the drawing, such as (12, 7), and the scales include non-unit
// ones. The inverse therefore has to undo the scale and the orientation exactly, not just for
// points of the body.
TEST_F(DrawMethodTest, SheetToSymbolInvertsSymbolToSheet)
{
    const CDoublePoint points[] = {{-40, -20}, {0, -10}, {-13.5, -7.25}, {0, 0}, {-40, -30}, {12, 7}};
    const std::pair<double, double> scales[] = {{1, 1}, {2, 0.5}, {0.75, 3}};
    for (int orientation = 0; orientation < 8; ++orientation)
        for (const auto& [sx, sy] : scales) {
            auto placed = PlaceStandard(s.sheet, orientation, sx, sy);
            for (const CDoublePoint& p : points) {
                SCOPED_TRACE(testing::Message() << "orientation " << orientation << " scale " << sx << "," << sy
                                                << " point " << p.x << "," << p.y);
                EXPECT_POINT(placed.symbol->SheetToSymbol(placed.symbol->SymbolToSheet(p)), p);
            }
        }
}

// At orientation 2 the axes swap: b = (100 - 20, 100 - 30) = (80, 70). The only object is the
// body, because the spec has no pins.
TEST_F(DrawMethodTest, GetDrawingKeepsTheBox)
{
    // A body 30 wide and 20 high at (100, 100), orientation 2: b = (80, 70).
    DefinitionSpec small;
    small.name = "SMALL";
    small.bodyB = CDoublePoint(-30, -20);
    const short id = AddDefinition(s.sheet, small);
    CDrawMethod symbol(&s.sheet, id, 2);
    symbol.a = CDoublePoint(100, 100);
    SymbolDrawingView objects;
    CDoublePoint extent;
    ASSERT_TRUE(symbol.GetDrawing(objects, extent));
    EXPECT_POINT(extent, CDoublePoint(-30, -20));
    EXPECT_POINT(symbol.b, CDoublePoint(80, 70));
    EXPECT_EQ(objects.size(), 1u);
    symbol.SetOrientation(1);
    symbol.GetDrawing(objects, extent);
    EXPECT_POINT(symbol.b, CDoublePoint(70, 80));

    // Id 0 and ids the table does not hold show the 40 x 40 placeholder.
    for (short undefined : {short(0), short(77)}) {
        CDrawMethod placeholder(&s.sheet);
        placeholder.SetSymbolId(undefined);
        placeholder.a = CDoublePoint(10, 10);
        ASSERT_TRUE(placeholder.GetDrawing(objects, extent));
        // A 40 x 40 placeholder placed at (10, 10) gives b = (10 - 40, 10 - 40).
        EXPECT_POINT(placeholder.b, CDoublePoint(-30, -30));
        EXPECT_EQ(placeholder.GetSymbol()->GetName(), wxS("No Symbol Defined"));
    }

    // Without a sheet there is no definition: nothing changes.
    CDrawMethod alone(nullptr);
    alone.b = CDoublePoint(5, 6);
    const SymbolDrawing three =
        MakeSymbolDrawing(new CDrawSquare(nullptr, KIND_RECTANGLE), new CDrawSquare(nullptr, KIND_RECTANGLE),
                          new CDrawSquare(nullptr, KIND_RECTANGLE));
    objects = SymbolDrawingView(three);
    EXPECT_FALSE(alone.GetDrawing(objects, extent));
    EXPECT_POINT(alone.b, CDoublePoint(5, 6));
    EXPECT_EQ(objects.size(), 3u);
}

// ---- turning and mirroring ---------------------------------------------------------

TEST_F(DrawMethodTest, TransformOrientationComposes)
{
    // For every orientation, turns must compose, a clockwise turn must change the orientation, and
    // modes 1 and 5 must leave it as it is.
    for (int o = 0; o < 8; ++o) {
        SCOPED_TRACE(o);
        turn_test::ExpectTurnsCompose(&CDrawMethod::TransformOrientation, o);
        EXPECT_NE(CDrawMethod::TransformOrientation(o, TRANSFORM_ROTATE_CW), o);
        EXPECT_EQ(CDrawMethod::TransformOrientation(o, 1), o);
        EXPECT_EQ(CDrawMethod::TransformOrientation(o, 5), o);
    }
    // Only the low three bits count, whatever a damaged file held.
    EXPECT_EQ(CDrawMethod::TransformOrientation(8 + 3, TRANSFORM_MIRROR), 2);
}

// After Transform, every drawing point lands where turning its old sheet point would put it. a
// becomes the larger and b the smaller coordinate on each axis of the turned box, whatever the old
// orientation.
TEST_F(DrawMethodTest, TransformTurnsTheDrawingWithTheBox)
{
    const CDoublePoint centre(37, 52);
    const CDoublePoint points[] = {{-40, -20}, {0, -10}, {-40, -30}, {-13, -4}};
    for (int orientation = 0; orientation < 8; ++orientation)
        for (int mode : {TRANSFORM_ROTATE_CCW, TRANSFORM_ROTATE_CW, TRANSFORM_MIRROR}) {
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << " mode " << mode);
            auto placed = PlaceStandard(s.sheet, orientation, 2.0, 0.5);
            CDrawMethod& symbol = *placed.symbol;
            std::vector<CDoublePoint> before;
            for (const CDoublePoint& p : points)
                before.push_back(CDrawingObject::TransformPoint(symbol.SymbolToSheet(p), centre.x, centre.y, mode));
            const CDoublePoint ta = CDrawingObject::TransformPoint(symbol.a, centre.x, centre.y, mode);
            const CDoublePoint tb = CDrawingObject::TransformPoint(symbol.b, centre.x, centre.y, mode);
            symbol.Transform(centre.x, centre.y, mode, false);
            EXPECT_EQ(symbol.GetOrientation(), CDrawMethod::TransformOrientation(orientation, mode));
            EXPECT_POINT(symbol.a, CDoublePoint(std::max(ta.x, tb.x), std::max(ta.y, tb.y)));
            EXPECT_POINT(symbol.b, CDoublePoint(std::min(ta.x, tb.x), std::min(ta.y, tb.y)));
            for (size_t i = 0; i < std::size(points); ++i)
                EXPECT_POINT(symbol.SymbolToSheet(points[i]), before[i]);
        }
}

// Four quarter turns, or two mirrors, about any centre must restore the orientation, the box and
// the laid-out fields exactly. Turning in place (last argument true) keeps a and changes only the
// orientation.
TEST_F(DrawMethodTest, RepeatedTurnsReturnAndInPlaceTurnsKeepTheCorner)
{
    const struct {
        int mode, times;
    } cases[] = {{TRANSFORM_ROTATE_CW, 4}, {TRANSFORM_ROTATE_CCW, 4}, {TRANSFORM_MIRROR, 2}};
    for (int orientation = 0; orientation < 8; ++orientation)
        for (const auto& c : cases) {
            auto placed = PlaceStandard(s.sheet, orientation, 1.5, 1.0);
            CDrawMethod& symbol = *placed.symbol;
            const CDoublePoint a = symbol.a, b = symbol.b;
            const auto fields = symbol.GetFields();
            for (int i = 0; i < c.times; ++i)
                symbol.Transform(-13, 71, c.mode, false);
            EXPECT_EQ(symbol.GetOrientation(), orientation);
            EXPECT_POINT(symbol.a, a);
            EXPECT_POINT(symbol.b, b);
            EXPECT_EQ(symbol.GetFields(), fields);  // laid out again the same way

            // The placement tool turns under the cursor: a stays where it was.
            symbol.Transform(0, 0, c.mode, true);
            EXPECT_POINT(symbol.a, a);
            EXPECT_EQ(symbol.GetOrientation(), CDrawMethod::TransformOrientation(orientation, c.mode));
        }
    // Other modes leave the instance alone.
    auto placed = PlaceStandard(s.sheet, 2);
    const CDoublePoint a = placed.symbol->a;
    // Mode 7 is not a turn or a mirror, so neither orientation nor a moves.
    placed.symbol->Transform(10, 10, 7, false);
    EXPECT_EQ(placed.symbol->GetOrientation(), 2);
    EXPECT_POINT(placed.symbol->a, a);
}

// ---- connection points ---------------------------------------------------------------

TEST_F(DrawMethodTest, ConnectionPointsPerOrientation)
{
    // The two visible pins, scale (2, 0.5) at (200, 100); the hidden power pin is none.
    const struct {
        int orientation;
        std::vector<CDoublePoint> points;
    } cases[] = {
        {0, {{120, 90}, {200, 95}}},  {1, {{120, 95}, {200, 90}}},  {2, {{190, 20}, {195, 100}}},
        {3, {{195, 20}, {190, 100}}}, {4, {{200, 90}, {120, 95}}},  {5, {{200, 95}, {120, 90}}},
        {6, {{190, 100}, {195, 20}}}, {7, {{195, 100}, {190, 20}}},
    };
    // These tables equal the p1 and p2 columns of the mapping test: connection points are the
    // visible pins put through SymbolToSheet.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        auto placed = PlaceStandard(s.sheet, c.orientation, 2.0, 0.5);
        const auto points = ConnectionPoints(*placed.symbol);
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_POINT(points[i], c.points[i]);
        // Asked again, the cache answers the same.
        EXPECT_EQ(ConnectionPoints(*placed.symbol), points);
    }
}

// After each turn or mirror, and then an offset, the connection points must equal the old points
// moved the same way. A stale cached answer would fail here.
TEST_F(DrawMethodTest, ConnectionPointsFollowTurnsMirrorsAndOffsets)
{
    const struct {
        int mode;
        CDoublePoint centre;
    } steps[] = {{TRANSFORM_ROTATE_CW, {0, 0}},     {TRANSFORM_MIRROR, {150, 75}}, {TRANSFORM_ROTATE_CCW, {-20, 35}},
                 {TRANSFORM_ROTATE_CW, {300, -10}}, {TRANSFORM_MIRROR, {0, 0}}};
    auto placed = PlaceStandard(s.sheet, 0);
    CDrawMethod& symbol = *placed.symbol;
    for (const auto& step : steps) {
        std::vector<CDoublePoint> expected;
        for (const CDoublePoint& p : ConnectionPoints(symbol))
            expected.push_back(CDrawingObject::TransformPoint(p, step.centre.x, step.centre.y, step.mode));
        symbol.Transform(step.centre.x, step.centre.y, step.mode, false);
        const auto points = ConnectionPoints(symbol);
        ASSERT_EQ(points.size(), 2u);
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_POINT(points[i], expected[i]);
    }
    const auto before = ConnectionPoints(symbol);
    symbol.Offset(15, -25);
    const auto after = ConnectionPoints(symbol);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_POINT(after[i], before[i] + CDoublePoint(15, -25));
}

// Showing power adds the hidden power pin, (200 - 20, 100 - 15) = (180, 85). The pin is in the
// drawing either way; only the connection list changes.
TEST_F(DrawMethodTest, HiddenPowerPinsConnectOnlyWhenShown)
{
    auto placed = PlaceStandard(s.sheet, 0);
    CDrawMethod& symbol = *placed.symbol;
    EXPECT_EQ(ConnectionPoints(symbol).size(), 2u);
    symbol.SetShowPower(true);
    const auto points = ConnectionPoints(symbol);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_POINT(points[2], CDoublePoint(180, 85));  // (-20, -15) from a = (200, 100)
    EXPECT_EQ(PinsOfVariant(symbol).size(), 3u);
    symbol.SetShowPower(false);
    EXPECT_EQ(ConnectionPoints(symbol).size(), 2u);

    // A definition whose only pin is a hidden power pin has no connection point.
    DefinitionSpec power;
    power.name = "PWR";
    power.pins = {{-20, -15, 0, CDrawPin::SHAPE_POWER}};
    // With only a hidden power pin there is nothing to connect until power is shown.
    auto onlyPower = PlaceStandard(s.sheet, 0, 1, 1, power);
    EXPECT_TRUE(ConnectionPoints(*onlyPower.symbol).empty());
    onlyPower.symbol->SetShowPower(true);
    EXPECT_EQ(ConnectionPoints(*onlyPower.symbol).size(), 1u);
}

// ---- the anchor point ------------------------------------------------------------------

TEST_F(DrawMethodTest, AnchorIsOriginMarkerElseSmallestVisiblePinElseCentre)
{
    // The anchor is the origin marker if there is one. Otherwise it is the visible non-power pin
    // that comes first by smallest coordinate. Otherwise it is the box centre: (160 + 200) / 2 and
    // (70 + 100) / 2 give (180, 85).
    DefinitionSpec marked;
    marked.name = "MARKED";
    marked.pins = StandardPins();
    marked.origin = CDoublePoint(-10, -10);
    DefinitionSpec bare;
    bare.name = "BARE";
    DefinitionSpec powerOnly;
    powerOnly.name = "POWER ONLY";
    powerOnly.pins = {{-20, -15, 0, CDrawPin::SHAPE_POWER}};
    const struct {
        const DefinitionSpec* spec;
        int orientation;
        CDoublePoint a;
        bool showPower;
        CDoublePoint anchor;
    } cases[] = {
        {nullptr, 0, {200, 100}, false, {160, 80}},  // pin (-40, -20)
        {nullptr, 2, {200, 100}, false, {180, 60}},  // pin (-40, -20) turned
        {nullptr, 4, {200, 100}, false, {160, 90}},  // the other pin is now the leftmost
        {nullptr, 0, {201, 102}, false, {160, 80}},  // (161, 82) snapped to the grid
        {&marked, 0, {200, 100}, false, {190, 90}},  // the origin marker wins
        {&marked, 3, {200, 100}, false, {180, 90}},  // (-y, x) in the box
        {&bare, 0, {200, 100}, false, {180, 85}},       // centre of the box
        {&powerOnly, 0, {200, 100}, false, {180, 85}},  // hidden power pins do not count
        {&powerOnly, 0, {200, 100}, true, {180, 85}},   // nor do power pins shown as ordinary ones
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.spec ? c.spec->name : "standard") << " " << c.orientation);
        TestSheet sheet;
        // A null spec pointer stands for the standard pins on a default body.
        DefinitionSpec spec = c.spec ? *c.spec : DefinitionSpec{};
        if (!c.spec)
            spec.pins = StandardPins();
        const short id = AddDefinition(sheet.sheet, spec);
        CDrawMethod symbol(&sheet.sheet, id, c.orientation);
        symbol.a = c.a;
        symbol.SetShowPower(c.showPower);
        CDoublePoint anchor;
        symbol.GetAnchor(anchor);
        EXPECT_POINT(anchor, c.anchor);
    }
}

// ---- picking -----------------------------------------------------------------------------

TEST_F(DrawMethodTest, DistanceAndIntersection)
{
    // Within reach, Distance measures to the body's edge and pins. Past about 10 units from the
    // box it answers a flat 100.
    auto placed = PlaceStandard(s.sheet, 0);  // box (160, 70) to (200, 100)
    CDrawMethod& symbol = *placed.symbol;
    const struct {
        CDoublePoint p;
        double distance;
    } cases[] = {
        {{149, 85}, 100.0},  // 11 left of the box: not measured
        {{151, 85}, 9.0},    // 9 left of the body's edge
        {{160, 85}, 0.0},    // on the edge
        {{185, 71}, 1.0},    // inside, near the top edge
        {{180, 50}, 100.0},  // 20 above
    };
    for (const auto& c : cases)
        EXPECT_NEAR(symbol.Distance(c.p), c.distance, 1e-9) << c.p.x << "," << c.p.y;

    // The distance is measured in the drawing's units: twice as wide, half the distance.
    auto wide = PlaceStandard(s.sheet, 0, 2.0, 1.0);  // box (120, 70) to (200, 100)
    EXPECT_NEAR(wide.symbol->Distance(CDoublePoint(111, 85)), 4.5, 1e-9);

    // The body is only an outline, so a rectangle wholly inside it hits nothing. Hidden power pins
    // are skipped too.
    EXPECT_TRUE(symbol.IntersectsRect(150, 165, 80, 90));   // across the left edge
    EXPECT_TRUE(symbol.IntersectsRect(165, 175, 80, 85));   // over the left pin
    EXPECT_FALSE(symbol.IntersectsRect(170, 180, 75, 78));  // inside, touching nothing
    EXPECT_FALSE(symbol.IntersectsRect(178, 182, 83, 87));  // over the hidden power pin
    EXPECT_FALSE(symbol.IntersectsRect(0, 10, 0, 10));

    // A shown field's text is part of the instance, a hidden one's is not.
    const CDrawMethodField& ref = symbol.GetFields()[0];
    ASSERT_TRUE(ref.show);
    const CDoublePoint t = symbol.a + ref.pos;
    // A shown text's box runs right of and above a + pos, so (x + 1, y - 1) lies on it.
    EXPECT_TRUE(symbol.IntersectsRect(t.x + 1, t.x + 1, t.y - 1, t.y - 1));
    symbol.GetFields()[0].show = 0;
    EXPECT_FALSE(symbol.IntersectsRect(t.x + 1, t.x + 1, t.y - 1, t.y - 1));
}

TEST_F(DrawMethodTest, HitHandleOnTrackerAndFields)
{
    // Box a = (200, 100), b = (160, 70); the view maps design x to x + 1.
    // Handle codes name the box's sides as left = a.x, top = a.y, right = b.x
    // and bottom = b.y, whichever way round they lie on the screen.
    auto placed = PlaceStandard(s.sheet, 0);
    CDrawMethod& symbol = *placed.symbol;
    const struct {
        CDoublePoint p;
        int handle;
    } handles[] = {
        {{204, 104}, 0},  // beyond a: handle 0 moves a
        {{155, 65}, 2},   // beyond b: handle 2 moves b
        {{155, 104}, 1},  // right = b.x, top = a.y
        {{204, 65}, 3},   // left = a.x, bottom = b.y
        {{179, 65}, 6},   // the edge at b.y
        {{179, 104}, 4},  // the edge at a.y
        {{155, 82}, 5},   // the edge at b.x
        {{180, 85}, -1},  // inside: not a handle
        {{400, 400}, -1},
    };
    for (const auto& h : handles) {
        SCOPED_TRACE(testing::Message() << h.p.x << "," << h.p.y);
        // Without CanScale there are no box handles, whatever point is given.
        EXPECT_EQ(symbol.HitHandle(h.p), -1);  // cannot scale: never a box handle
    }
    symbol.SetCanScale(true);
    for (const auto& h : handles)
        EXPECT_EQ(symbol.HitHandle(h.p), h.handle) << h.p.x << "," << h.p.y;

    // A point on a shown field's text: 1000 + its index, bounds included.
    symbol.SetCanScale(false);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CDrawMethodField& f = symbol.GetFields()[i];
        ASSERT_TRUE(f.show);
        const CDoublePoint t = symbol.a + f.pos;
        // Field hits are reported as 1000 plus the field's index. The box includes a + pos itself
        // but nothing left of it or below it.
        EXPECT_EQ(symbol.HitHandle(t), 1000 + i);
        EXPECT_EQ(symbol.HitHandle(t + CDoublePoint(1, -1)), 1000 + i);
        EXPECT_EQ(symbol.HitHandle(t + CDoublePoint(-0.5, 0)), -1);
        EXPECT_EQ(symbol.HitHandle(t + CDoublePoint(0, 0.5)), -1);
    }
    const CDoublePoint nameAt = symbol.a + symbol.GetFields()[1].pos;
    symbol.GetFields()[1].show = 0;
    EXPECT_EQ(symbol.HitHandle(nameAt + CDoublePoint(1, -1)), -1);

    // A box handle wins over a text under it; a text away from the handles
    // is hit whether or not the instance scales.
    symbol.GetFields()[1].show = 1;
    symbol.SetCanScale(true);
    // The name text lies under the a.x edge handle (7), and the box handle is checked first.
    // Moving the text 40 right takes it away from that handle.
    EXPECT_EQ(symbol.HitHandle(nameAt + CDoublePoint(1, -1)), 7);
    symbol.DragHandle(1001, CDoublePoint(40, 0));
    EXPECT_EQ(symbol.HitHandle(nameAt + CDoublePoint(41, -1)), 1001);
}

// Without scaling, any point within 10 of the body gets the move cursor. The corner point is √(4²
// + 4²) ≈ 5.7 away; (212, 112) is 17 away and gets none.
TEST_F(DrawMethodTest, HitCursor)
{
    auto placed = PlaceStandard(s.sheet, 0);
    CDrawMethod& symbol = *placed.symbol;
    EXPECT_EQ(symbol.GetHitCursor(CDoublePoint(160, 85)), kMoveCursor);  // on the body
    EXPECT_EQ(symbol.GetHitCursor(CDoublePoint(152, 85)), kMoveCursor);  // within 10 pixels
    EXPECT_EQ(symbol.GetHitCursor(CDoublePoint(148, 85)), -1);
    EXPECT_EQ(symbol.GetHitCursor(CDoublePoint(204, 104)), kMoveCursor);  // 5.7 from the corner
    EXPECT_EQ(symbol.GetHitCursor(CDoublePoint(212, 112)), -1);
    symbol.SetCanScale(true);
    // The cursor of the handle drawn there, whatever corner a is.
    EXPECT_EQ(symbol.GetHitCursor(CDoublePoint(204, 104)), CDrawRectOutline::HANDLE_BOTTOM_RIGHT);
    EXPECT_EQ(symbol.GetHitCursor(CDoublePoint(155, 65)), CDrawRectOutline::HANDLE_TOP_LEFT);
    EXPECT_EQ(symbol.GetHitCursor(CDoublePoint(160, 85)), kMoveCursor);
    EXPECT_EQ(symbol.GetHitCursor(CDoublePoint(300, 300)), -1);
}

// Dragging a handle moves only its sides of the box, and the scale is the new side length over the
// unscaled one. For handle 0 by (10, 5): 50 / 40 and 35 / 30. At orientation 2 the sheet's x sides
// resize the drawing's y, so handle 5 going 30 → 60 gives sy = 2.
TEST_F(DrawMethodTest, DraggingBoxHandlesScales)
{
    const struct {
        int orientation;
        int handle;
        CDoublePoint offset;
        CDoublePoint a, b;
        double sx, sy;
    } cases[] = {
        // Box (200, 100)-(160, 70), 40 x 30 unscaled.
        {0, 0, {10, 5}, {210, 105}, {160, 70}, 50.0 / 40, 35.0 / 30},
        {0, 2, {-40, 0}, {200, 100}, {120, 70}, 2.0, 1.0},
        {0, 5, {20, 0}, {200, 100}, {180, 70}, 0.5, 1.0},
        {0, 6, {0, -30}, {200, 100}, {160, 40}, 1.0, 2.0},
        // Orientation 2: box (200, 100)-(170, 60); the sheet's x is the drawing's y.
        {2, 5, {-30, 0}, {200, 100}, {140, 60}, 1.0, 2.0},
        {2, 4, {0, 20}, {200, 120}, {170, 60}, 1.5, 1.0},
        {2, 7, {-15, 0}, {185, 100}, {170, 60}, 1.0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " handle " << c.handle);
        auto placed = PlaceStandard(s.sheet, c.orientation);
        CDrawMethod& symbol = *placed.symbol;
        symbol.SetCanScale(true);
        const auto fields = symbol.GetFields();
        symbol.DragHandle(c.handle, c.offset);
        EXPECT_POINT(symbol.a, c.a);
        EXPECT_POINT(symbol.b, c.b);
        EXPECT_NEAR(symbol.GetScaleX(), c.sx, 1e-12);
        EXPECT_NEAR(symbol.GetScaleY(), c.sy, 1e-12);
        EXPECT_EQ(symbol.GetFields(), fields);  // texts stay where they were
        // The new scale reproduces the dragged box.
        SymbolDrawingView objects;
        CDoublePoint extent;
        // Recomputing the box from the new scale must give the dragged box back.
        symbol.GetDrawing(objects, extent);
        EXPECT_POINT(symbol.b, c.b);
    }
}

TEST_F(DrawMethodTest, DraggingFieldsAndOddHandles)
{
    auto placed = PlaceStandard(s.sheet, 0);
    CDrawMethod& symbol = *placed.symbol;
    const auto fields = symbol.GetFields();
    // Code 1001 moves only field 1, by the drag offset. The box and the scale stay as they were.
    symbol.DragHandle(1001, CDoublePoint(3, -4));
    EXPECT_POINT(symbol.GetFields()[1].pos, fields[1].pos + CDoublePoint(3, -4));
    EXPECT_POINT(symbol.GetFields()[0].pos, fields[0].pos);
    EXPECT_POINT(symbol.a, kA);

    // Codes that name no handle and no field change nothing.
    const CDoublePoint b = symbol.b;
    // -1, 8, 11, 999 and 1000 plus the field count name neither a box handle nor a field.
    for (int handle : {-1, 8, 11, 999, 1000 + symbol.GetFieldCount()}) {
        symbol.DragHandle(handle, CDoublePoint(7, 7));
        EXPECT_POINT(symbol.a, kA);
        EXPECT_POINT(symbol.b, b);
        EXPECT_EQ(symbol.GetScaleX(), 1.0);
        EXPECT_EQ(symbol.GetScaleY(), 1.0);
    }
}

TEST_F(DrawMethodTest, ResizingAFlatDrawingKeepsTheFactorOfItsFlatAxis)
{
    // The drawing has zero height, so a y scale can't come from its box.
    DefinitionSpec flat;  // a line: no height, no pins
    flat.name = "FLAT";
    flat.bodyB = CDoublePoint(-40, 0);
    auto placed = PlaceStandard(s.sheet, 0, 1.0, 3.0, flat);
    CDrawMethod& symbol = *placed.symbol;
    EXPECT_POINT(symbol.b, CDoublePoint(160, 100));
    // The height change can't be divided by the zero unscaled height, so sy keeps its 3. The later
    // width drag from 40 to 80 gives sx = 2.
    symbol.DragHandle(6, CDoublePoint(0, 10));
    EXPECT_EQ(symbol.GetScaleY(), 3.0);
    EXPECT_EQ(symbol.GetScaleX(), 1.0);
    symbol.DragHandle(2, CDoublePoint(-40, 10));
    EXPECT_EQ(symbol.GetScaleX(), 2.0);
    EXPECT_EQ(symbol.GetScaleY(), 3.0);
}

// ---- painting -----------------------------------------------------------------------------

TEST_F(DrawMethodTest, PaintPutsTheBodyOnTheBoxInEveryOrientation)
{
    // With zoom 1 and origin 0, device coordinates are sheet coordinates truncated to int. The
    // body's rectangle must land on the mapped body corners in every orientation.
    for (int orientation = 0; orientation < 8; ++orientation) {
        SCOPED_TRACE(orientation);
        auto placed = PlaceStandard(s.sheet, orientation, 2.0, 0.5);
        CDrawMethod& symbol = *placed.symbol;
        CRecordingDevice device;
        CTransform transform;
        transform.SetZoom(1.0);
        transform.SetOriginXY(0, 0);
        CContext dc(&device, transform);
        symbol.Paint(dc, PAINT_NORMAL);
        const auto rects = device.RecordsOf(DrawRecord::Rectangle);
        ASSERT_FALSE(rects.empty());
        const CDoublePoint p = symbol.SymbolToSheet(CDoublePoint(0, 0));
        const CDoublePoint q = symbol.SymbolToSheet(CDoublePoint(-40, -30));
        EXPECT_EQ(rects[0].points[0], CPoint(static_cast<int>(p.x), static_cast<int>(p.y)));
        EXPECT_EQ(rects[0].points[1], CPoint(static_cast<int>(q.x), static_cast<int>(q.y)));
        // The context is as it was.
        EXPECT_EQ(dc.GetTransform().GetOrientation(), 0);
        EXPECT_POINT(dc.GetTransform().GetOrigin(), CDoublePoint(0, 0));
        double sx = 0, sy = 0;
        dc.GetTransform().GetScale(0, sx, sy);
        EXPECT_EQ(sx, 1.0);
        EXPECT_EQ(sy, 1.0);
    }
}

// Field texts are painted at a + pos without turning, even at orientation 3. Only shown, non-empty
// texts are painted, in field order. Normal and selected paint them in the pin colour; the
// properties state uses its own fixed colour.
TEST_F(DrawMethodTest, PaintDrawsShownFieldsUnturnedInTheStatesColour)
{
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_PIN, 0x123456);
    const struct {
        int state;
        COLORREF colour;
    } cases[] = {{PAINT_NORMAL, 0x123456}, {PAINT_SELECTED, 0x123456}, {PAINT_PROPERTIES, 0x8080C0}};
    for (const auto& c : cases) {
        auto placed = PlaceStandard(s.sheet, 3);
        CDrawMethod& symbol = *placed.symbol;
        symbol.GetFields()[0].value = wxS("U7");
        const Painted p = Paint(symbol, c.state);
        std::vector<DrawRecord> texts = p.Of(DrawRecord::Text);
        std::vector<wxString> shown;
        for (int i = 0; i < symbol.GetFieldCount(); ++i)
            if (symbol.GetFields()[i].show && !symbol.GetDisplayText(i).empty())
                shown.push_back(symbol.GetDisplayText(i));
        ASSERT_EQ(texts.size(), shown.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, shown[i]);
            EXPECT_EQ(texts[i].textColour, c.colour);
        }
        const CDoublePoint at = symbol.a + symbol.GetFields()[0].pos;
        EXPECT_EQ(texts[0].points[0], CPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
    }
}

// Invalidate asks for the box with margin 10, then one text box with margin 5 for each shown
// field. A text box starts at a + pos and grows right and up.
TEST_F(DrawMethodTest, InvalidateCoversTheBoxAndTheShownTexts)
{
    auto placed = PlaceStandard(s.sheet, 0);
    CDrawMethod& symbol = *placed.symbol;
    symbol.GetFields()[1].show = 0;  // the name is hidden: no text box for it
    RepaintRecorder recorder(s.design);
    symbol.Invalidate(1);
    const auto& rects = recorder.Rects();
    int shown = 0;
    for (const CDrawMethodField& f : symbol.GetFields())
        shown += f.show ? 1 : 0;
    ASSERT_EQ(shown, 1);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].left, 160);
    EXPECT_EQ(rects[0].top, 70);
    EXPECT_EQ(rects[0].right, 200);
    EXPECT_EQ(rects[0].bottom, 100);
    EXPECT_EQ(rects[0].margin, 10);
    const CDoublePoint t = symbol.a + symbol.GetFields()[0].pos;
    EXPECT_EQ(rects[1].left, t.x);
    EXPECT_EQ(rects[1].bottom, t.y);
    EXPECT_GT(rects[1].right, t.x);
    EXPECT_LT(rects[1].top, t.y);
    EXPECT_EQ(rects[1].margin, 5);
}

TEST_F(DrawMethodTest, DrawHandlesOnlyWhenScalable)
{
    auto placed = PlaceStandard(s.sheet, 0);
    for (bool scalable : {false, true}) {
        placed.symbol->SetCanScale(scalable);
        CRecordingDevice device;
        CTransform transform;
        CContext dc(&device, transform);
        // Handles are drawn only for a scalable instance, so an unscalable one records nothing at
        // all.
        placed.symbol->DrawHandles(dc);
        EXPECT_EQ(device.Records().empty(), !scalable);
    }
}

// ---- resources -------------------------------------------------------------------------------

TEST_F(DrawMethodTest, MarkResourcesUsedMarksFontDefinitionAndDrawing)
{
    // Marking must reach the definition's table entry and font entry 1. Both are cleared first, so
    // only MarkResourcesUsed can set them.
    auto placed = PlaceStandard(s.sheet, 0);
    CDocResource* table = s.sheet.GetOptions().GetSymbolTable();
    table->ClearUsed();
    s.sheet.GetOptions().GetFontTable().ClearUsed();
    EXPECT_FALSE(table->Find(placed.id)->IsUsed());
    placed.symbol->MarkResourcesUsed();
    EXPECT_TRUE(table->Find(placed.id)->IsUsed());
    EXPECT_TRUE(s.sheet.GetOptions().GetFontTable().Find(1)->IsUsed());
}

// ---- the placement tool and copies ------------------------------------------------------------

TEST_F(DrawMethodTest, PlacementToolFollowsTheMouseAndDropsCopies)
{
    // The sheet owns the tool once it is selected. The raw pointer is still used to send mouse
    // events.
    DefinitionSpec spec;
    spec.pins = StandardPins();
    const short id = AddDefinition(s.sheet, spec);
    auto* tool = new CDrawMethod(&s.sheet, id, 0);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    EXPECT_EQ(tool->placing, 1);

    // Moving the mouse puts a at the first point, ends placing and adds nothing to the sheet. b is
    // (300 - 40, 200 - 30), and the first pin follows to (260, 180).
    tool->OnMouseMove(CDoublePoint(300, 200), CDoublePoint(301, 199));
    EXPECT_EQ(tool->placing, 0);
    EXPECT_POINT(tool->a, CDoublePoint(300, 200));
    EXPECT_POINT(tool->b, CDoublePoint(260, 170));
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u);
    EXPECT_EQ(ConnectionPoints(*tool).front(), CDoublePoint(260, 180));

    const size_t levels = s.sheet.GetUndoLevelCount();
    // A click adds a copy at the click point as its own undo level. The copy keeps "U?" and the
    // definition id.
    tool->OnLButtonDown(CDoublePoint(310, 205), CDoublePoint(310, 205));
    ASSERT_EQ(s.sheet.GetObjectCount(), 1u);
    auto* copy = dynamic_cast<CDrawMethod*>(s.sheet.GetObjects().front());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tool);
    EXPECT_POINT(copy->a, CDoublePoint(310, 205));
    EXPECT_POINT(copy->b, CDoublePoint(270, 175));
    EXPECT_EQ(copy->GetFields()[0].value, wxS("U?"));
    EXPECT_EQ(copy->GetSymbolId(), id);
    EXPECT_TRUE(s.sheet.CanUndo());
    EXPECT_GT(s.sheet.GetUndoLevelCount(), levels);

    // The tool stays for more copies, each its own undo level.
    EXPECT_EQ(s.sheet.GetTool(), tool);
    const size_t after = s.sheet.GetUndoLevelCount();
    tool->OnLButtonDown(CDoublePoint(400, 300), CDoublePoint(400, 300));
    EXPECT_EQ(s.sheet.GetObjectCount(), 2u);
    EXPECT_GT(s.sheet.GetUndoLevelCount(), after);
    // The tool itself never becomes a sheet object; each click adds a separate copy.
    EXPECT_FALSE(s.sheet.Contains(tool));

    // One undo removes only the last dropped copy.
    s.sheet.Undo(true);
    EXPECT_EQ(s.sheet.GetObjectCount(), 1u);
}

TEST_F(DrawMethodTest, PlacingOnWireEndsAddsTheJunction)
{
    DefinitionSpec spec;
    spec.pins = StandardPins();
    const short id = AddDefinition(s.sheet, spec);
    // Two wires end where the left pin lands, (270, 185).
    for (const CDoublePoint& from : {CDoublePoint(250, 185), CDoublePoint(270, 160)}) {
        auto* wire = new CDrawLine(&s.sheet, KIND_WIRE);
        wire->a = from;
        wire->b = CDoublePoint(270, 185);
        wire->placing = 0;
        s.sheet.Add(std::unique_ptr<CDrawingObject>(wire));
    }
    EXPECT_TRUE(s.ObjectsOfKind(KIND_JUNCTION).empty());
    auto* tool = new CDrawMethod(&s.sheet, id, 0);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    tool->OnLButtonDown(CDoublePoint(310, 205), CDoublePoint(310, 205));
    const auto junctions = s.ObjectsOfKind(KIND_JUNCTION);
    ASSERT_EQ(junctions.size(), 1u);
    // The pin meeting the two wire ends makes a three-way meeting, for which one junction is
    // added.
    EXPECT_POINT(junctions[0]->a, CDoublePoint(270, 185));
}

TEST_F(DrawMethodTest, CloneCopiesEverything)
{
    auto placed = PlaceStandard(s.sheet, 6, 1.5, 0.25);
    CDrawMethod& symbol = *placed.symbol;
    symbol.SetCanScale(true);
    symbol.SetShowPower(true);
    symbol.GetFields()[0].value = wxS("U12");
    symbol.GetFields().push_back({5, wxS("Value"), wxS("10k"), 1, CDoublePoint(3, 4)});
    (void)ConnectionPoints(symbol);
    // Clone adds the copy to the same sheet.
    CDrawingObject* cloned = symbol.Clone();
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(s.sheet.Contains(cloned));
    auto* copy = dynamic_cast<CDrawMethod*>(cloned);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEqual(symbol));
    EXPECT_TRUE(symbol.IsEqual(*copy));
    EXPECT_EQ(copy->GetFields(), symbol.GetFields());
    EXPECT_EQ(copy->GetScaleX(), 1.5);
    EXPECT_EQ(copy->GetScaleY(), 0.25);
    EXPECT_TRUE(copy->CanScale());
    EXPECT_TRUE(copy->ShowsPower());
    EXPECT_EQ(copy->GetOrientation(), 6);
    EXPECT_EQ(copy->GetSheet(), &s.sheet);
    EXPECT_EQ(ConnectionPoints(*copy), ConnectionPoints(symbol));

    copy->GetFields().back().value = wxS("22k");
    // A changed field value alone is enough for IsDifferent.
    EXPECT_TRUE(copy->IsDifferent(symbol));
}

// ---- the replace command -------------------------------------------------------------------

TEST_F(DrawMethodTest, ReplaceCommandSwitchesOneOrEveryInstance)
{
    // The fake editor plays the replace dialog. It records the filter text, makes a new
    // definition, and answers either for the one instance or for every instance on the sheet,
    // keeping fields.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        TestSheet sheet;
        DefinitionSpec oldSpec;
        oldSpec.name = "OLD";
        oldSpec.pins = StandardPins();
        const short oldId = AddDefinition(sheet.sheet, oldSpec);
        CDrawMethod* first = nullptr;
        CDrawMethod* second = nullptr;
        for (CDrawMethod** slot : {&first, &second}) {
            *slot = new CDrawMethod(&sheet.sheet, oldId, 0);
            (*slot)->placing = 0;
            sheet.sheet.Add(std::unique_ptr<CDrawingObject>(*slot));
        }
        wxString filter;
        int refills = 0;
        CFakeEditor editor;
        editor.chooseReplacement = [&](CTavrinDoc* onSheet, const wxString& text,
                                       CEditorServices::SymbolReplacement& answer) {
            filter = text;
            DefinitionSpec newSpec;
            newSpec.name = "NEW";
            newSpec.bodyB = CDoublePoint(-60, -20);
            answer.chosen.reset(MakeDefinition(*onSheet, newSpec));
            answer.allOnSheet = all;
            answer.keepFields = true;
            return true;
        };
        // The panel showing the symbol reads it again after a repaint of its sheet.
        editor.sheetRepainting = [&](CTavrinDoc& repainted) { refills += &repainted == &sheet.sheet; };

        const size_t levels = sheet.sheet.GetUndoLevelCount();
        // Only the instance the command was given to is certain to change; the second changes only
        // when allOnSheet was answered.
        first->OnContextCommand(CDrawMethod::kReplaceCommand, CDoublePoint(0, 0));
        EXPECT_EQ(filter, wxS("OLD"));
        EXPECT_GT(refills, 0);
        EXPECT_NE(first->GetSymbolId(), oldId);
        EXPECT_EQ(first->GetSymbol()->GetName(), wxS("NEW"));
        EXPECT_EQ(second->GetSymbolId() != oldId, all);
        EXPECT_GT(sheet.sheet.GetUndoLevelCount(), levels);
    }
}

// Cancelling, or confirming without a choice, must leave the id, the number of table entries and
// the undo levels unchanged. Even a definition the dialog made but that was never used stays out
// of the table.
TEST_F(DrawMethodTest, ReplaceCommandCancelledOrWithoutChoiceChangesNothing)
{
    auto placed = PlaceStandard(s.sheet, 0);
    CDrawMethod& symbol = *placed.symbol;
    const int entries = s.sheet.GetOptions().GetSymbolTable()->GetCount();
    const struct {
        bool ok, choose;
    } cases[] = {{false, false}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        int calls = 0;
        CFakeEditor editor;
        editor.chooseReplacement = [&](CTavrinDoc* sheet, const wxString&, CEditorServices::SymbolReplacement& answer) {
            ++calls;
            if (c.choose) {
                DefinitionSpec spec;
                spec.name = "UNUSED";
                answer.chosen.reset(MakeDefinition(*sheet, spec));
            }
            return c.ok;
        };
        const size_t levels = s.sheet.GetUndoLevelCount();
        symbol.OnContextCommand(CDrawMethod::kReplaceCommand, CDoublePoint(0, 0));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(symbol.GetSymbolId(), placed.id);
        EXPECT_EQ(s.sheet.GetOptions().GetSymbolTable()->GetCount(), entries);
        EXPECT_EQ(s.sheet.GetUndoLevelCount(), levels);
        // Other commands do not open the dialog.
        symbol.OnContextCommand(CDrawMethod::kReplaceCommand + 1, CDoublePoint(0, 0));
        EXPECT_EQ(calls, 1);
    }
}

// ShowProperties(0) attaches the panel and EndEdit detaches it, through the fake editor's
// callbacks. Once that editor's scope has ended, the later calls no longer reach its counters.
TEST_F(DrawMethodTest, PanelServicesAreCalledWhenSet)
{
    auto placed = PlaceStandard(s.sheet, 0);
    int attached = 0, detached = 0;
    {
        CFakeEditor editor;
        editor.attachPanel = [&](CTavrinDoc* sheet, CDrawingObject& symbol, CEditorServices::Panel) {
            EXPECT_EQ(sheet, &s.sheet);
            EXPECT_EQ(&symbol, placed.symbol.get());
            ++attached;
        };
        editor.detachPanel = [&](CDrawingObject&) { ++detached; };
        placed.symbol->ShowProperties(0);
        placed.symbol->EndEdit();
    }
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(detached, 1);
    placed.symbol->ShowProperties(1);
    placed.symbol->EndEdit();
    EXPECT_EQ(attached, 1);
}

}  // namespace
