#pragma once

#include <opencv2/imgproc.hpp>

/// What the detector and the image utilities have in common. It lives in a header because the
/// plug-in links none of the utilities.

namespace internal {

/// Halved in double, so that an odd side keeps its half pixel.
inline cv::Point2f middleOf(const cv::Mat& img)
{
    return {static_cast<float>(img.cols / 2.0), static_cast<float>(img.rows / 2.0)};
}

/// `img` turned counter-clockwise on the screen: bicubic, with 0 outside.
inline cv::Mat rotateBicubic(const cv::Mat& img, cv::Point2f center, float degrees)
{
    cv::Mat rotated;
    cv::warpAffine(img, rotated, cv::getRotationMatrix2D(center, degrees, 1.0), img.size(),
                   cv::INTER_CUBIC, cv::BORDER_CONSTANT, cv::Scalar::all(0));
    return rotated;
}

/// `img` minus `background`, which is first resized bilinearly when its size differs.
inline cv::Mat subtractResized(const cv::Mat& img, const cv::Mat& background)
{
    cv::Mat matched = background;
    if (background.size() != img.size())
        cv::resize(background, matched, img.size(), 0, 0, cv::INTER_LINEAR);
    return img - matched;
}

} // namespace internal
