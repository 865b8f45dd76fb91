#pragma once

#include <opencv2/core.hpp>

/// Brightness by the distance from a centre, and where the weight of an image lies.

/// Scales each pixel by `target` over the weighted mean at its radius; 0 where that mean is 0.
///
/// `img` is CV_32FC1, and so is `weightMat` unless it is empty. Weights only shape the means: every
/// pixel is scaled. Rings are about a pixel wide, and there is at least one. Other input and a
/// centre that is not finite are reported and give all zeros.
cv::Mat cocentricNormalize(const cv::Mat& img, const cv::Point2f& centre, const cv::Mat& weightMat,
                           float target);

/// The linear interpolation of `n` samples, `binWidth` apart, at `r`; the last one from there on.
/// A radius a whole bin or more below 0 is reported and gives the first sample.
float interpProfile(const float* profile, int n, float binWidth, float r);

/// The direction from `centre` to the centroid of the CV_32FC1 `weights`, in [0, 360).
/// 0 when they add up to 0, and after the report of another type.
double calcWeightedCenterAngle(const cv::Mat& weights, cv::Point2f centre);

/// The direction from `centre` to the pixels of a CV_32FC1 image that lie four deviations above the
/// mean; 0 when there are none. The mask limits the statistics, but not which pixels are outliers.
double calcOutlierDirection(const cv::Mat& img, cv::Point2f centre, cv::Mat mask);

/// The image turned clockwise about its middle by its outlier direction.
/// That doubles the direction and does not cancel it: an outlier at 30 degrees ends up at 60.
cv::Mat alignByOutlierDirection(const cv::Mat& img, cv::Mat mask);

/// The centroid of a CV_8UC1 image. Both coordinates are NaN for a black image, so test for it, and
/// after the report of another type.
cv::Point2f calcMassCenter(const cv::Mat& img);
