#include "cvutils/keypoints.h"

#include "cvutils/angular.h"
#include "internal/numeric.h"
#include "recthelpers.h"
#include "torvikcheck.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <type_traits>

namespace {

constexpr float kNoAngle = FLT_MAX;

/// The patch's centre pixel, provided that all of the patch lies inside the image.
std::optional<cv::Point> patchCenter(const cv::Mat& img, int hp, cv::Point2f pt,
                                     const std::vector<int>& umax)
{
    if (hp < 0 || umax.size() <= static_cast<std::size_t>(hp) ||
        !internal::fitsIntegerGeometry(pt.x) || !internal::fitsIntegerGeometry(pt.y))
        return std::nullopt;

    int halfWidth = hp;
    for (int v = 1; v <= hp; ++v) {
        if (umax[v] < 0)
            return std::nullopt;
        halfWidth = std::max(halfWidth, umax[v]);
    }
    const cv::Point center(cvRound(pt.x), cvRound(pt.y));
    if (center.x < halfWidth || center.x >= img.cols - halfWidth || center.y < hp ||
        center.y >= img.rows - hp)
        return std::nullopt;
    return center;
}

std::vector<int> umaxFor(int hp)
{
    std::vector<int> umax;
    computeUmax(umax, hp);
    return umax;
}

} // namespace

int computeUmax(std::vector<int>& umax, int hp)
{
    umax.clear();
    if (!TORVIK_CHECK(hp >= 1))
        return 0;
    umax.resize(static_cast<std::size_t>(hp) + 2);

    const float diagonal = static_cast<float>(hp) * std::sqrt(2.0f) / 2;
    const int vmax = cvFloor(diagonal + 1);
    const int vmin = cvCeil(diagonal);
    for (int v = 0; v <= vmax; ++v)
        umax[v] = cvRound(std::sqrt(static_cast<double>(hp) * hp - static_cast<double>(v) * v));

    // Beyond the diagonal a row is as wide as the column at that offset is high.
    for (int v = hp, k = 0; v >= vmin; --v, ++k) {
        while (k < hp && umax[k] == umax[k + 1])
            ++k;
        umax[v] = k;
    }
    return vmin;
}

template <typename T>
float intensityCentroidAngle_(const cv::Mat& img, int hp, cv::Point2f pt,
                              const std::vector<int>& umax)
{
    const std::optional<cv::Point> center = patchCenter(img, hp, pt, umax);
    if (!TORVIK_CHECK(img.type() == cv::DataType<T>::type) || !center)
        return kNoAngle;

    // The moments of bytes would overflow 32 bits from a radius of about 230 on.
    using Sum = std::conditional_t<std::is_integral_v<T>, std::int64_t, float>;
    const auto rowAt = [&](int v) { return img.ptr<T>(center->y + v) + center->x; };

    Sum m10 = 0, m01 = 0;
    for (int u = -hp; u <= hp; ++u)
        m10 += static_cast<Sum>(u) * rowAt(0)[u];
    for (int v = 1; v <= hp; ++v) {
        const T* below = rowAt(v);
        const T* above = rowAt(-v);
        Sum rowSum = 0;
        for (int u = -umax[v]; u <= umax[v]; ++u) {
            m10 += static_cast<Sum>(u) * (below[u] + above[u]);
            rowSum += below[u] - above[u];
        }
        m01 += static_cast<Sum>(v) * rowSum;
    }
    return wrapAngle360(cv::fastAtan2(static_cast<float>(m01), static_cast<float>(m10)));
}

template float intensityCentroidAngle_<uchar>(const cv::Mat&, int, cv::Point2f,
                                              const std::vector<int>&);
template float intensityCentroidAngle_<float>(const cv::Mat&, int, cv::Point2f,
                                              const std::vector<int>&);

float intensityCentroidAngle(const cv::Mat& img, int hp, cv::Point2f pt,
                             const std::vector<int>& umax)
{
    if (img.type() == CV_8UC1)
        return intensityCentroidAngle_<uchar>(img, hp, pt, umax);
    if (img.type() == CV_32FC1)
        return intensityCentroidAngle_<float>(img, hp, pt, umax);
    std::cout << "image type " << img.type() << " is not supported" << std::endl;
    return kNoAngle;
}

double keypointAngle(const cv::Mat& img, cv::Point2f pt, int patchSize)
{
    const int hp = patchSize / 2;
    return intensityCentroidAngle(img, hp, pt, umaxFor(hp));
}

void computeKeypointAngles(const cv::Mat& img, std::vector<cv::KeyPoint>& kps, int hp,
                           const std::vector<int>& umax)
{
    for (cv::KeyPoint& kp : kps)
        kp.angle = intensityCentroidAngle(img, hp, kp.pt, umax);
}

void computeKeypointAngles360(std::vector<cv::KeyPoint>& kps, const cv::Mat& img,
                              const IPatchDetector* detector, float /*unused*/)
{
    if (!TORVIK_CHECK(detector != nullptr))
        return;
    const int hp = detector->getPatchSize() / 2;
    computeKeypointAngles(img, kps, hp, umaxFor(hp));
}

void suppressKeypoints(std::vector<cv::KeyPoint>& kps, float minDist)
{
    std::vector<cv::KeyPoint> survivors;
    for (auto kp0 = kps.begin(); kp0 != kps.end(); ++kp0) {
        const auto suppresses = [&](const cv::KeyPoint& kp1) {
            return kp1.response > kp0->response && euclideanDistance(kp0->pt, kp1.pt) < minDist;
        };
        if (std::none_of(kp0 + 1, kps.end(), suppresses))
            survivors.push_back(*kp0);
    }
    kps = std::move(survivors);
}

void suppressKeypointsTwoWay(std::vector<cv::KeyPoint>& kps, float minDist)
{
    suppressKeypoints(kps, minDist);
    std::reverse(kps.begin(), kps.end());
    suppressKeypoints(kps, minDist);
}
