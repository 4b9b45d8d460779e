/*
 * Tests the number text routines against printf and the C library in the C locale. It covers
 * fixed, general and exponent formatting, reading a whole text or only a leading number as a
 * double or an integer, and integer prefixes clamped to bounds. The prefix reader is checked
 * against std::from_chars on a fixed list and on 20000 seeded random decimals. It is also checked
 * against strtod and strtoll through the shared case table. The last test switches LC_NUMERIC to
 * ru_RU.UTF-8 to show that formatting and parsing still use the C locale's point, then sets the
 * old locale back.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "platform/NumberTextCases.h"

namespace pelmar {
namespace {

struct FixedCase {
    double value;
    int precision;
    const char* text;
};

TEST(NumberText, FormatsFixedLikeCLocalePrintf)
{
    // 0.000004 rounds to zero at 5 places, yet the negative value keeps its minus sign, as printf
    // prints -0.00000. 123.456789 rounds up in the fifth place to 45679.
    const FixedCase cases[] = {
        {0.0, 5, "0.00000"},    {1.5, 5, "1.50000"},       {-2.25, 2, "-2.25"},
        {1e6, 1, "1000000.0"},  {0.000004, 5, "0.00000"},  {-0.000004, 5, "-0.00000"},
        {297.0, 5, "297.00000"}, {123.456789, 5, "123.45679"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.precision), c.text) << c.value;
}

TEST(NumberText, GeneralFormMatchesPercentG)
{
    EXPECT_EQ(FormatGeneral(0.9), "0.9");
    // %g drops trailing zeros and uses exponent form when the exponent is below -4 or at least the
    // precision of 6. So 1e-9 gives 1e-09 and 1234567 gives 1.23457e+06, while 100 stays plain.
    EXPECT_EQ(FormatGeneral(1e-9), "1e-09");
    EXPECT_EQ(FormatGeneral(1234567.0), "1.23457e+06");
    EXPECT_EQ(FormatGeneral(100.0), "100");
}

TEST(NumberText, ExponentFormMatchesPercentE)
{
    // Checked against printf("%e") in the C locale.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5e-8, "5.000000e-08"}, {5e-6, "5.000000e-06"}, {0.0, "0.000000e+00"},
        {1e8, "1.000000e+08"},  {-1.5e-120, "-1.500000e-120"}, {123456789.0, "1.234568e+08"},
    };
    for (const auto& c : cases) {
        char expected[64];
        // Each value is compared both with the table's literal and with what snprintf prints here,
        // so a wrong literal and a mismatch with the running C library both show.
        std::snprintf(expected, sizeof expected, "%e", c.value);
        EXPECT_EQ(FormatExponent(c.value), c.text) << c.value;
        EXPECT_EQ(FormatExponent(c.value), expected) << c.value;
    }
}

TEST(NumberText, ParsesWholeNumbersOnly)
{
    // Blanks around a number are allowed, but a comma is no decimal point, so 2,5 yields no value.
    EXPECT_EQ(ParseDouble(" 2.5 "), 2.5);
    EXPECT_EQ(ParseDouble("+3"), 3.0);
    EXPECT_EQ(ParseDouble("-1e3"), -1000.0);
    EXPECT_FALSE(ParseDouble("2,5"));
    EXPECT_FALSE(ParseDouble(""));
    EXPECT_FALSE(ParseDouble("abc"));
    // The second argument is the base: FF in base 16 is 15*16+15 = 255.
    EXPECT_EQ(ParseInteger("FF", 16), 255);
    EXPECT_FALSE(ParseInteger("12x"));
}

TEST(NumberText, PrefixParsingStopsAtFirstForeignCharacter)
{
    size_t used = 0;
    // Reading stops at the comma, so 12.5 takes four characters. A text with no leading number
    // gives 0 with nothing used.
    EXPECT_EQ(ParseDoublePrefix("12.5,7", &used), 12.5);
    EXPECT_EQ(used, 4u);
    EXPECT_EQ(ParseDoublePrefix("x", &used), 0.0);
    EXPECT_EQ(used, 0u);
}

// Short decimals take a path of their own; every prefix must still read as
// from_chars reads it, to the last bit and with the same length used.
TEST(NumberText, DoublePrefixReadsAsFromChars)
{
    // from_chars takes neither leading blanks nor a plus sign. The lambda skips spaces and one
    // plus itself, and treats a second sign right after that plus as no number at all. Without
    // that check, +-5 would expect -5.
    auto expectSame = [](const std::string& text) {
        size_t start = 0;
        while (start < text.size() && text[start] == ' ')
            ++start;
        bool secondSign = false;
        if (start < text.size() && text[start] == '+') {
            ++start;
            secondSign = start < text.size() && (text[start] == '-' || text[start] == '+');
        }
        double expected = 0;
        const auto res = std::from_chars(text.data() + start, text.data() + text.size(), expected);
        // The length counts from the text's start, so skipped blanks and the plus are included: "
        // 3.5" uses 4.
        size_t expectedUsed = static_cast<size_t>(res.ptr - text.data());
        // invalid_argument covers "", "-" and "+-"-free texts with no digits. These expect 0 with
        // nothing used, not a partial length.
        if (res.ec == std::errc::invalid_argument || secondSign) {
            expected = 0;
            expectedUsed = 0;
        }
        size_t used = 99;
        const double got = ParseDoublePrefix(text, &used);
        // signbit is checked on its own because -0.0 == 0.0 would let "-0" pass with a positive
        // zero.
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << text;
        EXPECT_EQ(got, expected) << text;
        EXPECT_EQ(used, expectedUsed) << text;
    };
    // Texts of 15 to 17 significant digits are where a short path can lose the last bit. For
    // example, 9007199254740993 is 2^53+1, which no double holds. The rest are forms that stop
    // early or take other routes: exponents, hex, inf and trailing characters.
    for (const char* text : {"40.00000", "-12.50000,3", "0.1", "-0.0", "-0", "7", "5.", ".5", "-.5", "+2.25",
                             " 3.5", "123456789012345", "1234567890123456", "0.000000000000001",
                             "9007199254740993", "1.5e3", "2E-2", "1.25x", "0x1A", "inf", "-", "", "00012.50",
                             "999999999999999.9", "0.30000000000000004", "+-5", "+-0.5"})
        expectSame(text);
    // Random decimals of up to 17 digits on either side of the point.
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // One text in four gets a minus sign. The whole part has 1 to 9 digits and the fraction 0
        // to 8. With no fraction digits, a bare point is added half the time, as in "5.".
        std::string text = rng() % 4 == 0 ? "-" : "";
        const int whole = 1 + static_cast<int>(rng() % 9);
        const int fraction = static_cast<int>(rng() % 9);
        for (int d = 0; d < whole; ++d)
            text.push_back(static_cast<char>('0' + rng() % 10));
        if (fraction > 0 || rng() % 2) {
            text.push_back('.');
            for (int d = 0; d < fraction; ++d)
                text.push_back(static_cast<char>('0' + rng() % 10));
        }
        expectSame(text);
    }
}

// Signs, blanks and ends of numbers as strtod and strtoll read them in the C
// locale: one sign, right before the digits.
TEST(NumberText, ReadsSignsAndBlanksAsTheCLibrary)
{
    // Every row goes through both this library and strtod/strtoll, so the table is kept true to
    // the C library as well as to the reader.
    for (const test::NumberTextCase& c : test::NumberTextCases()) {
        SCOPED_TRACE(c.text);
        size_t used = 99;
        EXPECT_EQ(ParseDoublePrefix(c.text, &used), c.prefix);
        EXPECT_EQ(used, c.used);
        char* end = nullptr;
        // end - text is the count strtod takes. When there is no number, strtod leaves end at the
        // text's start, giving 0.
        EXPECT_EQ(std::strtod(c.text, &end), c.prefix);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.used);
        EXPECT_EQ(ParseDouble(c.text), c.whole);
        EXPECT_EQ(ParseInteger(c.text), c.integer);
        EXPECT_EQ(ParseIntegerPrefix(c.text), c.integerPrefix);
        EXPECT_EQ(std::strtoll(c.text, nullptr, 10), c.integerPrefix);
    }
}

struct IntegerPrefixCase {
    const char* text;
    long long lo, hi;
    long long expected;
};

// This reads a leading whole number like atoi but clamps to [lo, hi] instead of overflowing. With
// int bounds, 2147483648 becomes INT_MAX, and with bounds 0..100, -5 becomes 0. Any number of
// digits past the range still gives the nearest end.
TEST(NumberText, IntegerPrefixIsAtoiThatSaturates)
{
    constexpr long long kMin = LLONG_MIN, kMax = LLONG_MAX;
    const IntegerPrefixCase cases[] = {
        {"42", kMin, kMax, 42},
        {" \t\n\v\f\r-17abc", kMin, kMax, -17},
        {"+8", kMin, kMax, 8},
        {"", kMin, kMax, 0},
        {"x12", kMin, kMax, 0},
        {"-", kMin, kMax, 0},
        {"- 5", kMin, kMax, 0},
        {"12 34", kMin, kMax, 12},
        {"0000000000000000000000000000007", kMin, kMax, 7},
        // The whole 64-bit range, exactly at its ends and beyond them.
        {"9223372036854775807", kMin, kMax, kMax},
        {"9223372036854775808", kMin, kMax, kMax},
        {"-9223372036854775808", kMin, kMax, kMin},
        {"-9223372036854775809", kMin, kMax, kMin},
        {"99999999999999999999999999999999", kMin, kMax, kMax},
        {"-99999999999999999999999999999999", kMin, kMax, kMin},
        // Narrower bounds clamp instead of wrapping.
        {"2147483647", INT_MIN, INT_MAX, INT_MAX},
        {"2147483648", INT_MIN, INT_MAX, INT_MAX},
        {"-2147483648", INT_MIN, INT_MAX, INT_MIN},
        {"-2147483649", INT_MIN, INT_MAX, INT_MIN},
        {"-5", 0, 100, 0},
        {"500", 0, 100, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseIntegerPrefix(c.text, c.lo, c.hi), c.expected) << '"' << c.text << '"';
}

TEST(NumberText, IgnoresTheUsersNumericLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name setlocale returns may be overwritten by the next setlocale call, so it is copied
    // before switching.
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
        GTEST_SKIP() << "ru_RU.UTF-8 locale not installed";
    EXPECT_EQ(FormatFixed(1.5, 5), "1.50000");
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    // EXPECT does not return early, so this restore always runs once the switch succeeded.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace pelmar
