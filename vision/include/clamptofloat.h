#pragma once

#include <algorithm>
#include <limits>

/// `v` as a float, limited to the largest finite ones. NaN passes through.
inline float clampToFloat(double v)
{
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -largest, largest));
}
