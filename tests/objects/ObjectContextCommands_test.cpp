// The commands of the wire and polygon context menus as a person reaches
// them: a right click with the select tool picks the object and asks for its
// menu, the chosen command comes back to the tool at the clicked point (as
// the view sends it), and one undo puts the object back as it was before the
// right click; redo makes the change again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/DrawEditItem.h"
#include "objects/DrawPolygon.h"
#include "objects/FakeEditor.h"
#include "objects/WireTestSupport.h"

using namespace wire_test;
using wiring_test::TestSheet;

namespace {

// Right-clicks at the point and answers the menu with the command.
std::vector<int> ChooseFromMenu(CFakeEditor& editor, CTavrinDoc& sheet, CDoublePoint at, int command)
{
    std::vector<int> menus;
    editor.showContextMenu = [&](int menu) {
        menus.push_back(menu);
        sheet.ToolContextCommand(command, at);
    };
    sheet.ToolRButtonUp(sheet.GetGrid().SnapPoint(at), at);
    editor.showContextMenu = nullptr;
    return menus;
}

// What the view's undo and redo do.
void Undo(CTavrinDoc& sheet)
{
    sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
    sheet.Undo(false);
}
void Redo(CTavrinDoc& sheet)
{
    sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
    sheet.Redo();
}

TEST(ObjectContextCommands, AWireIsStraightenedFromItsMenuAndOneUndoPutsItBack)
{
    struct Case {
        int kind;
        int command;
        CDoublePoint click;  // on the segment (0,0)-(40,30)
        const char* after;
    };
    // The end away from the click moves.
    const Case cases[] = {
        {KIND_WIRE, CDrawLine::kCmdHorizontal, {8, 6}, "0,0-40,0"},
        {KIND_WIRE, CDrawLine::kCmdHorizontal, {32, 24}, "0,30-40,30"},
        {KIND_WIRE, CDrawLine::kCmdVertical, {8, 6}, "0,0-0,30"},
        {KIND_WIRE, CDrawLine::kCmdVertical, {32, 24}, "40,0-40,30"},
        {KIND_BUS, CDrawLine::kCmdHorizontal, {8, 6}, "0,0-40,0"},
        {KIND_LINE, CDrawLine::kCmdVertical, {32, 24}, "40,0-40,30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        CFakeEditor editor;
        LineStateReset reset;
        TestSheet t;
        t.sheet.GetOptions().SetAutoJunc(0);
        AddLine(t.sheet, c.kind, {0, 0}, {40, 30});
        t.sheet.SelectTool(std::make_unique<CDrawEditItem>(&t.sheet));

        EXPECT_EQ(ChooseFromMenu(editor, t.sheet, c.click, c.command), std::vector<int>{141});
        EXPECT_EQ(Segments(t.sheet, c.kind), std::vector<std::string>{c.after});
        EXPECT_TRUE(t.sheet.IsModified());

        Undo(t.sheet);
        EXPECT_EQ(Segments(t.sheet, c.kind), std::vector<std::string>{"0,0-40,30"});
        Redo(t.sheet);
        EXPECT_EQ(Segments(t.sheet, c.kind), std::vector<std::string>{c.after});
    }
}

TEST(ObjectContextCommands, AStraightWireIgnoresTheCommandOfItsOwnDirection)
{
    CFakeEditor editor;
    LineStateReset reset;
    TestSheet t;
    AddLine(t.sheet, KIND_WIRE, {0, 0}, {40, 0});
    t.sheet.SelectTool(std::make_unique<CDrawEditItem>(&t.sheet));
    ChooseFromMenu(editor, t.sheet, {10, 0}, CDrawLine::kCmdVertical);
    EXPECT_EQ(Segments(t.sheet), std::vector<std::string>{"0,0-40,0"});
}

// The triangle (0,0) (100,0) (100,100), its vertices absolute with their arcs.
std::string Shape(const CTavrinDoc& sheet)
{
    std::string out;
    for (const CDrawingObject* o : sheet.GetObjects()) {
        const auto* p = dynamic_cast<const CDrawPolygon*>(o);
        if (!p)
            continue;
        for (const PolygonVertex& v : p->GetVertices())
            out += Num(v.x + p->a.x) + "," + Num(v.y + p->a.y) + (v.arc ? "~" + std::to_string(v.arc) : "") + " ";
    }
    return out;
}

TEST(ObjectContextCommands, APolygonsNodesAndSegmentsChangeFromItsMenuAndUndo)
{
    struct Case {
        int command;
        CDoublePoint click;  // on the outline
        const char* after;
    };
    const Case cases[] = {
        // A node on the first edge goes between its ends, on the grid.
        {CDrawPolygon::CMD_ADD_NODE, {51, 0}, "0,0 50,0 100,0 100,100 "},
        // The vertex nearest the click goes; three are needed to remove one.
        {CDrawPolygon::CMD_REMOVE_NODE, {100, 96}, "0,0 100,0 "},
        // The segment under the click becomes an arc, or straight again.
        {CDrawPolygon::CMD_ARC_CONCAVE, {100, 50}, "0,0 100,0 100,100~1 "},
        {CDrawPolygon::CMD_ARC_CONVEX, {50, 0}, "0,0 100,0~2 100,100 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        CFakeEditor editor;
        TestSheet t;
        auto* polygon = new CDrawPolygon(&t.sheet, 43);
        PolygonVertex v0, v1, v2;
        v1.x = 100;
        v2.x = 100;
        v2.y = 100;
        polygon->SetVertices({v0, v1, v2});
        t.sheet.Add(std::unique_ptr<CDrawingObject>(polygon));
        const std::string before = Shape(t.sheet);
        ASSERT_EQ(before, "0,0 100,0 100,100 ");
        t.sheet.SelectTool(std::make_unique<CDrawEditItem>(&t.sheet));

        EXPECT_EQ(ChooseFromMenu(editor, t.sheet, c.click, c.command), std::vector<int>{137});
        EXPECT_EQ(Shape(t.sheet), c.after);
        Undo(t.sheet);
        EXPECT_EQ(Shape(t.sheet), before);
        Redo(t.sheet);
        EXPECT_EQ(Shape(t.sheet), c.after);
    }
}

TEST(ObjectContextCommands, LineStraightensAnArcFromItsMenu)
{
    CFakeEditor editor;
    TestSheet t;
    auto* polygon = new CDrawPolygon(&t.sheet, 43);
    PolygonVertex v0, v1;
    v1.x = 100;
    v1.y = 50;
    v1.arc = 2;
    polygon->SetVertices({v0, v1});
    t.sheet.Add(std::unique_ptr<CDrawingObject>(polygon));
    t.sheet.SelectTool(std::make_unique<CDrawEditItem>(&t.sheet));
    // The convex arc from (0,0) to (100,50) bows away from the chord: pick it
    // on its middle sample (t = 0.5, after A twice and ten steps).
    const std::vector<CDoublePoint>& outline = polygon->GetOutline();
    ASSERT_GT(outline.size(), 12u);
    const CDoublePoint middle = outline[11] + polygon->a;
    ChooseFromMenu(editor, t.sheet, middle, CDrawPolygon::CMD_LINE);
    EXPECT_EQ(Shape(t.sheet), "0,0 100,50 ");
}

}  // namespace
