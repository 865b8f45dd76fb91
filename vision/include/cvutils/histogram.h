#pragma once

#include "torvikcheck.h"

#include <opencv2/core.hpp>

#include <cmath>
#include <utility>

/// Histograms and the statistics taken from them. Images are CV_8UC1 unless a comment says
/// otherwise. Statistics of no pixels at all are 0, and each `mean` and `stddev` may be null.

/// A CV_32F column of `histSize` equal bins over [lo, hi), for any type that cv::calcHist takes.
/// With lo >= hi it is instead one CV_32S element: the number of pixels, whatever the mask.
/// Otherwise a `histSize` below 1 is reported and gives an empty matrix.
cv::Mat calcHist1D(const cv::Mat& img, const cv::Mat& mask, int histSize, int lo, int hi);

/// The 256-bin histogram with whole bins cleared from a tail until at most the fraction `keep` of
/// the pixels is left. At least one occupied bin goes, even for a `keep` of 1.
///
/// Bin 255 is never cleared, so saturated pixels always stay. `clipHistHigh` works from 254 down to
/// 1 and `clipHistLow` from 0 up to 253. `clipHistBoth` clears the smaller of the two outermost
/// bins, the bright one among equals, and spares the last one left below 255.
void clipHistHigh(const cv::Mat& img, const cv::Mat& mask, cv::Mat& hist, float keep);
void clipHistLow(const cv::Mat& img, const cv::Mat& mask, cv::Mat& hist, float keep);
void clipHistBoth(const cv::Mat& img, const cv::Mat& mask, cv::Mat& hist, float keep);

/// The mean bin index and its sample deviation, of a histogram that is the first ROW of `hist`.
/// Elements of another type than `T` are reported and count as nothing.
template <typename T = float>
void calcHistMeanStd(const cv::Mat& hist, double* mean, double* stddev)
{
    const bool isReadable = !hist.empty() && TORVIK_CHECK(hist.type() == cv::DataType<T>::type);
    const int bins = isReadable ? hist.cols : 0;

    double count = 0, sum = 0;
    for (int i = 0; i < bins; ++i) {
        const T h = hist.at<T>(0, i);
        sum += static_cast<float>(i) * h;
        count = std::trunc(count + h);
    }
    const double m = count > 0 ? sum / count : 0;

    double squares = 0;
    for (int i = 0; i < bins; ++i)
        squares += (i - m) * (i - m) * hist.at<T>(0, i);

    if (mean)
        *mean = m;
    if (stddev)
        *stddev = count > 1 ? std::sqrt(squares / (count - 1)) : 0;
}

/// The codes for the `mode` of `calcRobustMeanStd`. Any other code clips both tails.
enum ClipMode : int { emClipBoth = 0, emClipHigh = 1, emClipLow = 2 };

/// The mean gray level and its sample deviation after the tails were clipped to `keep`.
void calcRobustMeanStd(const cv::Mat& img, const cv::Mat& mask, double* mean, double* stddev,
                       float keep, int mode);

/// The mean gray level of the main peak: the fullest bin and the unbroken run of its neighbours
/// that hold at least `ratio` of its count.
float calcHistPeakCenter(const cv::Mat& img, cv::Mat mask, float ratio);

/// Divides the range of a one-channel image into bins and returns the count of the fullest.
///
/// Bins are about range / `nDiv` wide, within `widthRange`; their number is then kept within
/// `countRange` (both low, high) and at 1 or more. The maximum itself is not counted, though
/// rounding can let it into the last bin's statistics. The mask only
/// chooses the bin: `mean` and `stddev` are those of all the image's pixels in it. A flat image
/// gives its number of pixels, and 0 for both.
///
/// The histogram's bounds are truncated to int, so a float image within [0, 1) is one bin.
float calcDominantBinStats(const cv::Mat& img, cv::Mat mask, std::pair<int, int> widthRange,
                           std::pair<int, int> countRange, int nDiv, double* mean, double* stddev);
