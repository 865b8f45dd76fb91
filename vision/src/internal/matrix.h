#pragma once

#include <opencv2/core.hpp>

#include <cmath>
#include <cstddef>
#include <functional>

namespace internal {

/// OpenCV's default border, taken from the image's own pixels. Without BORDER_ISOLATED a filter
/// reads past a view into its parent, and a view would give another result than its copy.
constexpr int kReflectBorder = cv::BORDER_DEFAULT | cv::BORDER_ISOLATED;

/// The same for dilation and erosion, where the outside never wins.
constexpr int kMorphBorder = cv::BORDER_CONSTANT | cv::BORDER_ISOLATED;

/// OpenCV's way to say "the kernel's centre".
inline cv::Point centerAnchor()
{
    return {-1, -1};
}

/// True when both matrices lie in one buffer, so that writing one may change the other.
inline bool sharesPixels(const cv::Mat& a, const cv::Mat& b)
{
    const std::less<> before;
    return !a.empty() && !b.empty() && before(a.datastart, b.dataend) &&
           before(b.datastart, a.dataend);
}

/// `input` in a form that survives writing or reallocating `output`. Copies only when it must.
inline cv::Mat detachedFrom(const cv::Mat& input, const cv::Mat& output)
{
    return sharesPixels(input, output) ? input.clone() : input;
}

/// True when the pixels under `mask` differ by no more than `tolerance` times their size. It
/// compares pixels, because the deviation of a flat float image can be rounding noise above 0.
inline bool isFlat(const cv::Mat& plane, const cv::Mat& mask, double tolerance = 0)
{
    double minVal = 0, maxVal = 0;
    cv::minMaxIdx(plane, &minVal, &maxVal, nullptr, nullptr, mask);
    return maxVal - minVal <= tolerance * std::abs(maxVal);
}

/// Element `index` in row-major order, of a row, a column or a view alike.
template <typename T, typename Matrix>
auto& elementAt(Matrix& matrix, std::size_t index)
{
    const auto cols = static_cast<std::size_t>(matrix.cols);
    return matrix.template ptr<T>(static_cast<int>(index / cols))[index % cols];
}

} // namespace internal
