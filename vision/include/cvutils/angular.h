#pragma once

#include <opencv2/core.hpp>

/// Brightness by the direction from a centre.
///
/// Images, weights and angle maps are CV_32FC1 of one size. `centre` points to x and y. Histograms
/// and tables are CV_32FC1 rows indexed by whole degrees whatever `binStep` is, so pass 1: a
/// smaller step only adds empty bins, and a larger one can't be served. Such a step, like any other
/// input that breaks these rules, is reported and leaves the image as it was.

/// The angle in [0, 360). One that is not finite gives NaN.
float wrapAngle360(float angle);

/// a / b, where a divisor below 1e-7, negative ones included, gives 1, or 0 when a is 0.
/// Matrices of different types are reported and give an empty one.
cv::Mat safeDivide(const cv::Mat& a, const cv::Mat& b);
cv::Mat safeDivide(float a, const cv::Mat& b);

/// The sums of weight * value and of weight for each degree.
///
/// Each pixel is spread over the arc that it covers, and the one on the centre is left out. The
/// weights are required. `angMat` and `magMat`, unless null, receive every pixel's direction and
/// distance; OpenCV can round a direction up to 360. NaN in `hist` is reported. Input that can't be
/// served leaves all outputs empty.
void calcPolarHist(const cv::Mat& img, const cv::Mat& weight, cv::Mat& hist, cv::Mat& weightHist,
                   const float* centre, float binStep, cv::Mat* angMat, cv::Mat* magMat);

/// Multiplies each pixel, in place, by the table's entry for its whole degree. 360 is degree 0.
void scaleByAngleTable(cv::Mat& img, const cv::Mat& table, const cv::Mat& angMat);

/// Scales every direction to the weighted mean `target`, unless its own mean is below 1e-7.
///
/// A CV_32FC1 image is scaled in place. Any other is replaced by the result for its first channel.
/// `weightMat` may be empty for equal weights.
void angularNormalize(cv::Mat& img, cv::Mat weightMat, const float* centre, float binStep,
                      float target);

/// Multiplies each pixel, in place, by `safeDivide(tarHist, hist)` of its degree.
/// `centre` and `binStep` have no effect.
void applyAngularScale(cv::Mat& img, const cv::Mat& hist, const float* centre, float binStep,
                       const cv::Mat& tarHist, const cv::Mat& angMat);

/// Scales every direction of `img`, in place, to the weighted mean that it has in `target`.
/// The weights are required, and a direction without any becomes 0.
void matchAngularHist(cv::Mat& img, cv::Mat weight, const float* centre, float binStep,
                      const cv::Mat& target);
