// The sheet view's arithmetic: zoom steps, the clamped origin, scroll steps,
// grid-dot spacing and the back buffer's size limit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/windows/TavrinView.h"
#include "app/widgets/SheetViewGeometry.h"
#include "app/widgets/SheetBackBuffer.h"

using namespace sheetview;

namespace {

std::vector<int> Walk(int from, int steps, int (*next)(int))
{
    std::vector<int> out;
    for (int i = 0; i < steps; ++i)
        out.push_back(from = next(from));
    return out;
}

TEST(SheetViewGeometry, ZoomStepsRunFrom40To500Percent)
{
    EXPECT_EQ(Walk(100, 7, ZoomInPercent), (std::vector<int>{120, 150, 200, 300, 400, 500, 500}));
    EXPECT_EQ(Walk(100, 5, ZoomOutPercent), (std::vector<int>{80, 60, 50, 40, 40}));
    EXPECT_EQ(ZoomInPercent(80), 100);
    EXPECT_EQ(ZoomInPercent(77), 100);
    EXPECT_EQ(ZoomOutPercent(77), 100);
    EXPECT_DOUBLE_EQ(ZoomForPercent(40, 0.9), 0.36);
    EXPECT_DOUBLE_EQ(ZoomForPercent(500, 0.9), 4.5);
    EXPECT_DOUBLE_EQ(ZoomForPercent(500, 2.0), 5.0);
    EXPECT_DOUBLE_EQ(ZoomForPercent(40, 0.5), 0.3);
}

TEST(SheetViewGeometry, TheOriginStaysWithinTheSheetAndItsMargins)
{
    const CSize a4(1485, 1050);
    const CSize window(900, 540);  // 1000 x 600 design units at zoom 0.9
    const struct {
        const char* what;
        double x, y;
        double ex, ey;
    } cases[] = {
        {"inside", 100, 200, 100, 200},
        {"far right and bottom", 5000, 5000, 1485 + 148 - 1000, 1050 + 105 - 600},
        {"far left and top", -500, -500, -148, -105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CDoublePoint p = ClampOrigin(c.x, c.y, window, 0.9, a4);
        EXPECT_DOUBLE_EQ(p.x, c.ex);
        EXPECT_DOUBLE_EQ(p.y, c.ey);
    }
    // A window wider than the sheet and both margins shows it from -margin.
    const CDoublePoint wide = ClampOrigin(300, 300, CSize(4000, 4000), 0.9, a4);
    EXPECT_DOUBLE_EQ(wide.x, -148);
    EXPECT_DOUBLE_EQ(wide.y, -105);
}

TEST(SheetViewGeometry, LineAndPageStepsAreAFifthAndFourFifthsOfTheWindow)
{
    const ScrollSteps s = StepsFor(900, 0.9);  // 1000 design units
    EXPECT_EQ(s.line, 200);
    EXPECT_EQ(s.page, 800);
}

TEST(SheetViewGeometry, GridDotsAreThinnedAndHiddenAtSmallZooms)
{
    const struct {
        double step;
        double zoom;
        int factor;
    } cases[] = {{5, 0.9, 2}, {5, 2.0, 1}, {5, 0.5, 0}, {5, 0.6, 0}, {10, 0.9, 1}, {1, 1.0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " at " << c.zoom);
        EXPECT_EQ(GridDotFactor(c.step, c.zoom), c.factor);
    }
}

// However fine the step (a settings or file value from before steps were
// bounded), the dots drawn stand at least a pixel apart; a step so fine that
// a pixel holds no number of them (a denormal) and a step that is no positive
// number draw none.
TEST(SheetViewGeometry, GridDotsStandAPixelApartWhateverTheStep)
{
    for (const double step : {1e-12, 1e-300, 4.9e-324, 2e-311, 1e-5, 0.05, 0.5, 3.0}) {
        for (const double zoom : {0.61, 0.9, 1.0, 5.0}) {
            SCOPED_TRACE(testing::Message() << step << " at " << zoom);
            const double factor = GridDotFactor(step, zoom);
            if (step >= 1e-300) {
                ASSERT_GT(factor, 0);
            }
            if (factor > 0) {
                EXPECT_GE(factor * step * zoom, 1.0);
            }
        }
    }
    for (const double step : {0.0, -1.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(GridDotFactor(step, 1.0), 0) << step;
}

TEST(SheetViewGeometry, WindowsUpTo4194304PixelsKeepABackBuffer)
{
    EXPECT_TRUE(CSheetBackBuffer::CanBuffer(wxSize(2048, 2048)));
    EXPECT_FALSE(CSheetBackBuffer::CanBuffer(wxSize(2049, 2048)));
}

}  // namespace
