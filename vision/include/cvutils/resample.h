#pragma once

#include <opencv2/core.hpp>

#include <vector>

/// Shrinks the region `roi` to ceil(width * sx) by ceil(height * sy), the products in single
/// precision: an area resize, then as many Gaussian halvings as fit. An `sy` of 0 or less means
/// `sx`.
///
/// A target larger than the region is reported and resized all the same. A region that leaves the
/// image is reported and then raises OpenCV's exception. An empty region or an `sx` that is not
/// positive is reported and gives an empty matrix.
cv::Mat pyrDownResize(cv::Mat src, const cv::Rect& roi, float sx, float sy);

/// Shrinks a one-channel image to the CV_64F SUMS over equal, fractional cells.
///
/// Cell edges are rounded to single precision, and the last stops just short of the image's edge.
///
/// A side that grows is first resized bilinearly. When neither side shrinks the result is a plain
/// bilinear resize, in the image's own type. An empty `dsz`, or shrinking several channels, is
/// reported and gives an empty matrix.
cv::Mat resizeByAreaSum(const cv::Mat& img, cv::Size dsz);

/// One value for each whole block, by cv::reduce down its columns and then across, both in src's
/// own depth. `dst` is empty without a whole block or for a block size below 1. Always true.
bool blockReduce(const cv::Mat& src, cv::Mat& dst, cv::Size block, int reduceOp);

/// The mean of each whole block of a CV_8UC1 image, halves rounded up. Only the size of `block`
/// counts. `dst` is empty without a whole block or for a block size below 1. Another type is
/// reported and gives zeros.
void blockDownsample(const cv::Mat& img, cv::Mat& dst, const cv::Rect& block);

/// A CV_32F image with the mean of each two neighbouring columns put between them.
cv::Mat stretchX2(const cv::Mat& src);

/// The image turned counter-clockwise on the screen: bicubic, of the same size, with 0 outside.
cv::Mat rotateAround(const cv::Mat& img, cv::Point2f centre, float angleDeg);

/// The region `roi`: a VIEW when it lies inside the image, else a copy padded with 0.
/// A region that does not even touch the image raises OpenCV's exception.
cv::Mat cropWithPadding(const cv::Mat& img, const cv::Rect& roi);

/// A VIEW of the square of side 2r + 1 about `pt`, or of the points' bounding box grown by
/// `margin`, clipped to the image; empty when nothing is left.
cv::Mat getDefectRoi(const cv::Mat& img, cv::Point pt, int r);
cv::Mat getDefectRoi(const cv::Mat& img, std::vector<cv::Point> pts, int margin);
