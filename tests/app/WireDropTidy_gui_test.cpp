// Dragging a wire with the select tool, as a person does with the mouse over
// the sheet window, on every sheet of every example design (a case each): the drop itself
// leaves the wires tidy (no wire of zero length, no two sharing a stretch),
// and the plain click on the sheet that follows changes nothing: no undo
// step, the saved design stays unmarked. The same holds once the drag is
// undone and redone, and for an end of a selected wire dragged by its handle,
// whose release also leaves the selection and the wire's panel showing only
// what is still on the sheet.
#include <gtest/gtest.h>

#include <wx/docview.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/panels/EditDlg.h"
#include "app/panels/EditToolbar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/LineUtils.h"
#include "model/StreamMemory.h"
#include "model/Transform.h"
#include "model/XMLWriter.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawingObject.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"

namespace {

std::vector<CDrawingObject*> ListOf(const CTavrinDoc& sheet)
{
    std::vector<CDrawingObject*> list;
    for (CDrawingObject* o : sheet.GetObjects())
        list.push_back(o);
    return list;
}

bool IsWireObject(const CDrawingObject* o) { return o->GetKind() == KIND_WIRE; }

bool LiesOnWire(const CDrawingObject* wire, const CDoublePoint& p)
{
    double t = 0.0;
    return CLineUtils(wire->a, wire->b).PointOnSegment(p.x, p.y, t);
}

// The connection points of the sheet's objects other than wires and dots.
std::vector<CDoublePoint> PinsOf(const CTavrinDoc& sheet)
{
    std::vector<CDoublePoint> pins;
    for (CDrawingObject* o : sheet.GetObjects())
        if (!IsWireObject(o) && o->GetKind() != KIND_BUS && o->GetKind() != KIND_JUNCTION)
            o->ForEachConnectionPoint([&](const CDoublePoint& p) { pins.push_back(p); });
    return pins;
}

// Whether o runs along w for a stretch: on w's line, with an end strictly
// inside w or the same ends.
bool SharesStretch(const CDrawingObject* w, const CDrawingObject* o)
{
    const CDoublePoint d = w->b - w->a;
    auto offLine = [&](const CDoublePoint& p) {
        const CDoublePoint e = p - w->a;
        return std::abs(d.x * e.y - d.y * e.x) > 1e-6 * (std::abs(d.x) + std::abs(d.y));
    };
    if (offLine(o->a) || offLine(o->b))
        return false;
    auto inside = [&](const CDoublePoint& p) { return p != w->a && p != w->b && LiesOnWire(w, p); };
    return inside(o->a) || inside(o->b) || (o->a == w->a && o->b == w->b) || (o->a == w->b && o->b == w->a);
}

// The wires of the sheet that should not be there: of zero length, or
// running over another wire for a stretch.
std::string UntidyWires(const CTavrinDoc& sheet)
{
    std::ostringstream found;
    auto where = [](const CDrawingObject* w) {
        std::ostringstream text;
        text << '(' << w->a.x << ',' << w->a.y << ")-(" << w->b.x << ',' << w->b.y << ')';
        return text.str();
    };
    const std::vector<CDrawingObject*> list = ListOf(sheet);
    for (const CDrawingObject* w : list) {
        if (!IsWireObject(w))
            continue;
        if (w->a == w->b) {
            found << " zero-length wire " << where(w) << ';';
            continue;
        }
        for (const CDrawingObject* o : list)
            if (o != w && IsWireObject(o) && o->a != o->b && SharesStretch(w, o))
                found << " wire " << where(w) << " runs over " << where(o) << ';';
    }
    return found.str();
}

// One drag of the table: a wire of the sheet (by its place in the list) and
// the offset it is dragged by.
struct WireDrop {
    std::string rule;
    std::size_t place = 0;
    CDoublePoint offset;
};

// The table of drags: each rule gives the offsets it drags one wire by.
struct DropRule {
    const char* name;
    std::vector<CDoublePoint> (*offsets)(const CTavrinDoc& sheet, const CDrawingObject* wire);
};

// The wire's end that is not p.
CDoublePoint FarEnd(const CDrawingObject* wire, const CDoublePoint& p) { return wire->a == p ? wire->b : wire->a; }

bool SameAxis(const CDrawingObject* w, const CDrawingObject* o)
{
    return (w->a.x == w->b.x && o->a.x == o->b.x) || (w->a.y == w->b.y && o->a.y == o->b.y);
}

const DropRule kDropRules[] = {
    // A wire joined at an end is folded up: it shrinks to its far end.
    {"folds a joined wire to nothing",
     [](const CTavrinDoc& sheet, const CDrawingObject* w) {
         std::vector<CDoublePoint> offsets;
         for (CDrawingObject* o : sheet.GetObjects())
             for (const CDoublePoint& end : {w->a, w->b})
                 if (o != w && IsWireObject(o) && (o->a == end || o->b == end))
                     offsets.push_back(FarEnd(o, end) - end);
         return offsets;
     }},
    // The wire slides by its own length over the collinear wire it continues.
    {"slides over the wire it continues",
     [](const CTavrinDoc& sheet, const CDrawingObject* w) {
         std::vector<CDoublePoint> offsets;
         for (CDrawingObject* o : sheet.GetObjects())
             for (const CDoublePoint& end : {w->a, w->b})
                 if (o != w && IsWireObject(o) && (o->a == end || o->b == end) && SameAxis(w, o))
                     offsets.push_back(end - FarEnd(w, end));
         return offsets;
     }},
    // An end on a pin goes to another pin of the sheet near it.
    {"takes an end on a pin to a neighbouring pin",
     [](const CTavrinDoc& sheet, const CDrawingObject* w) {
         std::vector<CDoublePoint> offsets;
         const std::vector<CDoublePoint> pins = PinsOf(sheet);
         for (const CDoublePoint& end : {w->a, w->b}) {
             if (std::find(pins.begin(), pins.end(), end) == pins.end())
                 continue;
             for (const CDoublePoint& pin : pins)
                 if (pin != end && std::abs(pin.x - end.x) <= 100 && std::abs(pin.y - end.y) <= 100)
                     offsets.push_back(pin - end);
         }
         return offsets;
     }},
    // A few grid steps aside: the joined wires turn and stay.
    {"moves aside by a few grid steps",
     [](const CTavrinDoc& sheet, const CDrawingObject*) {
         const double step = sheet.GetGrid().GetStep();
         return std::vector<CDoublePoint>{CDoublePoint(3 * step, 2 * step)};
     }},
};

// One drag of a wire's end by its handle: the wire (by its place in the
// list), the end (1 for a, 2 for b) and the offset the end is dragged by.
struct HandleDrop {
    std::string rule;
    std::size_t place = 0;
    int handle = 1;
    CDoublePoint offset;
};

// The table of end drags: each rule gives the offsets it drags one end by.
struct HandleRule {
    const char* name;
    std::vector<CDoublePoint> (*offsets)(const CTavrinDoc& sheet, const CDrawingObject* wire, const CDoublePoint& end);
};

const HandleRule kHandleRules[] = {
    // The end onto the wire's other end: the wire folds to nothing.
    {"folds the wire onto its other end",
     [](const CTavrinDoc&, const CDrawingObject* w, const CDoublePoint& end) {
         return std::vector<CDoublePoint>{FarEnd(w, end) - end};
     }},
    // The end onto the far end of a wire joined there, which follows it
    // and folds to nothing.
    {"takes the end to the far end of a wire joined there",
     [](const CTavrinDoc& sheet, const CDrawingObject* w, const CDoublePoint& end) {
         std::vector<CDoublePoint> offsets;
         for (CDrawingObject* o : sheet.GetObjects())
             if (o != w && IsWireObject(o) && (o->a == end || o->b == end))
                 offsets.push_back(FarEnd(o, end) - end);
         return offsets;
     }},
    // The end halfway back: a collinear wire joined there follows it.
    {"pulls the end back halfway",
     [](const CTavrinDoc& sheet, const CDrawingObject* w, const CDoublePoint& end) {
         const CDoublePoint other = FarEnd(w, end);
         const CDoublePoint half =
             sheet.GetGrid().SnapPoint(CDoublePoint((end.x + other.x) / 2, (end.y + other.y) / 2));
         return half == other ? std::vector<CDoublePoint>{} : std::vector<CDoublePoint>{half - end};
     }},
    // An end on a pin goes to another pin of the sheet near it.
    {"takes the end from its pin to a neighbouring pin",
     [](const CTavrinDoc& sheet, const CDrawingObject*, const CDoublePoint& end) {
         std::vector<CDoublePoint> offsets;
         const std::vector<CDoublePoint> pins = PinsOf(sheet);
         if (std::find(pins.begin(), pins.end(), end) == pins.end())
             return offsets;
         for (const CDoublePoint& pin : pins)
             if (pin != end && std::abs(pin.x - end.x) <= 100 && std::abs(pin.y - end.y) <= 100)
                 offsets.push_back(pin - end);
         return offsets;
     }},
    // A few grid steps aside: the wires joined there turn and stay.
    {"moves the end aside by a few grid steps",
     [](const CTavrinDoc& sheet, const CDrawingObject*, const CDoublePoint&) {
         const double step = sheet.GetGrid().GetStep();
         return std::vector<CDoublePoint>{CDoublePoint(3 * step, 2 * step)};
     }},
};

class WireDropTidyTest : public ScratchSessionTest {
protected:
    CDrawEditItem* SelectTool() { return dynamic_cast<CDrawEditItem*>(Sheet()->GetTool()); }

    void Send(wxEventType type, const CDoublePoint& at, bool leftDown)
    {
        wxWindow* window = View()->GetWindow();
        const CPoint device = View()->GetActiveTransform()->DesignToDevice(at);
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(wxPoint(device.x, device.y));
        event.m_leftDown = leftDown;
        window->GetEventHandler()->ProcessEvent(event);
    }
    bool Shows(const CDoublePoint& p)
    {
        const CPoint device = View()->GetActiveTransform()->DesignToDevice(p);
        return wxRect(View()->GetWindow()->GetClientSize()).Contains(wxPoint(device.x, device.y));
    }
    void ClickAt(const CDoublePoint& p)
    {
        if (m_realInput) {
            ClickScreen(SheetPointOnScreen(p));
            return;
        }
        Send(wxEVT_MOTION, p, false);
        Send(wxEVT_LEFT_DOWN, p, true);
        Send(wxEVT_LEFT_UP, p, false);
        Idle();
    }

    bool TitleMarked()
    {
        Idle();
        return Frame().GetTitle().Contains(wxS(" *")) || Current()->IsModified();
    }

    // A grid point on the wire where a press picks the wire itself.
    bool PressPoint(const CDrawingObject* wire, CDoublePoint& press)
    {
        const double step = Sheet()->GetGrid().GetStep();
        const double length = CLineUtils(wire->a, wire->b).Length();
        for (double t : {0.5, 0.3, 0.7, 0.2, 0.8, 0.4, 0.6}) {
            const CDoublePoint p = Sheet()->GetGrid().SnapPoint(
                CDoublePoint(wire->a.x + t * (wire->b.x - wire->a.x), wire->a.y + t * (wire->b.y - wire->a.y)));
            if (p == wire->a || p == wire->b || !LiesOnWire(wire, p) || length < 2 * step)
                continue;
            if (SelectTool()->HitTest(p) == wire) {
                press = p;
                return true;
            }
        }
        return false;
    }
    // A point of the sheet where a click picks nothing.
    CDoublePoint EmptyPoint(const CDoublePoint& near)
    {
        for (double r = 40; r < 400; r += 20)
            for (const CDoublePoint& d : {CDoublePoint(-r, -r), CDoublePoint(r, -r), CDoublePoint(-r, r), CDoublePoint(r, r)})
                if (!SelectTool()->HitTest(near + d) && Shows(near + d))
                    return near + d;
        ADD_FAILURE() << "no empty place near the drag";
        return near;
    }

    // Whether the wire at this place of the list has an end on a pin or on
    // another wire's end.
    static bool IsJoined(const std::vector<CDrawingObject*>& list, const std::vector<CDoublePoint>& pins,
                         std::size_t place)
    {
        const CDrawingObject* w = list[place];
        if (!IsWireObject(w))
            return false;
        bool joined = false;
        for (const CDoublePoint& end : {w->a, w->b}) {
            joined = joined || std::find(pins.begin(), pins.end(), end) != pins.end();
            for (const CDrawingObject* o : list)
                joined = joined || (o != w && IsWireObject(o) && (o->a == end || o->b == end));
        }
        return joined;
    }

    // The places of the current sheet's wires that join other wires or pins.
    std::vector<std::size_t> JoinedWires()
    {
        const std::vector<CDrawingObject*> list = ListOf(*Sheet());
        const std::vector<CDoublePoint> pins = PinsOf(*Sheet());
        std::vector<std::size_t> places;
        for (std::size_t place = 0; place < list.size(); ++place)
            if (IsJoined(list, pins, place))
                places.push_back(place);
        return places;
    }
    // A rule's offsets without the null one and without repeats.
    static std::vector<CDoublePoint> Distinct(const std::vector<CDoublePoint>& offsets)
    {
        std::vector<CDoublePoint> distinct;
        for (const CDoublePoint& offset : offsets)
            if (offset != CDoublePoint(0, 0) && std::find(distinct.begin(), distinct.end(), offset) == distinct.end())
                distinct.push_back(offset);
        return distinct;
    }

    // The drags the table makes of the current sheet's joined wires.
    std::vector<WireDrop> TableOfDrops()
    {
        std::vector<WireDrop> drops;
        const std::vector<CDrawingObject*> list = ListOf(*Sheet());
        for (std::size_t place : JoinedWires())
            for (const DropRule& rule : kDropRules)
                for (const CDoublePoint& offset : Distinct(rule.offsets(*Sheet(), list[place])))
                    drops.push_back({rule.name, place, offset});
        return drops;
    }

    // The end drags the table makes of the current sheet's joined wires.
    std::vector<HandleDrop> TableOfHandleDrops()
    {
        std::vector<HandleDrop> drops;
        const std::vector<CDrawingObject*> list = ListOf(*Sheet());
        for (std::size_t place : JoinedWires())
            for (int handle : {1, 2}) {
                const CDoublePoint end = handle == 1 ? list[place]->a : list[place]->b;
                for (const HandleRule& rule : kHandleRules)
                    for (const CDoublePoint& offset : Distinct(rule.offsets(*Sheet(), list[place], end)))
                        drops.push_back({rule.name, place, handle, offset});
            }
        return drops;
    }

    // The selection and the wire panel show only what is on the sheet: a
    // selected object is there, the panel shows the single selection or
    // nothing, and a panel of nothing is hidden.
    void ExpectSelectionOnSheet()
    {
        for (CDrawingObject* o : Sheet()->GetSelection())
            EXPECT_TRUE(Sheet()->Contains(o)) << "a selected object left the sheet";
        CEditToolbar* window = Frame().GetPropertyWindow();
        ASSERT_NE(window, nullptr);
        CDrawingObject* shown = window->GetPanel(EditPanel::Line)->GetObject();
        if (shown) {
            EXPECT_TRUE(Sheet()->Contains(shown)) << "the wire panel shows a wire that left the sheet";
            EXPECT_EQ(shown, Sheet()->GetSingleSelection()) << "the wire panel shows what is not selected";
        } else {
            EXPECT_FALSE(Sheet()->IsSingleSelection() && Sheet()->GetSingleSelection()->HasProperties() &&
                         IsWireObject(Sheet()->GetSingleSelection()))
                << "the selected wire lost its panel";
        }
        if (!Sheet()->HasSelection()) {
            EXPECT_TRUE(SelectTool()->IsDetached()) << "the tool edits nothing when nothing is selected";
            EXPECT_FALSE(window->IsShown()) << "a panel of nothing is hidden";
        }
    }

    // Saves the design as the menu does, clicks on an empty place and expects
    // the click to have changed nothing.
    void ExpectQuietClick(const CDoublePoint& empty, const char* when)
    {
        SCOPED_TRACE(when);
        Command(ID_FILE_SAVE);
        ASSERT_FALSE(TitleMarked()) << "saving left the design marked";
        const std::string before = SavedXml();
        const unsigned level = Sheet()->GetCurrentUndoLevel();
        const std::size_t levels = Sheet()->GetUndoLevelCount();
        ClickAt(empty);
        EXPECT_FALSE(Sheet()->HasSelection());
        EXPECT_TRUE(SavedXml() == before) << "the click changed the sheet";
        EXPECT_EQ(Sheet()->GetCurrentUndoLevel(), level) << "the click made an undo step";
        EXPECT_EQ(Sheet()->GetUndoLevelCount(), levels) << "the click made an undo step";
        EXPECT_FALSE(TitleMarked()) << "the click marked the design changed";
    }

    // Makes one drag of the table, checks the drop and the click after it,
    // undoes and redoes it and takes it back; false when the wire gives no
    // hold for a press (too short, or under another object).
    bool DropAndCheck(const WireDrop& drop, const std::string& sheetName, const std::string& original)
    {
        CDrawingObject* wire = ListOf(*Sheet()).at(drop.place);
        std::ostringstream name;
        name << sheetName << ": wire (" << wire->a.x << ',' << wire->a.y << ")-(" << wire->b.x << ','
             << wire->b.y << ") " << drop.rule << ", by (" << drop.offset.x << ',' << drop.offset.y << ')';
        SCOPED_TRACE(name.str());
        const CDoublePoint a = wire->a;
        const CDoublePoint b = wire->b;
        CDoublePoint press;
        if (!PressPoint(wire, press))
            return false;
        const CDoublePoint to = press + drop.offset;
        View()->CenterOn((press.x + to.x) / 2, (press.y + to.y) / 2);
        Idle();
        EXPECT_TRUE(Shows(press) && Shows(to)) << "the drag does not fit the window";

        if (m_realInput) {
            DragOnSheet(press, to);
            EXPECT_FALSE(SavedXml() == original) << "the drag moved nothing";
        } else {
            // Press on the wire, two moves with the button down, release.
            Send(wxEVT_MOTION, press, false);
            Send(wxEVT_LEFT_DOWN, press, true);
            EXPECT_EQ(Sheet()->GetSingleSelection(), wire) << "the press took hold of the wire";
            Send(wxEVT_MOTION, press + CDoublePoint(drop.offset.x / 2, drop.offset.y / 2), true);
            Send(wxEVT_MOTION, to, true);
            EXPECT_TRUE(wire->a == a + drop.offset && wire->b == b + drop.offset) << "the wire followed the mouse";
            Send(wxEVT_LEFT_UP, to, false);
            Idle();
        }

        CheckDrop(to, original);
        return true;
    }

    // After a drop at to: the wires are tidy, a click after saving changes
    // nothing, one undo takes the drag back and redo repeats it exactly, and
    // a last undo leaves the sheet as the example was.
    void CheckDrop(const CDoublePoint& to, const std::string& original)
    {
        EXPECT_EQ(UntidyWires(*Sheet()), "") << "after the drop";
        const CDoublePoint empty = EmptyPoint(to);
        const std::string dropped = SavedXml();
        ExpectQuietClick(empty, "the drop saved, then a click");

        Command(ID_UNDO);
        EXPECT_TRUE(SavedXml() == original) << "one undo takes the drag back";
        Command(ID_REDO);
        EXPECT_TRUE(SavedXml() == dropped) << "redo brings the tidied drop back";
        EXPECT_EQ(UntidyWires(*Sheet()), "") << "after undo and redo";
        ExpectQuietClick(empty, "undone and redone, saved, then a click");

        Command(ID_UNDO);
        EXPECT_TRUE(SavedXml() == original) << "undo back to the example";
    }

    // Selects the wire by a click on it, then drags the end by its handle
    // and releases it; false when the wire gives no hold for a click.
    bool HandleDropAndCheck(const HandleDrop& drop, const std::string& sheetName, const std::string& original)
    {
        CDrawingObject* wire = ListOf(*Sheet()).at(drop.place);
        const CDoublePoint end = drop.handle == 1 ? wire->a : wire->b;
        const CDoublePoint other = drop.handle == 1 ? wire->b : wire->a;
        std::ostringstream name;
        name << sheetName << ": wire (" << wire->a.x << ',' << wire->a.y << ")-(" << wire->b.x << ','
             << wire->b.y << "), end (" << end.x << ',' << end.y << ") " << drop.rule << ", by ("
             << drop.offset.x << ',' << drop.offset.y << ')';
        SCOPED_TRACE(name.str());
        CDoublePoint press;
        if (!PressPoint(wire, press))
            return false;
        View()->CenterOn(press.x, press.y);
        Idle();
        ClickAt(press);
        if (Sheet()->GetSingleSelection() != wire)
            return false;  // another object lies over the wire there
        EXPECT_EQ(Frame().GetPropertyWindow()->GetPanel(EditPanel::Line)->GetObject(), wire)
            << "the click shows the wire's panel";

        const CDoublePoint to = end + drop.offset;
        View()->CenterOn((end.x + to.x) / 2, (end.y + to.y) / 2);
        Idle();
        EXPECT_TRUE(Shows(end) && Shows(to)) << "the drag does not fit the window";
        if (wire->HitHandle(end) != drop.handle)
            return false;  // too short a wire: the other end's handle answers
        // Press on the end's handle, two moves with the button down, release.
        Send(wxEVT_MOTION, end, false);
        Send(wxEVT_LEFT_DOWN, end, true);
        EXPECT_EQ(SelectTool()->GetGrabbedHandle(), drop.handle) << "the press took hold of the end";
        Send(wxEVT_MOTION, end + CDoublePoint(drop.offset.x / 2, drop.offset.y / 2), true);
        Send(wxEVT_MOTION, to, true);
        EXPECT_TRUE((drop.handle == 1 ? wire->a : wire->b) == to && (drop.handle == 1 ? wire->b : wire->a) == other)
            << "the end followed the mouse";
        Send(wxEVT_LEFT_UP, to, false);
        Idle();
        ExpectSelectionOnSheet();
        CheckDrop(to, original);
        return true;
    }

    // Every drag of the table on the current sheet, each taken back again.
    // Counts them in done.
    void DropEveryWire(const std::string& sheetName, int& done)
    {
        const std::string original = SavedXml();
        ASSERT_EQ(UntidyWires(*Sheet()), "") << "the example itself";
        for (const WireDrop& drop : TableOfDrops()) {
            ASSERT_TRUE(SavedXml() == original) << "the previous drag was not taken back";
            if (DropAndCheck(drop, sheetName, original))
                ++done;
            if (HasFailure())
                return;  // the first failing drag tells enough
        }
    }

    // Every end drag of the table on the current sheet, each taken back again.
    void DropEveryWireEnd(const std::string& sheetName, int& done)
    {
        const std::string original = SavedXml();
        for (const HandleDrop& drop : TableOfHandleDrops()) {
            ASSERT_TRUE(SavedXml() == original) << "the previous drag was not taken back";
            if (HandleDropAndCheck(drop, sheetName, original))
                ++done;
            if (HasFailure())
                return;  // the first failing drag tells enough
        }
    }

    // Opens the example and makes the drops of the table on each of its
    // sheets: of the wires' ends by their handles, or of whole wires.
    void DropOnEverySheetOf(const wxString& example, bool ends)
    {
        const char* what = ends ? "end of a wire" : "wire";
        const std::string name = example.utf8_string();
        SCOPED_TRACE(name);
        OpenExampleInFolder(example);
        const int sheets = Current()->GetSheets().GetSheetCount();
        int done = 0;
        for (int index = 0; index < sheets; ++index) {
            View()->ShowSheet(index);
            Idle();
            ASSERT_EQ(SelectTool() != nullptr, true) << "the select tool is the sheet's tool";
            const std::string sheetName = name + " sheet " + std::to_string(index + 1);
            if (ends)
                DropEveryWireEnd(sheetName, done);
            else
                DropEveryWire(sheetName, done);
            if (HasFatalFailure())
                return;
        }
        EXPECT_GT(done, 0) << name << ": no " << what << " joined to another or to a pin could be dragged";
    }

    // The mouse of the system itself, in place of events sent to the window.
    bool m_realInput = false;
};

// Every example design, each a case of its own (named after it), so that a
// run can take one.
std::vector<std::string> ExampleNames()
{
    std::vector<std::string> names;
    for (const wxString& name : ExampleDesigns())
        names.push_back(name.utf8_string());
    return names;
}

class WireDropTidyOnExample : public WireDropTidyTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(WireDropTidyOnExample, ADroppedWireLeavesNothingForTheNextClick)
{
    DropOnEverySheetOf(wxString::FromUTF8(GetParam()), false);
}

TEST_P(WireDropTidyOnExample, AWireEndDroppedByItsHandleLeavesNothingForTheNextClick)
{
    DropOnEverySheetOf(wxString::FromUTF8(GetParam()), true);
}

INSTANTIATE_TEST_SUITE_P(Examples, WireDropTidyOnExample, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
