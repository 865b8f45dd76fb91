#pragma once

#include <opencv2/core.hpp>

/// Morphology with a CV_8U kernel anchored at its centre, or with a square of side `ksize`.
/// The outside of the image never wins a minimum or a maximum.

/// Dilation and then erosion, in the image's own pixels.
void morphClose(cv::Mat& img, const cv::Mat& kernel);
void morphClose(cv::Mat& img, int ksize);

/// Erosion and then dilation, in the image's own pixels.
void morphOpen(cv::Mat& img, const cv::Mat& kernel);
void morphOpen(cv::Mat& img, int ksize);

/// The dilation minus the erosion.
void morphGradient(const cv::Mat& src, cv::Mat& dst, const cv::Mat& kernel);
void morphGradient(const cv::Mat& src, cv::Mat& dst, int ksize);

/// The same with a vertical line of `len` pixels.
void morphGradientVertical(const cv::Mat& src, cv::Mat& dst, int len);
