#pragma once

#include <opencv2/imgproc.hpp>

namespace internal {

constexpr int kGrayLevels = 256;

/// A column of `bins` equal bins over [lo, hi), counting the first channel under the mask.
inline cv::Mat uniformHist(const cv::Mat& img, const cv::Mat& mask, int bins, int lo, int hi)
{
    const int channel = 0;
    const float range[] = {static_cast<float>(lo), static_cast<float>(hi)};
    const float* ranges = range;
    cv::Mat hist;
    cv::calcHist(&img, 1, &channel, mask, hist, 1, &bins, &ranges);
    return hist;
}

} // namespace internal
