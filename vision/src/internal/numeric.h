#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace internal {

/// 2^24. From here on a float no longer holds every whole pixel position.
constexpr float kMaxCoordinate = 16777216.0f;

/// True for a finite coordinate or length, a few of which can be added up as ints.
inline bool fitsIntegerGeometry(float value)
{
    return std::abs(value) < kMaxCoordinate;
}

/// Truncates toward zero like a cast, but saturates at the ends of int and gives 0 for NaN.
inline int truncToInt(double value)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, lowest, highest));
}

/// Truncates toward zero and saturates to a gray level; 0 for NaN.
inline unsigned char truncToByte(double value)
{
    return static_cast<unsigned char>(std::clamp(truncToInt(value), 0, 255));
}

} // namespace internal
