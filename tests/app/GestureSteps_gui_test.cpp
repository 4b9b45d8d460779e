// Mouse gestures on a sheet as a person makes them, with the real pointer and
// keys: a gesture that changes what the file saves is exactly one undo step
// that undo takes back whole and redo brings back byte for byte, and both
// titles say the design is changed; one that changes nothing leaves no step
// and no mark.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "RealPointer.h"
#include "app/AppEditorServices.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/TavrinView.h"
#include "model/DoubleRect.h"
#include "model/Transform.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"

namespace {

// filter.dsn with shapes, a text, a wire and a bus below its circuit, a wire
// to branch from, and two pairs of wires where a slanted one may be made
// upright along the other (continuing it, and lying over it).
std::string ShapesDesign()
{
    std::string xml = ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/filter.dsn"));
    const std::string extra =
        "\t\t<RECTANGLE a='20.00000,110.00000' b='40.00000,130.00000' style='0' fill='0'/>\n"
        "\t\t<ELLIPSE a='50.00000,110.00000' b='80.00000,130.00000' style='0' fill='0'/>\n"
        "\t\t<POLYGON pos='90.00000,110.00000' style='0' fill='0'>"
        "<POINT pos='0.00000,20.00000' arc='0'/><POINT pos='15.00000,0.00000' arc='0'/>"
        "<POINT pos='30.00000,20.00000' arc='0'/></POLYGON>\n"
        "\t\t<TEXT pos='130.00000,120.00000' direction='0' font='0' color='000000'>Note</TEXT>\n"
        "\t\t<WIRE a='20.00000,150.00000' b='60.00000,150.00000'/>\n"
        "\t\t<BUS a='80.00000,150.00000' b='120.00000,150.00000'/>\n"
        "\t\t<WIRE a='140.00000,150.00000' b='220.00000,150.00000'/>\n"
        "\t\t<WIRE a='240.00000,110.00000' b='240.00000,140.00000'/>\n"
        "\t\t<WIRE a='240.00000,140.00000' b='250.00000,160.00000'/>\n"
        "\t\t<WIRE a='270.00000,110.00000' b='270.00000,140.00000'/>\n"
        "\t\t<WIRE a='270.00000,140.00000' b='280.00000,120.00000'/>\n";
    const std::size_t end = xml.find("\n\t</Tavro>");
    EXPECT_NE(end, std::string::npos);
    xml.insert(end + 1, extra);
    return xml;
}

// A design file point (mm) as a point of the sheet.
CDoublePoint Mm(double x, double y) { return CDoublePoint(5 * x, 5 * y); }

class GestureStepsTest : public ScratchSessionTest {
protected:
    void SetUp() override
    {
        ScratchSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        m_editor->GetServices().SetContextMenuAnswer([this](int, wxMenu&) { return menuAnswer; });
    }
    void TearDown() override
    {
        pointer.HoldModifiers(0);
        m_editor->GetServices().SetContextMenuAnswer(nullptr);
        ScratchSessionTest::TearDown();
    }

    // The design written to the test's folder and opened in front, the whole
    // sheet shown.
    void OpenDesign(const wxString& name, const std::string& xml)
    {
        WriteBytes(folder.File(name), xml);
        ASSERT_NE(Manager().CreateDocument(folder.File(name), wxDOC_SILENT), nullptr);
        Idle();
        ShowAll();
    }
    void ShowAll()
    {
        ASSERT_NE(View(), nullptr);
        Frame().Raise();
        // The window may still be laid out: the sheet is fitted again until
        // the pointer's move reaches the view where it was sent.
        ASSERT_TRUE(WaitForCondition(
            [&] {
                if (!View()->GetWindow()->IsShownOnScreen())
                    return false;
                // The whole sheet (297 by 210 mm) in the window.
                const wxSize client = View()->GetWindow()->GetClientSize();
                View()->SetZoom(0.95 * std::min(client.x / 1485.0, client.y / 1050.0));
                View()->SetScrollPosition(0, 0, true);
                View()->GetWindow()->Update();
                return pointer.MoveTo(Mm(150, 100 + ++m_fits % 2), 500);
            },
            RealPointer::kStepLimitMs))
            << "the pointer does not reach the sheet's window";
    }

    // The first object of the kind with an end at p and another at q (any
    // without them).
    CDrawingObject* Find(int kind, CDoublePoint p = CDoublePoint(), CDoublePoint q = CDoublePoint())
    {
        const auto ends = [](const CDrawingObject* object, CDoublePoint end) {
            return !end.IsValid() || object->a == end || object->b == end;
        };
        for (CDrawingObject* object : Sheet()->GetObjects())
            if (object->GetKind() == kind && ends(object, p) && ends(object, q))
                return object;
        ADD_FAILURE() << "no object of kind " << kind;
        return nullptr;
    }

    // The window pixel nearest `near` where the select tool picks the object
    // (with `handle` set: where the object offers a handle), as a point of
    // the sheet.
    CDoublePoint GripOn(const CDrawingObject* object, CDoublePoint near, bool handle = false)
    {
        Command(ID_TOOL_EDIT);
        auto* tool = dynamic_cast<CDrawEditItem*>(Sheet()->GetTool());
        const CTransform& t = *View()->GetActiveTransform();
        const wxSize client = View()->GetWindow()->GetClientSize();
        const CPoint centre = t.DesignToDevice(near);
        CDoublePoint best;
        double bestDistance = std::numeric_limits<double>::max();
        for (int y = std::max(4, centre.y - 40); y <= std::min(client.y - 4, centre.y + 40); ++y)
            for (int x = std::max(4, centre.x - 40); x <= std::min(client.x - 4, centre.x + 40); ++x) {
                const CDoublePoint p = t.DeviceToDesign(x, y);
                const bool hit = handle ? object->HitHandle(p) != -1 : tool && tool->HitTest(p) == object;
                const double d = std::hypot(x - centre.x, y - centre.y);
                if (hit && d < bestDistance) {
                    bestDistance = d;
                    best = p;
                }
            }
        EXPECT_TRUE(best.IsValid()) << "nothing of kind " << object->GetKind() << " to press near " << near.x << ","
                                    << near.y;
        return best.IsValid() ? best : near;
    }

    struct Step {
        std::string xml;
        unsigned current = 0;
        std::size_t levels = 0;
        bool marked = false;
        bool canUndo = false;
    };
    Step Now()
    {
        Idle();
        return {SavedXml(), Sheet()->GetCurrentUndoLevel(), Sheet()->GetUndoLevelCount(), Current()->IsModified(),
                Sheet()->CanUndo()};
    }

    // What was made since `before` is one undo step: marked in both titles,
    // taken back whole by one undo, brought back byte for byte by redo.
    void ExpectOneStep(const Step& before, const std::string& what)
    {
        SCOPED_TRACE(what);
        const Step after = Now();
        ASSERT_TRUE(after.xml != before.xml) << "the gesture changed nothing";
        EXPECT_EQ(after.current, before.current + 1) << "undo steps made";
        ExpectMarked(true, "after the gesture");
        Command(ID_UNDO);
        EXPECT_EQ(SavedXml(), before.xml) << "one undo did not take the gesture back whole";
        ExpectMarked(before.marked, "after one undo");
        Command(ID_REDO);
        EXPECT_EQ(SavedXml(), after.xml) << "redo gave other bytes";
        ExpectMarked(true, "after redo");
    }

    // Nothing changed since `before`: no step, no mark, nothing to undo when
    // there was nothing before.
    void ExpectNoStep(const Step& before, const std::string& what)
    {
        SCOPED_TRACE(what);
        const Step after = Now();
        EXPECT_EQ(after.xml, before.xml) << "the gesture changed the design";
        EXPECT_EQ(after.current, before.current) << "the gesture left an undo step";
        EXPECT_EQ(after.levels, before.levels) << "the gesture changed the undo history";
        ExpectMarked(before.marked, "after the gesture");
        EXPECT_EQ(State(ID_UNDO).enabled, before.canUndo) << "Отменить ввод offered otherwise than before";
    }

    // A press with the modifiers held at from, a drag to to, the release.
    void DragWith(int modifiers, const CDoublePoint& from, const CDoublePoint& to)
    {
        ASSERT_TRUE(pointer.HoldModifiers(modifiers));
        ASSERT_TRUE(pointer.Drag(from, to));
        ASSERT_TRUE(pointer.HoldModifiers(0));
    }

    // A right click with the modifiers held at p, answering its menu so.
    void RightClickWith(int modifiers, const CDoublePoint& p, int answer)
    {
        menuAnswer = answer;
        ASSERT_TRUE(pointer.HoldModifiers(modifiers));
        ASSERT_TRUE(pointer.MoveTo(p));
        ASSERT_TRUE(pointer.RightClick());
        ASSERT_TRUE(pointer.HoldModifiers(0));
        menuAnswer = wxID_NONE;
        Idle();
    }

    // Clicks the sheet where nothing is, so nothing stays selected.
    void ClickEmpty()
    {
        Command(ID_TOOL_EDIT);
        ASSERT_TRUE(pointer.Click(EmptySheetPointNear(Mm(150, 190))));
        ASSERT_FALSE(Sheet()->HasSelection());
    }

    RealPointer pointer{[this] { return View(); }};
    int menuAnswer = wxID_NONE;
    int m_fits = 0;
};

// An unselected object moved by a drag (with Ctrl: without stretching the
// wires on it), or a wire's or bus's end dragged with Ctrl, is one step.
TEST_F(GestureStepsTest, ADragOfAnUnselectedObjectOrEndIsOneStep)
{
    OpenDesign(wxS("shapes.dsn"), ShapesDesign());
    struct Row {
        const char* what;
        int kind;
        CDoublePoint end;  // a line's end as the file has it (none: the only one of its kind)
        CDoublePoint press;  // where on it
        int modifiers;
    };
    const Row rows[] = {
        {"a rectangle's edge, Ctrl", KIND_RECTANGLE, CDoublePoint(), Mm(20, 120), wxMOD_CONTROL},
        {"a rectangle's edge", KIND_RECTANGLE, CDoublePoint(), Mm(20, 120), 0},
        {"an ellipse, Ctrl", KIND_ELLIPSE, CDoublePoint(), Mm(50, 120), wxMOD_CONTROL},
        {"a polygon, Ctrl", KIND_POLYGON, CDoublePoint(), Mm(97.5, 120), wxMOD_CONTROL},
        {"a text, Ctrl", KIND_TEXT, CDoublePoint(), Mm(135, 119), wxMOD_CONTROL},
        {"a wire's end, Ctrl", KIND_WIRE, Mm(20, 150), Mm(60, 150), wxMOD_CONTROL},
        {"a bus's end, Ctrl", KIND_BUS, Mm(80, 150), Mm(120, 150), wxMOD_CONTROL},
    };
    for (const Row& row : rows) {
        ClickEmpty();
        CDrawingObject* object = Find(row.kind, row.end);
        ASSERT_NE(object, nullptr) << row.what;
        const CDoublePoint from = GripOn(object, row.press);
        const Step before = Now();
        DragWith(row.modifiers, from, from + Mm(0, 15));
        ExpectOneStep(before, row.what);
        if (HasFatalFailure())
            return;
    }
}

// Ctrl+right-click on an unselected polygon and a command of its menu.
TEST_F(GestureStepsTest, APolygonsMenuCommandOnItUnselectedIsOneStep)
{
    OpenDesign(wxS("shapes.dsn"), ShapesDesign());
    for (const int command :
         {ID_CONTEXT_DELETE_NODE, ID_CONTEXT_ADD_NODE, ID_CONTEXT_ARC_CONCAVE, ID_CONTEXT_ARC_CONVEX}) {
        ClickEmpty();
        CDrawingObject* polygon = Find(KIND_POLYGON);
        ASSERT_NE(polygon, nullptr);
        const CDoublePoint at = GripOn(polygon, Mm(97.5, 120));
        const Step before = Now();
        RightClickWith(wxMOD_CONTROL, at, command);
        ExpectOneStep(before, "command " + std::to_string(command) + " on the polygon");
        if (HasFatalFailure())
            return;
    }
}

// Ctrl+drag of each shown field text of a placed symbol.
TEST_F(GestureStepsTest, ACtrlDragOfAPlacedSymbolsFieldTextIsOneStep)
{
    OpenDesign(wxS("shapes.dsn"), ShapesDesign());
    CDrawingObject* symbol = Find(KIND_SYMBOL);
    ASSERT_NE(symbol, nullptr);
    // Each field's text: the handles the symbol offers over its box.
    CDoubleRect box = symbol->ComputeBounds();
    box.Normalize();
    const CTransform& t = *View()->GetActiveTransform();
    const CPoint from = t.DesignToDevice(CDoublePoint(box.left, box.top));
    const CPoint to = t.DesignToDevice(CDoublePoint(box.right, box.bottom));
    std::set<int> seen;
    std::vector<CDoublePoint> fields;
    for (int y = std::min(from.y, to.y) - 10; y <= std::max(from.y, to.y) + 10; ++y)
        for (int x = std::min(from.x, to.x) - 10; x <= std::max(from.x, to.x) + 10; ++x) {
            const CDoublePoint p = t.DeviceToDesign(x, y);
            const int handle = symbol->HitHandle(p);
            if (handle != -1 && seen.insert(handle).second)
                fields.push_back(GripOn(symbol, p, true));
        }
    ASSERT_FALSE(fields.empty()) << "the symbol shows no field text";
    for (const CDoublePoint& field : fields) {
        ClickEmpty();
        const Step before = Now();
        DragWith(wxMOD_CONTROL, field, field + Mm(10, 5));
        ExpectOneStep(before, "a field text dragged with Ctrl");
        if (HasFatalFailure())
            return;
    }
}

// F2 on a wire's middle (the dot appears), a click below, two right clicks:
// the dot belongs to the branch's step.
TEST_F(GestureStepsTest, ABranchsDotGoesWithTheBranch)
{
    OpenDesign(wxS("shapes.dsn"), ShapesDesign());
    ClickEmpty();
    const Step before = Now();
    Command(ID_TOOL_WIRE);
    ASSERT_TRUE(pointer.Click(Mm(180, 150)));
    ASSERT_TRUE(pointer.Click(Mm(180, 180)));
    ASSERT_TRUE(pointer.RightClick());
    ASSERT_TRUE(pointer.RightClick());
    Idle();
    EXPECT_NE(SavedXml().find("<JUNCTION pos='180.00000,150.00000'/>"), std::string::npos) << "no dot on the branch";
    ExpectOneStep(before, "a branch wire");
}

// One press-drag-release with the wire or bus tool draws an L: one step.
TEST_F(GestureStepsTest, AnLShapedWireOrBusDrawnInOneDragIsOneStep)
{
    OpenDesign(wxS("shapes.dsn"), ShapesDesign());
    for (const int tool : {ID_TOOL_WIRE, ID_TOOL_BUS}) {
        ClickEmpty();
        const Step before = Now();
        Command(tool);
        ASSERT_TRUE(pointer.Drag(Mm(150, 175), Mm(190, 195)));
        ASSERT_TRUE(pointer.Key(WXK_ESCAPE));
        ExpectOneStep(before, tool == ID_TOOL_WIRE ? "an L-shaped wire" : "an L-shaped bus");
        if (HasFatalFailure())
            return;
    }
}

// Вертикально on a slanted wire that comes to continue another, or to lie
// over it: the tidying is the command's, so redo gives the same bytes.
TEST_F(GestureStepsTest, AWireMadeUprightAlongAnotherIsTidiedInItsOwnStep)
{
    OpenDesign(wxS("shapes.dsn"), ShapesDesign());
    struct Row {
        const char* what;
        CDoublePoint a, b;
    };
    const Row rows[] = {{"continuing the other", Mm(240, 140), Mm(250, 160)},
                        {"over the other", Mm(270, 140), Mm(280, 120)}};
    for (const Row& row : rows) {
        ClickEmpty();
        CDrawingObject* wire = Find(KIND_WIRE, row.a, row.b);
        ASSERT_NE(wire, nullptr) << row.what;
        const CDoublePoint near(row.a.x + (row.b.x - row.a.x) / 4, row.a.y + (row.b.y - row.a.y) / 4);
        const Step before = Now();
        RightClickWith(0, GripOn(wire, near), ID_CONTEXT_VERTICAL);
        ExpectOneStep(before, std::string("a wire made upright ") + row.what);
        if (HasFatalFailure())
            return;
    }
}

// amplifier.dsn: a junction dot and a wire on it selected, Ctrl+press on the
// dot drags the wire's end off it; one undo puts the wire back.
TEST_F(GestureStepsTest, AWireDraggedOffItsJunctionWithCtrlComesBackWithOneUndo)
{
    OpenExampleInFolder(wxS("amplifier.dsn"));
    ShowAll();
    // A dot with a wire ending on it.
    CDrawingObject* dot = nullptr;
    CDrawingObject* wire = nullptr;
    for (CDrawingObject* junction : Sheet()->GetObjects())
        if (junction->GetKind() == KIND_JUNCTION && !wire)
            for (CDrawingObject* object : Sheet()->GetObjects())
                if (object->GetKind() == KIND_WIRE && (object->a == junction->a || object->b == junction->a) &&
                    !wire) {
                    dot = junction;
                    wire = object;
                }
    ASSERT_TRUE(dot && wire) << "amplifier.dsn has no dot with a wire ending on it";
    Command(ID_TOOL_EDIT);
    const CDoublePoint onDot = GripOn(dot, dot->a);
    const CDoublePoint other = wire->a == dot->a ? wire->b : wire->a;
    const CDoublePoint onWire =
        GripOn(wire, CDoublePoint((dot->a.x + 3 * other.x) / 4, (dot->a.y + 3 * other.y) / 4));
    ASSERT_TRUE(pointer.Click(onDot));
    ASSERT_TRUE(pointer.HoldModifiers(wxMOD_CONTROL));
    ASSERT_TRUE(pointer.Click(onWire));
    ASSERT_TRUE(Sheet()->IsSelected(dot) && Sheet()->IsSelected(wire)) << "the dot and the wire are not both selected";
    const Step before = Now();
    ASSERT_TRUE(pointer.Drag(onDot, onDot + Mm(10, 10)));
    ASSERT_TRUE(pointer.HoldModifiers(0));
    ExpectOneStep(before, "the wire's end dragged off its dot");
}

// On a design just opened, a click, a right click or a band that changes
// nothing leaves Отменить ввод greyed and no mark.
TEST_F(GestureStepsTest, GesturesThatChangeNothingLeaveNoStepOnADesignJustOpened)
{
    OpenDesign(wxS("shapes.dsn"), ShapesDesign());
    const Step opened = Now();
    ASSERT_FALSE(opened.canUndo);
    ASSERT_FALSE(State(ID_UNDO).enabled);
    const CDoublePoint empty = EmptySheetPointNear(Mm(150, 190));
    CDrawingObject* rectangle = Find(KIND_RECTANGLE);
    ASSERT_NE(rectangle, nullptr);
    const CDoublePoint onRectangle = GripOn(rectangle, Mm(20, 120));
    struct Row {
        const char* what;
        std::function<bool()> gesture;
    };
    const Row rows[] = {
        {"a click on nothing", [&] { return pointer.Click(empty); }},
        {"a click on a rectangle", [&] { return pointer.Click(onRectangle); }},
        {"a Ctrl+click on a rectangle",
         [&] { return pointer.HoldModifiers(wxMOD_CONTROL) && pointer.Click(onRectangle) && pointer.HoldModifiers(0); }},
        {"a right click on nothing", [&] { return pointer.MoveTo(empty) && pointer.RightClick(); }},
        {"a right click on a rectangle", [&] { return pointer.MoveTo(onRectangle) && pointer.RightClick(); }},
        {"a band over the shapes", [&] { return pointer.Drag(Mm(10, 100), Mm(125, 140)); }},
        {"a press on a rectangle let go where it was",
         [&] { return pointer.MoveTo(onRectangle) && pointer.Press() && pointer.Release(); }},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(row.gesture()) << row.what;
        ExpectNoStep(opened, row.what);
    }
}

}  // namespace
