#pragma once
// Integer arithmetic that cannot overflow. Sizes and coordinates come from files,
// mouse drags and zooms; a wild one must give a wrong-looking but defined result,
// never undefined behaviour.
#include <climits>
#include <cmath>
#include <cstdint>

namespace pelmar {

// Truncation toward zero; NaN gives 0 and values beyond [lo, hi] the nearer bound.
inline int TruncToInt(double v, int lo = INT_MIN, int hi = INT_MAX)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(hi))
        return hi;
    if (v <= static_cast<double>(lo))
        return lo;
    return static_cast<int>(v);
}

// A 64-bit value clamped to the int range.
inline int ClampToInt(std::int64_t v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

inline int SaturatingAdd(int a, int b)
{
    return ClampToInt(static_cast<std::int64_t>(a) + b);
}

// |v|, with |INT_MIN| given as INT_MAX.
inline int SaturatingAbs(int v)
{
    return v == INT_MIN ? INT_MAX : v < 0 ? -v : v;
}

// a * b for factors of at most 31 bits each (an int and a length), clamped to int.
inline int SaturatingMul(std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t kLimit = std::int64_t(1) << 31;
    a = a > kLimit ? kLimit : a < -kLimit ? -kLimit : a;
    b = b > kLimit ? kLimit : b < -kLimit ? -kLimit : b;
    return ClampToInt(a * b);
}

}  // namespace pelmar
