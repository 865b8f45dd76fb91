#pragma once

#include <opencv2/core.hpp>

/// Thresholds that turn a CV_8UC1 image into a mask of 255 and 0. `keep` is the fraction that the
/// tail clippers of histogram.h keep.

/// The codes for the `mode` of `blockThreshold`. Any other code selects nothing.
enum BlockThresholdMode : int { emBlockBright = 0, emBlockDark = 1 };

/// Selects, in each block of `bw` by `bh`, the pixels strictly above (bright) or below (dark) the
/// block's robust mean plus `k` robust deviations. The deviation is added in both modes.
///
/// What whole blocks leave over is served by full-size blocks anchored at the image's edge. At the
/// right edge they overwrite the last `bw` columns; at the bottom they write only the rows left
/// over. A block size below 1 is reported and selects nothing.
cv::Mat blockThreshold(const cv::Mat& img, int bw, int bh, float k, int mode, float keep);
cv::Mat blockThresholdDark(const cv::Mat& img, int bw, int bh, float k, float keep);
cv::Mat blockThresholdBright(const cv::Mat& img, int bw, int bh, float k, float keep);

/// A copy of the required `mask` without the pixels that `clipHistHigh` clears, so level 255 stays.
/// A mask that is empty or of another size raises OpenCV's exception.
cv::Mat removeBrightPixels(const cv::Mat& img, const cv::Mat& mask, float keep);

/// Selects the pixels from the lowest level that `clipHistLow` leaves.
void thresholdAboveLowTail(const cv::Mat& img, cv::Mat& dst, float keep);

/// Keeps the values below `thr` and sets the others to 0. Takes any depth.
void keepBelow(const cv::Mat& img, cv::Mat& dst, float thr);

/// Selects the pixels that are at least `ratio` times their column's weight.
///
/// The first row of `weights` is CV_64FC1 with a value for each column. Other weights, or an image
/// of another type, are reported and select nothing.
cv::Mat thresholdByColumnWeights(const cv::Mat& img, const cv::Mat& weights, float ratio);

/// Selects the pixels above `ratio` times the mean of their row.
cv::Mat thresholdRowsByMean(const cv::Mat& img, float ratio);

/// Selects the pixels above the mean of the `blockSize` (odd, at least 3) around them in their own
/// row, less `C`.
cv::Mat adaptiveThresholdRows(const cv::Mat& img, int blockSize, int C);
