// The drawing-object base: default behaviour of the virtual interface, box
// tests, the placement protocol, quarter turns and mirror, the direction
// table, comparison by XML form, connection iteration and legacy points.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <memory>
#include <vector>

#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/WiringTestSupport.h"
#include "platform/FileReport.h"

#include "objects/SheetTestSupport.h"
#include "objects/TurnTestSupport.h"

namespace {

// A sheet whose design records what the sheet passes on (repaints).
struct FakeSheet {
    // The fake design receives what the sheet passes on, so the tests can read repaints from it.
    CFakeDesign design;
    CTavrinDoc sheet{&design};

    CTavrinDoc* AsSheet() { return &sheet; }
    // Returned by reference, so tests can clear the record between steps.
    std::vector<CFakeDesign::Repaint>& invalidated() { return design.repaints; }
    // Objects in the sheet's list, in order.
    std::vector<CDrawingObject*> objects() const
    {
        // A copy of the sheet's list, so tests can index into it.
        return std::vector<CDrawingObject*>(sheet.GetObjects().begin(), sheet.GetObjects().end());
    }
};

// An object that keeps every base behaviour.
class CPlainObject : public CDrawingObject {
public:
    using CDrawingObject::CDrawingObject;
    // Copies as the most derived type.
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CPlainObject>(*this); }
};

// A small two-point object with an XML form, a text, a copy and two connection
// points (its ends).
class CTestShape : public CDrawingObject {
public:
    // placing starts at 1, unlike the base's 0, so this shape goes through the full placement
    // protocol.
    explicit CTestShape(CTavrinDoc* sheet, wxString text = wxS("shape")) : CDrawingObject(sheet), text(std::move(text))
    {
        placing = 1;
    }
    CTestShape(const CTestShape& other) = default;

    // All three fields are written, so comparison by XML form sees the points and the text.
    void SaveXml(CXMLWriter& writer) const override
    {
        writer.AddTag(wxS("TESTSHAPE"));
        writer.AddAttribute(wxS("a"), a);
        writer.AddAttribute(wxS("b"), b);
        writer.AddAttribute(wxS("text"), text);
        writer.CloseTag();
    }
    // Position 0 yields a and position 1 yields b. From position 2 on, the answer is false and the
    // position no longer moves.
    bool NextConnectionPoint(CConnectionIterator& it) override
    {
        if (it.position >= 2)
            return false;
        it.point = it.position == 0 ? a : b;
        ++it.position;
        return true;
    }
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CTestShape>(*this); }

    wxString text;
};

using wiring_test::XmlOf;

}  // namespace

// ---- defaults of the base -----------------------------------------------------

TEST(DrawingObjectDefaults, ConstructionAndQueries)
{
    // With no sheet, the base must answer every query without reaching for one.
    CPlainObject object(nullptr);
    EXPECT_EQ(object.a, CDoublePoint(0, 0));
    EXPECT_EQ(object.b, CDoublePoint(0, 0));
    EXPECT_TRUE(object.a.IsValid());
    EXPECT_EQ(object.placing, 0);
    EXPECT_EQ(object.GetSheet(), nullptr);

    EXPECT_FALSE(object.HasProperties());
    wxString name = wxS("previous");
    EXPECT_EQ(&object.GetName(name), &name);
    EXPECT_EQ(name, wxS("??"));
    EXPECT_EQ(object.GetKind(), KIND_BLOCK_TOOL);
    wxString found = wxS("stale text");
    // FindText empties the buffer even when nothing can match.
    EXPECT_EQ(&object.FindText(found, wxS("ANY")), &found);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(object.HasRectHandles());
    EXPECT_EQ(object.GetContextMenuId(), pelmar::res::kEditContextMenu);
    EXPECT_EQ(object.HitHandle(CDoublePoint(0, 0)), -1);
    EXPECT_EQ(object.GetCursor(CDoublePoint(0, 0)), -1);
    EXPECT_FALSE(object.IsDrawingAid());
    EXPECT_FALSE(object.IsEmpty());
    EXPECT_EQ(object.GetToolCommandId(), -1);
    // Clone gives null for this object, which has no sheet.
    EXPECT_EQ(object.Clone(), nullptr);

    CConnectionIterator it;
    // The base has no connection points, so the first Next already returns false.
    object.BeginConnectionPoints(it);
    EXPECT_FALSE(object.NextConnectionPoint(it));
}

TEST(DrawingObjectDefaults, SaveXmlWritesNothingOfItsOwn)
{
    // Compares with the output of a writer that had nothing added, so whatever the writer adds on
    // its own is in both.
    CPlainObject object(nullptr);
    CStreamMemory empty;
    { CXMLWriter writer(&empty); }
    EXPECT_EQ(XmlOf(object), std::string(empty.View()));
}

// Each default handler leaves the points and placing exactly as set.
TEST(DrawingObjectDefaults, OperationsWithoutBehaviourLeaveTheObject)
{
    CPlainObject object(nullptr);
    object.a = CDoublePoint(1, 2);
    object.b = CDoublePoint(3, 4);
    // placing is set to 1 so the check shows no handler ends the placement.
    object.placing = 1;
    object.OnLButtonDblClk(CDoublePoint(9, 9), CDoublePoint(9, 9));
    object.OnLButtonUp(CDoublePoint(9, 9), CDoublePoint(9, 9));
    object.OnRButtonAction(CDoublePoint(9, 9), CDoublePoint(9, 9));
    object.OnContextCommand(32831, CDoublePoint(9, 9));
    object.FinishDrawing(CDoublePoint(9, 9));
    object.DragHandle(0, CDoublePoint(5, 5));
    object.ShowProperties(1);
    object.OnUndoRecord(2);
    object.ApplyDefaultStyle();
    object.MarkResourcesUsed();
    EXPECT_EQ(object.a, CDoublePoint(1, 2));
    EXPECT_EQ(object.b, CDoublePoint(3, 4));
    EXPECT_EQ(object.placing, 1);
}

TEST(DrawingObjectDefaults, OffsetMovesBothPoints)
{
    CPlainObject object(nullptr);
    object.a = CDoublePoint(1, 2);
    object.b = CDoublePoint(-3, 4);
    // Both points move by the offset: (1, 2) becomes (11, -18) and (-3, 4) becomes (7, -16).
    object.Offset(10, -20);
    EXPECT_EQ(object.a, CDoublePoint(11, -18));
    EXPECT_EQ(object.b, CDoublePoint(7, -16));
}

TEST(DrawingObjectDefaults, CopyFromAndCopyConstructorTakeTheBasePart)
{
    FakeSheet sheet;
    CTestShape source(sheet.AsSheet(), wxS("x"));
    source.a = CDoublePoint(1, 2);
    source.b = CDoublePoint(3, 4);
    // placing is set to 0, unlike the constructor's 1, so the copies below show it was copied.
    source.placing = 0;

    CPlainObject target(nullptr);
    // CopyFrom takes the sheet pointer, the points and placing from another derived type.
    target.CopyFrom(source);
    EXPECT_EQ(target.GetSheet(), sheet.AsSheet());
    EXPECT_EQ(target.a, CDoublePoint(1, 2));
    EXPECT_EQ(target.b, CDoublePoint(3, 4));
    EXPECT_EQ(target.placing, 0);

    CTestShape copy(source);
    EXPECT_EQ(copy.GetSheet(), sheet.AsSheet());
    EXPECT_EQ(copy.b, CDoublePoint(3, 4));
    EXPECT_EQ(copy.placing, 0);
}

// ---- box tests ----------------------------------------------------------------

struct SegmentBoxCase {
    // The object's two points, the rectangle as x1..x2 and y1..y2, and the expected result.
    CDoublePoint a, b;
    double x1, x2, y1, y2;
    bool intersects;
};

// Lets the test framework print a case's values when it fails.
void PrintTo(const SegmentBoxCase& c, std::ostream* os)
{
    *os << "a(" << c.a.x << ',' << c.a.y << ") b(" << c.b.x << ',' << c.b.y << ") rect [" << c.x1 << ',' << c.x2
        << "]x[" << c.y1 << ',' << c.y2 << ']';
}

class DrawingObjectIntersects : public ::testing::TestWithParam<SegmentBoxCase> {};

TEST_P(DrawingObjectIntersects, BoxOfAAndB)
{
    const SegmentBoxCase& c = GetParam();
    CPlainObject object(nullptr);
    object.a = c.a;
    object.b = c.b;
    EXPECT_EQ(object.IntersectsRect(c.x1, c.x2, c.y1, c.y2), c.intersects);
}

// The roles of a and b matter, not their order. With a = (10, 10) and b = (0, 0), the rectangle
// starting at 10 hits while the one ending at 0 misses.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingObjectIntersects,
    ::testing::Values(
        // Overlap, containment, the rectangle inside the box.
        SegmentBoxCase{{0, 0}, {10, 10}, 5, 20, 5, 20, true}, SegmentBoxCase{{0, 0}, {10, 10}, -5, 15, -5, 15, true},
        SegmentBoxCase{{0, 0}, {10, 10}, 2, 3, 2, 3, true},
        // Wholly beside the box on each side.
        SegmentBoxCase{{0, 0}, {10, 10}, 11, 20, 0, 10, false}, SegmentBoxCase{{0, 0}, {10, 10}, -20, -1, 0, 10, false},
        SegmentBoxCase{{0, 0}, {10, 10}, 0, 10, 11, 20, false}, SegmentBoxCase{{0, 0}, {10, 10}, 0, 10, -20, -1, false},
        // Touching at a's coordinate counts, touching at b's does not.
        SegmentBoxCase{{0, 0}, {10, 10}, -5, 0, -5, 0, true}, SegmentBoxCase{{0, 0}, {10, 10}, 10, 20, 0, 10, false},
        SegmentBoxCase{{0, 0}, {10, 10}, 0, 10, 10, 20, false}, SegmentBoxCase{{10, 10}, {0, 0}, 10, 20, 10, 20, true},
        SegmentBoxCase{{10, 10}, {0, 0}, -5, 0, 0, 10, false},
        // Point tests (x1 = x2, y1 = y2).
        SegmentBoxCase{{0, 0}, {10, 10}, 5, 5, 5, 5, true}, SegmentBoxCase{{0, 0}, {10, 10}, 0, 0, 0, 0, true},
        SegmentBoxCase{{0, 0}, {10, 10}, 10, 10, 10, 10, false}, SegmentBoxCase{{0, 0}, {10, 10}, 10.5, 10.5, 5, 5, false}));

TEST(DrawingObjectBox, DistanceAndHitCursorAreExact)
{
    CPlainObject object(nullptr);
    object.a = CDoublePoint(0, 0);
    object.b = CDoublePoint(10, 10);
    // Distance is 0 inside the box and 100 for any point outside, whether near or far.
    EXPECT_EQ(object.Distance(CDoublePoint(5, 5)), 0.0);
    EXPECT_EQ(object.Distance(CDoublePoint(10.5, 5)), 100.0);
    EXPECT_EQ(object.Distance(CDoublePoint(1000, 5)), 100.0);
    // The hit cursor is 11 inside the box and -1 outside.
    EXPECT_EQ(object.GetHitCursor(CDoublePoint(5, 5)), 11);
    EXPECT_EQ(object.GetHitCursor(CDoublePoint(-1, 5)), -1);
}

// Both corners must lie within the rectangle, with its edges included, whichever corner is larger.
TEST(DrawingObjectBox, IsInsideRectNeedsTheWholeBox)
{
    struct Case {
        double x1, x2, y1, y2;
        bool inside;
    };
    const Case cases[] = {
        {-1, 11, -1, 21, true}, {2, 10, 5, 20, true},    // edges included
        {2.1, 10, 5, 20, false}, {2, 9.9, 5, 20, false}, // one side short
        {2, 10, 5.1, 20, false}, {2, 10, 5, 19.9, false},
    };
    CPlainObject object(nullptr);
    object.a = CDoublePoint(10, 20);  // unordered corners
    object.b = CDoublePoint(2, 5);
    for (const Case& c : cases)
        EXPECT_EQ(object.IsInsideRect(c.x1, c.x2, c.y1, c.y2), c.inside) << c.x1 << ' ' << c.x2 << ' ' << c.y1 << ' '
                                                                         << c.y2;
}

// ---- repainting and the placement protocol ---------------------------------

TEST(DrawingObjectSheet, InvalidateRepaintsTheBoxOnlyWhenAAndBDiffer)
{
    FakeSheet sheet;
    CPlainObject object(sheet.AsSheet());
    object.a = CDoublePoint(10, 2);
    object.b = CDoublePoint(4, 8);
    // One repaint of the ordered box: from a = (10, 2) and b = (4, 8), left 4, top 2, right 10 and
    // bottom 8, with the given erase flag and no margin.
    object.Invalidate(0);
    ASSERT_EQ(sheet.invalidated().size(), 1u);  // the whole box, not its four edges
    const CFakeDesign::Repaint& r = sheet.invalidated()[0];
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 10);
    EXPECT_EQ(r.bottom, 8);
    EXPECT_EQ(r.erase, 0);
    EXPECT_EQ(r.margin, 0.0);

    object.b = object.a;
    object.Invalidate(1);
    // With a equal to b, nothing is repainted, so the count stays at one.
    EXPECT_EQ(sheet.invalidated().size(), 1u);
}

TEST(DrawingObjectSheet, WithoutASheetNothingIsAsked)
{
    CTestShape tool(nullptr);
    tool.b = CDoublePoint(5, 5);
    tool.Invalidate(1);  // must not reach for a sheet it does not have
    // The click ends the wait for the first point even with no sheet.
    tool.OnLButtonDown(CDoublePoint(1, 1), CDoublePoint(1, 1));
    EXPECT_EQ(tool.placing, 0);
    CTestShape other(nullptr);
    EXPECT_EQ(other.Clone(), nullptr);  // no sheet to take a copy
    // Copy needs no sheet, unlike Clone.
    std::unique_ptr<CDrawingObject> copy = other.Copy();
    ASSERT_NE(copy, nullptr);
}

TEST(DrawingObjectSheet, EndEditAndRightClickRepaintWithErase)
{
    FakeSheet sheet;
    CPlainObject object(sheet.AsSheet());
    object.b = CDoublePoint(3, 3);
    object.EndEdit();
    // EndEdit and the right button release each ask for one repaint with erase; the release
    // returns 0.
    EXPECT_EQ(object.OnRButtonUp(CDoublePoint(0, 0), CDoublePoint(0, 0)), 0);  // the tool ends
    ASSERT_EQ(sheet.invalidated().size(), 2u);
    EXPECT_EQ(sheet.invalidated()[0].erase, 1);
    EXPECT_EQ(sheet.invalidated()[1].erase, 1);
}

TEST(DrawingObjectSheet, PlacementProtocolDropsOneCopyPerPiece)
{
    FakeSheet sheet;
    CTestShape tool(sheet.AsSheet());
    ASSERT_EQ(tool.placing, 1);

    // Waiting for the first point: moves change nothing.
    tool.OnMouseMove(CDoublePoint(7, 7), CDoublePoint(7.2, 6.9));
    EXPECT_EQ(tool.b, CDoublePoint(0, 0));
    EXPECT_TRUE(sheet.invalidated().empty());

    // First click: both points there, second point now follows the mouse.
    const unsigned startLevel = sheet.sheet.GetCurrentUndoLevel();
    // The object takes the first of the two points given, not the second.
    tool.OnLButtonDown(CDoublePoint(10, 20), CDoublePoint(10.3, 19.8));
    EXPECT_EQ(tool.a, CDoublePoint(10, 20));
    EXPECT_EQ(tool.b, CDoublePoint(10, 20));
    EXPECT_EQ(tool.placing, 0);
    EXPECT_TRUE(sheet.objects().empty());
    EXPECT_EQ(sheet.sheet.GetCurrentUndoLevel(), startLevel);

    sheet.invalidated().clear();
    tool.OnMouseMove(CDoublePoint(30, 20), CDoublePoint(30.1, 20.2));
    EXPECT_EQ(tool.b, CDoublePoint(30, 20));
    EXPECT_EQ(sheet.invalidated().size(), 1u);  // old place was a point: only the new box

    // Second click drops a copy from the first point to this one; the next
    // piece starts where this one ended.
    tool.OnLButtonDown(CDoublePoint(40, 20), CDoublePoint(40, 20));
    ASSERT_EQ(sheet.objects().size(), 1u);
    EXPECT_EQ(sheet.objects()[0]->a, CDoublePoint(10, 20));
    EXPECT_EQ(sheet.objects()[0]->b, CDoublePoint(40, 20));
    // Dropping the copy adds one undo level.
    EXPECT_EQ(sheet.sheet.GetCurrentUndoLevel(), startLevel + 1);
    EXPECT_EQ(tool.a, CDoublePoint(40, 20));
    EXPECT_EQ(tool.b, CDoublePoint(40, 20));

    tool.OnMouseMove(CDoublePoint(40, 50), CDoublePoint(40, 50));
    tool.OnLButtonDown(CDoublePoint(40, 60), CDoublePoint(40, 60));
    ASSERT_EQ(sheet.objects().size(), 2u);
    EXPECT_EQ(sheet.objects()[1]->a, CDoublePoint(40, 20));
    EXPECT_EQ(sheet.objects()[1]->b, CDoublePoint(40, 60));
    EXPECT_EQ(sheet.objects()[1]->GetSheet(), sheet.AsSheet());
    // Each piece is an undo level of its own.
    EXPECT_EQ(sheet.sheet.GetCurrentUndoLevel(), startLevel + 2);
    // That level holds exactly one record, for the one piece.
    EXPECT_EQ(sheet.sheet.GetUndoLevel(startLevel + 2).m_records.size(), 1u);
}

// ---- quarter turns and mirror --------------------------------------------------

struct TurnCase {
    // The mode, the centre, the point to turn and its expected image.
    int mode;
    CDoublePoint centre;
    CDoublePoint p, expected;
};

// Lets the test framework print a case when it fails.
void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << "mode " << c.mode << " about (" << c.centre.x << ',' << c.centre.y << ") of (" << c.p.x << ',' << c.p.y
        << ')';
}

class DrawingObjectTransform : public ::testing::TestWithParam<TurnCase> {};

TEST_P(DrawingObjectTransform, PointAboutCentre)
{
    const TurnCase& c = GetParam();
    CPlainObject object(nullptr);
    object.a = c.p;
    // b sits on the centre, which every mode must leave in place.
    object.b = CDoublePoint(c.centre.x, c.centre.y);  // the centre itself stays put
    object.Transform(c.centre.x, c.centre.y, c.mode);
    EXPECT_EQ(object.a, c.expected);
    EXPECT_EQ(object.b, c.centre);
    // The static TransformPoint must agree with what Transform did to a.
    EXPECT_EQ(CDrawingObject::TransformPoint(c.p, c.centre.x, c.centre.y, c.mode), c.expected);
}

// For d = p - centre: counter-clockwise gives (d.y, -d.x), clockwise gives (-d.y, d.x), and mirror
// gives (-d.x, d.y). Modes 1 and 5 leave the point.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingObjectTransform,
    ::testing::Values(
        // About a non-zero centre: d = (7, -1) from (3, 5).
        TurnCase{TRANSFORM_ROTATE_CCW, {3, 5}, {10, 4}, {2, -2}},   // d' = (-1, -7)
        TurnCase{TRANSFORM_ROTATE_CW, {3, 5}, {10, 4}, {4, 12}},    // d' = (1, 7)
        TurnCase{TRANSFORM_MIRROR, {3, 5}, {10, 4}, {-4, 4}},       // d' = (-7, -1)
        TurnCase{1, {3, 5}, {10, 4}, {10, 4}}, TurnCase{5, {3, 5}, {10, 4}, {10, 4}},
        // About (0, 0): an ordinary centre, never "in place".
        TurnCase{TRANSFORM_ROTATE_CCW, {0, 0}, {10, 4}, {4, -10}},
        TurnCase{TRANSFORM_ROTATE_CW, {0, 0}, {10, 4}, {-4, 10}},
        TurnCase{TRANSFORM_MIRROR, {0, 0}, {10, 4}, {-10, 4}}));

TEST(DrawingObjectTurns, InverseTurnsReturnThePoints)
{
    const CDoublePoint centres[] = {{0, 0}, {12.5, -7.25}, {-100, 300}};
    for (const CDoublePoint& c : centres) {
        CPlainObject object(nullptr);
        object.a = CDoublePoint(17.3, -4.1);
        object.b = CDoublePoint(-2, 55);
        const CDoublePoint a0 = object.a, b0 = object.b;

        object.Transform(c.x, c.y, TRANSFORM_ROTATE_CCW);
        // Confirms the turn moved a, so the return below is not trivially true.
        EXPECT_NE(object.a, a0);
        object.Transform(c.x, c.y, TRANSFORM_ROTATE_CW);
        EXPECT_EQ(object.a, a0);
        EXPECT_EQ(object.b, b0);

        object.Transform(c.x, c.y, TRANSFORM_MIRROR);
        object.Transform(c.x, c.y, TRANSFORM_MIRROR);
        EXPECT_EQ(object.a, a0);
        EXPECT_EQ(object.b, b0);

        // Four clockwise quarter turns bring both points back.
        for (int i = 0; i < 4; ++i)
            object.Transform(c.x, c.y, TRANSFORM_ROTATE_CW);
        EXPECT_EQ(object.a, a0);
        EXPECT_EQ(object.b, b0);
    }
}

TEST(DrawingObjectTurns, InPlaceIsAFlagNotACentre)
{
    CPlainObject object(nullptr);
    object.a = CDoublePoint(100, 50);
    object.b = CDoublePoint(110, 50);
    // In place: the centre given is ignored, the object turns about a.
    object.Transform(0, 0, TRANSFORM_ROTATE_CW, true);
    EXPECT_EQ(object.a, CDoublePoint(100, 50));
    EXPECT_EQ(object.b, CDoublePoint(100, 60));
    // The in-place mirror flips about a's x, which b shares, so neither point moves.
    object.Transform(-3, 7, TRANSFORM_MIRROR, true);
    EXPECT_EQ(object.a, CDoublePoint(100, 50));
    EXPECT_EQ(object.b, CDoublePoint(100, 60));
}

// ---- direction table -----------------------------------------------------------

TEST(DrawingObjectDirections, TableRows)
{
    // Row d, column m - 2. The last column lists the same results as the mirror checks below.
    const int expected[4][3] = {{2, 3, 0}, {3, 2, 1}, {1, 0, 3}, {0, 1, 2}};
    for (int d = 0; d < 4; ++d)
        for (int m = 2; m <= 4; ++m)
            EXPECT_EQ(CDrawingObject::TransformDirection(d, m), expected[d][m - 2]) << d << ' ' << m;
}

TEST(DrawingObjectDirections, TurnsComposeLikeThePoints)
{
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        turn_test::ExpectTurnsCompose(&CDrawingObject::TransformDirection, d);
    }
    EXPECT_EQ(CDrawingObject::TransformDirection(0, TRANSFORM_MIRROR), 0);
    EXPECT_EQ(CDrawingObject::TransformDirection(1, TRANSFORM_MIRROR), 1);
    EXPECT_EQ(CDrawingObject::TransformDirection(2, TRANSFORM_MIRROR), 3);
    EXPECT_EQ(CDrawingObject::TransformDirection(3, TRANSFORM_MIRROR), 2);

    // The direction of pins and power symbols is the side the object extends
    // to: 0 -y, 1 +y, 2 -x, 3 +x. Turning that side's unit vector must agree
    // with the table.
    const CDoublePoint sides[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    // For example, direction 0 is (0, -1); mode 2 turns it to (-1, 0), which is side 2, and the
    // table also gives 2.
    for (int d = 0; d < 4; ++d)
        for (int m = 2; m <= 4; ++m)
            EXPECT_EQ(CDrawingObject::TransformPoint(sides[d], 0, 0, m),
                      sides[CDrawingObject::TransformDirection(d, m)])
                << d << ' ' << m;
}

TEST(DrawingObjectDirections, OutOfRangeStaysAsItIs)
{
    // Directions outside 0..3 and modes outside 2..4 come back unchanged.
    EXPECT_EQ(CDrawingObject::TransformDirection(7, TRANSFORM_ROTATE_CCW), 7);
    EXPECT_EQ(CDrawingObject::TransformDirection(-1, TRANSFORM_MIRROR), -1);
    EXPECT_EQ(CDrawingObject::TransformDirection(2, 1), 2);
    EXPECT_EQ(CDrawingObject::TransformDirection(2, 5), 2);
}

// ---- comparison by XML form -------------------------------------------------

TEST(DrawingObjectCompare, EqualXmlAndTolerantPoints)
{
    CTestShape one(nullptr, wxS("R1"));
    CTestShape two(nullptr, wxS("R1"));
    one.a = CDoublePoint(1, 2);
    one.b = CDoublePoint(30, 40);
    two.a = CDoublePoint(1.00001, 2);  // same millimetre text, within tolerance
    two.b = CDoublePoint(30, 40.00002);
    // The XML is asserted equal first, so the equality checks below run with matching XML.
    ASSERT_EQ(XmlOf(one), XmlOf(two));
    EXPECT_TRUE(one.IsEqual(two));
    EXPECT_TRUE(two.IsEqual(one));
    EXPECT_FALSE(one.IsDifferent(two));
    EXPECT_TRUE(one.IsEqual(one));
}

TEST(DrawingObjectCompare, AnyDifferenceInTheXmlMakesThemDifferent)
{
    CTestShape one(nullptr, wxS("R1"));
    CTestShape two(nullptr, wxS("R2"));
    EXPECT_FALSE(one.IsEqual(two));
    EXPECT_TRUE(one.IsDifferent(two));

    // Points within the tolerance whose millimetre text differs.
    CTestShape three(nullptr, wxS("R1"));
    three.a = CDoublePoint(0.0009, 0);
    // The point comparison accepts a difference of 0.0009, so only the XML text tells these two
    // apart.
    ASSERT_EQ(three.a, one.a);
    EXPECT_FALSE(one.IsEqual(three));
}

TEST(DrawingObjectCompare, PointsBeyondTheToleranceDifferEvenWithEqualXml)
{
    // The plain object writes nothing, so only its points can tell.
    CPlainObject one(nullptr);
    CPlainObject two(nullptr);
    EXPECT_TRUE(one.IsEqual(two));
    // 0.002 is beyond the point tolerance and 0.0005 within it. Together with 0.0009 above, the
    // tolerance lies between 0.0009 and 0.002.
    two.b = CDoublePoint(0, 0.002);
    EXPECT_FALSE(one.IsEqual(two));
    EXPECT_TRUE(one.IsDifferent(two));
    two.b = CDoublePoint(0, 0.0005);
    EXPECT_TRUE(one.IsEqual(two));
}

TEST(DrawingObjectCompare, UnsetPointsEqualTheirCopy)
{
    CTestShape one(nullptr);
    // A default-constructed point; its copy holds the same value and still compares equal.
    one.a = CDoublePoint();
    CTestShape copy(one);
    EXPECT_TRUE(one.IsEqual(copy));
}

// ---- connection points ------------------------------------------------------

TEST(DrawingObjectConnections, EveryPointOnceThenFalse)
{
    CTestShape shape(nullptr);
    shape.a = CDoublePoint(1, 2);
    shape.b = CDoublePoint(3, 4);

    CConnectionIterator it;
    shape.BeginConnectionPoints(it);
    ASSERT_TRUE(shape.NextConnectionPoint(it));
    EXPECT_EQ(it.point, CDoublePoint(1, 2));
    ASSERT_TRUE(shape.NextConnectionPoint(it));
    EXPECT_EQ(it.point, CDoublePoint(3, 4));
    EXPECT_FALSE(shape.NextConnectionPoint(it));
    // A call after the end keeps returning false.
    EXPECT_FALSE(shape.NextConnectionPoint(it));

    // Reset sets both the position and the end back to 0.
    it.Reset();
    EXPECT_EQ(it.position, 0u);
    EXPECT_EQ(it.end, 0u);
    shape.BeginConnectionPoints(it);
    EXPECT_TRUE(shape.NextConnectionPoint(it));

    std::vector<CDoublePoint> seen;
    // ForEachConnectionPoint visits each point once, in the iterator's order.
    shape.ForEachConnectionPoint([&](const CDoublePoint& p) { seen.push_back(p); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], CDoublePoint(1, 2));
    EXPECT_EQ(seen[1], CDoublePoint(3, 4));

    CPlainObject plain(nullptr);
    int count = 0;
    plain.ForEachConnectionPoint([&](const CDoublePoint&) { ++count; });
    EXPECT_EQ(count, 0);
}

// ---- legacy binary points -------------------------------------------------------

TEST(DrawingObjectLegacy, LoadBinaryReadsAThenBUnscaled)
{
    CStreamMemory stream;
    // a's two values, then b's, which are the two extremes of a 32-bit integer.
    for (std::int32_t v : {150, -20, -2147483647 - 1, 2147483647})
        PutInt32(stream, v);
    PutInt32(stream, 99);  // the next record must stay unread
    CPlainObject object(nullptr);
    CFileReport report;
    {
        // The report collects entries only while the scope is alive, around the load.
        const CFileReportScope scope(report);
        object.LoadBinary(stream);
    }
    EXPECT_EQ(object.a, CDoublePoint(150, -20));
    // Points beyond what a design file takes (100 m, 500,000 design units) are
    // taken at that distance, said once in the load report.
    EXPECT_EQ(object.b, CDoublePoint(-500000, 500000));
    // Both out-of-range coordinates give one entry in the report.
    EXPECT_EQ(report.Ids(), std::vector<unsigned>{4781});
    // Four 4-byte values are read, 16 bytes; the fifth value is left in the stream.
    EXPECT_EQ(stream.GetPosition(), 16);
}

TEST(DrawingObjectLegacy, TruncatedPointThrows)
{
    CStreamMemory stream;
    PutInt32(stream, 1);
    PutInt32(stream, 2);
    PutInt32(stream, 3);  // b lacks its y
    CPlainObject object(nullptr);
    // Three values hold a and only half of b, so the read of b's y throws.
    EXPECT_THROW(object.LoadBinary(stream), CStreamException);

    CStreamMemory empty;
    // Reading a point from an empty stream throws as well.
    EXPECT_THROW(CDrawingObject::ReadBinaryPoint(empty), CStreamException);
}
