/*
 * Separates pixels by brightness, with limits taken from local blocks, single rows, column weights
 * or the tails of a histogram. Most results are masks of 0 and 255, while `keepBelow` returns the
 * surviving pixels themselves. The block variants share one loop that computes a threshold per
 * block from a robust mean and deviation.
 */
#include "cvutils/binarize.h"

#include "cvutils/emptymat.h"
#include "cvutils/histogram.h"
#include "internal/histogram.h"
#include "internal/matrix.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

constexpr uchar kSelected = 255;

cv::Mat thresholdBlock(const cv::Mat& block, float k, int mode, float keep)
{
    double mean = 0, deviation = 0;
    calcRobustMeanStd(block, emptyMat, &mean, &deviation, keep, emClipBoth);
    // The sign of `k` isn't flipped for dark blocks. With mean 100 and deviation 10, `k` = 2
    // selects bright pixels above 120, and dark pixels below 80 need `k` = -2. A pixel equal to
    // the threshold isn't selected.
    const double threshold = mean + deviation * k;
    return mode == emBlockBright ? block > threshold : block < threshold;
}

} // namespace

cv::Mat blockThreshold(const cv::Mat& img, int bw, int bh, float k, int mode, float keep)
{
    cv::Mat result = cv::Mat::zeros(img.size(), CV_8UC1);
    // Bad sizes and unknown modes give an all-zero mask; an unknown mode does so without a report.
    if (!TORVIK_CHECK(bw >= 1 && bh >= 1) || (mode != emBlockBright && mode != emBlockDark))
        return result;
    bw = std::min(bw, img.cols);
    bh = std::min(bh, img.rows);

    // The last block of a row is aligned to the right edge. With 100 columns and width 30, blocks
    // start at 0, 30 and 60, then the strip at 70 overwrites columns 70 to 89 and fills the rest.
    const int stripX = img.cols - bw;
    for (int y = 0; y < img.rows; y += bh) {
        // Less than a block only at the bottom, where the block is moved up to keep its size.
        const int height = std::min(bh, img.rows - y);
        for (int x = 0; x < stripX; x += bw) {
            // With 100 rows and height 30, the last pass has y = 90 and height 10. The block is
            // read from row 70, and only its last ten rows are copied to the result.
            thresholdBlock(img(cv::Rect(x, y + height - bh, bw, bh)), k, mode, keep)
                .rowRange(bh - height, bh)
                .copyTo(result(cv::Rect(x, y, bw, height)));
        }
        const cv::Rect strip(stripX, y, bw, height);
        thresholdBlock(img(strip), k, mode, keep).copyTo(result(strip));
    }
    return result;
}

cv::Mat blockThresholdDark(const cv::Mat& img, int bw, int bh, float k, float keep)
{
    return blockThreshold(img, bw, bh, k, emBlockDark, keep);
}

cv::Mat blockThresholdBright(const cv::Mat& img, int bw, int bh, float k, float keep)
{
    return blockThreshold(img, bw, bh, k, emBlockBright, keep);
}

cv::Mat removeBrightPixels(const cv::Mat& img, const cv::Mat& mask, float keep)
{
    cv::Mat hist, isKept;
    clipHistHigh(img, mask, hist, keep);
    // The comparison turns the clipped histogram into a lookup table of 0 and 255, so a pixel
    // passes only if its grey level still has a count.
    cv::LUT(img, hist != 0, isKept);
    return mask & isKept;
}

void thresholdAboveLowTail(const cv::Mat& img, cv::Mat& dst, float keep)
{
    cv::Mat hist;
    clipHistLow(img, emptyMat, hist, keep);
    int lowest = 0;
    // If no level is left, the loop ends at the table's size instead of reading past it.
    while (lowest < internal::kGrayLevels && hist.at<float>(lowest) == 0)
        ++lowest;
    dst = internal::detachedFrom(img, dst) >= lowest;
}

void keepBelow(const cv::Mat& img, cv::Mat& dst, float thr)
{
    // Building the result separately lets `dst` be the same matrix as `img`. Pixels equal to `thr`
    // become 0.
    cv::Mat kept(img.size(), img.type(), cv::Scalar::all(0));
    img.copyTo(kept, img < thr);
    kept.copyTo(dst);
}

cv::Mat thresholdByColumnWeights(const cv::Mat& img, const cv::Mat& weights, float ratio)
{
    cv::Mat result(img.size(), img.type(), cv::Scalar::all(0));
    if (img.empty() || !TORVIK_CHECK(internal::areColumnWeights(weights, img)))
        return result;

    const auto* weight = weights.ptr<double>(0);
    for (int y = 0; y < img.rows; ++y) {
        const uchar* pixels = img.ptr(y);
        uchar* out = result.ptr(y);
        // Equality counts as selected: weight 100 with ratio 0.5 keeps pixel 50 and drops 49.
        for (int x = 0; x < img.cols; ++x)
            out[x] = weight[x] * ratio > pixels[x] ? 0 : kSelected;
    }
    return result;
}

cv::Mat thresholdRowsByMean(const cv::Mat& img, float ratio)
{
    cv::Mat result(img.size(), img.type());
    for (int y = 0; y < img.rows; ++y) {
        // A row with mean 80 and ratio 1.25 gets threshold 100, and only brighter pixels become
        // 255.
        const double threshold = cv::sum(img.row(y))[0] / img.cols * ratio;
        cv::threshold(img.row(y), result.row(y), threshold, kSelected, cv::THRESH_BINARY);
    }
    return result;
}

cv::Mat adaptiveThresholdRows(const cv::Mat& img, int blockSize, int C)
{
    cv::Mat result(img.size(), img.type());
    for (int y = 0; y < img.rows; ++y) {
        // Each row goes in as an image of its own, so the rows above and below don't influence its
        // local mean. OpenCV requires `blockSize` to be odd and greater than 1.
        cv::adaptiveThreshold(img.row(y), result.row(y), kSelected, cv::ADAPTIVE_THRESH_MEAN_C,
                              cv::THRESH_BINARY, blockSize, C);
    }
    return result;
}
