#pragma once

#include <algorithm>

/// `value` limited to [low, high]. When the bounds cross, `high` wins; NaN gives `low`.
template <typename T>
T clampValue(T value, T low, T high)
{
    return std::min(high, std::max(low, value));
}
