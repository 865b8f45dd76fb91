#include "cvutils/derivatives.h"

#include "cvutils/color.h"
#include "cvutils/gradients.h"
#include "internal/matrix.h"
#include "internal/numeric.h"
#include "torvikcheck.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

using internal::centerAnchor;
using internal::kReflectBorder;

namespace {

constexpr int kLargestShortAperture = 5;

/// The difference, at a gain of 1, that fills an integer output's range.
constexpr double kFullScaleDifference = 128;

enum class Axis { X, Y };

struct Derivative {
    cv::Mat image;
    double gain = 1;
};

cv::Mat filtered(const cv::Mat& src, int ddepth, const cv::Mat& kernel, int border = kReflectBorder)
{
    cv::Mat result;
    cv::filter2D(src, result, ddepth, kernel, centerAnchor(), 0, border);
    return result;
}

/// Empty for an order that has none.
cv::Mat secondDifferenceKernel(int k)
{
    switch (k) {
    case 1:
        return cv::Mat(cv::Matx<float, 1, 3>(1, -2, 1));
    case 3:
        return cv::Mat(cv::Matx<float, 1, 5>(1, 2, -6, 2, 1));
    case 5:
    case 7:
    case 9: {
        cv::Mat kernel = cv::Mat::ones(1, k + 2, CV_32FC1);
        kernel.at<float>(kernel.cols / 2) = static_cast<float>(-(k + 1));
        return kernel;
    }
    default:
        return {};
    }
}

const cv::Mat& differenceKernel(Axis axis)
{
    static const cv::Mat_<float> verticalDiffKernel = (cv::Mat_<float>(2, 1) << -1, 1);
    static const cv::Mat_<float> horizontalDiffKernel = (cv::Mat_<float>(1, 2) << -1, 1);
    return axis == Axis::X ? horizontalDiffKernel : verticalDiffKernel;
}

Derivative differentiate(const cv::Mat& gray, Axis axis, int aperture, int workDepth)
{
    if (aperture == 1)
        return {filtered(gray, workDepth, differenceKernel(axis)), 1};
    cv::Mat image;
    cv::Sobel(gray, image, workDepth, axis == Axis::X ? 1 : 0, axis == Axis::Y ? 1 : 0, aperture, 1,
              0, kReflectBorder);
    return {image, std::pow(2.0, 2.0 * aperture - 4)};
}

Derivative magnitudeOf(const Derivative& x, const Derivative& y)
{
    cv::Mat magnitude;
    if (x.image.depth() == CV_16S)
        magnitude16s(x.image, y.image, magnitude);
    else
        cv::magnitude(x.image, y.image, magnitude);
    return {magnitude, std::hypot(x.gain, y.gain)};
}

Derivative derivativeOf(const cv::Mat& gray, int dx, int dy, bool absolute)
{
    const int workDepth = std::max(dx, dy) <= kLargestShortAperture ? CV_16S : CV_32F;
    if (dx != 0 && dy != 0) {
        return magnitudeOf(differentiate(gray, Axis::X, dx, workDepth),
                           differentiate(gray, Axis::Y, dy, workDepth));
    }
    Derivative single = dx != 0 ? differentiate(gray, Axis::X, dx, workDepth)
                                : differentiate(gray, Axis::Y, dy, workDepth);
    if (absolute)
        single.image = cv::abs(single.image);
    return single;
}

void deliver(const Derivative& derivative, cv::Mat& dst, int ddepth)
{
    const cv::Mat& ret = derivative.image;
    const double fullScale = kFullScaleDifference * derivative.gain;
    if (ddepth == ret.depth())
        dst = ret;
    else if (ddepth > ret.depth())
        ret.convertTo(dst, ddepth);
    else if (ddepth == CV_8U)
        ret.convertTo(dst, CV_8U, UCHAR_MAX / fullScale);
    else if (ddepth == CV_16U)
        ret.convertTo(dst, CV_16U, USHRT_MAX / fullScale);
    else
        TORVIK_FAIL("we should never get here");
}

/// Through double, because the lowest int has no absolute value of its own.
int apertureOf(int requested)
{
    return internal::truncToInt(std::abs(static_cast<double>(requested)));
}

} // namespace

void laplacian1D(const cv::Mat& src, cv::Mat& dst, int ddepth, int k)
{
    TORVIK_CHECK(src.rows == 1);
    const cv::Mat kernel = secondDifferenceKernel(k);
    if (TORVIK_CHECK_AS(!kernel.empty(), "0"))
        filtered(src, ddepth, kernel).copyTo(dst);
}

cv::Mat makeStepKernel(int w, int type, double scale)
{
    if (!TORVIK_CHECK(w % 2 == 1))
        return {};
    cv::Mat kernel = cv::Mat::zeros(1, w, type);
    if (w > 1) {
        kernel.colRange(0, w / 2).setTo(cv::Scalar(scale));
        kernel.colRange(w / 2 + 1, w).setTo(cv::Scalar(-scale));
    }
    return kernel;
}

cv::Mat calcXDeri(const cv::Mat& img, int w)
{
    TORVIK_CHECK(w % 2 == 1);
    const cv::Mat xKernel = makeStepKernel(2 * (w / 2) + 1, CV_32F, 1.0);
    cv::Mat xDeriMat;
    cv::sepFilter2D(img, xDeriMat, CV_32F, xKernel, cv::Mat::ones(1, 1, CV_32F), centerAnchor(), 0,
                    kReflectBorder);
    return xDeriMat;
}

cv::Mat calcXDeriSign(const cv::Mat& img)
{
    TORVIK_CHECK(img.cols >= 2);
    cv::Mat threMat;
    cv::threshold(calcXDeri(img, 3), threMat, 0, 1, cv::THRESH_BINARY);
    return threMat;
}

cv::Mat calcXForwardDiff(const cv::Mat& src)
{
    return filtered(src, CV_32F, differenceKernel(Axis::X),
                    cv::BORDER_REFLECT | cv::BORDER_ISOLATED);
}

cv::Mat filterColumnKernel(const cv::Mat& src, const float* kernel, int len, int ddepth)
{
    // cv::Mat has no read-only header; the filter does not write its kernel.
    return filtered(src, ddepth, cv::Mat(len, 1, CV_32FC1, const_cast<float*>(kernel)));
}

void calcDerivative(const cv::Mat& src, cv::Mat& dst, int dx, int dy, bool absolute, int ddepth)
{
    if (ddepth < 0)
        ddepth = src.depth();
    TORVIK_CHECK(ddepth == CV_8U || ddepth == CV_16U || ddepth == CV_32F || ddepth == CV_64F);
    if (!TORVIK_CHECK(dx != 0 || dy != 0))
        return;

    cv::Mat gray;
    if (!convertToGray(src, gray) && src.channels() != 1)
        return;
    deliver(derivativeOf(gray, apertureOf(dx), apertureOf(dy), absolute), dst, ddepth);
}
