#pragma once

#include "cvutils/emptymat.h"

#include <opencv2/core.hpp>

#include <vector>

/// Binarisation of CV_8UC1 images at a level that is given or found from the histogram.
///
/// A histogram is 256 floats, bin i counting gray level i. A mask is CV_8UC1 with 255 inside and 0
/// outside; an empty one means the whole image.

/// The codes for `method` and `type` below. Any other code acts as the fixed rule.
enum ThresholdMethod : int {
    emThreshFixed = 0,      ///< the parameter itself, truncated toward zero
    emThreshFraction = 2,   ///< the first level up to which that fraction of the pixels lies
    emThreshCount = 3,      ///< the first level up to which that many pixels lie
    emThreshOtsu = 4,       ///< the largest variance between the two classes
    emThreshHuang = 8,      ///< the smallest fuzzy entropy
    emThreshInverted = 100, ///< added to a method of `thresholdImage`: swaps 0 and 255
};

/// Sets the pixels above the threshold to 255 and the others to 0, and returns the threshold.
///
/// The mask only selects the pixels that shape the threshold; every pixel is binarised. A rule that
/// finds no level gives -1, so that all pixels lie above it. A mask of another size is reported.
int thresholdImage(const cv::Mat& src, cv::Mat& dst, double thresh, int method, cv::Mat mask);

/// The same with the first of `params` as `thresh`. Without one it does nothing and returns 0.
int thresholdImage(const cv::Mat& src, cv::Mat& dst, std::vector<double> params, int method,
                   cv::Mat mask);

/// The histogram of `src` under `mask`, as a column, and the number of pixels in it.
void calcGrayHist(const cv::Mat& src, cv::Mat& hist, int& nTotal, const cv::Mat& mask);

/// The level that the rule `type` finds in a histogram of `nTotal` pixels, or -1.
///
/// Fractions are rounded to float before they are added up, so their sum can stay just short of any
/// exact fraction: the next occupied level is then found, or none for a `param` of 1. The fraction
/// and Otsu rules find nothing when `nTotal` is 0. A matrix that is no histogram is reported and
/// gives -1.
int histThreshold(const cv::Mat& hist, int nTotal, double param, int type);

/// The level with the smallest fuzzy entropy, the lowest among equals.
///
/// Candidates lie strictly between the lowest and the highest occupied level. Without any, the
/// result is the lowest occupied level, and 0 for a histogram without counts. A matrix that is no
/// histogram is reported and gives -1.
int huangThreshold(const cv::Mat& hist);
