#pragma once
// Locale-independent number text. Files, the clipboard and settings always use
// "." as the decimal point, whatever locale the user runs the program under
// (GTK switches LC_NUMERIC to the user's locale at start-up, so printf cannot be used).
#include <climits>
#include <optional>
#include <string>
#include <string_view>

namespace pelmar {

// Like printf("%.*f", precision, value) in the C locale.
std::string FormatFixed(double value, int precision);
// Like printf("%g") / ("%lg") in the C locale: six significant digits.
std::string FormatGeneral(double value, int precision = 6);
// Like printf("%.*e") in the C locale: one digit, the point, precision digits,
// "e", a sign and at least two exponent digits (5.000000e-08).
std::string FormatExponent(double value, int precision = 6);

// Parses a whole decimal number (leading/trailing blanks allowed); nullopt when
// the text is not one. One sign, '+' or '-': "+-5" is no number.
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text, int base = 10);

// Like strtod/atof in the C locale: reads the longest leading number after
// blanks and one sign, 0 when there is none ("+-5", "x"); *consumed gets the
// count of characters used (0 then). A number too large for a double also
// gives 0, and hexadecimal is not read ("0x10" gives 0, one character used).
double ParseDoublePrefix(std::string_view text, size_t* consumed = nullptr);

// Like atoi in the C locale, but never undefined: leading blanks (space, \t to \r)
// and a sign, then the digits up to the first other character; 0 when there are
// none. A value outside [lo, hi] comes back as the nearer bound.
long long ParseIntegerPrefix(std::string_view text, long long lo = LLONG_MIN, long long hi = LLONG_MAX);

}  // namespace pelmar
