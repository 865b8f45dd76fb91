#pragma once

#include <opencv2/core.hpp>

#include <vector>

/// One-dimensional profiles. Samples run along a row, and each row of a matrix is a profile of its
/// own. A point on a profile is (column, row).

/// Appends the samples within 1e-4 of `value`, row by row, leaving out `margin` columns at each end
/// (none for a negative margin). A type other than CV_32FC1 is reported and appends nothing.
void findValuePoints(const cv::Mat& img, std::vector<cv::Point>& out, float value, int margin);

/// Replaces `out` by the places where a CV_32FC1 profile of 0 and 1 changes, with 30 zeros on one
/// side and more than 25 ones in 30 on the other. Each is the first sample after its change.
///
/// Pass a `margin` of 30 or more: a change closer to an end raises OpenCV's exception, and `out` is
/// then unchanged. Another type is reported and has no such places, but one that OpenCV's filter
/// rejects raises its exception.
void findTurningPoints(const cv::Mat& profile, std::vector<cv::Point>& out, int margin);

/// The sum of the first channel over `roi`. A region outside the image raises OpenCV's exception.
double sumRoi(const cv::Mat& img, cv::Rect roi);

/// `n` evenly spaced samples of `v` from position `start` to `end`, interpolated linearly.
///
/// One sample is the one at `end`, and so is any that rounding carries up to `end` or past it.
/// Unless `end` lies beyond `start`, the inner samples stay 0. A position outside `v`, or a `start`
/// on its last element, is reported and gives 0; an `n` below 1 is reported and gives no samples.
std::vector<double> resampleProfile(const std::vector<double>& v, float start, float end, int n);

/// The minimum within `halfWin` of each of `n` even steps along a CV_32FC1 row.
///
/// `idx` receives their columns, the leftmost among equals. `out` is a new row of n + 1 values that
/// ends with the first one again. Another type, more than two dimensions, an empty profile, an `n`
/// below 1 or a negative `halfWin` is reported and leaves both empty.
void sampleLocalMinima(const cv::Mat& profile, cv::Mat& out, std::vector<int>& idx, int n,
                       int halfWin);

/// Filters each row by itself with a Gaussian of sigma 1, or a median, `ksize` wide.
/// A size that OpenCV rejects raises its exception and leaves `dst` at zeros, unless it is `src`.
void gaussianBlurRows(const cv::Mat& src, cv::Mat& dst, int ksize);
void medianBlurRows(const cv::Mat& src, cv::Mat& dst, int ksize);

/// The column of the first largest, or smallest, second derivative of one row.
/// A `scale` other than 1 stretches the row first, which gives the column in steps of 1 / scale.
double findMaxLaplacianPos(const cv::Mat& rowMat, float scale);
double findMinLaplacianPos(const cv::Mat& rowMat, float scale);

/// Multiplies each pixel of a CV_8UC1 image, in place, by its column's weight, truncating and
/// saturating. The first row of `weights` is CV_64FC1 with a value for each column. Other input is
/// reported and changes nothing.
void multiplyRows(cv::Mat& img, const cv::Mat& weights);

/// A CV_8UC1 plot of a CV_32FC1 or CV_8UC1 row or column, 100 * `scale` pixels square.
///
/// Each sample is a pixel of 255, with 0 at the bottom; those beyond 100 either way are left out.
/// Another type is reported and gives a blank plot. A scale that leaves no pixel gives no plot.
cv::Mat plotProfile(const cv::Mat& profile, float scale);
