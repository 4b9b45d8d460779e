/*
 * Tests the clamping integer helpers. These are truncation of a double into a given int range, and
 * add, abs, multiply and 64-bit narrowing that pin results to INT_MIN or INT_MAX instead of
 * wrapping.
 */
#include "platform/SaturatingMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace pelmar {
namespace {

struct TruncCase {
    double value;
    int lo, hi;
    int expected;
};

TEST(SaturatingMath, TruncationTowardZeroStaysInRange)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // NaN maps to 0 and infinities to the bound on their side. 2147483646.5 truncates to
    // 2147483646 without reaching INT_MAX, and -2147483648.0 is exactly INT_MIN.
    const TruncCase cases[] = {
        {2.9, INT_MIN, INT_MAX, 2},
        {-2.9, INT_MIN, INT_MAX, -2},
        {kNaN, INT_MIN, INT_MAX, 0},
        {kInf, INT_MIN, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MAX, INT_MIN},
        {3e9, INT_MIN, INT_MAX, INT_MAX},
        {-3e9, INT_MIN, INT_MAX, INT_MIN},
        {2147483646.5, INT_MIN, INT_MAX, 2147483646},
        {-2147483648.0, INT_MIN, INT_MAX, INT_MIN},
        // Narrower bounds, as device coordinates use them.
        {2.5e9, -2000000000, 2000000000, 2000000000},
        {-2.5e9, -2000000000, 2000000000, -2000000000},
        {1999999999.7, -2000000000, 2000000000, 1999999999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TruncToInt(c.value, c.lo, c.hi), c.expected) << c.value;
}

TEST(SaturatingMath, SumsProductsAndMagnitudesClampToInt)
{
    EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
    // Opposite extremes sum to -1 with no clamping, since the true sum fits.
    EXPECT_EQ(SaturatingAdd(INT_MAX, INT_MIN), -1);
    EXPECT_EQ(SaturatingAdd(-7, 3), -4);

    // INT_MIN has no positive int counterpart, so its magnitude pins to INT_MAX.
    EXPECT_EQ(SaturatingAbs(INT_MIN), INT_MAX);
    EXPECT_EQ(SaturatingAbs(-5), 5);
    EXPECT_EQ(SaturatingAbs(INT_MAX), INT_MAX);

    // 60000*40000 is 2.4e9, past INT_MAX. 46340*46340 = 2147395600 is the largest square that
    // fits, so it comes back unchanged.
    EXPECT_EQ(SaturatingMul(60000, 40000), INT_MAX);
    EXPECT_EQ(SaturatingMul(-60000, 40000), INT_MIN);
    EXPECT_EQ(SaturatingMul(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(SaturatingMul(INT_MIN, INT_MAX), INT_MIN);
    EXPECT_EQ(SaturatingMul(INT_MIN, -1), INT_MAX);
    // Even a 64-bit operand whose product with 2 overflows 64 bits comes back as INT_MAX.
    EXPECT_EQ(SaturatingMul(std::numeric_limits<std::int64_t>::max(), 2), INT_MAX);
    EXPECT_EQ(SaturatingMul(46340, 46340), 2147395600);
    EXPECT_EQ(SaturatingMul(-12, 7), -84);

    EXPECT_EQ(ClampToInt(std::int64_t(INT_MAX) + 1), INT_MAX);
    EXPECT_EQ(ClampToInt(std::int64_t(INT_MIN) - 1), INT_MIN);
}

}  // namespace
}  // namespace pelmar
