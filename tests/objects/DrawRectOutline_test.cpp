// Box objects: the tracker's handle codes under the mouse and the resizing and
// moving of the box by each handle, keeping the object's own corner order.
#include <gtest/gtest.h>

#include "objects/DrawRectOutline.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

// A plain box object (the base behaviour only).
class TestBox : public CDrawRectOutline {
public:
    using CDrawRectOutline::CDrawRectOutline;
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<TestBox>(*this); }
};

struct BoxSheet : TestSheet {
    BoxSheet()
    {
        sheet.GetViewTransform().SetZoom(1.0);
        sheet.GetViewTransform().SetOriginXY(0, 0);
    }
};

struct HitCase {
    double x, y;
    int code;
};

TEST(DrawRectOutline, HitHandleFindsEveryHandleOfTheTracker)
{
    BoxSheet s;
    TestBox box(&s.sheet);
    box.a = CDoublePoint(100, 100);
    box.b = CDoublePoint(200, 150);
    // Frame (99,99)-(201,151); 7-pixel handles just outside it.
    const HitCase cases[] = {
        {95, 95, 0},   {204, 95, 1},  {204, 154, 2}, {95, 154, 3}, {149, 95, 4},
        {204, 124, 5}, {149, 154, 6}, {95, 124, 7},  {150, 125, 11}, {100, 100, 11},
        {120, 95, -1}, {300, 300, -1}, {50, 125, -1}, {150, 170, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.HitHandle(CDoublePoint(c.x, c.y)), c.code) << c.x << "," << c.y;
        EXPECT_EQ(box.GetHitCursor(CDoublePoint(c.x, c.y)), c.code) << c.x << "," << c.y;
    }
    // The corner order of the object does not matter: the device box is normalised.
    std::swap(box.a, box.b);
    for (const auto& c : cases)
        EXPECT_EQ(box.HitHandle(CDoublePoint(c.x, c.y)), c.code) << "swapped " << c.x << "," << c.y;
}

TEST(DrawRectOutline, HitHandleUsesTheSheetZoomAndScroll)
{
    BoxSheet s;
    s.sheet.GetViewTransform().SetZoom(2.0);
    s.sheet.GetViewTransform().SetOriginXY(50, 50);  // device = (x - 50) * 2
    TestBox box(&s.sheet);
    box.a = CDoublePoint(100, 100);  // device (100, 100)
    box.b = CDoublePoint(150, 125);  // device (200, 150)
    EXPECT_EQ(box.HitHandle(CDoublePoint(97.5, 97.5)), 0);       // device (95, 95)
    EXPECT_EQ(box.HitHandle(CDoublePoint(152, 127)), 2);         // device (204, 154)
    EXPECT_EQ(box.HitHandle(CDoublePoint(125, 112)), 11);
}

struct DragCase {
    int code;
    double left, top, right, bottom;  // expected box after a drag by (7, -3)
};

TEST(DrawRectOutline, DragHandleMovesTheEdgesOfTheHandle)
{
    const DragCase cases[] = {
        {0, 17, 17, 50, 40}, {1, 10, 17, 57, 40}, {2, 10, 20, 57, 37}, {3, 17, 20, 50, 37},
        {4, 10, 17, 50, 40}, {5, 10, 20, 57, 40}, {6, 10, 20, 50, 37}, {7, 17, 20, 50, 40},
        {8, 17, 17, 57, 37}, {11, 17, 17, 57, 37}, {9, 10, 20, 50, 40}, {10, 10, 20, 50, 40},
        {-1, 10, 20, 50, 40},
    };
    for (const auto& c : cases) {
        // Both corner orders: a top-left, and a bottom-right.
        for (bool swapped : {false, true}) {
            BoxSheet s;
            RepaintRecorder repaints(s.design);
            TestBox box(&s.sheet);
            box.a = CDoublePoint(10, 20);
            box.b = CDoublePoint(50, 40);
            if (swapped)
                std::swap(box.a, box.b);
            box.DragHandle(c.code, CDoublePoint(7, -3));
            const CDoublePoint& topLeft = swapped ? box.b : box.a;
            const CDoublePoint& bottomRight = swapped ? box.a : box.b;
            EXPECT_DOUBLE_EQ(topLeft.x, c.left) << c.code << " swapped " << swapped;
            EXPECT_DOUBLE_EQ(topLeft.y, c.top) << c.code;
            EXPECT_DOUBLE_EQ(bottomRight.x, c.right) << c.code;
            EXPECT_DOUBLE_EQ(bottomRight.y, c.bottom) << c.code;
            // Old and new areas are repainted, also for codes that change nothing.
            EXPECT_EQ(repaints.Rects().size(), 2u) << c.code;
        }
    }
}

TEST(DrawRectOutline, DragAcrossTheOppositeEdgeKeepsTheSwappedOrder)
{
    BoxSheet s;
    TestBox box(&s.sheet);
    box.a = CDoublePoint(100, 100);
    box.b = CDoublePoint(200, 150);
    box.DragHandle(CDrawRectOutline::HANDLE_LEFT, CDoublePoint(150, 0));  // left goes to 250
    EXPECT_DOUBLE_EQ(box.a.x, 250);
    EXPECT_DOUBLE_EQ(box.b.x, 200);
    // The next hit test still finds the handles on the normalised device box.
    EXPECT_EQ(box.HitHandle(CDoublePoint(225, 125)), 11);
    EXPECT_EQ(box.HitHandle(CDoublePoint(195, 124)), 7);
    EXPECT_EQ(box.HitHandle(CDoublePoint(254, 124)), 5);
}

TEST(DrawRectOutline, DrawHandlesDrawsTheTrackerAroundTheBox)
{
    CRecordingDevice device;
    CTransform transform;
    transform.SetZoom(1.0);
    transform.SetOriginXY(0, 0);
    TestBox box(nullptr);
    box.a = CDoublePoint(200, 150);
    box.b = CDoublePoint(100, 100);
    {
        CContext dc(&device, transform);
        box.DrawHandles(dc);
    }
    const auto frames = device.RecordsOf(DrawRecord::Polyline);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].points.front(), CPoint(99, 99));
    EXPECT_EQ(device.RecordsOf(DrawRecord::FillRect).size(), 8u);
}

}  // namespace
