/*
 * Checks CGridSettings. The defaults are spacing 50 with snapping on, and the snap step is one
 * tenth of the spacing. Snap rounds to the nearest multiple of the step, and exact halves go
 * toward negative infinity. Snapping is off when the snap flag is 0 or the spacing is zero,
 * negative, NaN or infinite; coordinates then pass through unchanged, and NaN passes through in
 * every case.
 */
#include "model/GridSettings.h"
#include "model/FloatCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {


TEST(GridSettings, Defaults)
{
    const CGridSettings g;
    EXPECT_DOUBLE_EQ(g.GetSpacing(), 50.0);
    EXPECT_EQ(g.GetSnap(), 1);
    // The step is the spacing divided by ten: 50/10=5.
    EXPECT_DOUBLE_EQ(g.GetStep(), 5.0);
    EXPECT_TRUE(g.IsSnapping());
}

struct SnapCase {
    double spacing;
    double in;
    double out;
};

TEST(GridSettings, SnapRoundsToNearestMultipleHalfStepDown)
{
    // Spacing 50 gives step 5. 7.5 is exactly halfway and goes down to 5, and -7.5 also goes down,
    // to -10. With step 0.1, the sum 0.1+0.2 must still land on 0.3 despite its binary rounding.
    // Spacing 127 gives step 12.7, and 6.34 lies just under half of it, so it snaps to 0.
    const SnapCase cases[] = {
        {50, 7.4, 5},   {50, 7.5, 5},     {50, 7.6, 10},   {50, -5, -5},    {50, -7.6, -10}, {50, -7.5, -10},
        {50, -7.4, -5}, {50, 0, 0},       {50, 2.5, 0},    {50, 2.6, 5},    {50, -2.4, 0},   {50, 1485, 1485},
        {50, 1487.4, 1485}, {25, 3.7, 2.5}, {25, 3.8, 5},  {10, 0.49, 0},   {10, 0.51, 1},   {127, 12.8, 12.7},
        {127, 6.34, 0}, {1, 0.3, 0.3},    {1, 0.1 + 0.2, 0.3}, {1, -0.7, -0.7}, {1, 0.04, 0}, {1, 0.06, 0.1},
    };
    for (const auto& c : cases) {
        const CGridSettings g(c.spacing, 1);
        EXPECT_DOUBLE_EQ(g.Snap(c.in), c.out) << "spacing " << c.spacing << " x " << c.in;
    }
}

TEST(GridSettings, PointsOnTheGridStayPut)
{
    for (double spacing : {1.0, 5.0, 10.0, 25.0, 50.0, 127.0, 254.0}) {
        const CGridSettings g(spacing, 1);
        for (int k = -300; k <= 300; ++k) {
            // x is built as a multiple of the step, so snapping must return it within 1e-9 for
            // every spacing.
            const double x = k * spacing / 10.0;
            EXPECT_NEAR(g.Snap(x), x, 1e-9) << "spacing " << spacing << " k " << k;
        }
    }
}

TEST(GridSettings, SnapIsNearestMultiple)
{
    const CGridSettings g(25, 1);
    const double step = g.GetStep();
    for (int i = -2000; i <= 2000; ++i) {
        // x runs from -27.4 to 27.4 in steps of 0.0137. Each snapped value must be at most half a
        // step (1.25) away and a whole multiple of 2.5.
        const double x = i * 0.0137;
        const double s = g.Snap(x);
        EXPECT_LE(std::fabs(s - x), step / 2 + 1e-9) << x;
        EXPECT_NEAR(s / step, std::round(s / step), 1e-9) << x;
    }
}

TEST(GridSettings, NoSnappingLeavesCoordinatesAlone)
{
    // Each of these switches snapping off: the first by its snap flag, the others by a spacing
    // that is not a positive finite number.
    const CGridSettings cases[] = {CGridSettings(50, 0), CGridSettings(0, 1), CGridSettings(-50, 1),
                                   CGridSettings(kNaN, 1),
                                   CGridSettings(std::numeric_limits<double>::infinity(), 1)};
    for (const auto& g : cases) {
        EXPECT_FALSE(g.IsSnapping());
        EXPECT_DOUBLE_EQ(g.Snap(7.37), 7.37);
        EXPECT_DOUBLE_EQ(g.Snap(-1234.5678), -1234.5678);
        EXPECT_TRUE(std::isnan(g.Snap(kNaN)));
    }
    // Even the default settings, which do snap, give NaN back instead of a grid point.
    EXPECT_TRUE(std::isnan(CGridSettings().Snap(kNaN)));
}

TEST(GridSettings, SnapPointAndSetters)
{
    CGridSettings g;
    // With the default step 5, 7.6 rounds up to 10 and -7.4 rounds to -5.
    const CDoublePoint p = g.SnapPoint(7.6, -7.4);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, -5);
    g.SetSnap(0);
    EXPECT_DOUBLE_EQ(g.SnapPoint(CDoublePoint(7.6, -7.4)).x, 7.6);
    g.SetSnap(1);
    // Spacing 100 gives step 10, so 14.9, just under the half at 15, snaps to 10.
    g.SetSpacing(100);
    EXPECT_DOUBLE_EQ(g.GetStep(), 10);
    EXPECT_DOUBLE_EQ(g.Snap(14.9), 10);
}

} // namespace
