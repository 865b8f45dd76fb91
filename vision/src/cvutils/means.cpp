#include "cvutils/means.h"

#include "cvutils/emptymat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using cvutils_detail::Line;

namespace {

constexpr int kMaxChannels = 4;

/// So many rows of bytes add up without overflow in 16 bits, which is much faster than in double.
constexpr int kRowsPerBand = 256;

void addByteRows(const cv::Mat& band, double* sums)
{
    std::vector<std::uint16_t> bandSums(band.cols);
    for (int y = 0; y < band.rows; ++y) {
        const uchar* values = band.ptr(y);
        for (std::size_t x = 0; x < bandSums.size(); ++x)
            bandSums[x] += values[x];
    }
    for (std::size_t x = 0; x < bandSums.size(); ++x)
        sums[x] += bandSums[x];
}

/// A row of per-channel sums for each column. Walks by rows, the way the pixels lie in memory.
cv::Mat sumColumns(const cv::Mat& img)
{
    const cv::Mat values = img.reshape(1);
    cv::Mat sums = cv::Mat::zeros(1, values.cols, CV_64FC1);
    if (values.depth() == CV_8U) {
        for (int y = 0; y < values.rows; y += kRowsPerBand) {
            addByteRows(values.rowRange(y, std::min(values.rows, y + kRowsPerBand)),
                        sums.ptr<double>());
        }
    } else {
        cv::Mat converted;
        for (int y = 0; y < values.rows; ++y) {
            values.row(y).convertTo(converted, CV_64F);
            sums += converted;
        }
    }
    return sums.reshape(1, img.cols);
}

/// A row of per-channel sums for each row.
cv::Mat sumRows(const cv::Mat& img)
{
    cv::Mat sums(img.rows, img.channels(), CV_64FC1);
    cv::Mat converted;
    for (int y = 0; y < img.rows; ++y) {
        // cv::sum adds some 32-bit elements in their own type, where they overflow or round.
        img.row(y).convertTo(converted, CV_64F);
        const cv::Scalar sum = cv::sum(converted);
        std::copy_n(sum.val, std::min(sums.cols, kMaxChannels), sums.ptr<double>(y));
    }
    return sums;
}

cv::Mat meansInOwnType(const cv::Mat& iMat, Line line)
{
    const int depth = iMat.depth();
    const bool isHandled =
        depth == CV_8U || depth == CV_16S || depth == CV_32S || depth == CV_32F || depth == CV_64F;
    if (isHandled && iMat.channels() <= kMaxChannels)
        return cvutils_detail::calcLineMeans(iMat, line, iMat.type());
    TORVIK_FAIL("not implemented");
    return emptyMat;
}

} // namespace

cv::Mat cvutils_detail::calcLineMeans(const cv::Mat& iMat, Line line, int type)
{
    if (iMat.empty())
        return emptyMat;
    const bool ofColumns = line == Line::Column;
    const cv::Mat_<double> sums = ofColumns ? sumColumns(iMat) : sumRows(iMat);
    const int count = ofColumns ? iMat.rows : iMat.cols;
    const bool isInteger = CV_MAT_DEPTH(type) <= CV_32S;

    cv::Mat_<double> means(sums.rows, CV_MAT_CN(type), 0.0);
    for (int i = 0; i < means.rows; ++i) {
        for (int c = 0; c < std::min(means.cols, sums.cols); ++c)
            means(i, c) = isInteger ? std::trunc(sums(i, c) / count) : sums(i, c) / count;
    }
    cv::Mat oVec;
    means.convertTo(oVec, CV_MAT_DEPTH(type));
    return oVec.reshape(CV_MAT_CN(type), ofColumns ? 1 : oVec.rows);
}

cv::Mat calcColMean(const cv::Mat& iMat)
{
    return meansInOwnType(iMat, Line::Column);
}

cv::Mat calcRowMean(const cv::Mat& iMat)
{
    return meansInOwnType(iMat, Line::Row);
}
