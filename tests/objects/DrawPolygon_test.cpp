// Polygons and arcs: outline sampling and normalisation, drawing point by
// point in every mode, node editing, box scaling, transforms, picking,
// painting, and both stored forms.
#include <gtest/gtest.h>

#include "model/ListOfFillStyles.h"
#include "model/ListOfStyles.h"
#include "objects/DrawPolygon.h"
#include "objects/FakeEditor.h"
#include "objects/ShapeTestSupport.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

// Polygon fixture: adds one line style and one fill style to the sheet and starts the shared tool
// settings in free mode.
struct PolySheet : TestSheet {
    short style = 0;
    short fill = 0;
    PolySheet()
    {
        // Entered as if read from a file under the id equal to the index they
        // get, so that an element naming that id finds them again.
        const short styleId = static_cast<short>(sheet.GetOptions().GetStyleTable().GetCount());
        style = sheet.GetOptions().AddLineStyle(LineStyleRecord{0, 3, 0x00AA00}, styleId);
        const short fillId = static_cast<short>(sheet.GetOptions().GetFillTable().GetCount());
        fill = sheet.GetOptions().AddFillStyle(FillStyleRecord{5, 0x0000FF}, fillId);
        sheet.GetViewTransform().SetOriginXY(0, 0);
        CDrawingToolSettings::Current().SetPolygonMode(CDrawingToolSettings::MODE_FREE);
    }
    // CDrawingToolSettings::Current() is shared by all tests. Resetting the mode here stops a
    // test's mode change from reaching the next one.
    ~PolySheet() { CDrawingToolSettings::Current().SetPolygonMode(CDrawingToolSettings::MODE_FREE); }
    // A placed polygon at a with the vertices (relative, straight unless given).
    CDrawPolygon* Make(CDoublePoint at, std::vector<PolygonVertex> vertices, short withFill = 0)
    {
        // Built with record code 43 and not added to the sheet: the caller owns the pointer,
        // either by a unique_ptr or by handing it to the sheet.
        auto* p = new CDrawPolygon(&sheet, 43);
        p->a = at;
        p->m_style = static_cast<std::uint16_t>(style);
        p->m_fill = static_cast<std::uint16_t>(withFill);
        // SetVertices normalises the box and the outline, so a and b can change here (see the
        // normalisation test).
        p->SetVertices(std::move(vertices));
        return p;
    }
};

// Vertices are stored relative to a; this gives the sheet coordinates the tests compare against.
std::vector<CDoublePoint> Absolute(const CDrawPolygon& p)
{
    std::vector<CDoublePoint> out;
    for (const auto& v : p.GetVertices())
        out.emplace_back(v.x + p.a.x, v.y + p.a.y);
    return out;
}

TEST(DrawPolygon, FixedAnswers)
{
    PolySheet s;
    s.sheet.GetOptions().SetDefaultLineStyle(KIND_POLYGON, s.style);
    CDrawPolygon tool(&s.sheet);
    EXPECT_EQ(tool.GetKind(), 51);
    EXPECT_EQ(tool.GetToolCommandId(), DocumentedCommandId(ID_TOOL_POLYGON));
    EXPECT_EQ(tool.GetContextMenuId(), pelmar::res::kPolygonContextMenu);
    EXPECT_TRUE(tool.HasProperties());
    wxString name;
    EXPECT_EQ(tool.GetName(name), wxString::FromUTF8("Полигон-дуга"));
    EXPECT_EQ(tool.placing, 1);
    EXPECT_TRUE(tool.IsEmpty());
    // The start style by record code.
    EXPECT_EQ(tool.m_style, s.style);
    // Code 51, like the default tool, takes the kind's default style set at 333; codes 33 and 32
    // force styles 1 and 0.
    EXPECT_EQ(CDrawPolygon(&s.sheet, 51).m_style, s.style);
    EXPECT_EQ(CDrawPolygon(&s.sheet, 33).m_style, 1);
    EXPECT_EQ(CDrawPolygon(&s.sheet, 32).m_style, 0);
}

TEST(DrawPolygon, ArcSamplingGivesTwentyTwoPointsOnTheBezier)
{
    std::vector<CDoublePoint> out;
    CDrawPolygon::AppendArc(out, {0, 0}, {40, 20}, 2);
    // The start is written once, then 21 samples at t = k/20 land at out[1 + k]. So out[1] repeats
    // the start, out[11] is t = 0.5 and out[21] is the end.
    ASSERT_EQ(out.size(), 22u);
    EXPECT_EQ(out[0], CDoublePoint(0, 0));
    EXPECT_EQ(out[1], CDoublePoint(0, 0));
    EXPECT_EQ(out[21], CDoublePoint(40, 20));
    // t = 0.5 with controls (0, 10) and (20, 20): 0.375*(0,10) + 0.375*(20,20) + 0.125*(40,20).
    EXPECT_NEAR(out[11].x, 12.5, 1e-9);
    EXPECT_NEAR(out[11].y, 13.75, 1e-9);
    // The concave arc leaves A horizontally: controls (20, 0) and (40, 10).
    out.clear();
    CDrawPolygon::AppendArc(out, {0, 0}, {40, 20}, 1);
    EXPECT_NEAR(out[11].x, 27.5, 1e-9);
    EXPECT_NEAR(out[11].y, 6.25, 1e-9);
}

TEST(DrawPolygon, NormalisationTruncatesTheBoxAndKeepsThePlaces)
{
    PolySheet s;
    std::unique_ptr<CDrawPolygon> p(s.Make({10.6, 20.6}, {V(0, 0), V(100, 0), V(100, 50)}));
    // a is truncated to whole units, from (10.6, 20.6) to (10, 20). The 0.6 remainder moves into
    // every vertex so the absolute places stay put. b is a plus the vertices' extent, 100 by 50.
    EXPECT_EQ(p->a, CDoublePoint(10, 20));
    EXPECT_EQ(p->b, CDoublePoint(110, 70));
    const auto& v = p->GetVertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0].x, 0.6, 1e-9);
    EXPECT_NEAR(v[1].x, 100.6, 1e-9);
    EXPECT_NEAR(v[2].y, 50.6, 1e-9);
    // end counts the outline points up to and including that vertex, so three straight vertices
    // end at 1, 2 and 3.
    EXPECT_EQ(v[0].end, 1);
    EXPECT_EQ(v[2].end, 3);
    // An arc segment adds its samples to the outline.
    std::unique_ptr<CDrawPolygon> arc(s.Make({0, 0}, {V(0, 0), V(40, 20, 2)}));
    // One point for the first vertex plus the 22 arc samples gives 23 points, and the arc vertex
    // ends at 23.
    EXPECT_EQ(arc->GetOutline().size(), 23u);
    EXPECT_EQ(arc->GetVertices()[1].end, 23);
}

// Draws with the tool: clicks at the points, then a double click at the last.
CDrawPolygon* Draw(PolySheet& s, const std::vector<CDoublePoint>& clicks)
{
    auto* tool = new CDrawPolygon(&s.sheet);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    // Called before any click, so the drawing starts from whatever ShowProperties(0) leaves in
    // place.
    tool->ShowProperties(0);
    // Each point but the last is reached by a move and then a click; the last is clicked and then
    // double-clicked, which finishes the drawing.
    for (std::size_t i = 0; i + 1 < clicks.size(); ++i) {
        s.sheet.ToolMouseMove(clicks[i], clicks[i]);
        s.sheet.ToolLButtonDown(clicks[i], clicks[i]);
    }
    s.sheet.ToolMouseMove(clicks.back(), clicks.back());
    s.sheet.ToolLButtonDown(clicks.back(), clicks.back());
    s.sheet.ToolLButtonDblClk(clicks.back(), clicks.back());
    if (s.sheet.GetObjectCount() == 0)
        return nullptr;
    return dynamic_cast<CDrawPolygon*>(s.sheet.GetObjects().back());
}

TEST(DrawPolygon, FreeDrawingFinishesSelectedWithTheSelectTool)
{
    PolySheet s;
    CDrawPolygon* p = Draw(s, {{10, 10}, {110, 10}, {110, 60}});
    ASSERT_TRUE(p);
    EXPECT_EQ(s.sheet.GetObjectCount(), 1u);
    // The double click adds no extra vertex: the three clicks give three vertices, and the box
    // runs from the first to the last.
    EXPECT_EQ(Absolute(*p), (std::vector<CDoublePoint>{{10, 10}, {110, 10}, {110, 60}}));
    EXPECT_EQ(p->a, CDoublePoint(10, 10));
    EXPECT_EQ(p->b, CDoublePoint(110, 60));
    EXPECT_EQ(p->placing, 1);
    EXPECT_TRUE(s.sheet.IsSelected(p));
    // Finishing selects the new polygon and hands the sheet over to the edit tool. One undo
    // removes the whole drawing.
    EXPECT_EQ(s.sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
    s.sheet.Undo(true);
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u);
}

TEST(DrawPolygon, ArcModeAndRightClickKeepTheTool)
{
    PolySheet s;
    auto* tool = new CDrawPolygon(&s.sheet);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    CDrawingToolSettings::Current().OnArcCommand();
    // From free mode the arc command gives the convex arc mode; later the arc mode stored at 444
    // picks the concave one instead.
    EXPECT_EQ(CDrawingToolSettings::Current().GetPolygonMode(), CDrawingToolSettings::MODE_ARC_CONVEX);
    s.sheet.ToolLButtonDown({0, 0}, {0, 0});
    s.sheet.ToolLButtonDown({40, 20}, {40, 20});
    // The right click returns 1 and keeps the polygon tool active.
    EXPECT_EQ(s.sheet.ToolRButtonUp({40, 20}, {40, 20}), 1);
    EXPECT_EQ(s.sheet.GetTool(), tool);
    // The drawing menu's "line" switches the mode for the next segment.
    s.sheet.ToolContextCommand(CDrawPolygon::CMD_LINE, {40, 20});
    EXPECT_EQ(CDrawingToolSettings::Current().GetArcMode(), 0);
    s.sheet.ToolLButtonDown({80, 20}, {80, 20});
    s.sheet.ToolFinishDrawing({80, 20});
    ASSERT_EQ(s.sheet.GetObjectCount(), 1u);
    auto* p = dynamic_cast<CDrawPolygon*>(s.sheet.GetObjects().front());
    ASSERT_EQ(p->GetVertices().size(), 3u);
    // The segment drawn in arc mode gives vertex 1 arc 2. After CMD_LINE, the next segment is
    // straight.
    EXPECT_EQ(p->GetVertices()[1].arc, 2);
    EXPECT_EQ(p->GetVertices()[2].arc, 0);
    CDrawingToolSettings::Current().OnPolygonCommand();
    EXPECT_EQ(CDrawingToolSettings::Current().GetPolygonMode(), CDrawingToolSettings::MODE_FREE);
    CDrawingToolSettings::Current().SetArcMode(1);
    CDrawingToolSettings::Current().OnArcCommand();
    EXPECT_EQ(CDrawingToolSettings::Current().GetPolygonMode(), CDrawingToolSettings::MODE_ARC_CONCAVE);
}

TEST(DrawPolygon, ARightClickOffersTheDrawingMenuWhoseFinishMayEndTheToolInside)
{
    PolySheet s;
    CFakeEditor editor;
    auto* tool = new CDrawPolygon(&s.sheet);
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    CDrawingToolSettings::Current().OnPolygonCommand();
    s.sheet.ToolLButtonDown({0, 0}, {0, 0});
    s.sheet.ToolLButtonDown({40, 20}, {40, 20});
    std::vector<int> menus;
    // The handler runs while ToolRButtonUp is still inside the old tool. Calling GetKind on the
    // replaced tool checks that the sheet has not destroyed it yet.
    editor.showContextMenu = [&](int menu) {
        menus.push_back(menu);
        // "Finish drawing" is chosen while the menu is open: the tool is
        // replaced from inside its own handler and must outlive it.
        s.sheet.ToolFinishDrawing({40, 20});
        EXPECT_NE(s.sheet.GetTool(), tool);
        EXPECT_EQ(tool->GetKind(), KIND_POLYGON);
    };
    EXPECT_EQ(s.sheet.ToolRButtonUp({40, 20}, {40, 20}), 1);
    // Only the drawing menu is shown, once. After the handler returns, the sheet holds the
    // finished polygon and the edit tool.
    EXPECT_EQ(menus, std::vector<int>{CDrawPolygon::kDrawingMenu});
    ASSERT_NE(s.sheet.GetTool(), nullptr);
    EXPECT_EQ(s.sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
    ASSERT_EQ(s.sheet.GetObjectCount(), 1u);
    EXPECT_EQ(s.sheet.GetObjects().front()->GetKind(), KIND_POLYGON);
}

TEST(DrawPolygon, NinetyDegreeModeMakesElbowCorners)
{
    PolySheet s;
    CDrawingToolSettings::Current().SetPolygonMode(CDrawingToolSettings::MODE_90);
    CDrawPolygon* p = Draw(s, {{0, 0}, {50, 30}});
    ASSERT_TRUE(p);
    // Horizontal first: the corner (50, 0), then the end.
    EXPECT_EQ(Absolute(*p), (std::vector<CDoublePoint>{{0, 0}, {50, 0}, {50, 30}}));
}

TEST(DrawPolygon, FortyFiveDegreeModeLandsOnWholeUnits)
{
    struct Case {
        CDoublePoint cursor, expected;
    };
    // The expected point is the cursor forced onto the nearest 0, 45 or 90 degree line from (0,
    // 0). x is truncated to whole units while y keeps the cursor's value: (30.5, 27.3) gives x =
    // trunc(27.3) = 27 and y = 27.3.
    const Case cases[] = {
        {{30, 28}, {28, 28}},    // near the diagonal: x = L.x + dy
        {{-30, 28}, {-28, 28}},  // diagonal to the left
        {{40, 5}, {40, 0}},      // near horizontal
        {{3, 40}, {0, 40}},      // near vertical
        {{30.5, 27.3}, {27, 27.3}},
    };
    for (const auto& c : cases) {
        PolySheet s;
        CDrawingToolSettings::Current().SetPolygonMode(CDrawingToolSettings::MODE_45);
        CDrawPolygon tool(&s.sheet);
        tool.OnLButtonDown({0, 0}, {0, 0});
        tool.OnMouseMove(c.cursor, c.cursor);
        EXPECT_EQ(tool.b, c.expected) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(tool.b.x, std::trunc(tool.b.x));
    }
}

TEST(DrawPolygon, NodeEditing)
{
    PolySheet s;
    CDrawPolygon* p = s.Make({0, 0}, {V(0, 0), V(100, 0), V(100, 100)});
    s.sheet.Add(std::unique_ptr<CDrawingObject>(p));
    s.sheet.SetNewUndoLevel();
    // Arc on the segment (100,0)-(100,100): vertex 2.
    s.sheet.MarkChangeForUndo(p);
    p->OnContextCommand(CDrawPolygon::CMD_ARC_CONCAVE, {101, 50});
    EXPECT_EQ(p->GetVertices()[2].arc, 1);
    // The closing edge answers 0: an arc there does nothing...
    p->OnContextCommand(CDrawPolygon::CMD_ARC_CONVEX, {40, 60});
    EXPECT_EQ(p->GetVertices()[0].arc, 0);
    // ...and a node added there goes before the first vertex.
    p->OnContextCommand(CDrawPolygon::CMD_ADD_NODE, {40, 60});
    ASSERT_EQ(p->GetVertices().size(), 4u);
    EXPECT_EQ(Absolute(*p)[0], CDoublePoint(40, 60));
    // A node on the first segment goes before vertex 1... (grid 5 snaps 52 -> 50)
    p->OnContextCommand(CDrawPolygon::CMD_ADD_NODE, {52, 1});
    ASSERT_EQ(p->GetVertices().size(), 5u);
    // After the insert at the front, the segment (0, 0) to (100, 0) ends at vertex 2, so the new
    // node becomes vertex 2 and the old one moves to 3.
    EXPECT_EQ(Absolute(*p)[2], CDoublePoint(50, 0));
    // Removing the nearest vertex.
    p->OnContextCommand(CDrawPolygon::CMD_REMOVE_NODE, {41, 61});
    ASSERT_EQ(p->GetVertices().size(), 4u);
    EXPECT_EQ(Absolute(*p)[0], CDoublePoint(0, 0));
    p->OnContextCommand(CDrawPolygon::CMD_REMOVE_NODE, {50, 0});
    p->OnContextCommand(CDrawPolygon::CMD_REMOVE_NODE, {0, 0});
    ASSERT_EQ(p->GetVertices().size(), 2u);
    p->OnContextCommand(CDrawPolygon::CMD_REMOVE_NODE, {0, 0});
    EXPECT_EQ(p->GetVertices().size(), 2u) << "two vertices are the least";
    // The whole sequence was one marked change: one undo restores the triangle.
    s.sheet.Undo(true);
    auto* restored = dynamic_cast<CDrawPolygon*>(s.sheet.GetObjects().front());
    ASSERT_TRUE(restored);
    EXPECT_EQ(Absolute(*restored), (std::vector<CDoublePoint>{{0, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(restored->GetVertices()[2].arc, 0);
}

// The arc drawn from P0 to P1 belongs to P1; removing P0 leaves P1 first,
// and the first vertex carries no arc: the outline starts at P1, not at the
// box's corner.
TEST(DrawPolygon, RemovingTheFirstVertexBeforeAnArcLeavesNoCornerBehind)
{
    PolySheet s;
    PolygonVertex arc = V(100, -60);
    arc.arc = 1;
    // Relative vertices at a = (200, 200): the arc vertex sits at (300, 140) and the last at (300,
    // 200). (201, 201) picks the first vertex for removal.
    CDrawPolygon* p = s.Make({200, 200}, {V(0, 0), arc, V(100, 0)});
    s.sheet.Add(std::unique_ptr<CDrawingObject>(p));
    p->OnContextCommand(CDrawPolygon::CMD_REMOVE_NODE, {201, 201});
    ASSERT_EQ(p->GetVertices().size(), 2u);
    EXPECT_EQ(p->GetVertices()[0].arc, 0);
    EXPECT_EQ(Absolute(*p), (std::vector<CDoublePoint>{{300, 140}, {300, 200}}));
    ASSERT_FALSE(p->GetOutline().empty());
    EXPECT_EQ(p->GetOutline().front() + p->a, CDoublePoint(300, 140));
    for (const CDoublePoint& q : p->GetOutline())
        EXPECT_EQ(q.x + p->a.x, 300) << "the outline leaves the line between the two vertices at " << q.y + p->a.y;
}

TEST(DrawPolygon, HandlesMoveVerticesAndScaleTheBox)
{
    PolySheet s;
    CDrawPolygon* p = s.Make({100, 100}, {V(0, 0), V(100, 0), V(100, 50)});
    s.sheet.Add(std::unique_ptr<CDrawingObject>(p));
    // The vertex at (200, 100) is hit one unit away and answers kVertexHandle plus its index, 1.
    EXPECT_EQ(p->HitHandle({201, 99}), CDrawPolygon::kVertexHandle + 1);
    EXPECT_EQ(p->GetHitCursor({201, 99}), 8);
    EXPECT_EQ(p->HitHandle({90, 90}), 0);     // tracker corner around the box grown by 5
    // Handle 11 is the inside of the box and moves the whole polygon; a point far outside hits
    // nothing (-1).
    EXPECT_EQ(p->HitHandle({150, 125}), 11);
    EXPECT_EQ(p->HitHandle({400, 400}), -1);

    const std::size_t levels = s.sheet.GetUndoLevelCount();
    s.sheet.SetNewUndoLevel();
    s.sheet.MarkChangeForUndo(p);
    p->DragHandle(CDrawPolygon::kVertexHandle + 2, {10, 20});
    // Vertex 2 moves from (200, 150) by (10, 20), and b follows it because it is now the box's
    // extreme.
    EXPECT_EQ(Absolute(*p)[2], CDoublePoint(210, 170));
    EXPECT_EQ(p->b, CDoublePoint(210, 170));
    // Bottom-right handle: the box doubles about a.
    p->DragHandle(2, {110, 70});
    EXPECT_EQ(p->a, CDoublePoint(100, 100));
    // The box was 110 by 70, so a drag of (110, 70) on the bottom-right handle scales each
    // relative vertex by 2: (110, 70) becomes (220, 140), giving (320, 240).
    EXPECT_EQ(p->b, CDoublePoint(320, 240));
    EXPECT_EQ(Absolute(*p), (std::vector<CDoublePoint>{{100, 100}, {300, 100}, {320, 240}}));
    // Move by the inside.
    p->DragHandle(11, {-50, 5});
    EXPECT_EQ(Absolute(*p)[0], CDoublePoint(50, 105));
    EXPECT_EQ(s.sheet.GetUndoLevelCount(), levels + 1) << "one level for the whole edit";
    s.sheet.Undo(true);
    auto* restored = dynamic_cast<CDrawPolygon*>(s.sheet.GetObjects().front());
    EXPECT_EQ(Absolute(*restored), (std::vector<CDoublePoint>{{100, 100}, {200, 100}, {200, 150}}));
}

TEST(DrawPolygon, HandlesOnAFlatBoxDoNotProduceNaN)
{
    PolySheet s;
    std::unique_ptr<CDrawPolygon> p(s.Make({0, 0}, {V(0, 0), V(100, 0)}));
    // Handle 6 acts on the height; a zero height would divide by zero, so the scale stays 1 and
    // the vertices do not move.
    p->DragHandle(6, {0, 30});  // the height was 0: the scale stays 1
    for (const auto& v : Absolute(*p))
        EXPECT_TRUE(v.IsValid());
    EXPECT_EQ(Absolute(*p), (std::vector<CDoublePoint>{{0, 0}, {100, 0}}));
}

TEST(DrawPolygon, TransformsAboutANonZeroCentreSwapArcsOnQuarterTurns)
{
    PolySheet s;
    struct Case {
        int mode;
        std::vector<CDoublePoint> expected;
        int arc;
    };
    // The absolute vertices before the transform are (110, 220), (120, 220) and (120, 240), and
    // the centre is (100, 200). For CCW, (10, 20) becomes (20, -10), which is (120, 190). The
    // mirror maps x to 200 - x and keeps y.
    const Case cases[] = {
        {TRANSFORM_ROTATE_CCW, {{120, 190}, {120, 180}, {140, 180}}, 2},  // (dx,dy) -> (dy,-dx)
        {TRANSFORM_ROTATE_CW, {{80, 210}, {80, 220}, {60, 220}}, 2},
        {TRANSFORM_MIRROR, {{90, 220}, {80, 220}, {80, 240}}, 1},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CDrawPolygon> p(s.Make({110, 220}, {V(0, 0), V(10, 0), V(10, 20, 1)}));
        p->Transform(100, 200, c.mode);
        EXPECT_EQ(Absolute(*p), c.expected) << c.mode;
        // Both quarter turns change vertex 2's arc from 1 to 2; the mirror leaves it at 1.
        EXPECT_EQ(p->GetVertices()[2].arc, c.arc) << c.mode;
        // The box corner stays on whole units after the transform.
        EXPECT_EQ(p->a.x, std::trunc(p->a.x));
    }
}

TEST(DrawPolygon, Picking)
{
    PolySheet s;
    // The open square closes itself by repeating its first vertex; the filled one has only four
    // vertices.
    std::unique_ptr<CDrawPolygon> open(s.Make({0, 0}, {V(0, 0), V(100, 0), V(100, 100), V(0, 100), V(0, 0)}));
    std::unique_ptr<CDrawPolygon> filled(s.Make({0, 0}, {V(0, 0), V(100, 0), V(100, 100), V(0, 100)}, s.fill));
    EXPECT_DOUBLE_EQ(open->Distance({50, 3}), 3);
    EXPECT_DOUBLE_EQ(open->Distance({50, 50}), 50);
    // The distance is capped at 100: (500, 50) is 400 from the right edge yet answers 100.
    EXPECT_DOUBLE_EQ(open->Distance({500, 50}), 100);
    EXPECT_DOUBLE_EQ(filled->Distance({50, 50}), 0);
    // The filled square's edge from (0, 100) back to (0, 0) is not stored as a segment, yet the
    // point 5 left of it measures 5.
    EXPECT_DOUBLE_EQ(filled->Distance({-5, 50}), 5);  // the closing segment counts
    EXPECT_TRUE(open->IsInside(50, 50));
    EXPECT_FALSE(open->IsInside(150, 50));
    // A point: a closed unfilled outline picks inside; near the outline within 10 pixels.
    EXPECT_TRUE(open->IntersectsRect(50, 50, 50, 50));
    std::unique_ptr<CDrawPolygon> line(s.Make({0, 0}, {V(0, 0), V(100, 0), V(100, 100)}));
    // The rectangle (50, 50, 9, 9) is the point (50, 9), 9 from the first segment, so it picks. At
    // 11 it does not.
    EXPECT_TRUE(line->IntersectsRect(50, 50, 9, 9));
    EXPECT_FALSE(line->IntersectsRect(50, 50, 11, 11));
    // Rubber band: only the outline, unless filled.
    EXPECT_FALSE(open->IntersectsRect(20, 80, 20, 80));
    EXPECT_TRUE(filled->IntersectsRect(20, 80, 20, 80));
    EXPECT_TRUE(open->IntersectsRect(90, 110, 20, 80));
    EXPECT_FALSE(open->IntersectsRect(120, 130, 20, 80));
}

TEST(DrawPolygon, PaintsTheOutlineInTheThreeStates)
{
    PolySheet s;
    std::unique_ptr<CDrawPolygon> p(s.Make({10, 10}, {V(0, 0), V(100, 0), V(100, 50, 2)}, s.fill));
    for (int state : {PAINT_NORMAL, PAINT_SELECTED, PAINT_PROPERTIES}) {
        const Painted r = Paint(*p, state);
        const auto polygons = r.Of(DrawRecord::Polygon);
        const auto lines = r.Of(DrawRecord::Polyline);
        // In the properties state only the outline is drawn, as one polyline closed by repeating
        // its first point, so it has one point more than the outline.
        if (state == PAINT_PROPERTIES) {
            ASSERT_TRUE(polygons.empty());
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].points.front(), lines[0].points.back()) << "drawn closed";
            EXPECT_EQ(lines[0].points.size(), p->GetOutline().size() + 1);
        } else {
            ASSERT_EQ(polygons.size(), 1u) << state;
            EXPECT_EQ(polygons[0].brush.kind, DeviceBrush::Hatched);
            EXPECT_EQ(polygons[0].brush.colour, 0x0000FFu);
            // The brush comes from fill style 5 and its colour; the pen colour is the line style's
            // colour passed through CContext::PaintColour for each state.
            EXPECT_EQ(polygons[0].pen.colour, CContext::PaintColour(0x00AA00, state));
        }
    }
    p->m_fill = 0;
    const auto lines = Paint(*p, PAINT_NORMAL).Of(DrawRecord::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // Without a fill the normal paint is one open polyline holding exactly the outline's points.
    EXPECT_EQ(lines[0].points.size(), p->GetOutline().size()) << "unfilled stays open";
}

TEST(DrawPolygon, XmlRoundTripIsByteIdentical)
{
    PolySheet s;
    for (short fill : {short(0), s.fill}) {
        std::unique_ptr<CDrawPolygon> p(
            s.Make({10.6, 20.6}, {V(0, 0), V(100, 0, 1), V(100, 50, 2), V(-30.25, 70)}, fill));
        const std::string first = ElementOf(*p);
        EXPECT_NE(first.find("<POINT pos="), std::string::npos);
        auto loaded = ReadXml(XmlOf(*p), nullptr);  // ids as written
        ASSERT_TRUE(loaded);
        auto* q = dynamic_cast<CDrawPolygon*>(loaded.get());
        ASSERT_TRUE(q);
        // Read back without a sheet, the object reports record code 46, and its element matches
        // the first byte for byte.
        EXPECT_EQ(q->m_code, 46);
        EXPECT_EQ(ElementOf(*q), first);
        // On a sheet the style becomes the kind's default, with the same value.
        auto onSheet = ReadXml(XmlOf(*p), &s.sheet);
        auto* r = dynamic_cast<CDrawPolygon*>(onSheet.get());
        ASSERT_TRUE(r);
        // Read onto a sheet, the style index may differ, but it holds the same record and becomes
        // the kind's default.
        EXPECT_EQ(s.sheet.GetOptions().GetDefaultLineStyle(KIND_POLYGON), r->m_style);
        EXPECT_EQ(s.sheet.GetOptions().FindLineStyle(static_cast<short>(r->m_style)), (LineStyleRecord{0, 3, 0x00AA00}));
        EXPECT_EQ(r->m_fill, fill);
        EXPECT_EQ(r->GetVertices().size(), 4u);
    }
    // One vertex: nothing is written.
    std::unique_ptr<CDrawPolygon> single(s.Make({0, 0}, {V(0, 0)}));
    // A single vertex writes an empty element.
    EXPECT_EQ(ElementOf(*single), "");
}

TEST(DrawPolygon, LegacyRecordsOfEveryCode)
{
    struct Case {
        int code;
        int expectedCode;
        int arc;
        enum { None, Width, StyleId } body;
    };
    const Case cases[] = {
        {32, 43, 0, Case::None},    {33, 43, 0, Case::None},  {37, 46, 0, Case::None},
        {38, 38, 0, Case::Width},   {42, 46, 2, Case::Width}, {43, 43, 0, Case::StyleId},
        {46, 46, 2, Case::StyleId},
    };
    for (const auto& c : cases) {
        PolySheet s;
        const short styleIndex = s.sheet.GetOptions().AddLineStyle(LineStyleRecord{3, 7, 0x111111}, 12);
        Bytes bytes;
        // The body is the two end points, then a width byte or an Int16 style id depending on the
        // code. The trailing 0xEE checks that the loader reads exactly the record and nothing
        // after it.
        bytes.Point(10, 20).Point(60, 45);
        if (c.body == Case::Width)
            bytes.Byte(4);
        else if (c.body == Case::StyleId)
            bytes.Int16(12);
        bytes.Byte(0xEE);
        CStreamMemory stream;
        bytes.To(stream);
        auto object = CObjectFactory::Get().LoadLegacy(c.code, &s.sheet, stream);
        ASSERT_TRUE(object) << c.code;
        auto* p = dynamic_cast<CDrawPolygon*>(object.get());
        ASSERT_TRUE(p);
        // Codes 32 and 33 load as 43, and 37 and 42 as 46; 38, 43 and 46 keep their codes. Only 42
        // and 46 give the second vertex arc 2.
        EXPECT_EQ(p->m_code, c.expectedCode) << c.code;
        EXPECT_EQ(Absolute(*p), (std::vector<CDoublePoint>{{10, 20}, {60, 45}})) << c.code;
        EXPECT_EQ(p->GetVertices()[1].arc, c.arc) << c.code;
        // The record is re-entered as a run-time entry: compare values.
        const CDesignOptions& options = s.sheet.GetOptions();
        const LineStyleRecord style = options.FindLineStyle(static_cast<short>(p->m_style));
        if (c.body == Case::Width)
            EXPECT_EQ(style, (LineStyleRecord{0, 4, 0})) << c.code;
        else if (c.body == Case::StyleId)
            EXPECT_EQ(style, options.FindLineStyle(styleIndex)) << c.code;
        else
            EXPECT_EQ(style, options.FindLineStyle(c.code == 33 ? 1 : 0)) << c.code;
        // Loading also makes the record's style the kind's default line style.
        EXPECT_EQ(s.sheet.GetOptions().GetDefaultLineStyle(KIND_POLYGON), p->m_style);
        BYTE next = 0;
        ASSERT_TRUE(stream.ReadByte(next));
        EXPECT_EQ(next, 0xEE) << c.code;
    }
}

TEST(DrawPolygon, LegacyRecord51WithAndWithoutArcs)
{
    for (bool arcs : {false, true}) {
        PolySheet s;
        const short styleIndex = s.sheet.GetOptions().AddLineStyle(LineStyleRecord{4, 2, 0x222222}, 30);
        const short fillIndex = s.sheet.GetOptions().AddFillStyle(FillStyleRecord{2, 0x333333}, 31);
        Bytes bytes;
        // Layout: Int32 arc flag, Int32 vertex count, the origin point, then per vertex Int32 x
        // and y, plus an Int32 arc only when the flag is set.
        bytes.Int32(arcs ? 1 : 0).Int32(3).Point(100, 200);
        const int pts[3][3] = {{0, 0, 0}, {50, 0, 2}, {50, 40, 1}};
        for (const auto& p : pts) {
            bytes.Int32(p[0]).Int32(p[1]);
            if (arcs)
                bytes.Int32(p[2]);
        }
        // The style and fill ids name the entries added at 759 and 760.
        bytes.Int16(30).Int16(31).Byte(0xEE);
        CStreamMemory stream;
        bytes.To(stream);
        auto object = CObjectFactory::Get().LoadLegacy(51, &s.sheet, stream);
        ASSERT_TRUE(object);
        auto* p = dynamic_cast<CDrawPolygon*>(object.get());
        // Vertex coordinates are relative to the origin point (100, 200).
        EXPECT_EQ(Absolute(*p), (std::vector<CDoublePoint>{{100, 200}, {150, 200}, {150, 240}}));
        EXPECT_EQ(p->GetVertices()[1].arc, arcs ? 2 : 0);
        EXPECT_EQ(p->GetVertices()[2].arc, arcs ? 1 : 0);
        EXPECT_EQ(s.sheet.GetOptions().FindLineStyle(static_cast<short>(p->m_style)),
                  s.sheet.GetOptions().FindLineStyle(styleIndex));
        EXPECT_EQ(p->m_fill, fillIndex);
        EXPECT_EQ(p->m_code, 51);
        BYTE next = 0;
        ASSERT_TRUE(stream.ReadByte(next));
        EXPECT_EQ(next, 0xEE);
    }
}

TEST(DrawPolygon, LegacyPointCountsAreBoundedByTheData)
{
    // The data holds three points whatever the count says. Each count, including -1 and
    // 0x7FFFFFFF, fails with CStreamException.
    for (std::int32_t count : {std::int32_t(-1), std::int32_t(4), std::int32_t(0x7FFFFFFF)}) {
        PolySheet s;
        CStreamMemory stream;
        // Three points of data (and the ids) behind a larger or negative count.
        Bytes().Int32(0).Int32(count).Point(0, 0).Point(0, 0).Point(1, 1).Point(2, 2).Int16(0).Int16(0).To(stream);
        EXPECT_THROW(CObjectFactory::Get().LoadLegacy(51, &s.sheet, stream), CStreamException) << count;
    }
    for (int code : {32, 38, 43, 51}) {
        PolySheet s;
        CStreamMemory stream;
        // A point and an Int16 are too short for every one of these codes, and each load throws
        // rather than returning a partial polygon.
        Bytes().Point(1, 2).Int16(5).To(stream);
        EXPECT_THROW(CObjectFactory::Get().LoadLegacy(code, &s.sheet, stream), CStreamException) << code;
    }
}

}  // namespace
