#pragma once

#include "torvikcheck.h"

#include <opencv2/core.hpp>

/// The mean of each column, as one row, or of each row, as one column, in the image's own type.
///
/// Sums are held in double, and integer means are truncated toward zero. The depths 8U, 16S, 32S,
/// 32F and 64F with up to 4 channels are handled; anything else is reported and gives an empty
/// matrix. So does an empty image, without a report.
cv::Mat calcColMean(const cv::Mat& iMat);
cv::Mat calcRowMean(const cv::Mat& iMat);

namespace cvutils_detail {

enum class Line { Column, Row };

/// The means of an image of any depth, as a matrix of `type`.
cv::Mat calcLineMeans(const cv::Mat& iMat, Line line, int type);

template <typename T>
cv::Mat calcLineMeans(const cv::Mat& iMat, Line line)
{
    TORVIK_CHECK(iMat.channels() == 1);
    return calcLineMeans(iMat, line, cv::DataType<T>::type);
}

template <typename T, int cn>
cv::Mat calcLineMeans(const cv::Mat& iMat, Line line)
{
    TORVIK_CHECK(iMat.channels() == cn);
    return calcLineMeans(iMat, line, CV_MAKETYPE(cv::DataType<T>::depth, cn));
}

} // namespace cvutils_detail

/// The same means as one channel, or `cn` channels, of `T`, saturating. An image with another
/// channel count is reported, and the channels that it lacks come out as 0.
template <typename T, int... cn>
cv::Mat calcColMean_(const cv::Mat& iMat)
{
    return cvutils_detail::calcLineMeans<T, cn...>(iMat, cvutils_detail::Line::Column);
}

template <typename T, int... cn>
cv::Mat calcRowMean_(const cv::Mat& iMat)
{
    return cvutils_detail::calcLineMeans<T, cn...>(iMat, cvutils_detail::Line::Row);
}
