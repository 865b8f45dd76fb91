/*
 * Analyses and reshapes one-dimensional profiles: it finds where runs of 0 and 1 meet, resamples,
 * picks local minima, smooths rows, locates Laplacian extremes and draws a plot. findTurningPoints
 * collects candidates with findValuePoints and keeps those that separatesRuns accepts. Both row
 * blurs go through filterRows, and both Laplacian searches through findLaplacianPos. Nothing is
 * remembered between calls.
 */
#include "cvutils/profiles.h"

#include "cvutils/interpolation.h"
#include "internal/matrix.h"
#include "internal/numeric.h"
#include "recthelpers.h"
#include "torvikcheck.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

using internal::kReflectBorder;
using internal::truncToInt;

namespace {

constexpr double kEpsilon = 1e-4;
constexpr int kRunLength = 30;
constexpr double kRunTolerance = 5;
constexpr double kRowSigma = 1.0;
constexpr float kPlotRange = 100;
constexpr uchar kPlotInk = 255;

enum class Extreme { Min, Max };

// Tests for 30 samples near 0 on one side of pt and 30 near 1 on the other, in either order; pt
// itself belongs to the right run. Sums of 0 and 27 pass, while 0 and 25 fail because the
// difference of 5 is not below the tolerance.
bool separatesRuns(const cv::Mat& profile, cv::Point pt)
{
    const double leftSum = sumRoi(profile, {pt.x - kRunLength, pt.y, kRunLength, 1});
    const double rightSum = sumRoi(profile, {pt.x, pt.y, kRunLength, 1});
    const auto [zeros, ones] = std::minmax(leftSum, rightSum);
    return zeros < kEpsilon && std::abs(ones - kRunLength) < kRunTolerance;
}

template <typename Filter>
void filterRows(const cv::Mat& src, cv::Mat& dst, Filter filter)
{
    // Clearing an output that is the input would wipe it, so that one gets its rows at the end.
    cv::Mat scratch;
    cv::Mat& result = internal::sharesPixels(src, dst) ? scratch : dst;
    // Allocated up front with the size and type of src, so that each filter writes straight
    // through the row header it is given.
    result.create(src.size(), src.type());
    result = cv::Scalar::all(0);
    for (int y = 0; y < src.rows; ++y)
        filter(src.row(y), result.row(y));
    if (!scratch.empty())
        scratch.copyTo(dst);
}

double findLaplacianPos(const cv::Mat& rowMat, float scale, Extreme extreme)
{
    cv::Mat lapMat;
    if (scale == 1) {
        cv::Laplacian(rowMat, lapMat, CV_32F, 1, 1, 0, kReflectBorder);
    } else {
        cv::Mat sRowMat;
        // Only the width is enlarged, which makes the position finer than one sample: scale 4
        // gives steps of a quarter.
        cv::resize(rowMat, sRowMat, {}, scale, 1, cv::INTER_CUBIC);
        cv::Laplacian(sRowMat, lapMat, CV_32F, 3);
    }
    int minIdx[2] = {}, maxIdx[2] = {};
    cv::minMaxIdx(lapMat, nullptr, nullptr, minIdx, maxIdx);
    const int* index = extreme == Extreme::Min ? minIdx : maxIdx;
    // For a single row or column one of the two indices is 0, so their sum is the position.
    // Dividing by the scale returns to input coordinates: index 37 at scale 4 gives 9.25.
    return static_cast<float>(index[0] + index[1]) / scale;
}

} // namespace

// Appends to out without clearing it, row by row and left to right. The margin is left out at both
// ends of a row, and a negative one counts as 0 so that x stays inside the image.
void findValuePoints(const cv::Mat& img, std::vector<cv::Point>& out, float value, int margin)
{
    if (!TORVIK_CHECK(img.type() == CV_32FC1))
        return;
    margin = std::max(margin, 0);
    for (int y = 0; y < img.rows; ++y) {
        for (int x = margin; x < img.cols - margin; ++x) {
            if (std::abs(img.at<float>(y, x) - value) < kEpsilon)
                out.emplace_back(x, y);
        }
    }
}

void findTurningPoints(const cv::Mat& profile, std::vector<cv::Point>& out, int margin)
{
    // A sample and its left neighbour add up to 1 exactly where the profile changes.
    cv::Mat sumMat;
    cv::sepFilter2D(profile, sumMat, -1, cv::Mat::ones(1, 2, CV_32F), cv::Mat::ones(1, 1, CV_32F),
                    internal::centerAnchor(), 0, kReflectBorder);
    std::vector<cv::Point> turningPointVec;
    findValuePoints(sumMat, turningPointVec, 1, margin);

    std::vector<cv::Point> filteredTurningPointVec;
    for (const cv::Point& pt : turningPointVec) {
        // Neighbours such as 0.4 and 0.6, or a single stray 1 among zeros, also add up to 1.
        // Requiring long runs on both sides removes them.
        if (separatesRuns(profile, pt))
            filteredTurningPointVec.push_back(pt);
    }
    out = std::move(filteredTurningPointVec);
}

double sumRoi(const cv::Mat& img, cv::Rect roi)
{
    cv::Mat localMat = cvutils_detail::checkedView(img, roi);
    // cv::sum adds some 32-bit integers in their own type, where they overflow.
    if (localMat.depth() == CV_32S)
        localMat.convertTo(localMat, CV_64F);
    return cv::sum(localMat)[0];
}

// Reads n evenly spaced positions with both ends included: 0 to 2 with n = 5 uses steps of 0.5.
// With n = 1 the value at end wins, as front and back are the same entry. Unless end is greater
// than start, the inner entries stay 0.
std::vector<double> resampleProfile(const std::vector<double>& v, float start, float end, int n)
{
    if (!TORVIK_CHECK(n >= 1))
        return {};
    std::vector<double> retVec(n);
    retVec.front() = linearInterp(v, start);
    const bool endsOnLast = !v.empty() && end == static_cast<float>(v.size() - 1);
    retVec.back() = endsOnLast ? v.back() : linearInterp(v, end);

    // The position is accumulated, so rounding can bring the last step in just short of `end`, or
    // reach `end` early and leave inner entries out.
    if (end > start && n > 2)
        std::fill(retVec.begin() + 1, retVec.end() - 1, retVec.back());
    const float step = (end - start) / static_cast<float>(std::max(n - 1, 1));
    float x = start + step;
    for (int i = 1; i < n && end > x; ++i, x += step)
        retVec[i] = linearInterp(v, x);
    return retVec;
}

// Looks only at the first row. With 101 columns and n = 4 the step is 25, so the windows are
// centred on columns 0, 25, 50 and 75. The leftmost minimum wins a tie, and idx receives its
// column.
void sampleLocalMinima(const cv::Mat& profile, cv::Mat& out, std::vector<int>& idx, int n,
                       int halfWin)
{
    idx.clear();
    if (!TORVIK_CHECK(!profile.empty() && profile.type() == CV_32FC1 && n >= 1 && halfWin >= 0) ||
        !TORVIK_CHECK(profile.dims == 2)) {
        out.release();
        return;
    }
    const auto* samples = profile.ptr<float>(0);
    const int lastColumn = profile.cols - 1;
    const float step = static_cast<float>(lastColumn) / static_cast<float>(n);

    std::vector<float> minima;
    for (int i = 0; i < n; ++i) {
        const int c = std::min(lastColumn, truncToInt(step * static_cast<float>(i)));
        // halfWin is limited to the distance from either end before it is added, so even a huge
        // value neither leaves the row nor overflows.
        const int sIdx = c - std::min(halfWin, c);
        const int eIdx = c + std::min(halfWin, lastColumn - c) + 1;
        const float* minimum = std::min_element(samples + sIdx, samples + eIdx);
        idx.push_back(static_cast<int>(minimum - samples));
        minima.push_back(*minimum);
    }
    // Repeating the first minimum closes the profile like a ring, so out has n + 1 values while
    // idx has n.
    minima.push_back(minima.front());
    // The data is copied because the vector is gone after the return.
    out = cv::Mat(minima, true).reshape(0, 1);
}

void gaussianBlurRows(const cv::Mat& src, cv::Mat& dst, int ksize)
{
    filterRows(src, dst, [ksize](const cv::Mat& srcRow, const cv::Mat& dstRow) {
        cv::GaussianBlur(srcRow, dstRow, {ksize, 1}, kRowSigma, 0, kReflectBorder);
    });
}

// The median window is square, but OpenCV replicates the border, so a lone row is repeated above
// and below itself. The result is a median along the row.
void medianBlurRows(const cv::Mat& src, cv::Mat& dst, int ksize)
{
    filterRows(src, dst, [ksize](const cv::Mat& srcRow, const cv::Mat& dstRow) {
        cv::medianBlur(srcRow, dstRow, ksize);
    });
}

double findMaxLaplacianPos(const cv::Mat& rowMat, float scale)
{
    return findLaplacianPos(rowMat, scale, Extreme::Max);
}

double findMinLaplacianPos(const cv::Mat& rowMat, float scale)
{
    return findLaplacianPos(rowMat, scale, Extreme::Min);
}

// Works in place on 8-bit pixels. The first row of weights supplies one double per column, used
// again for each image row.
void multiplyRows(cv::Mat& img, const cv::Mat& weights)
{
    if (img.empty() || !TORVIK_CHECK(internal::areColumnWeights(weights, img)))
        return;
    for (int y = 0; y < img.rows; ++y) {
        std::transform(
            img.ptr(y), img.ptr(y) + img.cols, weights.ptr<double>(0), img.ptr(y),
            [](uchar pixel, double weight) { return internal::truncToByte(pixel * weight); });
    }
}

cv::Mat plotProfile(const cv::Mat& profile, float scale)
{
    // Both axes share the scale, and values grow upwards from the bottom row. At scale 2 the
    // canvas is 200 pixels wide, and a sample of 30 at position 10 lands in column 20, row 199 -
    // 60 = 139.
    const int side = truncToInt(kPlotRange * scale);
    if (side < 1)
        return {};
    cv::Mat canvas = cv::Mat::zeros(side, side, CV_8UC1);
    if (profile.empty() || !TORVIK_CHECK(profile.type() == CV_32FC1 || profile.type() == CV_8UC1))
        return canvas;

    cv::Mat samples;
    profile.convertTo(samples, CV_32F);
    const cv::Rect bounds(0, 0, side, side);
    for (int pos = 0; pos < std::max(samples.rows, samples.cols); ++pos) {
        const float y = static_cast<float>(side - 1) - samples.at<float>(pos) * scale;
        const cv::Point pt(truncToInt(static_cast<float>(pos) * scale), truncToInt(y));
        if (!std::isnan(y) && bounds.contains(pt))
            canvas.at<uchar>(pt) = kPlotInk;
    }
    return canvas;
}
