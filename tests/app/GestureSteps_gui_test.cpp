// Mouse gestures on a sheet as a person makes them, with the real pointer and
// keys: a gesture that changes what the file saves is exactly one undo step
// that undo takes back whole and redo brings back byte for byte, and both
// titles say the design is changed; one that changes nothing leaves no step
// and no mark.
#include <gtest/gtest.h>

#include <wx/docmdi.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AnswerEveryBox.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "RealPointer.h"
#include "app/AppEditorServices.h"
#include "app/panels/EditToolbar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DoubleRect.h"
#include "model/Transform.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawingObject.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "model/PictureSamples.h"

namespace {

// The design's text with the objects' elements added at the end of its
// first sheet.
std::string WithObjects(std::string xml, const std::string& objects)
{
    const std::size_t end = xml.find("\n\t</Tavro>");
    EXPECT_NE(end, std::string::npos);
    if (end != std::string::npos)
        xml.insert(end + 1, objects);
    return xml;
}

// filter.dsn with shapes, a text, a wire and a bus below its circuit, a wire
// to branch from, and two pairs of wires where a slanted one may be made
// upright along the other (continuing it, and lying over it).
std::string ShapesDesign()
{
    return WithObjects(ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/filter.dsn")),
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
        "\t\t<WIRE a='270.00000,140.00000' b='280.00000,120.00000'/>\n");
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
        pointer.LetGo();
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
        ASSERT_TRUE(pointer.Esc());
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
         [&] {
             return pointer.HoldModifiers(wxMOD_CONTROL) && pointer.Click(onRectangle) && pointer.HoldModifiers(0);
         }},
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

// A design's window closed with the button held, in a band or in a drag that
// moved a rectangle (its changes thrown away), lets go of the mouse and goes;
// the file keeps what was saved.
TEST_F(GestureStepsTest, AWindowClosedWithTheButtonHeldLetsGoOfTheMouse)
{
    const std::string saved = ShapesDesign();
    for (const bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "a rectangle dragged" : "a band drawn");
        OpenDesign(wxS("shapes.dsn"), saved);
        const CDoublePoint from =
            moving ? GripOn(Find(KIND_RECTANGLE), Mm(20, 120)) : EmptySheetPointNear(Mm(150, 190));
        ASSERT_TRUE(pointer.MoveTo(from));
        ASSERT_TRUE(pointer.Press());
        ASSERT_TRUE(pointer.MoveTo(from + Mm(10, 5)));
        ASSERT_TRUE(View()->GetWindow()->HasCapture());
        const wxDocument* design = Current();
        {
            AnswerEveryBox boxes({wxID_NO});
            Command(ID_FILE_CLOSE);
            Idle();
            EXPECT_EQ(boxes.texts.size(), moving ? 1u : 0u) << "asked whether to save otherwise than once a change";
        }
        const wxDocVector open = Manager().GetDocumentsVector();
        EXPECT_EQ(std::find(open.begin(), open.end(), design), open.end()) << "the design stayed open";
        EXPECT_EQ(wxWindow::GetCapture(), nullptr) << "a window kept the mouse";
        pointer.LetGo();
        EXPECT_EQ(ReadBytes(folder.File(wxS("shapes.dsn"))), saved);
    }
}

}  // namespace

namespace {

enum class Ending { Release, Esc, RightClick };

const char* EndingName(Ending ending)
{
    switch (ending) {
    case Ending::Release: return "ended by the release";
    case Ending::Esc: return "ended by Esc";
    case Ending::RightClick: return "ended by a right click";
    }
    return "?";
}

const char* ModifierName(int modifiers)
{
    switch (modifiers) {
    case wxMOD_CONTROL: return "Ctrl";
    case wxMOD_SHIFT: return "Shift";
    case wxMOD_CONTROL | wxMOD_SHIFT: return "Ctrl+Shift";
    default: return "no modifier";
    }
}

constexpr int kModifierSets[] = {0, wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_CONTROL | wxMOD_SHIFT};
constexpr Ending kEndings[] = {Ending::Release, Ending::Esc, Ending::RightClick};
const char* const kSelections[] = {"nothing selected", "it selected", "it and another selected"};

// The kinds a design sheet cannot hold: a symbol's drawing keeps its pins and
// its origin marker (the symbol editor's own gestures).
const std::set<int> kSymbolDrawingKinds = {KIND_PIN, KIND_ORIGIN};

// Where a gesture presses on an object: its body, one of its handles, or
// beside it for a band across it.
struct Grip {
    std::string part;
    CDoublePoint at;
};

struct Target {
    int kind = 0;
    bool pickable = false;  // a click on its body picks it (a tag is caught by a band only)
    CDoublePoint body;
    CDoublePoint across;  // beside it, across from the grip "beside it"
    std::vector<Grip> grips;
};

// The kinds of object the program reads from a design file.
std::set<int> RegisteredKinds(CTavrinDoc* sheet)
{
    std::set<int> kinds;
    for (const wxString& element : CObjectFactory::Get().ElementNames())
        if (std::unique_ptr<CDrawingObject> object = CObjectFactory::Get().CreateByName(element, sheet))
            kinds.insert(object->GetKind());
    return kinds;
}

// ShapesDesign with one object of each kind a design sheet holds beside them.
std::string EveryKindDesign()
{
    return WithObjects(ShapesDesign(),
        "\t\t<BUSSLASH pos='100.00000,150.00000' direction='1'/>\n"
        "\t\t<BUSNAME pos='150.00000,135.00000' direction='0' font='0' color='0000FF'>D[0..3]</BUSNAME>\n"
        "\t\t<NOCONNECT pos='60.00000,170.00000'/>\n"
        "\t\t<LINE style='0' a='20.00000,185.00000' b='50.00000,185.00000'/>\n"
        "\t\t<RULER pos='285.00000,0.00000' horizontal='0'/>\n"
        "\t\t<TAG pos='100.00000,185.00000'>T1</TAG>\n");
}

// Every kind a design sheet holds × its body, each handle and a band across
// it × nothing, it, or it and another selected × no modifier, Ctrl, Shift or
// Ctrl+Shift, ended by the release, Esc or a right click: each gesture is one
// undo step or none. A seeded history of such gestures, each kept, the same.
class GestureTableTest : public GestureStepsTest {
protected:
    void SetUp() override
    {
        GestureStepsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The property window floats over the main window's right side, where
        // a person would not press through it: the main window goes to the
        // screen's left and the property window beside it.
        Frame().Move(0, 0);
        Idle();
        if (CEditToolbar* properties = Frame().GetPropertyWindow())
            properties->Move(Frame().GetScreenRect().GetRight() + 4, properties->GetPosition().y);
        Idle();
        WriteBytes(folder.File(wxS("photo.png")), [] {
            const std::vector<BYTE> png = picture_samples::MakePng(40, 30);
            return std::string(png.begin(), png.end());
        }());
        OpenDesign(wxS("kinds.dsn"), EveryKindDesign());
        if (HasFatalFailure())
            return;
        CDesignDocument* design = Current();
        {
            FileDialogAnswers dialogs({folder.File(wxS("photo.png"))});
            Command(ID_INSERT_PICTURE);
        }
        ASSERT_EQ(Current(), design);
        ASSERT_TRUE(pointer.Click(Mm(160, 180)));
        ASSERT_EQ(CountOfKind(*Sheet(), KIND_PICTURE), 1) << "no picture placed";
        WriteBytes(folder.File(wxS("shapes.dsn")), ShapesDesign());
        {
            FileDialogAnswers dialogs({folder.File(wxS("shapes.dsn"))});
            Command(ID_TOOL_HIERARCHICAL_SYMBOL);
        }
        ASSERT_EQ(Current(), design);
        ASSERT_TRUE(pointer.Click(Mm(210, 185)));
        ASSERT_TRUE(pointer.Esc());
        ASSERT_EQ(CountOfKind(*Sheet(), KIND_HIERARCHICAL_SYMBOL), 1) << "no sub-circuit symbol placed";
        Command(ID_TOOL_EDIT);
        ASSERT_TRUE(Current()->Save());
        Idle();
        ASSERT_FALSE(Current()->IsModified());
        empty = EmptySheetPointNear(Mm(150, 200));
    }

    struct State {
        std::string xml;
        std::size_t levels = 0;
        unsigned current = 0;
        bool canUndo = false;
        bool canRedo = false;
        bool marked = false;
    };
    State Now()
    {
        Idle();
        const bool marked = Current()->IsModified();
        auto* child = dynamic_cast<wxDocMDIChildFrame*>(View()->GetFrame());
        if (!child || child->GetTitle().EndsWith(wxS(" *")) != marked)
            Fault("the window's title", "does not say whether the design is changed");
        return {SavedXml(), Sheet()->GetUndoLevelCount(), Sheet()->GetCurrentUndoLevel(), Sheet()->CanUndo(),
                Sheet()->CanRedo(), marked};
    }

    // The gesture `what` was just made from `before`: one step that undo
    // takes back and redo brings back byte for byte, or nothing at all. With
    // keep the step stays done, otherwise it is taken back again.
    void Check(const State& before, const std::string& what, bool keep)
    {
        const State after = Now();
        if (after.xml == before.xml) {
            if (after.levels != before.levels || after.current != before.current || after.canUndo != before.canUndo)
                Fault(what, "changed nothing and left an undo step");
            else if (after.canRedo != before.canRedo)
                Fault(what, "changed nothing and took away the redo");
            if (after.marked != before.marked)
                Fault(what, "changed nothing and changed the mark");
            return;
        }
        if (after.current != before.current + 1)
            Fault(what, "changed the design in " + std::to_string(int(after.current) - int(before.current)) +
                            " undo steps");
        if (!after.marked)
            Fault(what, "changed the design and left it unmarked");
        Command(ID_UNDO);
        const State undone = Now();
        if (undone.xml != before.xml)
            Fault(what, "was not taken back whole by one undo");
        else if (undone.marked != before.marked)
            Fault(what, "taken back, left the mark otherwise than before");
        Command(ID_REDO);
        if (SavedXml() != after.xml)
            Fault(what, "brought back by redo, gave other bytes");
        if (!keep)
            Command(ID_UNDO);
    }

    void Fault(const std::string& what, const std::string& fault) { faults.emplace_back(what, fault); }
    // Each kind of fault once, with how often and where it was met first.
    void ExpectNoFaults(std::size_t gestures)
    {
        std::map<std::string, std::pair<int, std::string>> kinds;
        for (const auto& [what, fault] : faults) {
            auto& entry = kinds[fault];
            if (entry.first++ == 0)
                entry.second = what;
        }
        std::string shown;
        for (const auto& [fault, entry] : kinds)
            shown += "  " + fault + " (" + std::to_string(entry.first) + " times, first: " + entry.second + ")\n";
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << gestures << " gestures:\n" << shown;
        faults.clear();
    }

    // The point, or the nearest one the window shows.
    CDoublePoint OnWindow(const CDoublePoint& p)
    {
        const CTransform& t = *View()->GetActiveTransform();
        const wxSize client = View()->GetWindow()->GetClientSize();
        const CPoint d = t.DesignToDevice(p);
        return t.DeviceToDesign(std::clamp(d.x, kMargin, client.x - kMargin),
                                std::clamp(d.y, kMargin, client.y - kMargin));
    }

    CDrawingObject* PickAt(const CDoublePoint& p)
    {
        auto* tool = dynamic_cast<CDrawEditItem*>(Sheet()->GetTool());
        return tool ? tool->HitTest(p) : nullptr;
    }

    // One object of each kind on the sheet, with its grips, found on the
    // window's pixels.
    std::vector<Target> Targets()
    {
        Command(ID_TOOL_EDIT);
        const CTransform& t = *View()->GetActiveTransform();
        const wxSize client = View()->GetWindow()->GetClientSize();
        std::vector<Target> targets;
        std::set<int> found;
        for (CDrawingObject* object : Sheet()->GetObjects()) {
            const int kind = object->GetKind();
            if (found.count(kind) || kind == KIND_ERROR)
                continue;
            CDoubleRect box = object->ComputeBounds();
            box.Normalize();
            const CPoint from = t.DesignToDevice(CDoublePoint(box.left, box.top));
            const CPoint to = t.DesignToDevice(CDoublePoint(box.right, box.bottom));
            const int x0 = std::max(kMargin, std::min(from.x, to.x) - 8);
            const int x1 = std::min(client.x - kMargin, std::max(from.x, to.x) + 8);
            const int y0 = std::max(kMargin, std::min(from.y, to.y) - 8);
            const int y1 = std::min(client.y - kMargin, std::max(from.y, to.y) + 8);
            if (x0 >= x1 || y0 >= y1)
                continue;
            Target target;
            target.kind = kind;
            const CDoublePoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
            double bodyDistance = std::numeric_limits<double>::max();
            std::map<int, std::pair<double, CDoublePoint>> handles;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const CDoublePoint p = t.DeviceToDesign(x, y);
                    const int handle = object->HitHandle(p);
                    const double d = std::hypot(p.x - centre.x, p.y - centre.y);
                    if (handle != -1 && (!handles.count(handle) || d < handles[handle].first))
                        handles[handle] = {d, p};
                    if (d < bodyDistance && handle == -1 && PickAt(p) == object) {
                        bodyDistance = d;
                        target.body = p;
                        target.pickable = true;
                    }
                }
            if (target.pickable)
                target.grips.push_back({"its body", target.body});
            for (const auto& [handle, place] : handles)
                target.grips.push_back({"its handle " + std::to_string(handle), place.second});
            const CDoublePoint beside = t.DeviceToDesign(x0, y0);
            target.grips.push_back({"beside it", beside});
            target.across = t.DeviceToDesign(x1, y1);
            if (!target.pickable)
                target.body = target.across;
            found.insert(kind);
            targets.push_back(target);
        }
        return targets;
    }

    // Brings nothing, the object, or the object and the nearest other one
    // into the selection.
    bool Select(const Target& target, int selected, const std::vector<Target>& all)
    {
        Command(ID_TOOL_EDIT);
        if (!pointer.HoldModifiers(0))
            return false;
        if (selected == 0)
            return !Sheet()->HasSelection();
        const auto alone = [&] {
            return Sheet()->GetSelection().size() == 1 && Sheet()->GetSingleSelection() &&
                   Sheet()->GetSingleSelection()->GetKind() == target.kind;
        };
        if (target.pickable && !pointer.Click(target.body))
            return false;
        // Otherwise a band around it alone: drawn leftwards, it takes only
        // what lies wholly inside (a tag is caught no other way).
        if (!alone()) {
            if (Sheet()->HasSelection() && !pointer.Click(empty))
                return false;
            // A few pixels off the gesture's own press, which a press just
            // before would make a double click.
            const CTransform& t = *View()->GetActiveTransform();
            const CPoint beside = t.DesignToDevice(target.grips.back().at);
            if (!pointer.Drag(target.across, t.DeviceToDesign(beside.x - 3, beside.y - 3)))
                return false;
        }
        if (selected == 1)
            return alone();
        std::vector<const Target*> partners;
        for (const Target& partner : all)
            if (&partner != &target && partner.pickable)
                partners.push_back(&partner);
        const auto distance = [&](const Target* x) {
            return std::hypot(x->body.x - target.body.x, x->body.y - target.body.y);
        };
        std::sort(partners.begin(), partners.end(),
                  [&](const Target* x, const Target* y) { return distance(x) < distance(y); });
        CDrawingObject* it = Sheet()->GetSingleSelection();
        if (!alone())
            return false;
        for (const Target* partner : partners) {
            if (!pointer.HoldModifiers(wxMOD_CONTROL) || !pointer.Click(partner->body) || !pointer.HoldModifiers(0))
                return false;
            if (Sheet()->GetSelection().size() >= 2)
                return Sheet()->IsSelected(it);
        }
        return false;
    }

    // A press at from with the modifiers held, a drag to to, ended so; the
    // step the view did not see, empty when all arrived.
    std::string Gesture(const CDoublePoint& from, const CDoublePoint& to, int modifiers, Ending ending)
    {
        if (!pointer.HoldModifiers(modifiers))
            return "the modifiers";
        if (!pointer.MoveTo(from))
            return "the move to the press";
        if (!pointer.Press())
            return "the press";
        if (!pointer.MoveTo(CDoublePoint((from.x + to.x) / 2, (from.y + to.y) / 2)) || !pointer.MoveTo(to))
            return "the drag";
        switch (ending) {
        case Ending::Release: break;
        case Ending::Esc:
            // The modifiers let go first: with them Esc is another key.
            if (!pointer.HoldModifiers(0) || !pointer.Esc())
                return "Esc";
            break;
        case Ending::RightClick:
            if (!pointer.RightClick())
                return "the right click";
            break;
        }
        if (!pointer.Release())
            return "the release";
        if (!pointer.HoldModifiers(0))
            return "the modifiers let go";
        return {};
    }

    CDoublePoint empty;  // where a click picks nothing
    // Pixels along the window's sides that its rulers cover.
    static constexpr int kMargin = 30;
    std::vector<std::pair<std::string, std::string>> faults;
};

TEST_F(GestureTableTest, EveryGestureOnEveryKindIsOneUndoStepOrNone)
{
    const std::vector<Target> targets = Targets();
    std::set<int> reached;
    for (const Target& target : targets)
        reached.insert(target.kind);
    for (const int kind : RegisteredKinds(Sheet()))
        EXPECT_TRUE(reached.count(kind) || kSymbolDrawingKinds.count(kind))
            << "kind " << kind << " has no object on the design the gestures reach";
    const double step = Sheet()->GetGrid().GetStep();
    const CDoublePoint offset(3 * step, 2 * step);
    std::size_t gestures = 0;
    for (const Target& target : targets)
        for (std::size_t g = 0; g < target.grips.size(); ++g)
            for (int row = 0; row < 2; ++row) {
                // Over two grips every modifier; the selections and endings
                // take turns across them.
                const Grip& grip = target.grips[g];
                const int selected = int(gestures % 3);
                const int modifiers = kModifierSets[(2 * g + row) % 4];
                const Ending ending = kEndings[(gestures / 3) % 3];
                const std::string what = "kind " + std::to_string(target.kind) + ", " + grip.part + ", " +
                                         kSelections[selected] + ", " + ModifierName(modifiers) + ", " +
                                         EndingName(ending);
                ++gestures;
                const State start = Now();
                if (!Select(target, selected, targets)) {
                    std::string held;
                    for (const CDrawingObject* object : Sheet()->GetSelection())
                        held += " " + std::to_string(object->GetKind());
                    Fault(what + " (selected:" + held + ")", "its selection could not be made");
                    ASSERT_TRUE(pointer.HoldModifiers(0));
                    continue;
                }
                Check(start, what + " (the clicks that selected)", false);
                const State before = Now();
                const bool band = grip.part == "beside it";
                const std::string lost =
                    Gesture(grip.at, band ? target.body : OnWindow(grip.at + offset), modifiers, ending);
                ASSERT_EQ(lost, "") << what << ": the view did not see this step of the gesture";
                Check(before, what, false);
            }
    ExpectNoFaults(gestures);
}

TEST_F(GestureTableTest, ARandomHistoryOfGesturesKeepsEveryStepWhole)
{
    std::mt19937 random(58);
    const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const double step = Sheet()->GetGrid().GetStep();
    const CTransform& t = *View()->GetActiveTransform();
    const auto onWindow = [&](CDoublePoint p) { return OnWindow(p); };
    constexpr std::size_t kGestures = 2000;
    for (std::size_t i = 0; i < kGestures; ++i) {
        std::vector<CDrawingObject*> objects;
        for (CDrawingObject* object : Sheet()->GetObjects())
            objects.push_back(object);
        ASSERT_FALSE(objects.empty());
        const CDrawingObject* object = objects[below(objects.size())];
        // An end, the middle or beside, a pixel or two off.
        const CDoublePoint middle((object->a.x + object->b.x) / 2, (object->a.y + object->b.y) / 2);
        CDoublePoint at = below(3) == 0 ? object->a : below(2) ? object->b : middle;
        if (!at.IsValid())
            at = middle.IsValid() ? middle : object->a;
        // Each draw in a statement of its own: the order of a call's
        // arguments is the compiler's, and the history is the seed's alone.
        const auto pixels = [&] { return (double(below(5)) - 2) / t.GetZoomValue(); };
        const double px = pixels();
        at = at + CDoublePoint(px, pixels());
        if (below(6) == 0)
            at = at + CDoublePoint(0, 12 / t.GetZoomValue());
        at = onWindow(at);
        const auto steps = [&] { return (double(below(7)) - 3) * step; };
        const double dx = steps();
        const CDoublePoint to = onWindow(at + CDoublePoint(dx, steps()));
        const int modifiers = kModifierSets[below(4)];
        const Ending ending = kEndings[below(6) < 3 ? 0 : below(3)];
        const std::string what = "gesture " + std::to_string(i) + " (" + ModifierName(modifiers) + ", " +
                                 EndingName(ending) + ")";
        const State before = Now();
        if (below(8) == 0)
            Command(ID_TOOL_EDIT);  // now and then from nothing selected
        const std::string lost = Gesture(at, to, modifiers, ending);
        ASSERT_EQ(lost, "") << what << ": the view did not see this step of the gesture";
        Check(before, what, true);
    }
    ExpectNoFaults(kGestures);
}

}  // namespace
