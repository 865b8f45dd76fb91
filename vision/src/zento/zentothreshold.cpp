/*
 * Binarises gray images at a level that is given or derived from a 256-bin histogram.
 * thresholdImage splits the method into a rule and a polarity, has calcGrayHist count the pixels
 * and histThreshold choose the level, then applies it to the whole image. A mask only limits which
 * pixels are counted, not which are written. The level itself belongs to the dark side: only
 * pixels above it count as bright.
 */
#include "zento/zentothreshold.h"

#include "internal/histogram.h"
#include "internal/matrix.h"
#include "internal/numeric.h"
#include "torvikcheck.h"

#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

using internal::kGrayLevels;
using internal::truncToInt;

namespace {

// As a threshold, -1 lies below every gray level, so a plain binary result is all 255 and an
// inverted one all 0.
constexpr int kNoLevel = -1;
constexpr double kForeground = 255;

using Bins = std::array<float, kGrayLevels>;

bool usesHistogram(int method)
{
    return method == emThreshFraction || method == emThreshCount || method == emThreshOtsu ||
           method == emThreshHuang;
}

std::optional<Bins> readBins(const cv::Mat& hist)
{
    if (!TORVIK_CHECK(hist.type() == CV_32FC1 && hist.total() == kGrayLevels))
        return std::nullopt;
    Bins bins{};
    for (int level = 0; level < kGrayLevels; ++level)
        bins[level] = internal::elementAt<float>(hist, level);
    return bins;
}

// `total` must not be 0; histThreshold returns before calling this if it is.
Bins toFractions(Bins counts, int total)
{
    for (float& bin : counts)
        bin /= static_cast<float>(total);
    return counts;
}

Bins toWholeCounts(Bins counts)
{
    for (float& bin : counts)
        bin = std::trunc(bin);
    return counts;
}

// Accumulates from black upward. Bins of 10, 30 and 60 with a goal of 40 give level 1. A goal
// beyond the total gives kNoLevel.
int firstLevelReaching(const Bins& bins, double goal)
{
    double sum = 0;
    for (int level = 0; level < kGrayLevels; ++level) {
        sum += bins[level];
        if (sum >= goal)
            return level;
    }
    return kNoLevel;
}

// Maximises the variance between the classes. With half the pixels at 10 and half at 20, level 10
// has weight 0.5, moment 5 and total mean 15, so the variance is 2.5 * 2.5 / 0.25 = 25. Levels 11
// to 19 only tie, and the strict comparison keeps 10.
int otsuLevel(const Bins& fractions)
{
    float totalMean = 0;
    for (int level = 0; level < kGrayLevels; ++level)
        totalMean += static_cast<float>(level) * fractions[level];

    int best = kNoLevel;
    float bestVariance = 0, weight = 0, moment = 0;
    for (int level = 0; level < kGrayLevels; ++level) {
        weight += fractions[level];
        moment += static_cast<float>(level) * fractions[level];
        // One class is empty here, and the variance would divide by 0.
        if (weight <= 0 || weight >= 1)
            continue;
        const float separation = totalMean * weight - moment;
        const float variance = separation * separation / (weight * (1 - weight));
        if (variance > bestVariance) {
            bestVariance = variance;
            best = level;
        }
    }
    return best;
}

/// The mean of the levels `from` to `to`, halves rounded up. The sums are exact in double, where
/// 32 bits overflow from about 8 megapixels on.
double roundedMeanLevel(const Bins& counts, int from, int to)
{
    double pixels = 0, moment = 0;
    for (int level = from; level <= to; ++level) {
        pixels += counts[level];
        moment += static_cast<double>(level) * counts[level];
    }
    // The range must hold at least one pixel. huangLevel ensures this, as both its end levels are
    // occupied and the split lies between them.
    return std::floor(moment / pixels + 0.5);
}

float shannonEntropy(float membership)
{
    // At 0 and 1 the formula would multiply 0 by an infinite logarithm and give NaN; its limit is
    // 0.
    if (membership == 0 || membership == 1)
        return 0;
    return -membership * std::log(membership) - (1 - membership) * std::log(1 - membership);
}

/// How fuzzy the occupied levels `first` to `last` are when they are split above `threshold`.
float fuzzyEntropy(const Bins& counts, int first, int last, int threshold)
{
    const double lowerMean = roundedMeanLevel(counts, first, threshold);
    const double upperMean = roundedMeanLevel(counts, threshold + 1, last);
    float score = 0;
    for (int level = first; level <= last; ++level) {
        const double distance = std::abs(level - (level <= threshold ? lowerMean : upperMean));
        // The distance is at most last - first, so the membership lies between 0.5 and 1. Over a
        // span of 100, a level 25 away from its mean gets 1 / 1.25 = 0.8, and one at the mean gets
        // 1, which adds no entropy.
        const auto membership = static_cast<float>(1 / (1 + distance / (last - first)));
        score += counts[level] * shannonEntropy(membership);
    }
    return score;
}

// Picks the split with the least fuzziness. Only levels strictly between the occupied ends are
// tried, so a histogram with just 10 and 11 returns 10, and an empty one returns 0.
int huangLevel(const Bins& counts)
{
    int first = 0, last = kGrayLevels - 1;
    while (last > 0 && counts[last] <= 0)
        --last;
    while (first < last && counts[first] <= 0)
        ++first;

    int best = first;
    float bestScore = std::numeric_limits<float>::infinity();
    for (int threshold = first + 1; threshold < last; ++threshold) {
        const float score = fuzzyEntropy(counts, first, last, threshold);
        if (score < bestScore) {
            bestScore = score;
            best = threshold;
        }
    }
    return best;
}

} // namespace

int thresholdImage(const cv::Mat& src, cv::Mat& dst, double thresh, int method, cv::Mat mask)
{
    // Methods from emThreshInverted on are the same rules, offset by that value, with black and
    // white exchanged.
    const bool inverted = method >= emThreshInverted;
    const int rule = inverted ? method - emThreshInverted : method;
    const int polarity = inverted ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY;
    const cv::Mat source = internal::detachedFrom(src, dst);

    if (!mask.empty())
        TORVIK_CHECK(src.rows == mask.rows && src.cols == mask.cols);
    else if (rule == emThreshOtsu)
        return truncToInt(cv::threshold(source, dst, 0, kForeground, polarity | cv::THRESH_OTSU));

    int level = truncToInt(thresh);
    if (usesHistogram(rule)) {
        cv::Mat hist;
        int nTotal = 0;
        calcGrayHist(source, hist, nTotal, mask.empty() ? emptyMat : mask);
        level = histThreshold(hist, nTotal, thresh, rule);
    }
    cv::threshold(source, dst, level, kForeground, polarity);
    return level;
}

int thresholdImage(const cv::Mat& src, cv::Mat& dst, std::vector<double> params, int method,
                   cv::Mat mask)
{
    // Only the first parameter is used. Without one, `dst` is left untouched and 0 is returned.
    return params.empty() ? 0 : thresholdImage(src, dst, params.front(), method, std::move(mask));
}

void calcGrayHist(const cv::Mat& src, cv::Mat& hist, int& nTotal, const cv::Mat& mask)
{
    // Set mask pixels must be 255 for the total to match the histogram, which counts any nonzero
    // one: 1000 pixels of value 1 would give a total of 3.
    nTotal = truncToInt(mask.empty() ? static_cast<double>(src.total())
                                     : cv::sum(mask)[0] / kForeground);
    internal::uniformHist(src, mask, kGrayLevels, 0, kGrayLevels).copyTo(hist);
}

int histThreshold(const cv::Mat& hist, int nTotal, double param, int type)
{
    if (!usesHistogram(type))
        return truncToInt(param);
    const std::optional<Bins> counts = readBins(hist);
    if (!counts)
        return kNoLevel;

    // The count and Huang rules work on raw counts, so they come before the check of nTotal and
    // ignore it.
    if (type == emThreshCount)
        return firstLevelReaching(toWholeCounts(*counts), param);
    if (type == emThreshHuang)
        return huangLevel(*counts);
    if (nTotal <= 0)
        return kNoLevel;
    const Bins fractions = toFractions(*counts, nTotal);
    return type == emThreshOtsu ? otsuLevel(fractions) : firstLevelReaching(fractions, param);
}

int huangThreshold(const cv::Mat& hist)
{
    const std::optional<Bins> counts = readBins(hist);
    return counts ? huangLevel(*counts) : kNoLevel;
}
