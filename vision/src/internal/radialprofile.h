#pragma once

#include "internal/numeric.h"
#include "torvikcheck.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

/// Flattening of brightness that depends on the distance from a centre. The detector and the image
/// utilities both do it, each with a distance function that rounds in its own way.

namespace internal {

/// Reads a profile of `n` samples, `binWidth` apart, at the radius `r`.
inline float readRadialProfile(const float* profile, int n, float binWidth, float r)
{
    if (!TORVIK_CHECK(profile != nullptr && n >= 1))
        return 0;
    const float left = std::trunc(r / binWidth);
    if (static_cast<double>(left) >= n - 1)
        return profile[n - 1];
    if (!TORVIK_CHECK_AS(left >= 0, "lIdx >= 0 && lIdx < n && rIdx >= 0 && rIdx < n"))
        return profile[0];

    const auto lIdx = static_cast<int>(left);
    return profile[lIdx] + (profile[lIdx + 1] - profile[lIdx]) * ((r - left * binWidth) / binWidth);
}

/// The weighted sums of rings about one pixel wide, out to the radius `farthest`.
class RingSums
{
public:
    explicit RingSums(float farthest)
        : count_(std::max(1, static_cast<int>(farthest))),
          width_(farthest / static_cast<float>(count_)), values_(count_), weights_(count_)
    {
    }

    int count() const { return count_; }
    float width() const { return width_; }

    /// Shares a pixel between its two rings, with the weights that later read it back.
    void add(float r, float value, float weight)
    {
        const float weighted = value * weight;
        const int k = truncToInt(r / width_);
        if (k >= count_ - 1) {
            values_.back() += weighted;
            weights_.back() += weight;
            return;
        }
        const float t = (r - width_ * static_cast<float>(k)) / width_;
        values_[k] += weighted * (1 - t);
        values_[k + 1] += weighted * t;
        weights_[k] += weight * (1 - t);
        weights_[k + 1] += weight * t;
    }

    std::vector<float> means() const
    {
        std::vector<float> profile = values_;
        for (int k = 0; k < count_; ++k) {
            if (weights_[k] != 0)
                profile[k] /= weights_[k];
        }
        return profile;
    }

private:
    int count_;
    float width_;
    std::vector<float> values_;
    std::vector<float> weights_;
};

template <typename Distance>
float farthestCornerDistance(cv::Size2f size, cv::Point2f center, Distance distance)
{
    const std::array<cv::Point2f, 4> corners{
        {{0, 0}, {0, size.height}, {size.width, size.height}, {size.width, 0}}};
    std::vector<double> cornerDisVec;
    const auto pushCornerDistance = [&](const cv::Point2f& corner) {
        cornerDisVec.push_back(distance(center, corner));
    };
    std::for_each(corners.begin(), corners.end(), pushCornerDistance);
    return static_cast<float>(*std::max_element(cornerDisVec.begin(), cornerDisVec.end()));
}

/// Adds every pixel to `rings` and returns the map of the pixels' radii.
template <typename Distance>
cv::Mat accumulateRings(const cv::Mat& img, cv::Point2f center, const cv::Mat& weightMat,
                        Distance distance, RingSums& rings)
{
    cv::Mat radiusMat(img.size(), CV_32FC1);
    for (int y = 0; y < img.rows; ++y) {
        const auto* values = img.ptr<float>(y);
        const float* weights = weightMat.empty() ? nullptr : weightMat.ptr<float>(y);
        auto* radii = radiusMat.ptr<float>(y);
        for (int x = 0; x < img.cols; ++x) {
            radii[x] = static_cast<float>(distance(cv::Point2f(cv::Point(x, y)), center));
            rings.add(radii[x], values[x], weights ? weights[x] : 1.0f);
        }
    }
    return radiusMat;
}

/// Scales every pixel by `target` over the weighted mean of its ring; 0 where that mean is 0.
/// Input that breaks a precondition is reported and gives all zeros.
template <typename Distance>
cv::Mat flattenRings(const cv::Mat& img, cv::Point2f center, const cv::Mat& weightMat, float target,
                     Distance distance)
{
    cv::Mat retMat(img.size(), img.type(), cv::Scalar::all(0));
    if (!TORVIK_CHECK(weightMat.empty() || weightMat.type() == CV_32FC1) || img.empty() ||
        !TORVIK_CHECK(img.type() == CV_32FC1) ||
        !TORVIK_CHECK(weightMat.empty() || weightMat.size() == img.size()))
        return retMat;

    // Only a centre that is no usable number can give a pixel a bad ring index.
    const float farthest = farthestCornerDistance(img.size(), center, distance);
    if (!TORVIK_CHECK_AS(fitsIntegerGeometry(farthest), "radiusIdx0 >= 0"))
        return retMat;

    RingSums rings(farthest);
    const cv::Mat radiusMat = accumulateRings(img, center, weightMat, distance, rings);
    const std::vector<float> profile = rings.means();
    for (int y = 0; y < img.rows; ++y) {
        const auto* values = img.ptr<float>(y);
        const auto* radii = radiusMat.ptr<float>(y);
        auto* out = retMat.ptr<float>(y);
        for (int x = 0; x < img.cols; ++x) {
            const float mean =
                readRadialProfile(profile.data(), rings.count(), rings.width(), radii[x]);
            if (mean != 0)
                out[x] = values[x] * target / mean;
        }
    }
    return retMat;
}

} // namespace internal
