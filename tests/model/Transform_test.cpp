/*
 * Exercises CTransform, which maps design coordinates to device pixels through a zoom, an origin,
 * eight orientation codes, a per-axis scale and a device offset, and maps pixels back with or
 * without grid snapping. SetPageOrientation places a local drawing's box at a point and returns
 * the origin it replaced. Handing that origin to SetOriginNoOrientation brings back the earlier
 * mapping with orientation 0, so the two calls are meant to be used as a pair. Other tests pin the
 * pixel rounding rule, the limits on absurd input, and how text directions turn with the
 * orientation.
 */
#include "model/Transform.h"

#include "model/GridSettings.h"
#include "model/FloatCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {


TEST(Transform, DefaultScreenMapping)
{
    const CTransform t;
    EXPECT_DOUBLE_EQ(t.GetZoomValue(), 0.9);
    EXPECT_EQ(t.GetOrientation(), 0);
    EXPECT_DOUBLE_EQ(t.GetOrigin().x, -1.0);
    EXPECT_DOUBLE_EQ(t.GetOrigin().y, -1.0);
    EXPECT_EQ(t.DesignToDevice(CDoublePoint(-1, -1)), CPoint(0, 0));
    EXPECT_EQ(t.DesignToDevice(CDoublePoint(9, 9)), CPoint(9, 9));
    EXPECT_EQ(t.DesignToDevice(1483, 1049), CPoint(1336, 945)); // 1335.6 rounded, 945
    double sx = 0, sy = 0;
    t.GetScale(0, sx, sy);
    EXPECT_DOUBLE_EQ(sx, 1.0);
    EXPECT_DOUBLE_EQ(sy, 1.0);
}

TEST(Transform, PixelRoundingHalvesAwayFromZero)
{
    // Halves round away from zero, NaN gives 0, and anything beyond ±1e9, infinity included, is
    // held at ±1000000000.
    const struct {
        double v;
        int r;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {-0.5, -1}, {0.49, 0}, {-0.49, 0}, {0.5, 1}, {1.4999, 1},
                 {-1.5, -2}, {0, 0}, {123456.5, 123457}, {kNaN, 0}, {1e300, 1000000000}, {-1e300, -1000000000},
                 {std::numeric_limits<double>::infinity(), 1000000000}};
    for (const auto& c : cases)
        EXPECT_EQ(CTransform::RoundPixel(c.v), c.r) << c.v;
}

TEST(Transform, OrientationCodesPerTable)
{
    // Origin 0, zoom 1: the device point is the oriented design point.
    const struct {
        int orientation;
        CPoint expected; // image of (10, 3)
    } cases[] = {
        {0, {10, 3}}, {1, {10, -3}}, {2, {3, 10}},  {3, {-3, 10}},
        {4, {-10, 3}}, {5, {-10, -3}}, {6, {3, -10}}, {7, {-3, -10}},
    };
    for (const auto& c : cases) {
        CTransform t;
        t.SetZoom(1.0);
        t.SetOriginXY(0, 0);
        t.SetPageOrientation(0, 0, 0, 0, c.orientation);
        EXPECT_EQ(t.DesignToDevice(10, 3), c.expected) << "orientation " << c.orientation;
    }

    // Code 3 sends (x, y) to (-y, x), so design (10, 0) lands where the unturned screen mapping
    // puts (0, 10).
    CTransform three;
    three.SetPageOrientation(0, 0, 0, 0, 3);
    three.SetOriginXY(-1, -1);
    const CTransform screen;
    EXPECT_EQ(three.DesignToDevice(10, 0), screen.DesignToDevice(0, 10));
}

TEST(Transform, ScaleOffsetAndRect)
{
    CTransform t;
    t.SetZoom(2.0);
    t.SetOriginXY(5, -5);
    // With code 0 the scales are stored in the given order, x then y.
    t.SetScale(0, 3.0, 0.5);
    t.SetDeviceOffset(CPoint(100, 200));
    EXPECT_EQ(t.GetDeviceOffset(), CPoint(100, 200));
    // x: (4*3 - 5)*2 + 100 = 114; y: (10*0.5 + 5)*2 + 200 = 220
    EXPECT_EQ(t.DesignToDevice(4, 10), CPoint(114, 220));

    const CTransform screen;
    // Each corner is mapped on its own: (9, 19) goes to (9, 18) because 20 × 0.9 = 18, and (-1,
    // -1) goes to (0, 0).
    const CRect r = screen.DesignRectToDevice(CDoubleRect(9, 19, -1, -1));
    EXPECT_EQ(r, CRect(9, 18, 0, 0)) << "corners in order, not normalised";
}

TEST(Transform, ScaleIsSwappedForQuarterTurnCodes)
{
    for (int code = 0; code < 8; ++code) {
        CTransform t;
        // For codes whose low two bits are 2 or 3 (that is 2, 3, 6 and 7), the stored x and y
        // scales are swapped; reading them back with the same code undoes the swap.
        t.SetScale(code, 2.0, 0.5);
        double sx = 0, sy = 0;
        t.GetScale(code, sx, sy);
        EXPECT_DOUBLE_EQ(sx, 2.0) << code;
        EXPECT_DOUBLE_EQ(sy, 0.5) << code;
        t.GetScale(0, sx, sy); // the stored order
        const bool swapped = (code & 3) >= 2;
        EXPECT_DOUBLE_EQ(sx, swapped ? 0.5 : 2.0) << code;
        EXPECT_DOUBLE_EQ(sy, swapped ? 2.0 : 0.5) << code;
    }
}

// A local drawing with box (0,0)-(w,h) placed at (dx,dy) covers (dx,dy)-(dx+w,dy+h)
// for codes 0 and 1 and (dx,dy)-(dx+h,dy+w) for the quarter-turn codes, mirrored or not;
// a library drawing's box lies left of and above its corner (w and h negative), and
// lands on the same side of (dx,dy).
TEST(Transform, PageOrientationPlacesTheBoxAndRestores)
{
    // Side -1 gives a negative box, as a library drawing has.
    for (const double side : {1.0, -1.0})
        for (int orientation = 0; orientation < 8; ++orientation) {
            CTransform t;
            t.SetZoom(2.0);
            t.SetOriginXY(-3, -7);
            // A copy taken before orientation is set, used as the reference mapping.
            const CTransform screen = t;
            const double dx = 100, dy = 50, w = 20 * side, h = 10 * side;
            // Returns the origin in force before the call, here (-3, -7).
            const CDoublePoint previous = t.SetPageOrientation(dx, dy, w, h, orientation);
            EXPECT_EQ(t.GetOrientation(), orientation);
            EXPECT_DOUBLE_EQ(previous.x, -3);
            EXPECT_DOUBLE_EQ(previous.y, -7);

            const CPoint corners[] = {t.DesignToDevice(0, 0), t.DesignToDevice(w, 0), t.DesignToDevice(0, h),
                                      t.DesignToDevice(w, h)};
            CRect box(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
            for (const auto& c : corners) {
                box.left = std::min(box.left, c.x);
                box.top = std::min(box.top, c.y);
                box.right = std::max(box.right, c.x);
                box.bottom = std::max(box.bottom, c.y);
            }
            const bool turned = (orientation & 3) >= 2;
            // Turned codes swap the box's extents, and min and max handle negative sizes. With
            // code 2 and side 1, across is 10 and down is 20, so the box covers (100, 50) to (110,
            // 70).
            const double across = turned ? h : w;
            const double down = turned ? w : h;
            const CRect expected = screen.DesignRectToDevice(dx + std::min(0.0, across), dy + std::min(0.0, down),
                                                             dx + std::max(0.0, across), dy + std::max(0.0, down));
            EXPECT_EQ(box, expected) << "orientation " << orientation << ", side " << side;

            // Handing back the returned origin must reset the orientation to 0 and reproduce the
            // earlier mapping exactly.
            t.SetOriginNoOrientation(previous);
            EXPECT_EQ(t.GetOrientation(), 0);
            for (const CDoublePoint p : {CDoublePoint(0, 0), CDoublePoint(123.4, -56.7), CDoublePoint(1485, 1050)})
                EXPECT_EQ(t.DesignToDevice(p), screen.DesignToDevice(p)) << "restored, orientation " << orientation;
        }
}

TEST(Transform, PageOrientationCodeOneFlipsIntoItsBox)
{
    CTransform t;
    const CTransform screen;
    // The default mapping is used here; because the box is 10 high, local y 0 is flipped onto dy +
    // h = 60.
    const CDoublePoint previous = t.SetPageOrientation(100, 50, 20, 10, 1);
    // Code 1 flips y: local (0,0) lands on the bottom-left, (20,10) on the top-right.
    EXPECT_EQ(t.DesignToDevice(0, 0), screen.DesignToDevice(100, 60));
    EXPECT_EQ(t.DesignToDevice(20, 10), screen.DesignToDevice(120, 50));
    t.SetOriginNoOrientation(previous.x, previous.y);
    EXPECT_EQ(t.DesignToDevice(33.3, 44.4), screen.DesignToDevice(33.3, 44.4));
}

TEST(Transform, DesignDeviceRoundTripPerOrientationAndZoom)
{
    const double zooms[] = {0.05, 0.25, 0.9, 1.0, 3.7, 16.0};
    const CDoublePoint points[] = {{0, 0}, {-1, -1}, {12.34, 56.78}, {-250.5, 731.25}, {1485, 1050}, {-0.3, 0.7}};
    for (int orientation = 0; orientation < 8; ++orientation) {
        for (double zoom : zooms) {
            for (const bool scaled : {false, true}) {
                CTransform t;
                t.SetZoom(zoom);
                t.SetOriginXY(-40.5, 17.25);
                t.SetPageOrientation(0, 0, 0, 0, orientation);
                if (scaled) {
                    t.SetScale(orientation, 2.0, 0.5);
                    t.SetDeviceOffset(CPoint(31, -17));
                }
                double sx = 1, sy = 1;
                // The stored scale is read with code 0, so the smaller magnitude does not depend
                // on any swap.
                t.GetScale(0, sx, sy);
                const double minScale = std::min(std::fabs(sx), std::fabs(sy));
                // A pixel rounds by at most half a pixel, which is 0.5 / (zoom × scale) design
                // units; at zoom 0.05 with scale 0.5 that is 20 units.
                const double bound = 0.5 / (zoom * minScale) + 1e-9;
                for (const auto& p : points) {
                    const CPoint d = t.DesignToDevice(p);
                    const CDoublePoint back = t.DeviceToDesign(d);
                    EXPECT_LE(std::fabs(back.x - p.x), bound)
                        << "o=" << orientation << " zoom=" << zoom << " scaled=" << scaled << " x=" << p.x;
                    EXPECT_LE(std::fabs(back.y - p.y), bound)
                        << "o=" << orientation << " zoom=" << zoom << " scaled=" << scaled << " y=" << p.y;
                }
                // Device -> design -> device is exact.
                for (int px = -50; px <= 50; px += 7)
                    for (int py = -50; py <= 50; py += 11)
                        ASSERT_EQ(t.DesignToDevice(t.DeviceToDesign(px, py)), CPoint(px, py))
                            << "o=" << orientation << " zoom=" << zoom << " scaled=" << scaled;
            }
        }
    }
}

TEST(Transform, ScreenDeviceToDesignIsZoomAndOrigin)
{
    CTransform t;
    t.SetZoom(2.5);
    t.SetOriginXY(100, -20);
    // On the screen mapping, DeviceToDesign is device / zoom + origin, with no rounding.
    const CDoublePoint p = t.DeviceToDesign(CPoint(50, 25));
    EXPECT_DOUBLE_EQ(p.x, 50 / 2.5 + 100);
    EXPECT_DOUBLE_EQ(p.y, 25 / 2.5 - 20);
    // These three helpers convert lengths, so no origin is applied: the first two divide by the
    // zoom of 2.5 and the last multiplies by it.
    EXPECT_DOUBLE_EQ(t.PixelsToDesign(10), 4.0);
    EXPECT_DOUBLE_EQ(t.UnscaleLength(5.0), 2.0);
    EXPECT_DOUBLE_EQ(t.DoubleToPixels(4.0), 10.0);
}

TEST(Transform, DeviceToDesignSnap)
{
    const CTransform t; // zoom 0.9, origin (-1, -1)
    const CGridSettings grid; // 5-unit step
    const struct {
        int px, py;
        double x, y;
    } cases[] = {
        {0, 0, 0, 0},          // (-1, -1) -> nearest multiple 0
        {9, 9, 10, 10},        // (9, 9)
        {3, 6, 0, 5},          // (2.33, 5.67)
        {-9, -18, -10, -20},   // (-11, -21)
        {1335, 944, 1480, 1050}, // (1482.3, 1047.9)
    };
    // Each pixel goes back to design units and then to the nearest multiple of the 5-unit step;
    // the point overload must agree with the two-int one.
    for (const auto& c : cases) {
        const CDoublePoint p = t.DeviceToDesignSnap(grid, c.px, c.py);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.px;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.py;
        const CDoublePoint q = t.DeviceToDesignSnap(grid, CPoint(c.px, c.py));
        EXPECT_EQ(p, q);
    }
    // With this grid the point comes back exactly as mapped, with no snapping.
    const CGridSettings off(50, 0);
    const CDoublePoint raw = t.DeviceToDesignSnap(off, 3, 6);
    EXPECT_DOUBLE_EQ(raw.x, 3 / 0.9 - 1);
    EXPECT_DOUBLE_EQ(raw.y, 6 / 0.9 - 1);
}

TEST(Transform, ZoomMustStayPositive)
{
    CTransform t;
    // A zero, negative, NaN or infinite zoom is ignored, so the zoom keeps its earlier 0.9.
    for (double bad : {0.0, -1.0, kNaN, std::numeric_limits<double>::infinity()}) {
        t.SetZoom(bad);
        EXPECT_DOUBLE_EQ(t.GetZoomValue(), 0.9) << bad;
    }
    t.SetZoom(4.0);
    EXPECT_DOUBLE_EQ(t.GetZoomValue(), 4.0);
}

TEST(Transform, AbsurdCoordinatesDoNotOverflow)
{
    CTransform t;
    t.SetDeviceOffset(CPoint(10, 20));
    // Each coordinate is held at ±1e9 before the offset is added: 1e9 + 10, and -1e9 + 20 =
    // -999999980.
    EXPECT_EQ(t.DesignToDevice(1e300, -1e300), CPoint(1000000010, -999999980));
    // A default point maps exactly onto the device offset.
    EXPECT_EQ(t.DesignToDevice(CDoublePoint()), CPoint(10, 20)) << "unset point maps to a defined pixel";

    CTransform flat;
    // A zero x scale makes x come back as NaN, while y is recovered as usual.
    flat.SetScale(0, 0.0, 1.0);
    const CDoublePoint p = flat.DeviceToDesign(5, 5);
    EXPECT_TRUE(std::isnan(p.x)) << "x cannot be recovered with scale 0";
    EXPECT_FALSE(std::isnan(p.y));
}

TEST(Transform, TextDirectionFollowsOrientation)
{
    // Codes 2 and 3 swap the axes: vertical text (0, 1) becomes horizontal (2, 3)
    // and back; codes 0 and 1 keep the axis.
    for (int orientation = 0; orientation < 8; ++orientation) {
        CTransform t;
        t.SetPageOrientation(0, 0, 0, 0, orientation);
        for (int d = 0; d < 4; ++d) {
            // Directions 0 and 1 are vertical and 2 and 3 horizontal, so the result must stay
            // between 0 and 3.
            const int r = t.TextDirection(d);
            ASSERT_GE(r, 0);
            ASSERT_LE(r, 3);
            const bool vertical = d < 2;
            const bool turned = (orientation & 3) >= 2;
            EXPECT_EQ(r < 2, vertical != turned) << "d=" << d << " o=" << orientation;
        }
    }
    const CTransform screen;
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(screen.TextDirection(d), d);

    CTransform code1;
    code1.SetPageOrientation(0, 0, 0, 0, 1);
    // Code 1 swaps directions 0 and 1 and leaves horizontal text alone; kMirror instead swaps 2
    // and 3 and leaves vertical text alone.
    EXPECT_EQ(code1.TextDirection(0), 1) << "flipping y reverses vertical text";
    EXPECT_EQ(code1.TextDirection(1), 0);
    EXPECT_EQ(code1.TextDirection(2), 2);

    CTransform mirror;
    mirror.SetPageOrientation(0, 0, 0, 0, CTransform::kMirror);
    EXPECT_EQ(mirror.TextDirection(2), 3) << "mirroring reverses horizontal text";
    EXPECT_EQ(mirror.TextDirection(3), 2);
    EXPECT_EQ(mirror.TextDirection(0), 0);
}

} // namespace
