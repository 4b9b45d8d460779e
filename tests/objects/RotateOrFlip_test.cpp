// The turn and mirror commands by the sheet's current tool: the select tool
// turns its selection (and refreshes the one object's panel), a block tool the
// block it carries, and a placement tool the object it is about to drop, so
// that what it drops next comes out turned; other tools have nothing to turn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/DrawBlockMove.h"
#include "objects/DrawBusSlash.h"
#include "objects/DrawCentre.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawLabel.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawPower.h"
#include "objects/DrawText.h"
#include "objects/FakeEditor.h"
#include "objects/RotateOrFlip.h"
#include "objects/WireTestSupport.h"

using namespace wire_test;
using wiring_test::TestSheet;

namespace {

// CanRotateOrFlip and RotateOrFlip are checked against whichever tool the sheet has installed.
// Each case builds a fresh TestSheet holding one wire from (0,0) to (100,0) and installs a tool
// with SelectTool. It then calls the command and reads back the wire's segments, the tool's
// direction, the object count, the undo level and how often CFakeEditor's attachPanel hook ran. A
// placement tool is also moved and clicked, so the turned direction must carry over to the object
// it drops.
TEST(RotateOrFlip, EnabledForTheSelectionABlockToolOrAnObjectBeingPlaced)
{
    // Each case gives a trace name, a factory that builds the tool for a given sheet, whether the
    // wire gets selected, and the answer CanRotateOrFlip must give.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CDrawingObject>(CTavrinDoc*)> tool;
        bool withSelection;
        bool enabled;
    };
    // The last three cases have a selection and still expect false, so a selection alone does not
    // enable the command under a wire, polygon or zoom tool. The block tool case expects true with
    // nothing selected.
    const Case cases[] = {
        {"select tool, nothing selected", [](CTavrinDoc* s) { return std::make_unique<CDrawEditItem>(s); }, false,
         false},
        {"select tool, a selection", [](CTavrinDoc* s) { return std::make_unique<CDrawEditItem>(s); }, true, true},
        {"block tool, nothing selected", [](CTavrinDoc* s) { return std::make_unique<CDrawBlockMove>(s); }, false,
         true},
        {"text", [](CTavrinDoc* s) { return std::make_unique<CDrawText>(s, KIND_TEXT); }, false, true},
        {"bus name", [](CTavrinDoc* s) { return std::make_unique<CDrawText>(s, KIND_BUSNAME); }, false, true},
        {"label", [](CTavrinDoc* s) { return std::make_unique<CDrawLabel>(s); }, false, true},
        {"power", [](CTavrinDoc* s) { return std::make_unique<CDrawPower>(s); }, false, true},
        {"bus entry", [](CTavrinDoc* s) { return std::make_unique<CDrawBusSlash>(s, 1); }, false, true},
        {"wire tool", [](CTavrinDoc* s) { return std::make_unique<CDrawLine>(s, KIND_WIRE); }, true, false},
        {"polygon tool", [](CTavrinDoc* s) { return std::make_unique<CDrawPolygon>(s); }, true, false},
        {"zoom tool", [](CTavrinDoc* s) { return std::make_unique<CDrawCentre>(s); }, true, false},
    };
    CFakeEditor editor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sheet for every case, so no tool or selection from one case carries into the next.
        TestSheet t;
        CDrawLine* wire = AddLine(t.sheet, KIND_WIRE, {0, 0}, {100, 0});
        t.sheet.SelectTool(c.tool(&t.sheet));
        // The wire is selected only after the tool is installed, so the selection the case asks
        // for is in place when CanRotateOrFlip is asked.
        if (c.withSelection)
            t.sheet.Select(wire);
        EXPECT_EQ(CanRotateOrFlip(t.sheet), c.enabled);
    }
}

// Each placement tool carries its object to (200, 100), is turned there (it
// stays there), and drops a copy at (300, 150): the copy has the turned
// direction and lies where the click was. Turning the tool changes nothing on
// the sheet.
TEST(RotateOrFlip, APlacementToolDropsWhatItCarriesTurned)
{
    // The tool factory installs the tool and returns the sheet's copy of it. The direction reader
    // casts to the concrete type, so pairing it with the wrong factory throws std::bad_cast.
    // before and after are the directions expected around the turn.
    struct Case {
        const char* name;
        std::function<CDrawingObject*(CTavrinDoc&)> tool;  // installed on the sheet
        std::function<int(const CDrawingObject&)> direction;
        int mode;
        int before, after;
    };
    // One builder for both text kinds: the returned lambda captures kind, so KIND_TEXT and
    // KIND_BUSNAME share it.
    auto text = [](int kind) {
        return [kind](CTavrinDoc& sheet) {
            auto tool = std::make_unique<CDrawText>(&sheet, kind);
            tool->SetText(wxS("N1"));
            return sheet.SelectTool(std::move(tool));
        };
    };
    auto textDirection = [](const CDrawingObject& o) { return dynamic_cast<const CDrawText&>(o).GetDirection(); };
    auto label = [](CTavrinDoc& sheet) {
        auto tool = std::make_unique<CDrawLabel>(&sheet);
        tool->SetText(wxS("A"));
        return sheet.SelectTool(std::move(tool));
    };
    auto labelDirection = [](const CDrawingObject& o) { return dynamic_cast<const CDrawLabel&>(o).GetDirection(); };
    auto power = [](CTavrinDoc& sheet) {
        auto tool = std::make_unique<CDrawPower>(&sheet);
        tool->SetText(wxS("GND"));
        // The power symbol is set to direction 0 so its cases start from a known value.
        tool->SetDirection(0);
        return sheet.SelectTool(std::move(tool));
    };
    auto powerDirection = [](const CDrawingObject& o) { return dynamic_cast<const CDrawPower&>(o).GetDirection(); };
    auto entry = [](CTavrinDoc& sheet) { return sheet.SelectTool(std::make_unique<CDrawBusSlash>(&sheet, 0)); };
    auto entryDirection = [](const CDrawingObject& o) {
        return dynamic_cast<const CDrawBusSlash&>(o).GetDirection();
    };
    const Case cases[] = {
        // A text runs to the right (3) or upwards (0); a quarter turn either way
        // swaps them, the mirror keeps it.
        {"text, clockwise", text(KIND_TEXT), textDirection, TRANSFORM_ROTATE_CW, 3, 0},
        {"text, counter-clockwise", text(KIND_TEXT), textDirection, TRANSFORM_ROTATE_CCW, 3, 0},
        {"text, mirrored", text(KIND_TEXT), textDirection, TRANSFORM_MIRROR, 3, 3},
        {"bus name, clockwise", text(KIND_BUSNAME), textDirection, TRANSFORM_ROTATE_CW, 3, 0},
        // Labels and power symbols go by the direction table.
        {"label, clockwise", label, labelDirection, TRANSFORM_ROTATE_CW, 3, 1},
        {"label, counter-clockwise", label, labelDirection, TRANSFORM_ROTATE_CCW, 3, 0},
        {"power, clockwise", power, powerDirection, TRANSFORM_ROTATE_CW, 0, 3},
        {"power, mirrored", power, powerDirection, TRANSFORM_MIRROR, 0, 0},
        // A bus entry slants the other way after a quarter turn or a mirror.
        {"bus entry, clockwise", entry, entryDirection, TRANSFORM_ROTATE_CW, 0, 1},
        {"bus entry, mirrored", entry, entryDirection, TRANSFORM_MIRROR, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeEditor editor;
        int panelShown = 0;
        // Counts every panel the editor is asked to show, so the turn can be seen to show one
        // again.
        editor.attachPanel = [&](CTavrinDoc*, CDrawingObject&, CEditorServices::Panel) { ++panelShown; };
        TestSheet t;
        // With automatic junctions off, the drop further down adds only the dropped copy, which
        // the count check relies on.
        t.sheet.GetOptions().SetAutoJunc(0);
        CDrawingObject* tool = c.tool(t.sheet);
        ASSERT_TRUE(IsPlacementToolKind(tool->GetKind()));
        // The move carries the tool's object to the pointer before it is turned.
        t.sheet.ToolMouseMove({200, 100}, {200, 100});
        EXPECT_EQ(c.direction(*tool), c.before);
        // Taken before the turn, so the checks after it can show the sheet itself was left alone.
        const unsigned level = t.sheet.GetCurrentUndoLevel();
        const std::size_t count = t.sheet.GetObjectCount();
        const int shownBefore = panelShown;
        const CDoublePoint carried = tool->a;

        RotateOrFlip(t.sheet, c.mode);
        EXPECT_EQ(t.sheet.GetTool(), tool) << "the tool stays";
        EXPECT_EQ(c.direction(*tool), c.after);
        // Manhattan distance from the carried point. For example, a point at (230, 120) is 30 + 20
        // = 50 away and passes, while one turned about the origin would land far outside 60.
        EXPECT_LE(std::abs(tool->a.x - carried.x) + std::abs(tool->a.y - carried.y), 60.0)
            << "turned where it is, under the pointer: " << tool->a.x << "," << tool->a.y;
        EXPECT_EQ(t.sheet.GetObjectCount(), count);
        EXPECT_EQ(t.sheet.GetCurrentUndoLevel(), level) << "turning the tool is no change of the sheet";
        // Only tools that have a property panel are expected to show it again.
        if (tool->HasProperties()) {
            EXPECT_GT(panelShown, shownBefore) << "the panel shows the new direction";
        }

        t.sheet.ToolMouseMove({300, 150}, {300, 150});
        t.sheet.ToolLButtonDown({300, 150}, {300, 150});
        ASSERT_EQ(t.sheet.GetObjectCount(), count + 1);
        // The newest object is last in drawing order, so this is the copy the click dropped.
        const CDrawingObject& placed = *t.sheet.GetObjects().back();
        EXPECT_EQ(placed.GetKind(), tool->GetKind());
        EXPECT_EQ(c.direction(placed), c.after);
        EXPECT_LE(std::abs(placed.a.x - 300) + std::abs(placed.a.y - 150), 60.0)
            << "dropped at the click, not where the turn about the origin took it: " << placed.a.x << ","
            << placed.a.y;
    }
}

TEST(RotateOrFlip, TheSelectToolTurnsItsSelectionAsOneUndoStepAndRefreshesThePanel)
{
    CFakeEditor editor;
    std::vector<CDrawingObject*> panels;
    editor.attachPanel = [&](CTavrinDoc*, CDrawingObject& o, CEditorServices::Panel) { panels.push_back(&o); };
    TestSheet t;
    CDrawLine* wire = AddLine(t.sheet, KIND_WIRE, {0, 0}, {100, 0});
    t.sheet.SelectTool(std::make_unique<CDrawEditItem>(&t.sheet));
    // A press and release on the wire's middle selects it, and the select tool shows its panel
    // once.
    t.sheet.ToolLButtonDown({50, 0}, {50, 0});
    t.sheet.ToolLButtonUp({50, 0}, {50, 0});
    ASSERT_EQ(t.sheet.GetSingleSelection(), wire);
    ASSERT_EQ(panels, std::vector<CDrawingObject*>{wire});

    // The wire turns about its centre (50,0), so its ends go to (50,-50) and (50,50).
    RotateOrFlip(t.sheet, TRANSFORM_ROTATE_CW);
    EXPECT_EQ(Segments(t.sheet), std::vector<std::string>{"50,-50-50,50"});
    EXPECT_EQ(panels, (std::vector<CDrawingObject*>{wire, wire})) << "the panel is shown again";

    // A fresh select tool is installed before the undo, as the command does it, and one undo
    // restores the wire's original ends.
    t.sheet.SelectTool(std::make_unique<CDrawEditItem>(&t.sheet));
    t.sheet.Undo(false);
    EXPECT_EQ(Segments(t.sheet), std::vector<std::string>{"0,0-100,0"});
}

TEST(RotateOrFlip, ABlockToolsSelectionTurnsInPlaceAndOtherToolsIgnoreTheCommand)
{
    CFakeEditor editor;
    TestSheet t;
    CDrawLine* wire = AddLine(t.sheet, KIND_WIRE, {0, 0}, {100, 0});
    t.sheet.SelectTool(std::make_unique<CDrawBlockMove>(&t.sheet));
    t.sheet.Select(wire);
    // Under the block tool the selected wire turns in place. A quarter turn either way gives this
    // wire the same segment string.
    RotateOrFlip(t.sheet, TRANSFORM_ROTATE_CCW);
    EXPECT_EQ(Segments(t.sheet), std::vector<std::string>{"50,-50-50,50"});
    EXPECT_EQ(t.sheet.GetTool()->GetKind(), KIND_BLOCK_TOOL) << "the block tool stays";

    // The zoom tool has nothing to turn, so the wire keeps the segments the previous turn gave it.
    t.sheet.SelectTool(std::make_unique<CDrawCentre>(&t.sheet));
    RotateOrFlip(t.sheet, TRANSFORM_ROTATE_CCW);
    EXPECT_EQ(Segments(t.sheet), std::vector<std::string>{"50,-50-50,50"}) << "the zoom tool turns nothing";
}

}  // namespace
