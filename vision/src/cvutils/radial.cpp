/*
 * Measures images around a centre point: weighted centroids, the direction in which bright
 * outliers lie, and values by radius. alignByOutlierDirection chains the steps:
 * calcOutlierDirection reduces the image to a map of outliers, calcWeightedCenterAngle turns the
 * centroid of that map into an angle, and the image is rotated by the negative of it. Ring
 * flattening and profile reading are passed on to internal helpers.
 */
#include "cvutils/radial.h"

#include "cvutils/angular.h"
#include "cvutils/basics.h"
#include "cvutils/resample.h"
#include "internal/radialprofile.h"
#include "recthelpers.h"
#include "torvikcheck.h"

#include <limits>
#include <optional>

namespace {

constexpr double kOutlierDeviations = 4;

/// The weighted mean position, summed in double; nothing when the weights add up to 0.
template <typename Pixel>
std::optional<cv::Point2f> centroidOf(const cv::Mat& img)
{
    double sumX = 0, sumY = 0, total = 0;
    for (int y = 0; y < img.rows; ++y) {
        const auto* pixels = img.ptr<Pixel>(y);
        for (int x = 0; x < img.cols; ++x) {
            sumX += static_cast<double>(x) * pixels[x];
            sumY += static_cast<double>(y) * pixels[x];
            total += pixels[x];
        }
    }
    if (total == 0)
        return std::nullopt;
    return cv::Point2f(static_cast<float>(sumX / total), static_cast<float>(sumY / total));
}

} // namespace

cv::Mat cocentricNormalize(const cv::Mat& img, const cv::Point2f& centre, const cv::Mat& weightMat,
                           float target)
{
    const auto distance = [](cv::Point2f a, cv::Point2f b) { return euclideanDistance(a, b); };
    return internal::flattenRings(img, centre, weightMat, target, distance);
}

float interpProfile(const float* profile, int n, float binWidth, float r)
{
    return internal::readRadialProfile(profile, n, binWidth, r);
}

double calcWeightedCenterAngle(const cv::Mat& weights, cv::Point2f centre)
{
    if (weights.empty() || !TORVIK_CHECK(weights.type() == CV_32FC1))
        return 0;
    const std::optional<cv::Point2f> weightedCen = centroidOf<float>(weights);
    if (!weightedCen)
        return 0;
    const cv::Point2f offset = *weightedCen - centre;
    // The angle is in degrees, and image rows grow downwards, so a centroid straight below the
    // centre gives 90.
    return wrapAngle360(cv::fastAtan2(offset.y, offset.x));
}

double calcOutlierDirection(const cv::Mat& img, cv::Point2f centre, cv::Mat mask)
{
    if (img.empty() || !TORVIK_CHECK(img.type() == CV_32FC1))
        return 0;
    cv::Scalar meanScalar, stddevScalar;
    // The mask limits only these statistics; outliers outside it still count towards the
    // direction.
    cv::meanStdDev(img, meanScalar, stddevScalar, mask);

    cv::Mat meanNormImg = img - meanScalar[0];
    const auto threshold = static_cast<float>(kOutlierDeviations * stddevScalar[0]);
    // Clearing must come first: a threshold above 1 would wipe ones that were already written.
    // With mean 100 and deviation 5 the threshold is 20, so 121 becomes 1 and 119 becomes 0. A
    // flat image ends up all 0 and gives direction 0.
    meanNormImg.setTo(0, meanNormImg < threshold);
    meanNormImg.setTo(1, meanNormImg > threshold);
    return calcWeightedCenterAngle(meanNormImg, centre);
}

cv::Mat alignByOutlierDirection(const cv::Mat& img, cv::Mat mask)
{
    const cv::Point2f centre = getImageCenter(img);
    const double direction = calcOutlierDirection(img, centre, std::move(mask));
    return rotateAround(img, centre, static_cast<float>(-direction));
}

cv::Point2f calcMassCenter(const cv::Mat& img)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const cv::Point2f nowhere(nan, nan);
    if (!TORVIK_CHECK(img.type() == CV_8UC1))
        return nowhere;
    // An empty or entirely black image has no centroid and yields NaN coordinates, as a wrong type
    // does.
    return centroidOf<uchar>(img).value_or(nowhere);
}
