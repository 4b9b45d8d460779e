#include "platform/NumberText.h"

#include <charconv>
#include <cstdint>
#include <cmath>

namespace pelmar {

std::string FormatFixed(double value, int precision)
{
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    if (res.ec != std::errc())
        return std::isnan(value) ? "nan" : "0";
    return std::string(buf, res.ptr);
}

std::string FormatGeneral(double value, int precision)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    if (res.ec != std::errc())
        return "0";
    return std::string(buf, res.ptr);
}

std::string FormatExponent(double value, int precision)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
    if (res.ec != std::errc())
        return "0";
    return std::string(buf, res.ptr);
}

namespace {

// The C locale's blanks (space, \t to \r): isspace would follow the user's
// character locale, which the toolkit sets.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// from_chars reads a '-' but not a '+': a '+' is passed over here, and true
// comes back when a number may follow. One sign only, as strtod takes it:
// "+-5" and "++5" are no number.
bool SkipPlus(std::string_view& s)
{
    if (s.empty() || s.front() != '+')
        return true;
    s.remove_prefix(1);
    return s.empty() || (s.front() != '-' && s.front() != '+');
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text)
{
    text = Trim(text);
    if (!SkipPlus(text) || text.empty())
        return std::nullopt;
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::optional<long long> ParseInteger(std::string_view text, int base)
{
    text = Trim(text);
    if (!SkipPlus(text) || text.empty())
        return std::nullopt;
    long long v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

namespace {

// The common short decimal ("-12.50000"): at most 15 digits, so the digits
// make an exact double and so does the power of ten, and their quotient is
// the correctly rounded value, exactly what from_chars gives. Anything else
// (an exponent, more digits, no digit on either side of the point) is left
// to from_chars: false.
bool ParseShortDecimal(std::string_view text, size_t at, double& value, size_t& end)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = at;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    std::uint64_t mantissa = 0;
    int digits = 0;
    const size_t intStart = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
    if (i == intStart)
        return false;
    int fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits, ++fraction)
            mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
        if (fraction == 0)
            return false;
    }
    if (digits > 15)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
        return false;
    const double magnitude = static_cast<double>(mantissa) / kPowers[fraction];
    value = negative ? -magnitude : magnitude;
    end = i;
    return true;
}

}  // namespace

double ParseDoublePrefix(std::string_view text, size_t* consumed)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::string_view rest = text.substr(i);
    if (!SkipPlus(rest)) {
        if (consumed)
            *consumed = 0;
        return 0;
    }
    i = text.size() - rest.size();
    double fast = 0;
    size_t fastEnd = 0;
    if (ParseShortDecimal(text, i, fast, fastEnd)) {
        if (consumed)
            *consumed = fastEnd;
        return fast;
    }
    double v = 0;
    auto res = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (res.ec == std::errc::invalid_argument) {
        if (consumed)
            *consumed = 0;
        return 0;
    }
    if (res.ec == std::errc::result_out_of_range)
        v = 0;
    if (consumed)
        *consumed = static_cast<size_t>(res.ptr - text.data());
    return v;
}

long long ParseIntegerPrefix(std::string_view text, long long lo, long long hi)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The magnitude saturates one above LLONG_MAX, which is exactly -LLONG_MIN.
    constexpr unsigned long long kCap = static_cast<unsigned long long>(LLONG_MAX) + 1;
    unsigned long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        magnitude = magnitude > (kCap - digit) / 10 ? kCap : magnitude * 10 + digit;
    }
    long long value;
    if (negative)
        value = magnitude == kCap ? LLONG_MIN : -static_cast<long long>(magnitude);
    else
        value = magnitude >= kCap ? LLONG_MAX : static_cast<long long>(magnitude);
    return value < lo ? lo : value > hi ? hi : value;
}

}  // namespace pelmar
