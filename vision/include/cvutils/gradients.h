#pragma once

#include "magnitudelanes.h"

#include <opencv2/core.hpp>

/// Gradient magnitudes and directions. Borders are mirrored.
///
/// `scharrMagnitude` and `sobelMagnitude` write into the old pixels of a CV_32F image, so other
/// holders of them see the change.

/// Replaces `img` by the CV_32F magnitude of its Scharr derivatives.
void scharrMagnitude(cv::Mat& img);

/// Replaces `img` by the CV_32F magnitude of its central differences (Sobel, aperture 1), and hands
/// those out through the pointers that are not null.
void sobelMagnitude(cv::Mat& img, cv::Mat* sobelX, cv::Mat* sobelY);

/// The CV_32F magnitude of two CV_16SC1 derivatives of one size.
///
/// A `mag` that already has that size and type is written in place, also when it is a view. Other
/// inputs are reported and leave it as it was.
void magnitude16s(const cv::Mat& sobelX, const cv::Mat& sobelY, cv::Mat& mag);

/// The gradient's direction in units of 2 degrees, rounded down, as CV_8U; 0 without a gradient.
///
/// Values run to 179, and to 180 where an angle just below 0 rounds up to a full turn: give a table
/// that they index 181 entries. Inputs that are not CV_32FC1 of one size are reported and give an
/// empty matrix.
cv::Mat calcGradientAngleMap(const cv::Mat& sobelX, const cv::Mat& sobelY);

/// Replaces a one-channel `img` by the direction map of its central differences.
void toGradientAngleMap(cv::Mat& img);

/// The variance of the Laplacian of the gray version of `img`, a measure of sharpness.
/// `mask` may be null for all pixels; `lapOut`, unless null, receives the CV_32F Laplacian.
double calcLaplacianVariance(const cv::Mat& img, const cv::Mat* mask, cv::Mat* lapOut);
