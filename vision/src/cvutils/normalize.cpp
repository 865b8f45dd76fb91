/*
 * Adjusts image intensity by a constant shift, a linear stretch, histogram equalisation, row
 * maxima, z-scores or the statistics of a sliding window, and averages pixels under a mask. No
 * state is kept between calls. Functions that return a matrix leave their input alone; the two
 * that return bool write dst only on success.
 */
#include "cvutils/normalize.h"

#include "cvutils/color.h"
#include "cvutils/histogram.h"
#include "internal/histogram.h"
#include "internal/matrix.h"
#include "internal/numeric.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

using internal::kGrayLevels;
using internal::truncToByte;

namespace {

constexpr double kWhite = 255;
constexpr float kMinDeviation = 1e-5f;

// Only the robust types 1 and 2 use keep. An unknown type yields 0, so shiftMeanTo then adds the
// whole target.
double meanForShift(const cv::Mat& img, const cv::Mat& mask, float keep, int type)
{
    double mean = 0;
    if (type == 0)
        mean = cv::mean(img, mask)[0];
    else if (type == 1 || type == 2)
        calcRobustMeanStd(img, mask, &mean, nullptr, keep, emClipBoth);
    return mean;
}

// Turns the running share of pixels into a level. For the four pixels 10, 10, 20 and 30 the
// running values are 127.5, 191.25 and 255 before truncToByte. The pixel count is a divisor and
// must not be 0.
cv::Mat equalizingTable(const cv::Mat_<float>& hist, int pixels)
{
    cv::Mat_<uchar> table(1, kGrayLevels);
    float cumulative = 0;
    for (int level = 0; level < kGrayLevels; ++level) {
        cumulative += static_cast<float>(hist(level) * (kWhite / pixels));
        table(level) = truncToByte(cumulative);
    }
    return table;
}

// The integral table starts with an extra row and column of zeros, so an entry covers the pixels
// strictly above and left of it. That is why the far corners need r + 1.
double windowSum(const cv::Mat_<double>& integral, int y, int x, int r)
{
    return integral(y + r + 1, x + r + 1) - integral(y - r, x + r + 1) -
           integral(y + r + 1, x - r) + integral(y - r, x - r);
}

cv::Mat windowSums(const cv::Mat& img, int ddepth, cv::Size ksize)
{
    cv::Mat sums;
    // A negative depth must pass unmasked, because it asks for the source depth. Others lose their
    // channel bits, so CV_32FC3 works like CV_32F.
    cv::boxFilter(img, sums, ddepth < 0 ? ddepth : CV_MAT_DEPTH(ddepth), ksize,
                  internal::centerAnchor(), false, internal::kReflectBorder);
    return sums;
}

} // namespace

cv::Mat shiftMeanTo(const cv::Mat& img, const cv::Mat& mask, float target, float keep, int type)
{
    if (img.empty())
        return {};
    // The scalar has one value, so only the first channel moves.
    return img + cv::Scalar(internal::truncToInt(target - meanForShift(img, mask, keep, type)));
}

void equalizeHistMasked(const cv::Mat& src, cv::Mat& dst, const cv::Mat& mask)
{
    const cv::Mat source = internal::detachedFrom(src, dst);
    if (mask.empty()) {
        cv::equalizeHist(source, dst);
        return;
    }
    const cv::Mat hist = calcHist1D(source, mask, kGrayLevels, 0, kGrayLevels);
    // An all-zero mask would mean dividing by 0, so the image is copied instead. Otherwise the
    // table from the masked pixels is applied to the whole image.
    if (const int pixels = cv::countNonZero(mask))
        cv::LUT(source, equalizingTable(hist, pixels), dst);
    else
        source.copyTo(dst);
}

cv::Mat normalizeRange(const cv::Mat& img, double lo, double hi, const cv::Mat& mask)
{
    if (img.empty())
        return {};
    double minVal = 0, maxVal = 0;
    cv::minMaxIdx(img, &minVal, &maxVal, nullptr, nullptr, mask);
    // Stretching 50..150 to 0..200 gives scale 2 and offset -100. A flat image gets scale 0, so it
    // becomes lo.
    const double scale = maxVal > minVal ? (hi - lo) / (maxVal - minVal) : 0;
    return img * scale + cv::Scalar(lo - minVal * scale);
}

cv::Mat normalizeRowsByMax(const cv::Mat& img)
{
    // Rows whose maximum is 0 are skipped below and keep these zeros.
    cv::Mat result(img.size(), img.type(), cv::Scalar::all(0));
    for (int y = 0; y < img.rows; ++y) {
        double maxVal = 0;
        cv::minMaxIdx(img.row(y), nullptr, &maxVal);
        // A true division: multiplying by the reciprocal can leave the maximum just short of 1.
        if (maxVal != 0)
            cv::divide(img.row(y), cv::Scalar::all(maxVal), result.row(y));
    }
    return result;
}

bool zScoreNormalize(const cv::Mat& src, cv::Mat& dst, int rtype, const cv::Mat& mask)
{
    cv::Scalar mean, deviation;
    cv::meanStdDev(src, mean, deviation, mask);
    if (deviation[0] < kMinDeviation || internal::isFlat(getFirstChannel(src), mask))
        return false;

    cv::Mat scores;
    src.convertTo(scores, rtype, 1 / deviation[0], -mean[0] / deviation[0]);
    // The mask must hold 0 and 255 only: ~ turns a 1 into 254, which would clear a selected pixel.
    if (!mask.empty())
        scores.setTo(cv::Scalar::all(0), ~mask);
    scores.copyTo(dst);
    return true;
}

bool localNormalize(const cv::Mat& img, cv::Mat& dst, int r, double targetMean, double targetStd)
{
    const double side = 2.0 * r + 1;
    if (r < 0 || side >= img.cols || side >= img.rows || !TORVIK_CHECK(img.type() == CV_8UC1))
        return false;

    cv::Mat_<double> sums, squares;
    cv::integral(img, sums, squares, CV_64F, CV_64F);
    // Starting from a copy leaves the outer r pixels, where no full window fits, at their input
    // values.
    internal::detachedFrom(img, dst).copyTo(dst);

    const double n = side * side;
    for (int y = r; y < dst.rows - r; ++y) {
        uchar* pixels = dst.ptr(y);
        for (int x = r; x < dst.cols - r; ++x) {
            const double sum = windowSum(sums, y, x, r);
            const double mean = sum / n;
            // This is the expanded sum of squared deviations. In a flat window it can round to 0
            // or below, and the pixel then becomes targetMean.
            const double variance =
                (windowSum(squares, y, x, r) - 2 * sum * mean + n * (mean * mean)) / n;
            const double gain = variance > 0 ? targetStd / std::sqrt(variance) : 0;
            pixels[x] = truncToByte(gain * pixels[x] + (targetMean - gain * mean));
        }
    }
    return true;
}

void boxFilterMasked(const cv::Mat& src, cv::Mat& dst, const cv::Mat& mask, int ddepth,
                     cv::Size ksize)
{
    cv::Mat selected;
    // A newly allocated masked copy starts at zero, so unselected pixels add nothing to the sums.
    src.copyTo(selected, mask);
    const cv::Mat sums = windowSums(selected, ddepth, ksize);

    cv::Mat counts = windowSums(mask, ddepth, ksize);
    if (counts.channels() != sums.channels())
        cv::merge(std::vector<cv::Mat>(sums.channels(), counts), counts);
    internal::divideOrZero(sums, counts, CV_8U).copyTo(dst);
}
