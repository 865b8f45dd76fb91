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

/// Sets a quotient to 0 wherever its divisor was 0. What cv::divide leaves there depends on the
/// version of OpenCV and on the processor.
inline void clearWhereDivisorIsZero(cv::Mat& quotient, const cv::Mat& divisor)
{
    quotient.reshape(1).setTo(0, divisor.reshape(1) == 0);
}

/// a / b for each element, in the given depth or that of the inputs, and 0 where b is 0.
inline cv::Mat divideOrZero(const cv::Mat& a, const cv::Mat& b, int depth = -1)
{
    cv::Mat quotient;
    cv::divide(a, b, quotient, 1, depth);
    clearWhereDivisorIsZero(quotient, b);
    return quotient;
}

/// True when the first row of `weights` holds a double for each column of an 8-bit gray image.
inline bool areColumnWeights(const cv::Mat& weights, const cv::Mat& img)
{
    return img.type() == CV_8UC1 && weights.type() == CV_64FC1 && weights.rows >= 1 &&
           weights.cols >= img.cols;
}

/// Element `index` in row-major order, of a row, a column or a view alike.
template <typename T, typename Matrix>
auto& elementAt(Matrix& matrix, std::size_t index)
{
    const auto cols = static_cast<std::size_t>(matrix.cols);
    return matrix.template ptr<T>(static_cast<int>(index / cols))[index % cols];
}

} // namespace internal
