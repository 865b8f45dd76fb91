#pragma once

#include <opencv2/core.hpp>

/// Intensity normalisations. Results of an integer type saturate.

/// A one-channel image plus the whole number, truncated toward zero, that brings its mean under
/// `mask` to `target`.
///
/// `type` 0 takes the plain mean. 1 and 2 both take the mean of a CV_8UC1 image with both tails
/// clipped to `keep`. Any other type takes 0 as the mean. An empty image gives an empty matrix.
cv::Mat shiftMeanTo(const cv::Mat& img, const cv::Mat& mask, float target, float keep, int type);

/// Equalises all of a CV_8UC1 image by the histogram under `mask`, truncating the new levels.
/// An empty mask gives cv::equalizeHist; one that selects nothing gives a copy of `src`.
void equalizeHistMasked(const cv::Mat& src, cv::Mat& dst, const cv::Mat& mask);

/// A one-channel image stretched, in its own type, so that its extremes under `mask` become `lo`
/// and `hi`. Other pixels follow the same line. When the extremes are equal, all becomes `lo`.
/// An empty image gives an empty matrix.
cv::Mat normalizeRange(const cv::Mat& img, double lo, double hi, const cv::Mat& mask);

/// Each row divided by its maximum, in the image's own type. A row whose maximum is 0 becomes 0.
cv::Mat normalizeRowsByMax(const cv::Mat& img);

/// (src - mean) / deviation in the depth `rtype` (negative: src's own), measured on the first
/// channel under `mask`. Pixels where a mask is not 255 become 0.
/// False, with `dst` untouched, for a deviation below 1e-5.
bool zScoreNormalize(const cv::Mat& src, cv::Mat& dst, int rtype, const cv::Mat& mask);

/// Maps each pixel of a CV_8UC1 image so that the square of side 2r + 1 about it would have the
/// target mean and deviation, truncating.
///
/// A flat square gives the target mean. A border `r` wide keeps its values. False, with `dst`
/// untouched, when `r` is negative, when the square is not smaller than the image both ways, and
/// after the report of another type.
bool localNormalize(const cv::Mat& img, cv::Mat& dst, int r, double targetMean, double targetStd);

/// The 8-bit mean of the selected pixels in each window, and 0 where there are none.
///
/// The mask is required, and its values are counted as they are: use 0 and 1, because with 255 the
/// result is the mean divided by 255. `ddepth` is the depth of the sums, which can saturate.
void boxFilterMasked(const cv::Mat& src, cv::Mat& dst, const cv::Mat& mask, int ddepth,
                     cv::Size ksize);
