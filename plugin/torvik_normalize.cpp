// From the hub disc to the two classification images.
#include "plugin/torvik.h"

#include "internal/matrix.h"
#include "internal/numeric.h"
#include "internal/radialprofile.h"
#include "internal/resample.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

constexpr int kWhite = 255;
constexpr double kInnerRingFraction = 0.178;
constexpr double kOuterRingFraction = 0.425;
constexpr double kSmoothingSigma = 5;
constexpr float kFlattenTarget = 125;

/// A few steps of a float. Smoothing a flat image can leave that much rounding noise.
constexpr double kRoundingNoise = 1e-6;

cv::Mat dilated3x3(const cv::Mat& img)
{
    cv::Mat dilated;
    cv::dilate(img, dilated, cv::Mat::ones(3, 3, CV_8U), internal::centerAnchor(), 1,
               internal::kMorphBorder);
    return dilated;
}

// Only exactly -1 selects the default. A hub image 200 rows high then gets an inner radius of 35
// and an outer one of 85.
int ringRadius(float requested, int rows, double defaultFraction)
{
    return internal::truncToInt(requested == -1 ? static_cast<float>(rows * defaultFraction)
                                                : requested);
}

cv::Mat withMeanAndDeviation(const cv::Mat& img, const cv::Mat& mask, double meanTarget,
                             double stdTarget)
{
    cv::Scalar mean, deviation;
    cv::meanStdDev(img, mean, deviation, mask);
    // An empty mask also ends here, since its deviation is 0. Without the second test, a deviation
    // made of rounding noise would be stretched to `stdTarget` and look like structure.
    if (deviation[0] == 0 || internal::isFlat(img, mask, kRoundingNoise))
        return {img.size(), img.type(), cv::Scalar(meanTarget)};
    // The mask limits only the statistics; pixels outside it are converted too. With mean 90,
    // deviation 10 and the targets 127 and 20, a pixel of 100 becomes 147.
    return (img - mean[0]) * stdTarget / deviation[0] + meanTarget;
}

} // namespace

double pointNormDistance(const cv::Point2f& a, const cv::Point2f& b)
{
    return cv::norm(a - b);
}

void Torvik::rotationalMinimum(const cv::Mat& img, cv::Mat& out, int barNum)
{
    // 255 is the highest 8-bit value, so the first copy replaces it everywhere.
    cv::Mat minimum(img.size(), img.type(), cv::Scalar::all(kWhite));
    for (int i = 0; i < barNum; ++i) {
        // The division keeps its fraction: 7 spokes turn by 51.43 degrees, where whole numbers
        // would give 51 and put the seventh copy 2.6 degrees off.
        const float degrees = static_cast<float>(i) * static_cast<float>(360.0 / barNum);
        // Turning by nothing gives the image itself, at the full price of a bicubic warp.
        const cv::Mat rotated =
            i == 0 ? img : internal::rotateBicubic(img, internal::middleOf(img), degrees);
        cv::min(minimum, dilated3x3(rotated), minimum);
    }
    out = minimum;
}

cv::Mat Torvik::makeRingMask(const cv::Mat& ref, cv::Point2f center, float rIn, float rOut,
                             int type)
{
    cv::Mat ring = cv::Mat::zeros(ref.size(), CV_8UC1);
    // The outer disc goes first and the inner one is then blanked out of it; the other order would
    // leave a full disc.
    cv::circle(ring, center, ringRadius(rOut, ref.rows, kOuterRingFraction), kWhite, cv::FILLED);
    cv::circle(ring, center, ringRadius(rIn, ref.rows, kInnerRingFraction), 0, cv::FILLED);
    if (type != CV_8UC1)
        ring.convertTo(ring, type, 1.0 / kWhite);
    return ring;
}

void Torvik::normalizeBrightness(cv::Mat& img, const cv::Mat& weight, double meanTarget,
                                 double stdTarget, int upper)
{
    cv::Mat smooth;
    img.convertTo(smooth, CV_32F);
    cv::GaussianBlur(smooth, smooth, {3, 3}, kSmoothingSigma);

    // The bound is tested on the smoothed image. An `upper` of 256 excludes no pixel of an 8-bit
    // hub, so the weight, grown by one pixel, decides alone.
    const cv::Mat mask = (smooth < upper) & (dilated3x3(weight) > 0);
    const cv::Mat normalized = withMeanAndDeviation(smooth, mask, meanTarget, stdTarget);

    cv::Mat ringWeights;
    mask.convertTo(ringWeights, CV_32F, 1.0 / kWhite);
    img = flattenRadialProfile(normalized, internal::middleOf(img), ringWeights, kFlattenTarget);
}

cv::Mat Torvik::flattenRadialProfile(const cv::Mat& img, cv::Point2f center,
                                     const cv::Mat& weightMat, float target)
{
    const auto distance = [](cv::Point2f a, cv::Point2f b) { return pointNormDistance(a, b); };
    // A ring with a mean of 50 and a target of 125 is scaled by 2.5, so its pixel of 40 becomes
    // 100.
    return internal::flattenRings(img, center, weightMat, target, distance);
}

float Torvik::interpolateProfile(const float* profile, int n, float step, float r)
{
    return internal::readRadialProfile(profile, n, step, r);
}
