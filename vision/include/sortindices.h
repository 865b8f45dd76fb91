#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

/// Appends start, start + 1, ..., start + count - 1.
inline void fillIndices(std::vector<std::size_t>& indices, std::size_t count, std::size_t start)
{
    indices.reserve(indices.size() + count);
    for (std::size_t i = 0; i < count; ++i)
        indices.push_back(start + i);
}

/// The indices of `count` elements from `start` on, in the ascending order that `cmp` gives them.
///
/// A `count` of 0 means all, and a range that leaves the vector is cut at its end. The elements are
/// not moved, and equal ones come in any order.
template <typename T>
std::vector<std::size_t> sortIndices(
    std::vector<T>& vec,
    std::function<bool(typename std::vector<T>::reference, typename std::vector<T>::reference)> cmp,
    std::size_t count = 0, std::size_t start = 0)
{
    const std::size_t available = vec.size() - std::min(start, vec.size());
    std::vector<std::size_t> indices;
    fillIndices(indices, count == 0 ? available : std::min(count, available), start);

    const auto compareIndexed = [&cmp, &vec](std::size_t i, std::size_t j) {
        return cmp(vec[i], vec[j]);
    };
    // Merging, not for its stability: values that rise and then fall, like the rows along a
    // contour, are quicksort's worst case.
    std::stable_sort(indices.begin(), indices.end(), compareIndexed);
    return indices;
}
