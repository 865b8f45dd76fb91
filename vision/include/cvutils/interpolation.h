#pragma once

#include "torvikcheck.h"

#include <opencv2/core.hpp>

#include <vector>

/// Blends columns `i0` and `i1` with the weights `a` and `b`, then the two rows with `c` and `d`.
/// The caller sees to it that both indices lie in both rows.
inline double bilinearBlend(const double* row0, const double* row1, int i0, int i1, double a,
                            double b, double c, double d)
{
    return (a * row0[i0] + b * row0[i1]) * c + (a * row1[i0] + b * row1[i1]) * d;
}

/// The value of a one-channel image of `T` between its pixels, truncated for an integer `T`.
///
/// The last column and row are out of range: 0 <= x < cols - 1 and 0 <= y < rows - 1. A position
/// outside, an empty image or another element type is reported and gives 0.
template <typename T = double>
T bilinearInterp(const cv::Mat& img, float x, float y)
{
    const bool hasPixels = TORVIK_CHECK(!img.empty());
    const bool isInside = TORVIK_CHECK(x >= 0 && y >= 0 && x < img.cols - 1 && y < img.rows - 1);
    if (!hasPixels || !isInside || !TORVIK_CHECK(img.type() == cv::DataType<T>::type))
        return T();

    const auto x0 = static_cast<int>(x);
    const auto y0 = static_cast<int>(y);
    const T* upper = img.ptr<T>(y0) + x0;
    const T* lower = img.ptr<T>(y0 + 1) + x0;
    const double row0[] = {static_cast<double>(upper[0]), static_cast<double>(upper[1])};
    const double row1[] = {static_cast<double>(lower[0]), static_cast<double>(lower[1])};
    const double wx = static_cast<float>(x0 + 1) - x;
    const double wy = static_cast<float>(y0 + 1) - y;
    return static_cast<T>(bilinearBlend(row0, row1, 0, 1, wx, 1 - wx, wy, 1 - wy));
}

/// The value of `vec` between its elements, truncated for an integer `T`.
///
/// The last element is out of range: 0 <= x < size - 1. A position outside is reported and gives 0.
template <typename T>
T linearInterp(const std::vector<T>& vec, float x)
{
    const bool isInside = !vec.empty() && x >= 0 && x < static_cast<float>(vec.size() - 1);
    if (!TORVIK_CHECK_AS(isInside, "x >= 0 && x < vec.size() - 1"))
        return T();
    const auto x0 = static_cast<std::size_t>(x);
    const double d = x - static_cast<float>(x0);
    return static_cast<T>(d * vec[x0 + 1] + (1 - d) * vec[x0]);
}
