#include "model/GridUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace grid_units;

TEST(GridUnits, StepsShownInEitherUnit)
{
    struct Case {
        double step;
        int units;
        const char* shown;
    };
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
    const Case cases[] = {
        {"2.5", kMillimetres, 125}, {"100", kInches, 127}, {"2", kMillimetres, 100},
        {"0", kMillimetres, 50},    {"-3", kMillimetres, 50}, {"abc", kInches, 50},
        {"", kMillimetres, 50},     {"1e400", kMillimetres, 50}, {"3 мм", kMillimetres, 150},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StepFromText(wxString::FromUTF8(c.typed), c.units), c.step) << c.typed;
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

}  // namespace
