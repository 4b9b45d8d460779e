/*
 * Checks grid_units conversions between design units and two display units, millimetres and
 * thousandths of an inch. Steps are formatted to text and parsed back, and CheckedStep turns any
 * non-positive or non-finite step into 50. Capture ranges use their own factors, truncate both
 * ways and clamp at the ends of int. IsRangeAccepted bounds what can be typed. The step cases
 * imply 50 design units per millimetre and 1.27 per thousandth of an inch.
 */
#include "model/GridUnits.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/NumberTextCases.h"

namespace {

using namespace grid_units;

TEST(GridUnits, StepsShownInEitherUnit)
{
    struct Case {
        double step;
        int units;
        const char* shown;
    };
    // 100/50 = 2 mm and 125/50 = 2.5 mm. 100/1.27 = 78.74015 thousandths, shown as 78.7402, and
    // 127/1.27 = 100 exactly. No trailing zeros appear.
    const Case cases[] = {
        {100, kMillimetres, "2"},  {50, kMillimetres, "1"},    {125, kMillimetres, "2.5"},
        {100, kInches, "78.7402"}, {50, kInches, "39.3701"},  {127, kInches, "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatStep(c.step, c.units).utf8_string(), c.shown) << c.step << " " << c.units;
    EXPECT_EQ(StepUnitText(kMillimetres), wxString::FromUTF8("мм"));
    EXPECT_EQ(StepUnitText(kInches), wxS(".001\""));
}

TEST(GridUnits, TypedStepsAndTheirFallback)
{
    struct Case {
        const char* typed;
        int units;
        double step;
    };
    // 2.5 mm × 50 = 125 and 100 thousandths × 1.27 = 127. Zero, negative, unreadable, empty and
    // overflowing text all fall back to 50. "3 мм" is read by its leading 3, giving 150.
    const Case cases[] = {
        {"2.5", kMillimetres, 125}, {"100", kInches, 127}, {"2", kMillimetres, 100},
        {"0", kMillimetres, 50},    {"-3", kMillimetres, 50}, {"abc", kInches, 50},
        {"", kMillimetres, 50},     {"1e400", kMillimetres, 50}, {"3 мм", kMillimetres, 150},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StepFromText(wxString::FromUTF8(c.typed), c.units), c.step) << c.typed;
    // The leading number as strtod reads it, in either unit; none gives the fine step.
    for (const pelmar::test::NumberTextCase& c : pelmar::test::NumberTextCases()) {
        // The expected step also goes through CheckedStep, so any prefix that yields zero, a
        // negative or a non-finite product expects the fallback of 50.
        EXPECT_EQ(StepFromText(wxString::FromUTF8(c.text), kMillimetres), CheckedStep(c.prefix * 50)) << c.text;
        EXPECT_EQ(StepFromText(wxString::FromUTF8(c.text), kInches), CheckedStep(c.prefix * 1.27)) << c.text;
    }
    // NaN and negatives become 50, while a valid step such as 75 passes unchanged.
    EXPECT_EQ(CheckedStep(std::numeric_limits<double>::quiet_NaN()), 50);
    EXPECT_EQ(CheckedStep(-1), 50);
    EXPECT_EQ(CheckedStep(75), 75);
}

TEST(GridUnits, CaptureRangeRoundTrips)
{
    struct Case {
        int designUnits;
        int units;
        int shown;
        int back;  // applied unchanged
    };
    // Range factors are 5 per mm and 127 per thousand thousandths of an inch, with truncation both
    // ways. For example, 15 × 1000/127 = 118.1 shows as 118, and 118 × 0.127 = 14.99 comes back as
    // 14. Likewise 12/5 = 2.4 shows as 2 and returns as 10.
    const Case cases[] = {
        {15, kMillimetres, 3, 15}, {15, kInches, 118, 14}, {0, kInches, 0, 0},
        {12, kMillimetres, 2, 10}, {127, kInches, 1000, 127}, {7, kInches, 55, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RangeToUnits(c.designUnits, c.units), c.shown) << c.designUnits;
        EXPECT_EQ(RangeFromUnits(c.shown, c.units), c.back) << c.designUnits;
    }
    EXPECT_EQ(RangeUnitText(kMillimetres), wxString::FromUTF8(" мм"));
    EXPECT_EQ(RangeUnitText(kInches), wxS(".001\""));
}

// Ranges typed or stored far beyond any sheet: the conversions stop at the
// ends of int instead of overflowing, and the page takes only 0 to 100 mm.
TEST(GridUnits, WildRangesStayDefinedAndTheAcceptedOnesAreBounded)
{
    struct Case {
        int value;
        int units;
        int toUnits;
        int fromUnits;
    };
    // Results past the int range stop at INT_MAX or INT_MIN. The rest are the same truncated
    // products: 280000000 × 0.127 = 35560000, and INT_MAX × 0.127 = 272730423.
    const Case cases[] = {
        {429496730, kMillimetres, 85899346, INT_MAX},  // the typed range that overflowed "range * 5"
        {INT_MAX, kMillimetres, INT_MAX / 5, INT_MAX},
        {INT_MIN, kMillimetres, INT_MIN / 5, INT_MIN},
        {280000000, kInches, INT_MAX, 35560000},  // past 2.7e8 the inch conversion wrapped
        {INT_MAX, kInches, INT_MAX, 272730423},
        {INT_MIN, kInches, INT_MIN, -272730423},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RangeToUnits(c.value, c.units), c.toUnits) << c.value;
        EXPECT_EQ(RangeFromUnits(c.value, c.units), c.fromUnits) << c.value;
    }

    // The widest accepted range is 100 mm, which is 100/25.4 × 1000 = 3937.0 thousandths of an
    // inch after truncation.
    EXPECT_EQ(MaxRangeInUnits(kMillimetres), 100);
    EXPECT_EQ(MaxRangeInUnits(kInches), 3937);
    // The limits are inclusive: 0 and the maximum pass, one more or any negative is refused.
    // Values are typed as long long, so ones beyond int, such as LLONG_MAX, are judged without
    // narrowing.
    const struct {
        long long typed;
        int units;
        bool accepted;
    } typed[] = {
        {0, kMillimetres, true},      {100, kMillimetres, true},  {101, kMillimetres, false},
        {-1, kMillimetres, false},    {429496730, kMillimetres, false}, {3937, kInches, true},
        {3938, kInches, false},       {-1, kInches, false},       {LLONG_MAX, kInches, false},
        {LLONG_MIN, kMillimetres, false},
    };
    for (const auto& t : typed) {
        EXPECT_EQ(IsRangeAccepted(t.typed, t.units), t.accepted) << t.typed << " " << t.units;
        // What the page takes is never wider than kMaxRange in design units.
        if (t.accepted) {
            // The cast to int is reached only for accepted values, which lie between 0 and 3937.
            EXPECT_LE(RangeFromUnits(static_cast<int>(t.typed), t.units), kMaxRange) << t.typed;
        }
    }
}

}  // namespace
