#pragma once
// Typed and stored number texts that strtod and strtoll read in a way easy to
// get wrong (signs, blanks, what ends a number), with what the C library
// reads in the C locale. The number reader's test checks it against the C
// library; every caller's test runs the same texts through its own road.
#include <optional>
#include <vector>

namespace pelmar::test {

struct NumberTextCase {
    const char* text;
    double prefix;  // the leading number, 0 when none (strtod)
    unsigned used;  // the characters it takes
    std::optional<double> whole;  // the text is one number as a whole
    std::optional<long long> integer;  // the text is one whole number as a whole
    long long integerPrefix;  // the leading whole number (strtoll)
};

inline const std::vector<NumberTextCase>& NumberTextCases()
{
    static const std::vector<NumberTextCase> cases = {
        // One sign, right before the digits.
        {"+-5", 0, 0, std::nullopt, std::nullopt, 0},
        {"-+5", 0, 0, std::nullopt, std::nullopt, 0},
        {"++5", 0, 0, std::nullopt, std::nullopt, 0},
        {"--5", 0, 0, std::nullopt, std::nullopt, 0},
        {"+ 5", 0, 0, std::nullopt, std::nullopt, 0},
        {"- 5", 0, 0, std::nullopt, std::nullopt, 0},
        {"+-inf", 0, 0, std::nullopt, std::nullopt, 0},
        {"+-0.5e3", 0, 0, std::nullopt, std::nullopt, 0},
        {"+", 0, 0, std::nullopt, std::nullopt, 0},
        {"-", 0, 0, std::nullopt, std::nullopt, 0},
        {"+5", 5, 2, 5.0, 5, 5},
        {"-5", -5, 2, -5.0, -5, -5},
        {"+2.5", 2.5, 4, 2.5, std::nullopt, 2},
        // Blanks before and after.
        {" \t\n\v\f\r+2.5", 2.5, 10, 2.5, std::nullopt, 2},
        {"-2.5 ", -2.5, 4, -2.5, std::nullopt, -2},
        // What ends a number.
        {"7+-1", 7, 1, std::nullopt, std::nullopt, 7},
        {"1e+-2", 1, 1, std::nullopt, std::nullopt, 1},
        {"2.5e1x", 25, 5, std::nullopt, std::nullopt, 2},
        {"12,5", 12, 2, std::nullopt, std::nullopt, 12},
        // Blanks are the C locale's, whatever the user's character locale:
        // a no-break space in Latin-1 or in UTF-8 is none.
        {"\xa0" "5", 0, 0, std::nullopt, std::nullopt, 0},
        {"\xc2\xa0" "5", 0, 0, std::nullopt, std::nullopt, 0},
    };
    return cases;
}

}  // namespace pelmar::test
