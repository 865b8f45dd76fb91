#pragma once

#include <opencv2/core.hpp>

#include <vector>

/// The image enlarged block-wise by `scale`, a gray one turned into three channels.
cv::Mat makeColorView(const cv::Mat& img, float scale);

/// The image enlarged block-wise by `scale`, a three-channel one turned gray, in its own depth.
///
/// An image whose maximum is at most 1 is multiplied by 255. Any other is stretched so that the
/// extremes over all its channels become 0 and 255, and a flat one becomes 0.
cv::Mat makeNormalizedView(const cv::Mat& img, float scale);

/// A colour view with `drawTransformedPeaks` or `drawPeaks` on it.
cv::Mat makePeakView(const cv::Mat& img, const std::vector<cv::Vec4f>& peaks,
                     const cv::Point2f& center, float tx, float ty, float angle, float rotScale,
                     bool withOrientation, float scale, const cv::Scalar& dotColor,
                     const cv::Scalar& tickColor);
cv::Mat makePeakView(const cv::Mat& img, const std::vector<cv::Vec4f>& peaks, bool withOrientation,
                     float scale, const cv::Scalar& dotColor, const cv::Scalar& tickColor);

/// A normalised view with a frame of the gray `value`, 2 * halfW + 1 by 2 * halfH + 1, about each
/// point. When both are 0, each point inside the image is set to the low byte of `value` instead,
/// whatever the depth.
cv::Mat makePointsView(const cv::Mat& img, const std::vector<cv::Point>& pts, int value, int halfW,
                       int halfH);

/// A normalised colour view of an 8-bit image with a small circle of a random colour on each point.
cv::Mat makeKeypointsView(const cv::Mat& img, const std::vector<cv::Point>& pts);
