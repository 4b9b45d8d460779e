// Rectangles and ellipses: picking, painting in the three states, placement
// with the tool, both stored forms, styles and transforms.
#include <gtest/gtest.h>

#include "objects/DrawEditItem.h"
#include "model/ListOfFillStyles.h"
#include "model/ListOfStyles.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawSquare.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

// Adds one dashed red line style and one blue hatch fill to a test sheet, and builds shapes that
// use them.
struct SquareSheet : TestSheet {
    short red = 0;       // line style: dashed, 2 wide, red
    short hatched = 0;   // fill: hatch, blue
    SquareSheet()
    {
        // Entered as if read from a file under the id equal to the index they
        // get, so that an element naming that id finds them again.
        const short styleId = static_cast<short>(sheet.GetOptions().GetStyleTable().GetCount());
        red = sheet.GetOptions().AddLineStyle(LineStyleRecord{1, 2, 0x0000FF}, styleId);
        const short fillId = static_cast<short>(sheet.GetOptions().GetFillTable().GetCount());
        hatched = sheet.GetOptions().AddFillStyle(FillStyleRecord{3, 0xFF0000}, fillId);
    }
    // Returns a raw pointer that the caller must own, either through a unique_ptr or by handing it
    // to the sheet. placing is set to 1, the value a newly constructed shape has.
    CDrawSquare* Make(int kind, CDoublePoint a, CDoublePoint b, short fill = 0)
    {
        auto* shape = new CDrawSquare(&sheet, kind);
        shape->a = a;
        shape->b = b;
        shape->m_style = static_cast<std::uint16_t>(red);
        shape->m_fill = static_cast<std::uint16_t>(fill);
        shape->placing = 1;
        return shape;
    }
};

// The kind defaults are set before construction. This shows the constructor takes the line default
// of its own kind and the fill default of its own kind: the rectangle gets red with no fill, and
// the ellipse gets the hatch with style 0.
TEST(DrawSquare, FixedAnswersOfBothShapes)
{
    SquareSheet s;
    s.sheet.GetOptions().SetDefaultLineStyle(KIND_RECTANGLE, s.red);
    s.sheet.GetOptions().SetDefaultFillStyle(KIND_ELLIPSE, s.hatched);
    CDrawSquare rect(&s.sheet, KIND_RECTANGLE);
    CDrawSquare ellipse(&s.sheet, KIND_ELLIPSE);
    EXPECT_EQ(rect.GetKind(), 136);
    EXPECT_EQ(ellipse.GetKind(), 135);
    EXPECT_EQ(rect.GetToolCommandId(), DocumentedCommandId(ID_TOOL_RECTANGLE));
    EXPECT_EQ(ellipse.GetToolCommandId(), DocumentedCommandId(ID_TOOL_ELLIPSE));
    EXPECT_EQ(rect.GetTag(), wxS("RECTANGLE"));
    EXPECT_EQ(ellipse.GetTag(), wxS("ELLIPSE"));
    wxString name;
    EXPECT_EQ(rect.GetName(name), wxString::FromUTF8("Прямоугольник-эллипс"));
    EXPECT_TRUE(rect.HasProperties());
    EXPECT_EQ(rect.placing, 1);
    // The defaults of each kind.
    EXPECT_EQ(rect.m_style, s.red);
    EXPECT_EQ(rect.m_fill, 0);
    EXPECT_EQ(ellipse.m_style, 0);
    EXPECT_EQ(ellipse.m_fill, s.hatched);
}

// Expected Distance results for one point, first with no fill and then with a fill.
struct PickCase {
    double x, y;
    double unfilled, filled;
};

TEST(DrawSquare, RectangleDistance)
{
    SquareSheet s;
    std::unique_ptr<CDrawSquare> rect(s.Make(KIND_RECTANGLE, {0, 0}, {100, 50}));
    // Box 0..100 by 0..50. At (50, 25) the nearest edges are 25 away, and a filled box gives 0
    // inside. At (150, 25) both cases give 50. At (300, 25) the expected value is 100, not the 200
    // to the right edge.
    const PickCase cases[] = {
        {50, 25, 25, 0}, {10, 25, 10, 0}, {50, 3, 3, 0}, {0, 0, 0, 0}, {150, 25, 50, 50}, {300, 25, 100, 100},
    };
    for (const auto& c : cases) {
        rect->m_fill = 0;
        EXPECT_DOUBLE_EQ(rect->Distance(CDoublePoint(c.x, c.y)), c.unfilled) << c.x << "," << c.y;
        rect->m_fill = static_cast<std::uint16_t>(s.hatched);
        EXPECT_DOUBLE_EQ(rect->Distance(CDoublePoint(c.x, c.y)), c.filled) << c.x << "," << c.y;
    }
}

TEST(DrawSquare, EllipseDistanceAndInside)
{
    SquareSheet s;
    // The corners are given in reverse order. The centre is still (50, 25), with rx 50 and ry 25.
    std::unique_ptr<CDrawSquare> e(s.Make(KIND_ELLIPSE, {100, 50}, {0, 0}));  // rx 50, ry 25
    bool inside = false;
    // The centre gives sqrt(50² + 25²), about 55.90, and sets inside. (100, 25) lies on the
    // outline and gives 0. (150, 25) again gives about 55.90, with inside cleared.
    EXPECT_NEAR(e->EllipseDistance({50, 25}, inside), std::sqrt(50.0 * 50 + 25 * 25), 1e-9);
    EXPECT_TRUE(inside);
    EXPECT_NEAR(e->EllipseDistance({100, 25}, inside), 0, 1e-9);
    EXPECT_TRUE(inside);
    EXPECT_NEAR(e->EllipseDistance({150, 25}, inside), std::sqrt(50.0 * 50 + 25 * 25), 1e-9);
    EXPECT_FALSE(inside);
    EXPECT_GT(e->Distance({50, 25}), 50);
    e->m_fill = static_cast<std::uint16_t>(s.hatched);
    EXPECT_DOUBLE_EQ(e->Distance({50, 25}), 0);
    // A flat box has no inside and gives finite distances (no NaN).
    std::unique_ptr<CDrawSquare> flat(s.Make(KIND_ELLIPSE, {0, 10}, {100, 10}));
    const double d = flat->EllipseDistance({50, 10}, inside);
    EXPECT_FALSE(inside);
    EXPECT_DOUBLE_EQ(d, 0);
    EXPECT_DOUBLE_EQ(flat->Distance({50, 20}), 10);
}

TEST(DrawSquare, IntersectsRect)
{
    SquareSheet s;
    std::unique_ptr<CDrawSquare> rect(s.Make(KIND_RECTANGLE, {0, 0}, {100, 50}));
    // The four arguments run x-from, x-to, y-from, y-to. For example, 20..80 by 10..40 lies wholly
    // within the 100 by 50 box.
    EXPECT_TRUE(rect->IntersectsRect(50, 50, 25, 25));       // a point inside picks
    EXPECT_FALSE(rect->IntersectsRect(20, 80, 10, 40));      // wholly inside, unfilled: no
    EXPECT_TRUE(rect->IntersectsRect(90, 110, 10, 40));      // crosses the right edge
    EXPECT_FALSE(rect->IntersectsRect(110, 120, 10, 40));    // beside
    EXPECT_TRUE(rect->IntersectsRect(-10, 110, -10, 60));    // contains it
    rect->m_fill = static_cast<std::uint16_t>(s.hatched);
    EXPECT_TRUE(rect->IntersectsRect(20, 80, 10, 40));

    std::unique_ptr<CDrawSquare> e(s.Make(KIND_ELLIPSE, {0, 0}, {100, 50}));
    // The ellipse picks a box lying inside it even with no fill. The rectangle just above did not.
    EXPECT_TRUE(e->IntersectsRect(40, 60, 20, 30));          // inside the ellipse, fill plays no part
    EXPECT_FALSE(e->IntersectsRect(0, 5, 0, 5));             // the box corner lies outside the ellipse
    EXPECT_TRUE(e->IntersectsRect(-10, 110, -10, 60));
    EXPECT_TRUE(e->IntersectsRect(95, 120, 20, 30));         // crosses the right end
    EXPECT_FALSE(e->IntersectsRect(120, 130, 20, 30));
}

TEST(DrawSquare, PaintsInTheThreeStates)
{
    SquareSheet s;
    std::unique_ptr<CDrawSquare> rect(s.Make(KIND_RECTANGLE, {10, 20}, {110, 70}, s.hatched));
    std::unique_ptr<CDrawSquare> e(s.Make(KIND_ELLIPSE, {10, 20}, {110, 70}, s.hatched));
    for (int state : {PAINT_NORMAL, PAINT_SELECTED, PAINT_PROPERTIES}) {
        const Painted r = Paint(*rect, state);
        const auto rects = r.Of(DrawRecord::Rectangle);
        ASSERT_EQ(rects.size(), 1u) << state;
        EXPECT_EQ(rects[0].points[0], CPoint(10, 20));
        EXPECT_EQ(rects[0].points[1], CPoint(110, 70));
        // The pen colour is the style record's 0x0000FF, passed through the state's colour rule.
        EXPECT_EQ(rects[0].pen.colour, CContext::PaintColour(0x0000FF, state)) << state;
        EXPECT_FALSE(rects[0].pen.dashes.empty()) << "style 1 is dashed";
        if (state == PAINT_PROPERTIES) {
            EXPECT_EQ(rects[0].brush.kind, DeviceBrush::Null) << "never filled with the panel open";
        } else {
            EXPECT_EQ(rects[0].brush.kind, DeviceBrush::Hatched);
            EXPECT_EQ(rects[0].brush.colour, 0xFF0000u);
        }
        EXPECT_EQ(rects[0].rop, R2_COPYPEN);
        const Painted p = Paint(*e, state);
        ASSERT_EQ(p.Of(DrawRecord::Ellipse).size(), 1u);
        // An ellipse paints one ellipse record and no rectangle record.
        EXPECT_TRUE(p.Of(DrawRecord::Rectangle).empty());
    }
    rect->m_fill = 0;
    // With no fill the normal state also uses a null brush.
    EXPECT_EQ(Paint(*rect, PAINT_NORMAL).Of(DrawRecord::Rectangle)[0].brush.kind, DeviceBrush::Null);
}

TEST(DrawSquare, XmlRoundTripInEveryShapeAndOrder)
{
    SquareSheet s;
    // This runs 8 cases: both kinds, both corner orders, with and without the hatch fill.
    for (int kind : {KIND_RECTANGLE, KIND_ELLIPSE})
        for (bool swapped : {false, true})
            for (short fill : {short(0), s.hatched}) {
                std::unique_ptr<CDrawSquare> shape(s.Make(kind, {10.5, -20}, {300, 400.25}, fill));
                if (swapped)
                    std::swap(shape->a, shape->b);
                const std::string first = ElementOf(*shape);
                // Without a sheet the ids stay as written (the sheet's id
                // mapping is covered by the sheet round trip).
                auto loaded = ReadXml(XmlOf(*shape), nullptr);
                ASSERT_TRUE(loaded);
                auto* square = dynamic_cast<CDrawSquare*>(loaded.get());
                ASSERT_TRUE(square);
                EXPECT_EQ(square->GetKind(), kind);
                // The reloaded element text matches exactly, swapped corners included, so the
                // corners are written in the order they are stored.
                EXPECT_EQ(ElementOf(*square), first);
                EXPECT_TRUE(square->IsEqual(*shape));
            }
    std::unique_ptr<CDrawSquare> shape(s.Make(KIND_RECTANGLE, {0, 0}, {5, 5}));
    // rfind with position 0 returns 0 only when the element text begins with the given prefix.
    // This fixes the element name and the five-decimal point format up to the style value.
    EXPECT_EQ(ElementOf(*shape).rfind("<RECTANGLE a='0.00000,0.00000' b='1.00000,1.00000' style='", 0), 0u)
        << ElementOf(*shape);
}

TEST(DrawSquare, LoadingMakesTheStyleTheKindsDefault)
{
    SquareSheet s;
    // The attribute names s.red as its file id. SquareSheet registered that style under the same
    // id, so the id resolves to the red entry.
    auto loaded = ReadXml("<RECTANGLE a=\"0,0\" b=\"10,10\" style=\"" + std::to_string(s.red) + "\" fill=\"0\"/>",
                          &s.sheet);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(s.sheet.GetOptions().GetDefaultLineStyle(KIND_RECTANGLE),
              static_cast<CDrawSquare*>(loaded.get())->m_style);
    EXPECT_EQ(s.sheet.GetOptions().FindLineStyle(static_cast<CDrawSquare*>(loaded.get())->m_style),
              (LineStyleRecord{1, 2, 0x0000FF}));
    // Missing attributes keep the constructor's values.
    auto bare = ReadXml("<ELLIPSE/>", &s.sheet);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->a, CDoublePoint(0, 0));
}

// A loaded shape takes the style entry the file gave, so that an unchanged
// design saves the ids it was read with: no copy is added, every shape of a
// look shares the entry, and the kind's default follows the shape.
TEST(DrawSquare, LoadedShapeTakesTheStyleTheFileGaveAndMakesItTheKindsDefault)
{
    for (const char* element : {"RECTANGLE", "ELLIPSE", "POLYGON"}) {
        SCOPED_TRACE(element);
        SquareSheet s;
        CDesignOptions& options = s.sheet.GetOptions();
        // The same text is used for all three elements, with a, b and pos all present.
        const std::string xml = std::string("<") + element + " a=\"0,0\" b=\"10,10\" pos=\"0,0\" style=\"" +
                                std::to_string(s.red) + "\" fill=\"0\"/>";
        const int kind = std::string(element) == "RECTANGLE" ? KIND_RECTANGLE
                         : std::string(element) == "ELLIPSE" ? KIND_ELLIPSE
                                                             : KIND_POLYGON;
        // A polygon is not a CDrawSquare, so the second cast, which takes a reference, handles it.
        auto styleOf = [](const CDrawingObject& o) {
            if (auto* square = dynamic_cast<const CDrawSquare*>(&o))
                return static_cast<short>(square->m_style);
            return static_cast<short>(dynamic_cast<const CDrawPolygon&>(o).m_style);
        };

        const int count = options.GetStyleTable().GetCount();
        // Looks up the index the file id maps to. Both loads are expected to store exactly this
        // index.
        const short loaded = options.MapStyleFileId(s.red);
        auto first = ReadXml(xml, &s.sheet);
        ASSERT_TRUE(first);
        EXPECT_EQ(styleOf(*first), loaded);
        EXPECT_EQ(options.FindLineStyle(loaded), (LineStyleRecord{1, 2, 0x0000FF}));
        EXPECT_EQ(options.GetDefaultLineStyle(kind), loaded);

        auto second = ReadXml(xml, &s.sheet);
        ASSERT_TRUE(second);
        EXPECT_EQ(styleOf(*second), loaded);
        // Loading the same text a second time must leave the style table's size unchanged.
        EXPECT_EQ(options.GetStyleTable().GetCount(), count) << "a copy was added";
        EXPECT_EQ(options.MapStyleFileId(s.red), loaded);  // the file's mapping is kept
    }
}

// Says which optional parts a legacy body of this code holds around its two points.
struct LegacyCase {
    int code;
    int kind;
    bool widthByte;
    bool styleId;
    bool fillId;
    bool leadingShort;
};

TEST(DrawSquare, LegacyRecordsOfEveryCode)
{
    // Codes 35 and 40 make ellipses, and 36 and 41 make rectangles, with bare bodies except 41's
    // width byte. Codes 44 and 45 add a style id. Codes 135 and 136 add a leading short, a style
    // id and a fill id.
    const LegacyCase cases[] = {
        {35, 135, false, false, false, false}, {40, 135, false, false, false, false},
        {36, 136, false, false, false, false}, {41, 136, true, false, false, false},
        {44, 135, false, true, false, false},  {45, 136, false, true, false, false},
        {135, 135, false, true, true, true},   {136, 136, false, true, true, true},
    };
    for (const auto& c : cases) {
        SquareSheet s;
        // File ids 7 and 9 as a legacy table would load them.
        const short styleIndex = s.sheet.GetOptions().AddLineStyle(LineStyleRecord{2, 4, 0x00FF00}, 7);
        const short fillIndex = s.sheet.GetOptions().AddFillStyle(FillStyleRecord{0, 0x123456}, 9);
        Bytes bytes;
        // The body is built as: optional leading short, the two points, an optional width byte, an
        // optional style id, then an optional fill id.
        if (c.leadingShort)
            bytes.Int16(0x5555);
        bytes.Point(10, 20).Point(-30, 40);
        if (c.widthByte)
            bytes.Byte(3);
        if (c.styleId)
            bytes.Int16(7);
        if (c.fillId)
            bytes.Int16(9);
        bytes.Byte(0xEE);  // the next record's code: must stay unread
        CStreamMemory stream;
        bytes.To(stream);
        auto object = CObjectFactory::Get().LoadLegacy(c.code, &s.sheet, stream);
        ASSERT_TRUE(object) << c.code;
        auto* shape = dynamic_cast<CDrawSquare*>(object.get());
        ASSERT_TRUE(shape) << c.code;
        EXPECT_EQ(shape->GetKind(), c.kind) << c.code;
        EXPECT_EQ(shape->a, CDoublePoint(10, 20));
        EXPECT_EQ(shape->b, CDoublePoint(-30, 40));
        const LineStyleRecord style = s.sheet.GetOptions().FindLineStyle(static_cast<short>(shape->m_style));
        // With no style id, the shape must use a style whose record is {0, width, 0}. The width is
        // 3 when a width byte was written, and 1 otherwise.
        if (c.styleId)
            EXPECT_EQ(shape->m_style, styleIndex) << c.code;
        else
            EXPECT_EQ(style, (LineStyleRecord{0, c.widthByte ? 3 : 1, 0})) << c.code;
        EXPECT_EQ(shape->m_fill, c.fillId ? fillIndex : 0) << c.code;
        BYTE next = 0;
        // Reading 0xEE next shows the loader consumed exactly its body.
        ASSERT_TRUE(stream.ReadByte(next));
        EXPECT_EQ(next, 0xEE) << c.code;
    }
}

TEST(DrawSquare, TruncatedLegacyRecordsThrow)
{
    for (int code : {35, 41, 45, 136}) {
        SquareSheet s;
        CStreamMemory stream;
        // This body is one point and one short, which falls short of the two points each of these
        // codes reads.
        Bytes().Point(1, 2).Int16(3).To(stream);
        EXPECT_THROW(CObjectFactory::Get().LoadLegacy(code, &s.sheet, stream), CStreamException) << code;
    }
}

TEST(DrawSquare, ClickClickPlacementSelectsTheNewShape)
{
    SquareSheet s;
    auto* tool = new CDrawSquare(&s.sheet, KIND_RECTANGLE);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    const std::size_t levels = s.sheet.GetUndoLevelCount();
    // The press at (10, 10) fixes the first corner. The release at (12, 12) is within the drag
    // threshold, so no shape is made yet.
    s.sheet.ToolLButtonDown({10, 10}, {10, 10});
    s.sheet.ToolLButtonUp({12, 12}, {12, 12});  // a small drag is not a box yet
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u);
    s.sheet.ToolMouseMove({60, 40}, {60, 40});
    // The second press completes the box from (10, 10) to (60, 40) and adds it.
    s.sheet.ToolLButtonDown({60, 40}, {60, 40});
    ASSERT_EQ(s.sheet.GetObjectCount(), 1u);
    auto* shape = dynamic_cast<CDrawSquare*>(s.sheet.GetObjects().front());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->a, CDoublePoint(10, 10));
    EXPECT_EQ(shape->b, CDoublePoint(60, 40));
    EXPECT_TRUE(s.sheet.IsSelected(shape));
    EXPECT_TRUE(s.sheet.IsSingleSelection());
    // After placing a shape, the tool is replaced by the edit tool.
    EXPECT_EQ(s.sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
    EXPECT_GT(s.sheet.GetUndoLevelCount(), levels);
    s.sheet.Undo(true);
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u);
}

TEST(DrawSquare, DragOfElevenUnitsFinishesOnRelease)
{
    for (CDoublePoint end : {CDoublePoint(21, 10), CDoublePoint(10, -1), CDoublePoint(20, 20)}) {
        SquareSheet s;
        s.sheet.SelectTool(std::make_unique<CDrawSquare>(&s.sheet, KIND_ELLIPSE));
        s.sheet.ToolLButtonDown({10, 10}, {10, 10});
        s.sheet.ToolMouseMove(end, end);
        s.sheet.ToolLButtonUp(end, end);
        // The drag must exceed 10 units on some axis. (21, 10) moves 11 in x and (10, -1) moves 11
        // in y, so both make a shape. (20, 20) moves exactly 10 on each axis and makes none.
        const bool expectShape = std::fabs(end.x - 10) > 10 || std::fabs(end.y - 10) > 10;
        EXPECT_EQ(s.sheet.GetObjectCount(), expectShape ? 1u : 0u) << end.x << "," << end.y;
    }
}

TEST(DrawSquare, RightClickCancelsTheCornerThenLeavesTheTool)
{
    SquareSheet s;
    auto* tool = new CDrawSquare(&s.sheet, KIND_RECTANGLE);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    s.sheet.ToolLButtonDown({10, 10}, {10, 10});
    // The first press clears placing, which marks the first corner as set.
    EXPECT_EQ(tool->placing, 0);
    // The first right click only drops the pending corner: it returns 1, keeps the tool and
    // restores placing to 1. The second returns 0 and leaves the tool.
    EXPECT_EQ(s.sheet.ToolRButtonUp({10, 10}, {10, 10}), 1);
    EXPECT_EQ(s.sheet.GetTool(), tool);
    EXPECT_EQ(tool->placing, 1);
    EXPECT_EQ(s.sheet.ToolRButtonUp({10, 10}, {10, 10}), 0);
    EXPECT_NE(s.sheet.GetTool(), tool);
}

TEST(DrawSquare, TransformAboutANonZeroCentre)
{
    SquareSheet s;
    std::unique_ptr<CDrawSquare> rect(s.Make(KIND_RECTANGLE, {110, 220}, {150, 240}));
    // Relative to (100, 200), a (10, 20) becomes (-20, 10), giving (80, 210). b (50, 40) becomes
    // (-40, 50), giving (60, 250).
    rect->Transform(100, 200, TRANSFORM_ROTATE_CW);  // (dx, dy) -> (-dy, dx)
    EXPECT_EQ(rect->a, CDoublePoint(80, 210));
    EXPECT_EQ(rect->b, CDoublePoint(60, 250));
    rect->Transform(100, 200, TRANSFORM_ROTATE_CCW);
    EXPECT_EQ(rect->a, CDoublePoint(110, 220));
    EXPECT_EQ(rect->b, CDoublePoint(150, 240));
    // The mirror reflects x about 100: 110 becomes 90 and 150 becomes 50, while y is kept.
    rect->Transform(100, 200, TRANSFORM_MIRROR);
    EXPECT_EQ(rect->a, CDoublePoint(90, 220));
    EXPECT_EQ(rect->b, CDoublePoint(50, 240));
}

TEST(DrawSquare, StylesFollowThePanelAndTheDefaults)
{
    SquareSheet s;
    std::unique_ptr<CDrawSquare> e(s.Make(KIND_ELLIPSE, {0, 0}, {10, 10}, s.hatched));
    // Opening the panel is expected to make this shape's style and fill the ellipse defaults.
    // EndEdit then detaches the panel.
    e->ShowProperties(1);
    EXPECT_EQ(e->m_panelAttached, 1);
    EXPECT_EQ(s.sheet.GetOptions().GetDefaultLineStyle(KIND_ELLIPSE), s.red);
    EXPECT_EQ(s.sheet.GetOptions().GetDefaultFillStyle(KIND_ELLIPSE), s.hatched);
    e->EndEdit();
    EXPECT_EQ(e->m_panelAttached, 0);
    s.sheet.GetOptions().SetDefaultLineStyle(KIND_ELLIPSE, 0);
    s.sheet.GetOptions().SetDefaultFillStyle(KIND_ELLIPSE, 0);
    // ApplyDefaultStyle copies the kind's defaults, now both 0, back into the shape.
    e->ApplyDefaultStyle();
    EXPECT_EQ(e->m_style, 0);
    EXPECT_EQ(e->m_fill, 0);
}

TEST(DrawSquare, ResizeByHandleIsUndoneInOneLevel)
{
    SquareSheet s;
    // With the origin at (0, 0), the point given to HitHandle lands near corner b at (200, 150).
    s.sheet.GetViewTransform().SetOriginXY(0, 0);
    CDrawSquare* rect = s.Make(KIND_RECTANGLE, {100, 100}, {200, 150});
    s.sheet.Add(std::unique_ptr<CDrawingObject>(rect));
    const std::string before = ElementOf(*rect);
    // The undo level is opened and the shape marked before the drag, so that one Undo restores the
    // pre-drag state.
    s.sheet.SetNewUndoLevel();
    s.sheet.MarkChangeForUndo(rect);
    const int handle = rect->HitHandle({204, 154});
    ASSERT_EQ(handle, 2);
    // Handle 2 moves b by the (20, 10) offset, from (200, 150) to (220, 160).
    rect->DragHandle(handle, {20, 10});
    EXPECT_EQ(rect->b, CDoublePoint(220, 160));
    s.sheet.Undo(true);
    // The object is fetched from the sheet again rather than reusing rect, and compared by its
    // element text.
    auto* restored = s.sheet.GetObjects().front();
    EXPECT_EQ(ElementOf(*restored), before);
}

}  // namespace
