// Drawing on a sheet as a person does: a tool chosen from its command, then
// mouse presses, moves and releases over the sheet window. A wire drawn
// between two pins, a bus with entries, a label; the click and drag
// thresholds, panning with the middle button and a right drag, the wheel, the
// position bar and the plain letter keys; and the tick and enable rules of the
// tool and switch commands.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "ScreenPicture.h"
#include "ShownCursor.h"
#include "Utf8Text.h"
#include "WheelTurn.h"
#include "WindowManagerRun.h"
#include "app/Editor.h"
#include "app/panels/EditToolbar.h"
#include "app/widgets/MenuBuilder.h"
#include "app/widgets/ResourceCursors.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DesignDetails.h"
#include "objects/DrawBusSlash.h"
#include "objects/DrawCentre.h"
#include "objects/DrawLabel.h"
#include "objects/DrawLine.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawText.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"
#include "res/Cursors.h"
#include "res/Menus.h"

namespace {

// A tool that records what reaches it, for the routing tests.
class CRecordingTool : public CDrawingObject {
public:
    struct Call {
        char what;  // d down, u up, m move, r right up, a right action
        CDoublePoint snapped;
        CDoublePoint raw;
    };

    CRecordingTool(CTavrinDoc* sheet, std::vector<Call>* calls, int keep = 1)
        : CDrawingObject(sheet), m_calls(calls), m_keep(keep)
    {
    }
    int GetKind() const override { return KIND_OTHER_TOOL; }
    void OnLButtonDown(CDoublePoint s, CDoublePoint r) override { m_calls->push_back({'d', s, r}); }
    void OnLButtonUp(CDoublePoint s, CDoublePoint r) override { m_calls->push_back({'u', s, r}); }
    void OnMouseMove(CDoublePoint s, CDoublePoint r) override { m_calls->push_back({'m', s, r}); }
    int OnRButtonUp(CDoublePoint s, CDoublePoint r) override
    {
        m_calls->push_back({'r', s, r});
        return m_keep;
    }
    void OnRButtonAction(CDoublePoint s, CDoublePoint r) override { m_calls->push_back({'a', s, r}); }
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CRecordingTool>(*this); }

private:
    std::vector<Call>* m_calls;
    int m_keep;
};

std::string Letters(const std::vector<CRecordingTool::Call>& calls)
{
    std::string s;
    for (const auto& c : calls)
        s += c.what;
    return s;
}

class SheetInputTest : public EditorSessionTest {
protected:
    void SetUp() override
    {
        // The advice about large designs is a test of its own.
        Start();
        SetStudyAdviceShown(*m_editor, true);
    }

    void TearDown() override
    {
        // Nothing asks about saving: what the tests changed is thrown away.
        DiscardChanges();
        Stop();
    }



    // ---- the mouse over the sheet window -------------------------------------------

    wxPoint Device(const CDoublePoint& p)
    {
        const CPoint d = View()->GetActiveTransform()->DesignToDevice(p);
        return wxPoint(d.x, d.y);
    }

    void Send(wxEventType type, wxPoint at, int buttons = 0, bool shift = false, int wheel = 0,
              wxMouseWheelAxis axis = wxMOUSE_WHEEL_VERTICAL)
    {
        wxWindow* window = View()->GetWindow();
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        event.m_leftDown = (buttons & 1) != 0;
        event.m_rightDown = (buttons & 2) != 0;
        event.m_middleDown = (buttons & 4) != 0;
        event.SetShiftDown(shift);
        event.m_wheelRotation = wheel;
        event.m_wheelDelta = 120;
        event.m_wheelAxis = axis;
        window->GetEventHandler()->ProcessEvent(event);
    }

    void MoveTo(const CDoublePoint& p) { Send(wxEVT_MOTION, Device(p)); }
    void Click(const CDoublePoint& p)
    {
        MoveTo(p);
        Send(wxEVT_LEFT_DOWN, Device(p), 1);
        Send(wxEVT_LEFT_UP, Device(p));
        Idle();
    }
    void RightClick(const CDoublePoint& p)
    {
        MoveTo(p);
        Send(wxEVT_RIGHT_DOWN, Device(p), 2);
        Send(wxEVT_RIGHT_UP, Device(p));
        Idle();
    }

    std::vector<CDrawingObject*> ObjectsOfKind(int kind)
    {
        std::vector<CDrawingObject*> found;
        for (CDrawingObject* object : Sheet()->GetObjects())
            if (object->GetKind() == kind)
                found.push_back(object);
        return found;
    }

    // Whether the wires on the sheet join the two points (through their ends
    // and the points where one wire's end meets another).
    bool WiresJoin(const CDoublePoint& from, const CDoublePoint& to)
    {
        const auto wires = ObjectsOfKind(KIND_WIRE);
        std::vector<CDoublePoint> reached{from};
        std::set<const CDrawingObject*> used;
        for (std::size_t i = 0; i < reached.size(); ++i) {
            if (reached[i] == to)
                return true;
            for (CDrawingObject* wire : wires) {
                if (used.count(wire))
                    continue;
                if (wire->a == reached[i] || wire->b == reached[i]) {
                    used.insert(wire);
                    reached.push_back(wire->a == reached[i] ? wire->b : wire->a);
                }
            }
        }
        return false;
    }

    static bool WaitFor(const std::function<bool()>& condition) { return WaitForCondition(condition, 2000); }

    // A line (wire, bus) from one point to another, ended, and its tool ended.
    void DrawLine(int command, const CDoublePoint& from, const CDoublePoint& to)
    {
        Command(command);
        Click(from);
        MoveTo(to);
        Click(to);
        RightClick(to);
        RightClick(to);
    }

    // The sheet window as the screen shows it, with the parts other windows
    // (the property window, whose controls animate) cover blacked out.
    static wxImage SheetPicture(wxWindow* window)
    {
        wxImage image = ScreenPicture(window);
        const wxRect own = window->GetScreenRect();
        const wxWindow* frame = wxGetTopLevelParent(window);
        for (const wxWindow* top : wxTopLevelWindows) {
            if (top == frame || !top->IsShown())
                continue;
            wxRect covered = top->GetScreenRect().Intersect(own);
            if (covered.IsEmpty())
                continue;
            covered.Offset(-own.x, -own.y);
            image.SetRGB(covered.Intersect(wxRect(image.GetSize())), 0, 0, 0);
        }
        return image;
    }

    TempFolder folder;
};

// ---- drawing with the tools -----------------------------------------------------------------

TEST_F(SheetInputTest, AWireDrawnFromPinToPinJoinsThemAndIsSaved)
{
    ASSERT_NE(OpenExample("filter.dsn"), nullptr);
    CTavrinDoc* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    // Only the symbols stay, so that every pin is free.
    std::vector<CDrawingObject*> others;
    std::vector<CDrawingObject*> symbols;
    for (CDrawingObject* object : sheet->GetObjects())
        (object->GetKind() == KIND_SYMBOL ? symbols : others).push_back(object);
    for (CDrawingObject* object : others)
        sheet->RemoveObject(object);
    ASSERT_GE(symbols.size(), 2u);
    std::vector<CDoublePoint> first, second;
    symbols[0]->ForEachConnectionPoint([&](const CDoublePoint& p) { first.push_back(p); });
    symbols[1]->ForEachConnectionPoint([&](const CDoublePoint& p) { second.push_back(p); });
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    const CDoublePoint from = first.front();
    const CDoublePoint to = second.back();
    View()->CenterOn((from.x + to.x) / 2, (from.y + to.y) / 2);
    Idle();

    Command(ID_TOOL_WIRE);
    ASSERT_EQ(sheet->GetTool()->GetKind(), KIND_WIRE);
    EXPECT_TRUE(State(ID_TOOL_WIRE).checked);
    EXPECT_FALSE(State(ID_TOOL_EDIT).checked);
    Click(from);
    // The wire follows the mouse; nothing is on the sheet yet.
    MoveTo(CDoublePoint((from.x + to.x) / 2, to.y));
    MoveTo(to);
    EXPECT_TRUE(ObjectsOfKind(KIND_WIRE).empty());
    EXPECT_EQ(sheet->GetTool()->b, to);
    // A click on the other pin ends the wire there.
    Click(to);
    EXPECT_FALSE(ObjectsOfKind(KIND_WIRE).empty());
    EXPECT_TRUE(WiresJoin(from, to));
    // A right click with nothing pending ends the tool.
    RightClick(CDoublePoint(to.x + 200, to.y + 200));
    EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL);
    EXPECT_TRUE(State(ID_TOOL_EDIT).checked);

    // What was drawn is what is saved.
    const wxString path = folder.File(wxS("wired.dsn"));
    ASSERT_TRUE(Current()->SaveTo(path));
    CTavrinMultiDoc reread;
    ASSERT_EQ(reread.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    std::vector<std::pair<CDoublePoint, CDoublePoint>> saved, drawn;
    for (CDrawingObject* object : reread.GetSheet(0)->GetObjects())
        if (object->GetKind() == KIND_WIRE)
            saved.emplace_back(object->a, object->b);
    for (CDrawingObject* object : ObjectsOfKind(KIND_WIRE))
        drawn.emplace_back(object->a, object->b);
    EXPECT_EQ(saved, drawn);
}

TEST_F(SheetInputTest, ABusWithEntriesAndALabel)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    const double y = 300;
    const CDoublePoint start(200, y), end(600, y);
    View()->CenterOn(400, y);
    Idle();

    Command(ID_TOOL_BUS);
    ASSERT_EQ(sheet->GetTool()->GetKind(), KIND_BUS);
    Click(start);
    MoveTo(CDoublePoint(400, y));
    MoveTo(end);
    Click(end);
    // The first right click ends the bus, the second the tool.
    RightClick(end);
    ASSERT_EQ(sheet->GetTool()->GetKind(), KIND_BUS);
    RightClick(end);
    ASSERT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL);
    const auto buses = ObjectsOfKind(KIND_BUS);
    ASSERT_EQ(buses.size(), 1u);
    EXPECT_EQ(buses[0]->a, start);
    EXPECT_EQ(buses[0]->b, end);

    // Entries of both directions where the bus is clicked.
    const struct {
        int command;
        double x;
    } entries[] = {{ID_TOOL_BUS_ENTRY_0, 300}, {ID_TOOL_BUS_ENTRY_0, 350}, {ID_TOOL_BUS_ENTRY_1, 450}};
    for (const auto& entry : entries) {
        Command(entry.command);
        EXPECT_TRUE(State(entry.command).checked);
        EXPECT_FALSE(State(entry.command == ID_TOOL_BUS_ENTRY_0 ? ID_TOOL_BUS_ENTRY_1 : ID_TOOL_BUS_ENTRY_0).checked);
        Click(CDoublePoint(entry.x, y));
    }
    const auto slashes = ObjectsOfKind(KIND_BUSENTRY);
    ASSERT_EQ(slashes.size(), 3u);
    std::vector<double> xs;
    for (CDrawingObject* slash : slashes) {
        EXPECT_EQ(slash->a.y, y);
        xs.push_back(slash->a.x);
    }
    EXPECT_EQ(xs, (std::vector<double>{300, 350, 450}));
    EXPECT_EQ(dynamic_cast<CDrawBusSlash*>(slashes[2])->GetToolCommandId(), DocumentedCommandId(ID_TOOL_BUS_ENTRY_1));
    EXPECT_EQ(dynamic_cast<CDrawBusSlash*>(slashes[0])->GetToolCommandId(), DocumentedCommandId(ID_TOOL_BUS_ENTRY_0));

    // A label on a wire: the text is what the label panel would hold.
    DrawLine(ID_TOOL_WIRE, CDoublePoint(300, 500), CDoublePoint(500, 500));
    Command(ID_TOOL_LABEL);
    auto* label = dynamic_cast<CDrawLabel*>(sheet->GetTool());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(State(ID_TOOL_LABEL).checked);
    label->SetText(wxS("D0"));
    Click(CDoublePoint(400, 500));
    const auto labels = ObjectsOfKind(KIND_LABEL);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(dynamic_cast<CDrawLabel*>(labels[0])->GetText(), wxS("D0"));
    EXPECT_EQ(labels[0]->a.y, 500);
    // The tool numbers on for the next label.
    EXPECT_EQ(label->GetText(), wxS("D1"));

    // The saved sheet holds the bus, the three entries, the wire and the label.
    const wxString path = folder.File(wxS("bus.dsn"));
    ASSERT_TRUE(Current()->SaveTo(path));
    const std::string xml = ReadBytes(path);
    auto count = [&](const std::string& tag) {
        std::size_t n = 0;
        for (std::size_t at = xml.find(tag); at != std::string::npos; at = xml.find(tag, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<BUS "), 1u);
    EXPECT_EQ(count("<BUSSLASH"), 3u);
    EXPECT_EQ(count("<WIRE "), 1u);
    EXPECT_EQ(count("<LABEL"), 1u);
}

TEST_F(SheetInputTest, KeysAndThePointerAsTheyComeFromTheScreen)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    wxWindow* window = View()->GetWindow();
    View()->CenterOn(400, 300);
    window->SetFocus();
    SettleEvents();
    wxUIActionSimulator sim;
    // F10 is the bus tool's key, Esc the select tool's.
    sim.Char(WXK_F10);
    ASSERT_TRUE(WaitFor([&] { return sheet->GetTool()->GetKind() == KIND_BUS; }));
    auto at = [&](const CDoublePoint& p) { return window->ClientToScreen(Device(p)); };
    const CDoublePoint from(300, 300), to(500, 300);
    sim.MouseMove(at(from));
    SettleEvents();
    sim.MouseClick();
    SettleEvents();
    sim.MouseMove(at(CDoublePoint(400, 300)));
    SettleEvents();
    sim.MouseMove(at(to));
    SettleEvents();
    sim.MouseClick();
    SettleEvents();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    SettleEvents();
    const auto buses = ObjectsOfKind(KIND_BUS);
    ASSERT_EQ(buses.size(), 1u);
    EXPECT_EQ(buses[0]->a, from);
    EXPECT_EQ(buses[0]->b, to);
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return sheet->GetTool()->GetKind() == KIND_EDIT_TOOL; }));
}

// ---- the routing of the mouse -----------------------------------------------------------------

TEST_F(SheetInputTest, PressesMovesAndReleasesReachTheToolWithSnappedAndRawPoints)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    std::vector<CRecordingTool::Call> calls;
    sheet->SelectTool(std::make_unique<CRecordingTool>(sheet, &calls));
    const wxPoint p(203, 151);

    // A click with at most one pixel of movement: press and release, no move.
    Send(wxEVT_MOTION, p);
    Send(wxEVT_LEFT_DOWN, p, 1);
    Send(wxEVT_MOTION, p + wxPoint(1, 1), 1);
    Send(wxEVT_LEFT_UP, p + wxPoint(1, 1));
    EXPECT_EQ(Letters(calls), "mdu");
    const CTransform& t = *View()->GetActiveTransform();
    EXPECT_EQ(calls[1].raw, t.DeviceToDesign(p.x, p.y));
    EXPECT_EQ(calls[1].snapped, t.DeviceToDesignSnap(sheet->GetGrid(), p.x, p.y));
    EXPECT_NE(calls[1].snapped, calls[1].raw);
    EXPECT_EQ(View()->GetLeftState(), CTavrinView::kLeftIdle);

    // Further than a pixel: a drag, the moves go to the tool.
    calls.clear();
    Send(wxEVT_LEFT_DOWN, p, 1);
    Send(wxEVT_MOTION, p + wxPoint(2, 0), 1);
    EXPECT_EQ(View()->GetLeftState(), CTavrinView::kLeftDragged);
    Send(wxEVT_MOTION, p + wxPoint(20, 0), 1);
    Send(wxEVT_LEFT_UP, p + wxPoint(20, 0));
    EXPECT_EQ(Letters(calls), "dmmu");

    // A double click arrives as a second press.
    calls.clear();
    Send(wxEVT_LEFT_DOWN, p, 1);
    Send(wxEVT_LEFT_UP, p);
    Send(wxEVT_LEFT_DCLICK, p, 1);
    Send(wxEVT_LEFT_UP, p);
    EXPECT_EQ(Letters(calls), "dudu");

    // A release without a press reaches nothing.
    calls.clear();
    Send(wxEVT_LEFT_UP, p);
    EXPECT_EQ(Letters(calls), "");
}

TEST_F(SheetInputTest, RightClicksPanningAndTheWheel)
{
    ASSERT_NE(View(), nullptr);
    CTavrinView* view = View();
    CTavrinDoc* sheet = Sheet();
    // The page several windows wide and high, whatever the screen's size, and
    // shown from its middle: no pan or wheel step below reaches its edge.
    const CSize page = sheet->GetDetails().GetSheetSize();
    const wxSize client = view->GetWindow()->GetClientSize();
    view->SetZoom(std::ceil(std::max({1.0, 3.0 * client.x / page.cx, 3.0 * client.y / page.cy})));
    view->CenterOn(page.cx / 2.0, page.cy / 2.0);
    std::vector<CRecordingTool::Call> calls;
    sheet->SelectTool(std::make_unique<CRecordingTool>(sheet, &calls, 1));
    const wxPoint p(200, 150);

    // A right click with at most three pixels of movement reaches the tool,
    // which keeps its place and gets the action.
    Send(wxEVT_MOTION, p);
    calls.clear();
    Send(wxEVT_RIGHT_DOWN, p, 2);
    Send(wxEVT_MOTION, p + wxPoint(3, -3), 2);
    Send(wxEVT_RIGHT_UP, p + wxPoint(3, -3));
    EXPECT_EQ(Letters(calls), "ra");
    EXPECT_EQ(view->GetPanState(), CTavrinView::kPanIdle);

    // A right drag pans: the design point under the mouse stays under it;
    // the tool gets neither moves nor the release.
    calls.clear();
    const CDoublePoint grabbed = view->GetActiveTransform()->DeviceToDesign(p.x, p.y);
    Send(wxEVT_RIGHT_DOWN, p, 2);
    Send(wxEVT_MOTION, p + wxPoint(-10, -4), 2);
    EXPECT_EQ(view->GetPanState(), CTavrinView::kPanning);
    Send(wxEVT_MOTION, p + wxPoint(-40, -30), 2);
    const CDoublePoint under = view->GetActiveTransform()->DeviceToDesign(p.x - 40, p.y - 30);
    EXPECT_NEAR(under.x, grabbed.x, 1.0);
    EXPECT_NEAR(under.y, grabbed.y, 1.0);
    Send(wxEVT_RIGHT_UP, p + wxPoint(-40, -30));
    EXPECT_EQ(Letters(calls), "");
    EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_OTHER_TOOL);

    // The middle button pans from the first move; a left release ends it.
    Send(wxEVT_MOTION, p);
    calls.clear();
    const CDoublePoint before = view->GetActiveTransform()->GetOrigin();
    Send(wxEVT_MIDDLE_DOWN, p, 4);
    EXPECT_EQ(view->GetPanState(), CTavrinView::kPanning);
    Send(wxEVT_MOTION, p + wxPoint(1, 2), 4);
    EXPECT_NE(view->GetActiveTransform()->GetOrigin(), before);
    Send(wxEVT_LEFT_UP, p + wxPoint(1, 2));
    EXPECT_EQ(view->GetPanState(), CTavrinView::kPanIdle);
    EXPECT_EQ(Letters(calls), "");

    // A right release during a left drag reaches nothing.
    Send(wxEVT_LEFT_DOWN, p, 1);
    Send(wxEVT_MOTION, p + wxPoint(5, 5), 1);
    calls.clear();
    Send(wxEVT_RIGHT_DOWN, p + wxPoint(5, 5), 3);
    Send(wxEVT_RIGHT_UP, p + wxPoint(5, 5), 1);
    EXPECT_EQ(Letters(calls), "");
    Send(wxEVT_LEFT_UP, p + wxPoint(5, 5));

    // The wheel: 2 % of the window's height in design units per notch,
    // whatever the delta; with Shift sideways by the same step, and so a
    // sideways wheel (a tilt, a touchpad's swipe) to the way it turns. A
    // turn of no size moves nothing.
    const int height = view->GetWindow()->GetClientSize().y;
    const int step = static_cast<int>(view->GetActiveTransform()->PixelsToDesign(height)) * 2 / 100;
    ASSERT_GT(step, 0);
    const wxMouseWheelAxis up = wxMOUSE_WHEEL_VERTICAL;
    const wxMouseWheelAxis across = wxMOUSE_WHEEL_HORIZONTAL;
    const struct {
        int rotation;
        bool shift;
        wxMouseWheelAxis axis;
        int dx, dy;
    } notches[] = {{120, false, up, 0, -1},    {-360, false, up, 0, 1},    {1, true, up, -1, 0},
                   {-120, true, up, 1, 0},     {120, false, across, 1, 0}, {-120, false, across, -1, 0},
                   {0, false, up, 0, 0},       {0, false, across, 0, 0},   {0, true, up, 0, 0}};
    for (const auto& notch : notches) {
        SCOPED_TRACE(testing::Message() << notch.rotation << (notch.shift ? " with Shift" : "")
                                        << (notch.axis == across ? " sideways" : ""));
        const CDoublePoint o = view->GetActiveTransform()->GetOrigin();
        Send(wxEVT_MOUSEWHEEL, p, 0, notch.shift, notch.rotation, notch.axis);
        const CDoublePoint n = view->GetActiveTransform()->GetOrigin();
        if (notch.rotation == 0) {
            EXPECT_EQ(n, o);
            continue;
        }
        EXPECT_EQ(n.x, static_cast<int>(o.x) + notch.dx * step);
        EXPECT_EQ(n.y, static_cast<int>(o.y) + notch.dy * step);
    }

    // The same notches as the display sends them for a person's wheel, its
    // tilt to either side and a touchpad's swipe.
    wxUIActionSimulator().MouseMove(ScreenCentre(*view->GetWindow()));
    ASSERT_TRUE(WaitFor([&] { return view->GetWindow()->GetScreenRect().Contains(wxGetMousePosition()); }));
    SettleEvents();
    const struct {
        WheelTurn turn;
        const char* what;
        int dx, dy;
    } turns[] = {{WheelTurn::kUp, "up", 0, -1},
                 {WheelTurn::kDown, "down", 0, 1},
                 {WheelTurn::kLeft, "to the left", -1, 0},
                 {WheelTurn::kRight, "to the right", 1, 0}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.what);
        const CDoublePoint o = view->GetActiveTransform()->GetOrigin();
        const CDoublePoint want(static_cast<int>(o.x) + turn.dx * step, static_cast<int>(o.y) + turn.dy * step);
        ASSERT_TRUE(TurnWheel(turn.turn)) << "the display fakes no wheel";
        EXPECT_TRUE(WaitFor([&] { return view->GetActiveTransform()->GetOrigin() != o; }));
        // A notch is one step, however the display splits it.
        SettleEvents();
        const CDoublePoint n = view->GetActiveTransform()->GetOrigin();
        EXPECT_EQ(n, want);
    }
}

TEST_F(SheetInputTest, ARightClickEndsAToolWithNothingPending)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    std::vector<CRecordingTool::Call> calls;
    sheet->SelectTool(std::make_unique<CRecordingTool>(sheet, &calls, 0));
    Send(wxEVT_RIGHT_DOWN, wxPoint(100, 100), 2);
    Send(wxEVT_RIGHT_UP, wxPoint(100, 100));
    EXPECT_EQ(Letters(calls), "r");
    EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL);
}

TEST_F(SheetInputTest, AReleaseOnASheetThatIsNoLongerCurrentIsIgnored)
{
    ASSERT_NE(View(), nullptr);
    Command(ID_INSERT_SHEET);
    CTavrinMultiDoc& design = Current()->GetDesign();
    ASSERT_EQ(design.GetSheetCount(), 2);
    View()->ShowSheet(0);
    CTavrinDoc* first = design.GetSheet(0);
    CTavrinDoc* second = design.GetSheet(1);
    std::vector<CRecordingTool::Call> onFirst, onSecond;
    first->SelectTool(std::make_unique<CRecordingTool>(first, &onFirst));
    second->SelectTool(std::make_unique<CRecordingTool>(second, &onSecond));

    Send(wxEVT_LEFT_DOWN, wxPoint(100, 100), 1);
    Send(wxEVT_MOTION, wxPoint(130, 100), 1);
    // Another sheet becomes current while the button is down (as a key or
    // another window may do).
    design.SetCurrentIndex(1);
    Send(wxEVT_MOTION, wxPoint(160, 100), 1);
    Send(wxEVT_LEFT_UP, wxPoint(160, 100));
    Send(wxEVT_RIGHT_DOWN, wxPoint(160, 100), 2);
    design.SetCurrentIndex(0);
    Send(wxEVT_RIGHT_UP, wxPoint(160, 100));
    EXPECT_EQ(Letters(onFirst), "dm");
    EXPECT_EQ(Letters(onSecond), "");
    // Input begun on the sheet itself goes on as usual.
    Send(wxEVT_LEFT_DOWN, wxPoint(100, 100), 1);
    Send(wxEVT_LEFT_UP, wxPoint(100, 100));
    EXPECT_EQ(Letters(onFirst), "dmdu");
}

TEST_F(SheetInputTest, ThePositionBarFollowsTheMouseFromTheSheetOrigin)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    const CDoublePoint p(250, 400);
    View()->CenterOn(p.x, p.y);
    MoveTo(p);
    EXPECT_EQ(Frame().GetPositionText(), sheet->GetOptions().FormatCoordPair(p));
    // A pan does not move the position shown.
    const wxString shown = Frame().GetPositionText();
    Send(wxEVT_MIDDLE_DOWN, Device(p), 4);
    Send(wxEVT_MOTION, Device(p) + wxPoint(30, 30), 4);
    Send(wxEVT_MIDDLE_UP, Device(p) + wxPoint(30, 30));
    EXPECT_EQ(Frame().GetPositionText(), shown);
}

TEST_F(SheetInputTest, TheFirstPressOnALargeDesignGivesTheAdviceOnce)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    // Symbols are counted by kind: recording tools standing in for them.
    std::vector<CRecordingTool::Call> ignored, calls;
    class CCountedSymbol : public CRecordingTool {
    public:
        using CRecordingTool::CRecordingTool;
        int GetKind() const override { return KIND_SYMBOL; }
    };
    auto fill = [&](int count) {
        while (static_cast<int>(ObjectsOfKind(KIND_SYMBOL).size()) < count)
            sheet->Add(std::make_unique<CCountedSymbol>(sheet, &ignored));
    };
    sheet->SelectTool(std::make_unique<CRecordingTool>(sheet, &calls));
    SetStudyAdviceShown(*m_editor, false);
    pelmar::MessageCapture messages;

    fill(CTavrinView::kStudySymbolLimit);
    Send(wxEVT_LEFT_DOWN, wxPoint(50, 50), 1);
    Send(wxEVT_LEFT_UP, wxPoint(50, 50));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(Letters(calls), "du");

    fill(CTavrinView::kStudySymbolLimit + 1);
    calls.clear();
    Send(wxEVT_LEFT_DOWN, wxPoint(50, 50), 1);
    Send(wxEVT_LEFT_UP, wxPoint(50, 50));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, U("Число элементов (34) слишком велико для учебного задания"));
    EXPECT_EQ(messages.Messages()[0].flags, MB_OK);
    EXPECT_EQ(Letters(calls), "");  // the press was dropped
    Send(wxEVT_LEFT_DOWN, wxPoint(50, 50), 1);
    Send(wxEVT_LEFT_UP, wxPoint(50, 50));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(Letters(calls), "du");
    for (CDrawingObject* symbol : ObjectsOfKind(KIND_SYMBOL))
        sheet->RemoveObject(symbol);
}

TEST_F(SheetInputTest, PlainLettersRunTheirCommandsWhenEnabled)
{
    ASSERT_NE(View(), nullptr);
    // Stand-ins for the editing commands: they count and answer as enabled.
    std::map<int, int> runs;
    bool enabled = true;
    for (int id : {ID_FLIP, ID_ROTATE_LEFT, ID_ROTATE_RIGHT, ID_DUPLICATE}) {
        Current()->Bind(wxEVT_MENU, [&runs](wxCommandEvent& e) { ++runs[e.GetId()]; }, id);
        Current()->Bind(wxEVT_UPDATE_UI, [&enabled](wxUpdateUIEvent& e) { e.Enable(enabled); }, id);
    }
    auto press = [&](int key, int modifiers) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.SetAltDown((modifiers & wxMOD_ALT) != 0);
        event.SetEventObject(View()->GetWindow());
        View()->GetWindow()->GetEventHandler()->ProcessEvent(event);
    };
    press('F', 0);
    press('L', 0);
    press('R', 0);
    press('U', 0);
    press('X', 0);
    EXPECT_EQ(runs, (std::map<int, int>{{ID_FLIP, 1}, {ID_ROTATE_LEFT, 1}, {ID_ROTATE_RIGHT, 1}, {ID_DUPLICATE, 1}}));
    // With a modifier the letter is the accelerators' business.
    for (int modifiers : {wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT})
        press('F', modifiers);
    EXPECT_EQ(runs[ID_FLIP], 1);
    // A disabled command does not run from its letter either.
    enabled = false;
    press('R', 0);
    EXPECT_EQ(runs[ID_ROTATE_RIGHT], 1);
}

TEST_F(SheetInputTest, TheToolChoosesTheCursor)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    class CCursorTool : public CDrawingObject {
    public:
        using CDrawingObject::CDrawingObject;
        int GetCursor(CDoublePoint pt) const override { return pt.x < 300 ? kMoveCursor : -1; }
        std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CCursorTool>(*this); }
    };
    sheet->SelectTool(std::make_unique<CCursorTool>(sheet));
    auto ask = [&](const CDoublePoint& p) {
        const wxPoint d = Device(p);
        wxSetCursorEvent event(d.x, d.y);
        event.SetEventObject(View()->GetWindow());
        View()->GetWindow()->GetEventHandler()->ProcessEvent(event);
        return event;
    };
    EXPECT_TRUE(ask(CDoublePoint(200, 200)).HasCursor());
    EXPECT_EQ(View()->ToolCursorAt(CDoublePoint(200, 200)), kMoveCursor);
    EXPECT_FALSE(ask(CDoublePoint(400, 200)).HasCursor());
    EXPECT_EQ(View()->ToolCursorAt(CDoublePoint(400, 200)), -1);
}

// The cursor a tool asks for is the one the display shows over the sheet,
// drawn as its resource is, at the display's cursor size and with its hotspot.
TEST_F(SheetInputTest, EachCursorIndexShowsItsOwnDrawing)
{
    ASSERT_NE(View(), nullptr);
    using namespace pelmar::res;
    // A box's handles from the top-left corner clockwise, then its sides
    // from the top; drawing, zoom, numbering, move, the band.
    const int resources[CTavrinView::kCursorCount] = {
        kCursorSizeNwse, kCursorSizeNesw, kCursorSizeNwse, kCursorSizeNesw, kCursorSizeNs, kCursorSizeWe, kCursorSizeNs,
        kCursorSizeWe,   kCursorDraw,     kCursorZoom,     kCursorNumber,   kCursorMove,   kCursorArea,
    };
    class CIndexTool : public CDrawingObject {
    public:
        CIndexTool(CTavrinDoc* sheet, const int* index) : CDrawingObject(sheet), m_index(index) {}
        int GetCursor(CDoublePoint) const override { return *m_index; }
        std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CIndexTool>(*this); }

    private:
        const int* m_index;
    };
    int index = 0;
    Sheet()->SelectTool(std::make_unique<CIndexTool>(Sheet(), &index));
    wxWindow* window = View()->GetWindow();
    const int size = pelmar::CursorPixelSize();
    wxUIActionSimulator pointer;
    for (index = 0; index < CTavrinView::kCursorCount; ++index) {
        SCOPED_TRACE(index);
        const wxCursor& cursor = View()->GetToolCursor(index);
        ASSERT_TRUE(cursor.IsOk());
        EXPECT_TRUE(cursor.IsSameAs(pelmar::ResourceCursor(resources[index], wxCURSOR_ARROW)));
        const wxImage image = pelmar::ResourceCursorImage(resources[index], size);
        ASSERT_TRUE(image.IsOk());
        // A move over the sheet makes the view ask the tool again.
        pointer.MouseMove(window->ClientToScreen(Device(CDoublePoint(200 + 10 * (index % 2), 200))));
        EXPECT_TRUE(WaitFor([&] { return DisplayShowsCursor(image); }));
        // And not the next one's drawing, which differs from it.
        const int next = resources[(index + 1) % CTavrinView::kCursorCount];
        if (next != resources[index]) {
            EXPECT_FALSE(DisplayShowsCursor(pelmar::ResourceCursorImage(next, size)));
        }
    }
}

TEST_F(SheetInputTest, TheZoomToolShowsTheMagnifierOverTheSheet)
{
    ASSERT_NE(View(), nullptr);
    Command(ID_TOOL_ZOOM);
    ASSERT_NE(dynamic_cast<CDrawCentre*>(Sheet()->GetTool()), nullptr);
    const wxCursor& magnifier = pelmar::ResourceCursor(pelmar::res::kCursorZoom, wxCURSOR_MAGNIFIER);
    wxWindow* window = View()->GetWindow();
    const wxPoint over = Device(CDoublePoint(200, 200));
    wxSetCursorEvent event(over.x, over.y);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
    ASSERT_TRUE(event.HasCursor());
    EXPECT_TRUE(event.GetCursor().IsSameAs(magnifier));
    // A change of selection under the resting mouse sets it on the window at once.
    window->SetCursor(wxNullCursor);
    MoveTo(CDoublePoint(200, 200));
    Sheet()->NotifySelectionChanged();
    EXPECT_TRUE(window->GetCursor().IsSameAs(magnifier));
    // And the display shows the magnifier with the pointer over the sheet.
    wxUIActionSimulator().MouseMove(window->ClientToScreen(over));
    const wxImage image = pelmar::ResourceCursorImage(pelmar::res::kCursorZoom, pelmar::CursorPixelSize());
    EXPECT_TRUE(WaitFor([&] { return DisplayShowsCursor(image); }));
}

// ---- the commands -----------------------------------------------------------------------------

TEST_F(SheetInputTest, EachToolCommandInstallsItsToolAndTicksOnlyItsButton)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    // Junctions by hand need the automatic ones off.
    sheet->GetOptions().SetAutoJunc(0);
    const struct {
        int command;
        int kind;
        int button;  // the command whose item is ticked
    } cases[] = {
        {ID_TOOL_WIRE, KIND_WIRE, ID_TOOL_WIRE},
        {ID_TOOL_BUS, KIND_BUS, ID_TOOL_BUS},
        {ID_TOOL_LABEL, KIND_LABEL, ID_TOOL_LABEL},
        {ID_TOOL_JUNCTION, KIND_JUNCTION, ID_TOOL_JUNCTION},
        {ID_TOOL_POWER, KIND_POWER, ID_TOOL_POWER},
        {ID_TOOL_NO_CONNECT, KIND_NOCONNECT, ID_TOOL_NO_CONNECT},
        {ID_TOOL_BUS_NAME, KIND_BUSNAME, ID_TOOL_BUS_NAME},
        {ID_TOOL_BUS_ENTRY_0, KIND_BUSENTRY, ID_TOOL_BUS_ENTRY_0},
        {ID_TOOL_BUS_ENTRY_1, KIND_BUSENTRY, ID_TOOL_BUS_ENTRY_1},
        {ID_TOOL_TEXT, KIND_TEXT, ID_TOOL_TEXT},
        {ID_TOOL_ELLIPSE, KIND_ELLIPSE, ID_TOOL_ELLIPSE},
        {ID_TOOL_RECTANGLE, KIND_RECTANGLE, ID_TOOL_RECTANGLE},
        // The arc is drawn by the polygon tool: the polygon button is ticked.
        {ID_TOOL_ARC, KIND_POLYGON, ID_TOOL_POLYGON},
        {ID_TOOL_POLYGON, KIND_POLYGON, ID_TOOL_POLYGON},
        {ID_TOOL_RULER_HORZ, KIND_RULER, ID_TOOL_RULER_HORZ},
        {ID_TOOL_RULER_VERT, KIND_RULER, ID_TOOL_RULER_VERT},
        {ID_TOOL_EDIT, KIND_EDIT_TOOL, ID_TOOL_EDIT},
    };
    std::vector<int> buttons;
    for (const auto& c : cases)
        buttons.push_back(c.command);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << DocumentedCommandId(c.command));
        CDrawingObject* before = sheet->GetTool();
        Command(c.command);
        ASSERT_NE(sheet->GetTool(), nullptr);
        EXPECT_NE(sheet->GetTool(), before);
        EXPECT_EQ(sheet->GetTool()->GetKind(), c.kind);
        for (int button : buttons) {
            const ItemState state = State(button);
            ASSERT_TRUE(state.found) << DocumentedCommandId(button);
            EXPECT_TRUE(state.enabled) << DocumentedCommandId(button);
            EXPECT_EQ(state.checked, button == c.button) << DocumentedCommandId(button);
        }
    }
    // The same command again: a fresh tool of the same kind.
    Command(ID_TOOL_WIRE);
    CDrawingObject* wire = sheet->GetTool();
    Command(ID_TOOL_WIRE);
    EXPECT_NE(sheet->GetTool(), wire);
    EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_WIRE);
}

TEST_F(SheetInputTest, EnableRulesOfTheToolCommandsFollowTheSheet)
{
    ASSERT_NE(View(), nullptr);
    // The design sheet first, then a sub-circuit sheet.
    Command(ID_NEW_HIERARCHICAL_SHEET);
    CTavrinMultiDoc& design = Current()->GetDesign();
    int hierarchical = -1, plain = -1;
    for (int i = 0; i < design.GetSheetCount(); ++i)
        (design.GetSheet(i)->IsHierarchicalSymbol() ? hierarchical : plain) = i;
    ASSERT_GE(hierarchical, 0);
    ASSERT_GE(plain, 0);
    const struct {
        int command;
        bool onDesignSheet;
        bool onSubCircuitSheet;
    } cases[] = {
        {ID_TOOL_NO_CONNECT, true, true},
        {ID_TOOL_ORIGIN, false, false},  // symbol sheets only
        {ID_TOOL_HIERARCHICAL_SYMBOL, true, false},
        {ID_TOOL_WIRE, true, true},
        {ID_TOOL_SYMBOL, false, false},  // nothing chosen in the elements bar
        {ID_SHOW_GRID, true, true},
        {ID_DELETE, false, false},  // nothing selected
        {ID_EDIT_OPTIONS, true, true},
    };
    for (int sheet : {plain, hierarchical}) {
        View()->ShowSheet(sheet);
        Idle();
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "sheet " << sheet << " command " << DocumentedCommandId(c.command));
            EXPECT_EQ(State(c.command).enabled, sheet == plain ? c.onDesignSheet : c.onSubCircuitSheet);
        }
    }
}

TEST_F(SheetInputTest, TheJunctionToolIsRefusedWhileJunctionsAreAutomatic)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    Command(ID_TOOL_WIRE);
    CDrawingObject* wire = sheet->GetTool();
    pelmar::MessageCapture messages;
    sheet->GetOptions().SetAutoJunc(1);
    Command(ID_TOOL_JUNCTION);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, ResourceText(32794));
    EXPECT_EQ(sheet->GetTool(), wire);
    sheet->GetOptions().SetAutoJunc(0);
    Command(ID_TOOL_JUNCTION);
    EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_JUNCTION);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(SheetInputTest, SwitchesOfTheSheetFlipAndShowTheirTicks)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    const bool grid = sheet->GetOptions().GetShowGrid();
    EXPECT_EQ(State(ID_SHOW_GRID).checked, grid);
    Command(ID_SHOW_GRID);
    EXPECT_EQ(sheet->GetOptions().GetShowGrid(), !grid);
    EXPECT_EQ(State(ID_SHOW_GRID).checked, !grid);

    const int snap = sheet->GetGrid().GetSnap();
    Command(ID_SNAP_TO_GRID);
    EXPECT_EQ(sheet->GetGrid().GetSnap(), snap ? 0 : 1);
    EXPECT_EQ(State(ID_SNAP_TO_GRID).checked, snap == 0);

    // The numbering orders behave as two sets of radio items; a new sheet
    // starts ascending.
    const struct {
        int command;
        int name, node;
    } orders[] = {{ID_NAME_ORDER_DOWN, -1, 1}, {ID_NODE_ORDER_DOWN, -1, -1}, {ID_NAME_ORDER_UP, 1, -1},
                  {ID_NODE_ORDER_UP, 1, 1}};
    EXPECT_TRUE(State(ID_NAME_ORDER_UP).checked);
    EXPECT_TRUE(State(ID_NODE_ORDER_UP).checked);
    for (const auto& order : orders) {
        SCOPED_TRACE(order.command);
        Command(order.command);
        EXPECT_EQ(sheet->GetNameStep(), order.name);
        EXPECT_EQ(sheet->GetNodeStep(), order.node);
        EXPECT_EQ(State(ID_NAME_ORDER_UP).checked, order.name == 1);
        EXPECT_EQ(State(ID_NAME_ORDER_DOWN).checked, order.name == -1);
        EXPECT_EQ(State(ID_NODE_ORDER_UP).checked, order.node == 1);
        EXPECT_EQ(State(ID_NODE_ORDER_DOWN).checked, order.node == -1);
    }
    // None of them is a change of the design.
    EXPECT_FALSE(Current()->IsModified());
}

// ---- context menus ------------------------------------------------------------------------------

TEST_F(SheetInputTest, ThePolygonsDrawingMenuReachesTheToolThroughTheView)
{
    std::unique_ptr<wxMenu> menu = BuildContextMenu(pelmar::res::kDrawingContextMenu);
    ASSERT_NE(menu, nullptr);
    std::vector<int> items;
    for (wxMenuItem* item : menu->GetMenuItems())
        items.push_back(item->GetId());
    EXPECT_EQ(items, (std::vector<int>{ID_CONTEXT_FINISH_DRAWING, ID_CONTEXT_LINE, ID_CONTEXT_ARC_CONCAVE,
                                       ID_CONTEXT_ARC_CONVEX}));
    EXPECT_EQ(menu->FindItem(ID_CONTEXT_FINISH_DRAWING)->GetItemLabelText(), U("Завершить рисование"));
    EXPECT_EQ(BuildContextMenu(4711), nullptr);

    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    View()->CenterOn(300, 300);
    Command(ID_TOOL_POLYGON);
    ASSERT_EQ(sheet->GetTool()->GetKind(), KIND_POLYGON);
    Click(CDoublePoint(200, 200));
    Click(CDoublePoint(400, 200));
    // Headless, the right click shows no menu; the tool stays.
    RightClick(CDoublePoint(400, 200));
    ASSERT_EQ(sheet->GetTool()->GetKind(), KIND_POLYGON);
    // What the menu sends: the arc mode, then "finish drawing" at the mouse.
    Command(ID_CONTEXT_ARC_CONVEX);
    EXPECT_EQ(CDrawingToolSettings::Current().GetArcMode(), 2);
    Command(ID_CONTEXT_LINE);
    EXPECT_EQ(CDrawingToolSettings::Current().GetArcMode(), 0);
    MoveTo(CDoublePoint(400, 400));
    Command(ID_CONTEXT_FINISH_DRAWING);
    EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL);
    const auto polygons = ObjectsOfKind(KIND_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(dynamic_cast<CDrawPolygon*>(polygons[0])->GetVertices().size(), 3u);
    EXPECT_TRUE(sheet->IsSelected(polygons[0]));
}

// ---- the property window ----------------------------------------------------------------------

TEST_F(SheetInputTest, ThePropertyWindowShowsThePanelOfWhatIsAttached)
{
    ASSERT_NE(View(), nullptr);
    CEditToolbar* window = Frame().GetPropertyWindow();
    ASSERT_NE(window, nullptr);
    // Hidden at the start: the empty panel is the shown one.
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetShownPanel(), window->GetPanel(EditPanel::NoTool));

    // A tool attaches its panel: the window shows it at its top-left corner,
    // sized to it and captioned with the tool's name.
    const struct {
        int command;
        EditPanel panel;
        const char* caption;
    } tools[] = {{ID_TOOL_WIRE, EditPanel::DrawLineEdit, "Провод - параметры"},
                 {ID_TOOL_LABEL, EditPanel::LabelEdit, "Метка - параметры"},
                 {ID_TOOL_POLYGON, EditPanel::DrawPolyEdit, "Полигон-дуга - параметры"},
                 {ID_TOOL_POWER, EditPanel::PowerEdit, "Питание - параметры"},
                 {ID_TOOL_TEXT, EditPanel::TextEdit, "Текст - параметры"}};
    CEditDlg* previous = nullptr;
    for (const auto& tool : tools) {
        SCOPED_TRACE(static_cast<int>(tool.panel));
        Command(tool.command);
        CEditDlg* panel = window->GetPanel(tool.panel);
        EXPECT_TRUE(window->IsShown());
        EXPECT_EQ(window->GetShownPanel(), panel);
        EXPECT_EQ(panel->GetObject(), Sheet()->GetTool());
        EXPECT_EQ(panel->GetSheet(), Sheet());
        EXPECT_EQ(window->GetTitle(), U(tool.caption));
        EXPECT_EQ(window->GetClientSize(), panel->GetSize());
        EXPECT_EQ(panel->GetPosition(), wxPoint(0, 0));
        EXPECT_TRUE(panel->IsShown());
        EXPECT_FALSE(window->GetPanel(EditPanel::NoTool)->IsShown());
        // The previous tool ended and took its panel away.
        if (previous) {
            EXPECT_FALSE(previous->IsShown());
            EXPECT_EQ(previous->GetObject(), nullptr);
        }
        previous = panel;
    }
    // The panels differ in size as their contents will.
    EXPECT_NE(window->GetPanel(EditPanel::DrawLineEdit)->GetSize(), window->GetPanel(EditPanel::LabelEdit)->GetSize());

    // The select tool has no panel: the window hides.
    Command(ID_TOOL_EDIT);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetShownPanel(), window->GetPanel(EditPanel::NoTool));
    EXPECT_EQ(window->GetTitle(), U("Параметры"));

    // One panel attached again to another object stays shown with the new
    // caption; the first object's detach then leaves it alone.
    CDrawText text(Sheet(), KIND_TEXT), busName(Sheet(), KIND_BUSNAME);
    CEditorServices& services = CEditorServices::Get();
    services.AttachPanel(Sheet(), text, CEditorServices::Panel::Properties);
    services.AttachPanel(Sheet(), busName, CEditorServices::Panel::Properties);
    CEditDlg* textPanel = window->GetPanel(EditPanel::TextEdit);
    EXPECT_EQ(textPanel->GetObject(), &busName);
    EXPECT_EQ(window->GetTitle(), U("Наименование шины - параметры"));
    services.DetachPanel(text);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(textPanel->GetObject(), &busName);
    services.DetachPanel(busName);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(textPanel->GetObject(), nullptr);
}

TEST_F(SheetInputTest, AClickIntoThePropertyWindowKeepsTheTool)
{
    ASSERT_NE(View(), nullptr);
    CEditToolbar* window = Frame().GetPropertyWindow();
    Command(ID_TOOL_WIRE);
    SettleEvents();
    ASSERT_TRUE(window->IsShown());
    wxUIActionSimulator sim;
    sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(10, 10));
    SettleEvents();
    sim.MouseClick();
    SettleEvents();
    EXPECT_EQ(Sheet()->GetTool()->GetKind(), KIND_WIRE);
    EXPECT_TRUE(window->IsShown());
}

TEST_F(SheetInputTest, ThePanelForEachKindAndMode)
{
    using M = CEditorServices::Panel;
    const struct {
        int kind;
        M mode;
        EditPanel panel;
    } cases[] = {
        {KIND_TEXT, M::Properties, EditPanel::TextEdit},
        {KIND_BUSNAME, M::Properties, EditPanel::TextEdit},
        {KIND_LABEL, M::Properties, EditPanel::LabelEdit},
        {KIND_POWER, M::Properties, EditPanel::PowerEdit},
        {KIND_PIN, M::Properties, EditPanel::PinEdit},
        {KIND_WIRE, M::DrawingMode, EditPanel::DrawLineEdit},
        {KIND_BUS, M::DrawingMode, EditPanel::DrawLineEdit},
        {KIND_WIRE, M::Properties, EditPanel::Line},
        {KIND_LINE, M::Properties, EditPanel::Line},
        {KIND_POLYGON, M::DrawingMode, EditPanel::DrawPolyEdit},
        {KIND_POLYGON, M::Properties, EditPanel::Polygon},
        {KIND_RECTANGLE, M::Properties, EditPanel::Polygon},
        {KIND_ELLIPSE, M::Properties, EditPanel::Polygon},
        {KIND_SYMBOL, M::Properties, EditPanel::MethodEdit},
        {KIND_BLOCK_TOOL, M::Properties, EditPanel::RotateBox},
        {KIND_HIERARCHICAL_SYMBOL, M::Properties, EditPanel::HierarchicalEdit},
        {KIND_JUNCTION, M::Properties, EditPanel::NoTool},
        {KIND_EDIT_TOOL, M::Properties, EditPanel::NoTool},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        EXPECT_EQ(CEditToolbar::PanelFor(c.kind, c.mode), c.panel);
    }
}

TEST_F(SheetInputTest, ThePropertyWindowKeepsItsPlaceBesideTheMainWindow)
{
    CEditToolbar* window = Frame().GetPropertyWindow();
    ASSERT_NE(window, nullptr);
    Command(ID_TOOL_WIRE);
    for (const wxRect& rect : {wxRect(40, 30, 900, 700), wxRect(100, 60, 800, 600)}) {
        Frame().SetSize(rect);
        SettleEvents();
        const wxRect frame = Frame().GetScreenRect();
        const wxRect own = window->GetScreenRect();
        EXPECT_EQ(own.x, frame.GetRight() + 1 - CEditToolbar::kInitialWidth);
        EXPECT_EQ(own.y, frame.y + CEditToolbar::kTopOffset);
    }
}

// The toolkit lays out a window opened or resized at its frames, not when it
// is asked: once the events are settled, a design's sheet just opened in a
// resized main window stands where it will stay, so that a test measures and
// clicks where a person would.
TEST_F(SheetInputTest, AResizedMainWindowIsLaidOutOnceTheEventsAreSettled)
{
    for (const wxRect& rect : {wxRect(0, 0, 760, 900), wxRect(40, 30, 1100, 700), wxRect(0, 0, 760, 900)}) {
        SCOPED_TRACE(testing::Message() << rect.width << "x" << rect.height);
        ASSERT_NE(OpenExample("filter.dsn"), nullptr);
        wxWindow* sheet = View()->GetWindow();
        Frame().SetSize(rect);
        Frame().Raise();
        SettleEvents();
        const wxRect settled = sheet->GetScreenRect();
        // The window manager's last word and more frames change nothing.
        ASSERT_TRUE(WaitForWindowManager());
        for (int frame = 0; frame < 3; ++frame)
            SettleLayout();
        const wxRect later = sheet->GetScreenRect();
        EXPECT_EQ(later, settled) << "settled at " << settled.x << "," << settled.y << " " << settled.width << "x"
                                  << settled.height << ", later at " << later.x << "," << later.y << " "
                                  << later.width << "x" << later.height;
    }
}

// ---- a drawing in progress, as pictures -----------------------------------------------------

TEST_F(SheetInputTest, PicturesOfAWireBeingDrawn)
{
    ASSERT_NE(View(), nullptr);
    CTavrinDoc* sheet = Sheet();
    View()->SetZoom(1.5);
    View()->CenterOn(300, 250);
    Idle();
    // A bus with an entry and a label, then a wire under way.
    DrawLine(ID_TOOL_BUS, CDoublePoint(150, 200), CDoublePoint(450, 200));
    Command(ID_TOOL_BUS_ENTRY_0);
    Click(CDoublePoint(250, 200));
    Command(ID_TOOL_EDIT);
    SaveScreenshot(&Frame(), wxS("drawing-before"));

    Command(ID_TOOL_WIRE);
    Click(CDoublePoint(300, 300));
    for (int step = 1; step <= 8; ++step)
        MoveTo(CDoublePoint(300 + 25 * step, 300 + 12.5 * step));
    Idle();
    // During: the wire follows the mouse; the sheet holds nothing new yet.
    EXPECT_EQ(ObjectsOfKind(KIND_WIRE).size(), 0u);
    EXPECT_EQ(sheet->GetTool()->b, CDoublePoint(500, 400));
    SaveScreenshot(&Frame(), wxS("drawing-during"));

    // New wires bend at right angles: the first click at the end lays the
    // leg up to the corner, the second the leg from there.
    Click(CDoublePoint(500, 400));
    Click(CDoublePoint(500, 400));
    RightClick(CDoublePoint(500, 400));
    RightClick(CDoublePoint(500, 400));
    Idle();
    EXPECT_FALSE(ObjectsOfKind(KIND_WIRE).empty());
    EXPECT_TRUE(WiresJoin(CDoublePoint(300, 300), CDoublePoint(500, 400)));
    SaveScreenshot(&Frame(), wxS("drawing-after"));
}


TEST_F(SheetInputTest, ARubberBandOverSymbolsShowsWhatAWholeRepaintShows)
{
    // The band is drawn over a copy of the window's back buffer and the
    // symbols under it are not painted again: what the window shows must
    // still be what painting everything shows, while and after drawing.
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_NE(view, nullptr);
    CTavrinDoc* sheet = Sheet();
    wxWindow* window = view->GetWindow();
    ASSERT_TRUE(WaitFor([&] { return window->IsShownOnScreen() && window->GetClientSize().x > 300; }));
    view->SetZoom(1.0);
    Idle();
    const wxRect client(window->GetClientSize());
    // A symbol in view, and a start in view with nothing near it (the first
    // click adds nothing).
    CDrawingObject* symbol = nullptr;
    for (CDrawingObject* object : sheet->GetObjects())
        if (object->GetKind() == KIND_SYMBOL) {
            symbol = object;
            break;
        }
    ASSERT_NE(symbol, nullptr);
    view->CenterOn(symbol->a.x, symbol->a.y);
    Idle();
    ASSERT_TRUE(wxRect(client).Deflate(100).Contains(Device(symbol->a)));
    const CDoublePoint middle = symbol->a;
    CDoublePoint start;
    bool found = false;
    std::vector<CDrawingObject*> near;
    for (int i = 2; i <= 12 && !found; ++i) {
        for (const CDoublePoint& p : {CDoublePoint(middle.x - 20 * i, middle.y + 20 * i),
                                      CDoublePoint(middle.x + 20 * i, middle.y + 20 * i),
                                      CDoublePoint(middle.x - 20 * i, middle.y - 20 * i),
                                      CDoublePoint(middle.x + 20 * i, middle.y - 20 * i)}) {
            const CDoublePoint snapped = sheet->GetGrid().SnapPoint(p);
            const CDoublePoint far(2 * middle.x - snapped.x, 2 * middle.y - snapped.y);
            near.clear();
            sheet->GetIndex().Near(snapped, 30, near);
            if (near.empty() && client.Contains(Device(snapped)) && client.Contains(Device(far))) {
                start = snapped;
                found = true;
                break;
            }
        }
    }
    ASSERT_TRUE(found);
    const std::size_t objects = sheet->GetObjects().size();

    Command(ID_TOOL_WIRE);
    Click(start);
    // Back and forth across the symbol, each move painted as it comes.
    const CDoublePoint far(2 * middle.x - start.x, 2 * middle.y - start.y);
    for (int step = 0; step <= 20; ++step) {
        const double t = step <= 10 ? step / 10.0 : (20 - step) / 10.0 * 0.7 + 0.3;
        MoveTo(CDoublePoint(start.x + (far.x - start.x) * t, start.y + (far.y - start.y) * t));
        window->Update();
    }
    const CDoublePoint end = sheet->GetTool()->b;
    const wxImage during = SheetPicture(window);
    view->RepaintAll();
    EXPECT_EQ(DifferingPixels(during, SheetPicture(window)), 0) << "while the band follows the mouse";

    // The right click ends the wire with nothing added; the band goes.
    RightClick(end);
    RightClick(end);
    Idle();
    ASSERT_EQ(sheet->GetObjects().size(), objects);
    const wxImage after = SheetPicture(window);
    EXPECT_GT(DifferingPixels(during, after), 50) << "the band was shown and is gone";
    view->RepaintAll();
    EXPECT_EQ(DifferingPixels(after, SheetPicture(window)), 0) << "after the band went";
}

// The same on a larger screen with a window manager running, which gives the
// main window its place and size in its own time, after the program has
// shown it: a test that measured the window before then measured another.
TEST(SheetInputUnderWindowManager, TheMouseAndTheWheelOnALargeScreen)
{
    RunUnderWindowManager("SheetInputTest.*",
                          {"SheetInputTest.RightClicksPanningAndTheWheel",
                           "SheetInputTest.ThePropertyWindowKeepsItsPlaceBesideTheMainWindow"},
                          "1600x1200");
}

}  // namespace
