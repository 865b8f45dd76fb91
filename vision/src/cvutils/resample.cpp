/*
 * Resizes, reduces, rotates and crops images. Shrinking takes in the whole covered area:
 * pyrDownResize combines an area resize with repeated halving, resizeByAreaSum reads cell sums
 * from an integral table, and the block functions reduce whole blocks and drop what is left over
 * at the right and bottom. Crops either clip the rectangle to the image or pad it with zeros, and
 * some of them share pixels with their input.
 */
#include "cvutils/resample.h"

#include "cvutils/basics.h"
#include "cvutils/interpolation.h"
#include "internal/numeric.h"
#include "internal/resample.h"
#include "recthelpers.h"
#include "torvikcheck.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

using internal::truncToInt;

namespace {

/// How far inside the summed-area table its last samples are taken.
constexpr double kTableInset = 1e-4;

cv::Mat viewClipped(const cv::Mat& img, const cv::Rect& rect)
{
    const cv::Rect inside = fitRectToImage(rect, img);
    // The result is a view, so writing to it changes img. An empty overlap is replaced by a
    // default rectangle, since its corner might fail Mat's range check.
    return img(inside.empty() ? cv::Rect() : inside);
}

/// The number of halvings that lead to `outSz`, and in `opSz` the size that they start from.
int getopSz4Resize(cv::Size inSz, cv::Size outSz, cv::Size& opSz)
{
    TORVIK_CHECK_AS(outSz.width <= inSz.width && outSz.height <= inSz.height,
                    "outSz.width <= inSz.width&&outSz.height <= inSz.height");
    // The smaller ratio decides, so that the starting size does not exceed the input on either
    // axis. From 1000x600 to 100x100 the ratio is 6 and the factor 4, which gives a start of
    // 400x400 and two halvings.
    const int ratio = std::min(inSz.width / outSz.width, inSz.height / outSz.height);
    const auto factor = static_cast<int>(floorPow2(std::max(ratio, 1)));
    opSz = outSz * factor;
    return std::ilogb(factor);
}

int scaledLength(int length, float scale)
{
    // Rounding up turns 10 * 0.25 into 3, and leaves a tiny result at one pixel, so that
    // getopSz4Resize does not divide by 0.
    return truncToInt(std::ceil(static_cast<float>(length) * scale));
}

/// The `cells` + 1 edges of equal cells along `length` pixels.
std::vector<float> cellEdges(int length, int cells)
{
    // Above 2048 the inset vanishes in single precision, and the next float down takes its place.
    const auto side = static_cast<float>(length);
    const float end =
        std::min(static_cast<float>(length - kTableInset), std::nextafter(side, 0.0f));

    std::vector<float> edges{0};
    // Each edge is computed from its index, so rounding does not build up. Ten pixels in four
    // cells give 0, 2.5, 5, 7.5 and just under 10.
    for (int i = 1; i <= cells; ++i)
        edges.push_back(std::min(end, static_cast<float>(static_cast<double>(i) * length / cells)));
    return edges;
}

std::vector<double> sampleTableRow(const cv::Mat& countImg, const std::vector<float>& xs, float y)
{
    std::vector<double> samples(xs.size());
    std::transform(xs.begin(), xs.end(), samples.begin(),
                   [&](float x) { return bilinearInterp<double>(countImg, x, y); });
    return samples;
}

// Interpolating between table entries lets a cell take a share of a pixel: with ten columns in
// four cells, the first takes two columns and half of the third. The results are sums, not means,
// so shrinking an image of ones by half on both axes gives about 4 per cell.
cv::Mat sumCells(const cv::Mat& img, cv::Size cells)
{
    cv::Mat countImg;
    cv::integral(img, countImg, CV_64F);
    const std::vector<float> xs = cellEdges(img.cols, cells.width);
    const std::vector<float> ys = cellEdges(img.rows, cells.height);

    cv::Mat retImg(cells, CV_64FC1);
    std::vector<double> upper = sampleTableRow(countImg, xs, ys.front());
    for (int i = 0; i < cells.height; ++i) {
        std::vector<double> lower = sampleTableRow(countImg, xs, ys[i + 1]);
        for (int j = 0; j < cells.width; ++j)
            retImg.at<double>(i, j) = upper[j] + lower[j + 1] - lower[j] - upper[j + 1];
        // The lower edge of this row of cells is the upper edge of the next, so each table row is
        // sampled once.
        upper = std::move(lower);
    }
    return retImg;
}

/// How many whole blocks fit across and down; empty when none does.
cv::Size wholeBlocks(const cv::Mat& img, cv::Size block)
{
    return block.empty() ? cv::Size() : cv::Size(img.cols / block.width, img.rows / block.height);
}

uchar roundedMean(const cv::Mat& block)
{
    std::int64_t sum = 0;
    for (int y = 0; y < block.rows; ++y)
        sum = std::accumulate(block.ptr(y), block.ptr(y) + block.cols, sum);
    const auto count = static_cast<std::int64_t>(block.total());
    // Adding half the count rounds halves up: a sum of 10 over 4 pixels gives 12 / 4 = 3.
    return static_cast<uchar>((sum + count / 2) / count);
}

} // namespace

cv::Mat pyrDownResize(cv::Mat src, const cv::Rect& roi, float sx, float sy)
{
    if (!TORVIK_CHECK(sx > 0 && !roi.empty()))
        return {};
    const int N = scaledLength(roi.width, sx);
    // A vertical scale of 0 or less means the same scale as across.
    const int M = scaledLength(roi.height, sy > 0 ? sy : sx);
    TORVIK_CHECK_AS(fitRectToImage(roi, src) == roi, "(imgRt | rtbbox).area() == imgRt.area()");

    cv::Size opSz;
    const int halvings = getopSz4Resize(roi.size(), {N, M}, opSz);
    cv::Mat pyrdownimg;
    cv::resize(cvutils_detail::checkedView(src, roi), pyrdownimg, opSz, 0, 0, cv::INTER_AREA);
    // opSz is the target times a power of two, so each halving divides evenly and the last one
    // arrives at N by M.
    for (int i = 0; i < halvings; ++i)
        cv::pyrDown(pyrdownimg, pyrdownimg);

    using cv::Size;
    TORVIK_CHECK(pyrdownimg.size() == Size(N, M));
    return pyrdownimg;
}

cv::Mat resizeByAreaSum(const cv::Mat& img, cv::Size dsz)
{
    const bool shrinks = dsz.width < img.cols || dsz.height < img.rows;
    if (!TORVIK_CHECK(!dsz.empty()) || !TORVIK_CHECK(!shrinks || img.channels() == 1))
        return {};

    // Axes that grow are interpolated first, and the table then sums along those that shrink:
    // 100x50 to 50x80 passes through 100x80. Any shrinking makes the result CV_64F, while pure
    // growth keeps the input type.
    const cv::Size grown(std::max(img.cols, dsz.width), std::max(img.rows, dsz.height));
    if (shrinks && grown == img.size())
        return sumCells(img, dsz);
    cv::Mat resizeImg;
    cv::resize(img, resizeImg, grown, 0, 0, cv::INTER_LINEAR);
    return shrinks ? sumCells(resizeImg, dsz) : resizeImg;
}

bool blockReduce(const cv::Mat& src, cv::Mat& dst, cv::Size block, int reduceOp)
{
    const cv::Size blocks = wholeBlocks(src, block);
    if (blocks.empty()) {
        dst.release();
        return true;
    }

    cv::Mat medSrc(blocks.height, blocks.width * block.width, src.type());
    for (int i = 0; i < blocks.height; ++i) {
        const cv::Rect band(0, i * block.height, medSrc.cols, block.height);
        cv::reduce(src(band), medSrc.row(i), 0, reduceOp);
    }
    cv::Mat column;
    // Each row now holds the entries of one block. Two rows of three blocks, each 4 wide, go from
    // 2x12 to 6x4, reduce to 6x1 and are folded back to 2x3.
    cv::reduce(medSrc.reshape(0, blocks.area()), column, 1, reduceOp);
    dst = column.reshape(0, blocks.height);
    return true;
}

void blockDownsample(const cv::Mat& img, cv::Mat& dst, const cv::Rect& block)
{
    // Only the size of block matters, not its position. An image of another type yields a matrix
    // of zeros.
    cv::Mat means(wholeBlocks(img, block.size()), CV_8UC1, cv::Scalar(0));
    if (TORVIK_CHECK(img.type() == CV_8UC1)) {
        for (int i = 0; i < means.rows; ++i) {
            for (int j = 0; j < means.cols; ++j) {
                const cv::Point corner(j * block.width, i * block.height);
                means.at<uchar>(i, j) = roundedMean(img(cv::Rect(corner, block.size())));
            }
        }
    }
    means.copyTo(dst);
}

cv::Mat stretchX2(const cv::Mat& src)
{
    if (src.empty())
        return {};
    cv::Mat samples, dst;
    src.convertTo(samples, CV_32F);
    const cv::Matx23f doubleX(2, 0, 0, 0, 1, 0);
    // Input samples land on even columns with their averages between them: 10, 20, 30 becomes 10,
    // 15, 20, 25, 30, in floats.
    cv::warpAffine(samples, dst, doubleX, {2 * src.cols - 1, src.rows}, cv::INTER_LINEAR,
                   cv::BORDER_CONSTANT);
    return dst;
}

cv::Mat rotateAround(const cv::Mat& img, cv::Point2f centre, float angleDeg)
{
    return internal::rotateBicubic(img, centre, angleDeg);
}

// A roi wholly inside the image comes back as a view that shares pixels with img; any other gives
// a new matrix.
cv::Mat cropWithPadding(const cv::Mat& img, const cv::Rect& roi)
{
    const cv::Rect overlap = fitRectToImage(roi, img);
    cv::Mat roiMat = img(overlap);
    if (overlap == roi)
        return roiMat;

    cv::Mat cropImg(roi.size(), img.type(), cv::Scalar::all(0));
    // Subtracting the corner moves the overlap into crop coordinates: with a roi starting at x =
    // -5, image column 0 goes to column 5.
    if (!overlap.empty())
        roiMat.copyTo(cropImg(overlap - roi.tl()));
    return cropImg;
}

cv::Mat getDefectRoi(const cv::Mat& img, cv::Point pt, int r)
{
    return viewClipped(img, rectAroundPoint(pt, r));
}

cv::Mat getDefectRoi(const cv::Mat& img, std::vector<cv::Point> pts, int margin)
{
    return viewClipped(img, boundingRectWithMargin(pts, margin));
}
