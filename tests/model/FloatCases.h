#pragma once
// Numbers the geometry tests feed in where a value is missing or damaged.
#include <limits>

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
