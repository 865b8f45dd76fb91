#pragma once

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

/// Distances and rectangles, in pixels. Sums that would leave the range of int saturate.

/// The distance between two points, in single precision throughout.
inline float euclideanDistance(float x1, float y1, float x2, float y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

inline float euclideanDistance(const cv::Point2f& a, const cv::Point2f& b)
{
    return euclideanDistance(a.x, a.y, b.x, b.y);
}

namespace cvutils_detail {

inline cv::Rect saturatedRect(std::int64_t x, std::int64_t y, std::int64_t width,
                              std::int64_t height)
{
    const auto narrow = [](std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
    };
    return {narrow(x), narrow(y), narrow(width), narrow(height)};
}

inline cv::Rect grownRect(const cv::Rect& rect, std::int64_t margin)
{
    return saturatedRect(rect.x - margin, rect.y - margin, rect.width + 2 * margin,
                         rect.height + 2 * margin);
}

/// `img(rect)`, except that it also raises OpenCV's exception for a far edge beyond the range of
/// int, which gets past OpenCV's own check.
inline cv::Mat checkedView(const cv::Mat& img, const cv::Rect& rect)
{
    CV_Assert(std::int64_t{rect.x} + rect.width <= img.cols &&
              std::int64_t{rect.y} + rect.height <= img.rows);
    return img(rect);
}

} // namespace cvutils_detail

/// The part of `rect` inside `img`. Without an overlap its width or height is 0 or negative, so
/// test the result before using it as a region.
inline cv::Rect fitRectToImage(const cv::Rect& rect, const cv::Mat& img)
{
    const int x = std::max(rect.x, 0);
    const int y = std::max(rect.y, 0);
    const auto x2 = std::min<std::int64_t>(std::int64_t{rect.x} + rect.width, img.cols);
    const auto y2 = std::min<std::int64_t>(std::int64_t{rect.y} + rect.height, img.rows);
    return cvutils_detail::saturatedRect(x, y, x2 - x, y2 - y);
}

/// The bounding box of `points`, grown by `margin` on every side. Not clipped.
inline cv::Rect boundingRectWithMargin(const std::vector<cv::Point>& points, int margin)
{
    return cvutils_detail::grownRect(cv::boundingRect(points), margin);
}

/// The square of side 2r + 1 about `p`. Not clipped.
inline cv::Rect rectAroundPoint(const cv::Point& p, int r)
{
    return cvutils_detail::grownRect({p.x, p.y, 1, 1}, r);
}
