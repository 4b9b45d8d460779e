#include "model/DoublePoint.h"

std::int64_t CDoublePointKey::Cell(double v)
{
    constexpr std::int64_t kNaNCell = std::numeric_limits<std::int64_t>::min();
    // Saturate below the int64 range so the conversion is always defined.
    constexpr double kLimit = 9.0e18;
    if (std::isnan(v))
        return kNaNCell;
    const double scaled = std::round(v / kPointTolerance);
    if (scaled >= kLimit)
        return static_cast<std::int64_t>(kLimit);
    if (scaled <= -kLimit)
        return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(scaled);
}
