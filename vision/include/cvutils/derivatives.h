#pragma once

#include <opencv2/core.hpp>

/// Differences along one direction, and derivative images. Borders are mirrored.

/// The second difference along a row, with a kernel k + 2 wide, for `k` of 1, 3, 5, 7 or 9.
///
/// A `src` of several rows is reported and filtered all the same. Another `k` is reported and
/// leaves `dst` as it was.
void laplacian1D(const cv::Mat& src, cv::Mat& dst, int ddepth, int k);

/// A row of `w` elements: `scale` in the left half, 0 in the middle, -scale in the right half.
/// A width that is not odd and positive is reported and gives an empty matrix.
cv::Mat makeStepKernel(int w, int type, double scale);

/// The sum of the w / 2 pixels to the left minus those to the right, as CV_32F: positive where the
/// image gets darker. An even `w` is reported and taken as w + 1.
cv::Mat calcXDeri(const cv::Mat& img, int w);

/// CV_32F: 1 where the left neighbour is brighter than the right one, else 0.
/// An image narrower than 2 is reported.
cv::Mat calcXDeriSign(const cv::Mat& img);

/// Each element minus its LEFT neighbour, as CV_32F; 0 in the first column.
cv::Mat calcXForwardDiff(const cv::Mat& src);

/// `src` correlated down its columns with the `len` values at `kernel`, anchored at len / 2.
cv::Mat filterColumnKernel(const cv::Mat& src, const float* kernel, int len, int ddepth);

/// The derivative of the gray version of `src` along x or y, or the magnitude of both.
///
/// `dx` and `dy` are apertures, their sign ignored: 0 for none, 1 for the difference to the
/// previous pixel, else the size of a Sobel kernel, whose gain is 2^(2 * size - 4). `absolute`
/// drops the sign of a single direction.
///
/// It is made for 8-bit sources. Apertures up to 5 work in 16-bit integers, so a deeper source is
/// rounded and saturated to those, or raises OpenCV's exception.
///
/// `ddepth` (negative: src's own) is CV_32F or CV_64F for unscaled values, or CV_8U or CV_16U,
/// where 128 times the gain fills the range and negative values become 0. Another depth is
/// reported, and delivered only when it is at least that of the working image. No direction at all,
/// or a channel count that has no gray version, is reported and leaves `dst` as it was.
void calcDerivative(const cv::Mat& src, cv::Mat& dst, int dx, int dy, bool absolute, int ddepth);
