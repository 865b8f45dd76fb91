#include "cvutils/gradients.h"

#include "cvutils/color.h"
#include "internal/matrix.h"
#include "internal/numeric.h"
#include "torvikcheck.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

using internal::kReflectBorder;

namespace {

constexpr int kScharrAperture = -1;
constexpr int kCentralDifference = 1;
constexpr double kUnitsPerHalfTurn = 90;

struct Gradient {
    Gradient(const cv::Mat& img, int aperture)
    {
        cv::Sobel(img, x, CV_32F, 1, 0, aperture, 1, 0, kReflectBorder);
        cv::Sobel(img, y, CV_32F, 0, 1, aperture, 1, 0, kReflectBorder);
    }

    cv::Mat x;
    cv::Mat y;
};

uchar directionOf(float x, float y)
{
    if (x == 0 && y == 0)
        return 0;
    float angle = std::atan2(y, x);
    if (angle < 0)
        angle = static_cast<float>(angle + 2 * CV_PI);
    return internal::truncToByte(static_cast<float>(angle / CV_PI * kUnitsPerHalfTurn));
}

void magnitudeOfRow(const short* sx, const short* sy, float* out, std::size_t n)
{
    constexpr std::size_t lanes = 8;
    std::size_t j = 0;
    for (; j + lanes < n; j += lanes) {
        cv::v_float32x4 mag0, mag1;
        magnitude16sLanes(cv::v_load(sx + j), cv::v_load(sy + j), mag0, mag1);
        cv::v_store(out + j, mag0);
        cv::v_store(out + j + lanes / 2, mag1);
    }
    for (; j < n; ++j)
        out[j] = static_cast<float>(std::hypot(sx[j], sy[j]));
}

} // namespace

void scharrMagnitude(cv::Mat& img)
{
    const Gradient gradient(img, kScharrAperture);
    cv::magnitude(gradient.x, gradient.y, img);
}

void sobelMagnitude(cv::Mat& img, cv::Mat* sobelX, cv::Mat* sobelY)
{
    const Gradient gradient(img, kCentralDifference);
    cv::magnitude(gradient.x, gradient.y, img);
    if (sobelX)
        *sobelX = gradient.x;
    if (sobelY)
        *sobelY = gradient.y;
}

void magnitude16s(const cv::Mat& sobelX, const cv::Mat& sobelY, cv::Mat& mag)
{
    if (!TORVIK_CHECK(sobelX.size == sobelY.size) ||
        !TORVIK_CHECK(sobelX.type() == CV_16SC1 && sobelY.type() == CV_16SC1 && sobelX.dims <= 2))
        return;
    const cv::Mat x = internal::detachedFrom(sobelX, mag);
    const cv::Mat y = internal::detachedFrom(sobelY, mag);
    mag.create(x.size(), CV_32FC1);

    const bool isOneRun = x.isContinuous() && y.isContinuous() && mag.isContinuous() && !x.empty();
    const std::size_t length = isOneRun ? x.total() : x.cols;
    for (int i = 0; i < (isOneRun ? 1 : x.rows); ++i)
        magnitudeOfRow(x.ptr<short>(i), y.ptr<short>(i), mag.ptr<float>(i), length);
}

cv::Mat calcGradientAngleMap(const cv::Mat& sobelX, const cv::Mat& sobelY)
{
    if (!TORVIK_CHECK(sobelX.size == sobelY.size) ||
        !TORVIK_CHECK(sobelX.type() == CV_32FC1 && sobelY.type() == CV_32FC1 && sobelX.dims <= 2))
        return {};
    cv::Mat directions(sobelX.size(), CV_8UC1);
    for (int i = 0; i < directions.rows; ++i) {
        const auto* xs = sobelX.ptr<float>(i);
        std::transform(xs, xs + directions.cols, sobelY.ptr<float>(i), directions.ptr(i),
                       directionOf);
    }
    return directions;
}

void toGradientAngleMap(cv::Mat& img)
{
    const Gradient gradient(img, kCentralDifference);
    img = calcGradientAngleMap(gradient.x, gradient.y);
}

double calcLaplacianVariance(const cv::Mat& img, const cv::Mat* mask, cv::Mat* lapOut)
{
    cv::Mat gray, lapMat;
    convertToGray(img, gray);
    cv::Laplacian(gray, lapMat, CV_32F, 1, 1, 0, kReflectBorder);

    cv::Scalar mu, sigma;
    cv::meanStdDev(lapMat, mu, sigma, mask ? *mask : cv::Mat());
    if (lapOut)
        *lapOut = lapMat;
    return sigma[0] * sigma[0];
}
