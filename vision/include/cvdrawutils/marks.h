#pragma once

#include <opencv2/core.hpp>

#include <vector>

/// Outlines and marks. Lines are one pixel thick and positions are rounded, unless a comment says
/// otherwise. A position that is NaN lies far outside the image. Segments and outlines give
/// OpenCV's pixels for coordinates up to 1e9 either way.

/// An opaque colour from OpenCV's default generator, which we never seed.
cv::Scalar randomColor();

/// The segments between consecutive points, closed when there are more than two.
void drawPolygon(cv::Mat& img, const std::vector<cv::Point>& pts, const cv::Scalar& color);
void drawPolygon(cv::Mat& img, const std::vector<cv::Point2f>& pts, const cv::Scalar& color);

/// One closed cv::polylines through the points.
void drawPolylines(cv::Mat& img, const std::vector<cv::Point2f>& pts, const cv::Scalar& color);

/// The segment (x1, y1, x2, y2).
void drawSegment(cv::Mat& img, const cv::Vec4f& s, const cv::Scalar& color);
void drawSegment(cv::Mat& img, const cv::Vec4f& s, const cv::Scalar& color, float scale);

/// A filled square of side `size` about (x, y).
void drawPointMark(cv::Mat& img, float x, float y, const cv::Scalar& color, int size);
void drawPointMark(cv::Mat& img, float x, float y, const cv::Scalar& color, float scale, int size);

/// The centre, the sides, and a line `len` long from the centre in the rectangle's direction.
void drawRotatedRect(cv::Mat& img, const cv::RotatedRect& rr, const cv::Scalar& color, int len);

/// The square (centre x, centre y, angle, size factor) with a direction line of 30 pixels.
/// Its side is the factor times `k.width`; `k.height` has no effect.
void drawRotatedSquare(cv::Mat& img, cv::Size k, const cv::Vec4f& v, const cv::Scalar& color);

/// An antialiased tick through `pt` at right angles to `angle`, and a dot on `pt`.
void drawPeakTick(cv::Mat& canvas, const cv::Point& pt, float angle, const cv::Scalar& lineColor,
                  const cv::Scalar& dotColor, int length, int thickness);

/// A dot for each peak (x, y, unused, orientation), with a tick that grows with `scale` if asked.
/// A colour of all zeros stands for one random colour for the whole call.
void drawPeaks(cv::Mat& canvas, const std::vector<cv::Vec4f>& peaks, bool withOrientation,
               float scale, const cv::Scalar& dotColor, const cv::Scalar& tickColor);

/// `drawPeaks` after the peaks were moved by `makeRotationMatrix` and turned by `angle`.
void drawTransformedPeaks(cv::Mat& canvas, const std::vector<cv::Vec4f>& peaks,
                          const cv::Point2f& center, float tx, float ty, float angle,
                          float rotScale, bool withOrientation, float scale,
                          const cv::Scalar& dotColor, const cv::Scalar& tickColor);
