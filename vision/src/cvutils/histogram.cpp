#include "cvutils/histogram.h"

#include "clampvalue.h"
#include "internal/histogram.h"
#include "internal/numeric.h"

#include <algorithm>

using internal::kGrayLevels;
using internal::truncToInt;

namespace {

/// The highest bin that a clipper may clear.
constexpr int kTopBin = kGrayLevels - 2;

/// Clears bins of a gray histogram and keeps track of the fraction that is left.
class TailClipper
{
public:
    TailClipper(const cv::Mat& img, const cv::Mat& mask, float keep)
        : bins_(calcHist1D(img, mask, kGrayLevels, 0, kGrayLevels)),
          total_(static_cast<float>(truncToInt(cv::sum(bins_)[0]))), keep_(keep)
    {
    }

    const cv::Mat& hist() const { return bins_; }
    float count(int bin) const { return bins_(bin); }
    bool isDone() const { return done_; }

    /// An empty bin is passed over and never ends the walk.
    void clear(int bin)
    {
        if (bins_(bin) == 0)
            return;
        remaining_ -= bins_(bin) / total_;
        bins_(bin) = 0;
        done_ = keep_ >= remaining_;
    }

private:
    cv::Mat_<float> bins_;
    float total_;
    float keep_;
    float remaining_ = 1;
    bool done_ = false;
};

struct Peak {
    int bin;
    double count;
};

Peak findPeak(const cv::Mat& hist)
{
    double count = 0;
    int index[2] = {};
    cv::minMaxIdx(hist, nullptr, &count, nullptr, index);
    return {index[0] + index[1], count};
}

int binCountFor(double range, std::pair<int, int> widthRange, std::pair<int, int> countRange,
                int nDiv)
{
    const auto width = clampValue<double>(range / nDiv, widthRange.first, widthRange.second);
    const int count = truncToInt(std::ceil(range / width));
    return std::max(1, clampValue(count, countRange.first, countRange.second));
}

} // namespace

cv::Mat calcHist1D(const cv::Mat& img, const cv::Mat& mask, int histSize, int lo, int hi)
{
    if (lo >= hi)
        return {1, 1, CV_32SC1, cv::Scalar(static_cast<double>(img.total()))};
    if (!TORVIK_CHECK(histSize >= 1))
        return {};
    return internal::uniformHist(img, mask, histSize, lo, hi);
}

void clipHistHigh(const cv::Mat& img, const cv::Mat& mask, cv::Mat& hist, float keep)
{
    TailClipper clipper(img, mask, keep);
    for (int bin = kTopBin; bin > 0 && !clipper.isDone(); --bin)
        clipper.clear(bin);
    hist = clipper.hist();
}

void clipHistLow(const cv::Mat& img, const cv::Mat& mask, cv::Mat& hist, float keep)
{
    TailClipper clipper(img, mask, keep);
    for (int bin = 0; bin < kTopBin && !clipper.isDone(); ++bin)
        clipper.clear(bin);
    hist = clipper.hist();
}

void clipHistBoth(const cv::Mat& img, const cv::Mat& mask, cv::Mat& hist, float keep)
{
    TailClipper clipper(img, mask, keep);
    // An empty bin is the smaller one, so this also steps over those.
    for (int low = 0, high = kTopBin; low < high && !clipper.isDone();)
        clipper.clear(clipper.count(low) < clipper.count(high) ? low++ : high--);
    hist = clipper.hist();
}

void calcRobustMeanStd(const cv::Mat& img, const cv::Mat& mask, double* mean, double* stddev,
                       float keep, int mode)
{
    cv::Mat hist;
    if (mode == emClipHigh)
        clipHistHigh(img, mask, hist, keep);
    else if (mode == emClipLow)
        clipHistLow(img, mask, hist, keep);
    else
        clipHistBoth(img, mask, hist, keep);
    calcHistMeanStd<float>(hist.reshape(0, 1), mean, stddev);
}

float calcHistPeakCenter(const cv::Mat& img, cv::Mat mask, float ratio)
{
    const cv::Mat_<float> hist = calcHist1D(img, mask, kGrayLevels, 0, kGrayLevels);
    const Peak peak = findPeak(hist);
    if (peak.count == 0)
        return 0;

    const double threshold = peak.count * ratio;
    int left = peak.bin, right = peak.bin;
    while (left > 0 && hist(left - 1) >= threshold)
        --left;
    while (right < kGrayLevels - 1 && hist(right + 1) >= threshold)
        ++right;

    double moment = 0, count = 0;
    for (int level = left; level <= right; ++level) {
        moment += static_cast<float>(level) * hist(level);
        count += hist(level);
    }
    return static_cast<float>(moment / count);
}

float calcDominantBinStats(const cv::Mat& img, cv::Mat mask, std::pair<int, int> widthRange,
                           std::pair<int, int> countRange, int nDiv, double* mean, double* stddev)
{
    double minVal = 0, maxVal = 0;
    cv::minMaxIdx(img, &minVal, &maxVal);
    const double range = maxVal - minVal;

    Peak dominant{0, static_cast<double>(img.total())};
    cv::Scalar binMean, binDeviation;
    if (range > 0) {
        const int count = binCountFor(range, widthRange, countRange, nDiv);
        const double width = range / count;
        dominant = findPeak(calcHist1D(img, mask, count, truncToInt(minVal), truncToInt(maxVal)));
        const double low = minVal + dominant.bin * width;
        cv::meanStdDev(img, binMean, binDeviation, (img >= low) & (img < low + width));
    }

    if (mean)
        *mean = binMean[0];
    if (stddev)
        *stddev = binDeviation[0];
    return static_cast<float>(dominant.count);
}
