/*
 * Checks the disc table, the orientation of a keypoint and the suppression of close neighbours.
 * The angle comes from the brightness around the point, so slope supplies images with a known
 * direction, in degrees that grow clockwise because y points down. Where no angle can be measured
 * the result is FLT_MAX instead of an angle. survivors runs a suppression function and returns the
 * remaining responses in output order.
 */
#include "cvutils/keypoints.h"

#include "support/testsupport.h"

#include <cfloat>

namespace {

/// Grows brighter by `dx` to the right and by `dy` downwards.
cv::Mat slope(int dx, int dy, int type)
{
    // The centre pixel (15, 15) is 128, and the slopes used here stay between 68 and 188, so 8-bit
    // images do not saturate.
    cv::Mat_<float> image(31, 31);
    image.forEach([&](float& pixel, const int* at) {
        pixel = float(128 + dx * (at[1] - 15) + dy * (at[0] - 15));
    });
    cv::Mat converted;
    image.convertTo(converted, type);
    return asView(converted);
}

using Strengths = std::vector<float>;

// The y of each entry is the response, not a position: all keypoints lie on one line, and
// distances are differences in x.
Strengths survivors(decltype(&suppressKeypoints) suppress,
                    const std::vector<cv::Point2f>& xAndResponse)
{
    std::vector<cv::KeyPoint> keypoints;
    for (const cv::Point2f& entry : xAndResponse)
        keypoints.emplace_back(entry.x, 0.0f, 1.0f, -1.0f, entry.y);
    suppress(keypoints, 10);
    Strengths responses;
    for (const cv::KeyPoint& keypoint : keypoints)
        responses.push_back(keypoint.response);
    return responses;
}

} // namespace

TEST(ComputeUmax, TabulatesASymmetricDisc)
{
    std::vector<int> umax(40, 7);
    EXPECT_EQ(computeUmax(umax, 15), 11);
    // Entry v is the half-width of the disc in row v. The table is resized to radius + 2 entries,
    // whatever it held before.
    EXPECT_EQ(umax, (std::vector{15, 15, 15, 15, 14, 14, 14, 13, 13, 12, 11, 10, 9, 8, 6, 3, 0}));
    EXPECT_EQ(computeUmax(umax, 1), 1);
    EXPECT_EQ(umax, (std::vector{1, 0, 0}));
    EXPECT_TRUE(reportsOnce([&] { computeUmax(umax, 0); }));
}

TEST(KeypointAngle, PointsTowardsTheBrighterSide)
{
    const struct {
        int dx, dy;
        double degrees;
    } cases[] = {{2, 0, 0}, {0, 2, 90}, {-2, 2, 135}, {0, -2, 270}, {0, 0, 0}};
    for (const int type : {CV_8UC1, CV_32FC1}) {
        // The point must round to (15, 15): a patch of 31 fits the image only there.
        for (const auto& c : cases)
            EXPECT_NEAR(keypointAngle(slope(c.dx, c.dy, type), {15.4f, 14.6f}, 31), c.degrees, 0.1);
    }

    // The brightness moment of this half disc is near 1.1e10, too large for a 32-bit sum.
    cv::Mat large = filled(801, 801, 0);
    large.rowRange(401, 801) = 255;
    EXPECT_NEAR(keypointAngle(large, {400, 400}, 800), 90, 0.1);
}

TEST(KeypointAngle, IsFltMaxWhereItCannotBeMeasured)
{
    struct : IPatchDetector {
        int getPatchSize() const override { return 30; }
    } detector;
    std::vector<cv::KeyPoint> keypoints;
    for (const cv::Point2f pt :
         {cv::Point2f(15, 15), {14, 15}, {16, 15}, {15, 14}, {15, 16}, {NAN, 1e30f}})
        keypoints.emplace_back(pt, 1.0f);
    // A patch of 30 reaches 15 pixels each way, so only the first point fits; the next four are
    // off by one pixel on each side.
    computeKeypointAngles360(keypoints, slope(0, 1, CV_8UC1), &detector, 0);
    EXPECT_NEAR(keypoints[0].angle, 90, 0.1);
    for (std::size_t i = 1; i < keypoints.size(); ++i)
        EXPECT_EQ(keypoints[i].angle, FLT_MAX) << i;

    // A radius of 3 needs more table entries than these two; in the next call the width 99 reaches
    // outside the image.
    EXPECT_EQ(intensityCentroidAngle(noise(31, 31), 3, {15, 15}, {3, 3}), FLT_MAX);
    EXPECT_EQ(intensityCentroidAngle(noise(31, 31), 1, {15, 15}, {1, 99}), FLT_MAX);
    testing::internal::CaptureStdout();
    EXPECT_EQ(keypointAngle(noise(31, 31, CV_16UC1), {15, 15}, 9), FLT_MAX);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "image type 2 is not supported\n");
}

TEST(SuppressKeypoints, OnlyALaterStrongerAndCloserOneSuppresses)
{
    EXPECT_EQ(survivors(suppressKeypoints, {{0, 1}, {5, 2}}), (Strengths{2}));
    EXPECT_EQ(survivors(suppressKeypoints, {{5, 2}, {0, 1}}), (Strengths{2, 1}));
    // A distance of exactly 10 does not suppress, nor does an equal response.
    EXPECT_EQ(survivors(suppressKeypoints, {{0, 1}, {10, 2}, {11, 2}}), (Strengths{1, 2, 2}));
    // The two-way form also drops a weak point after a strong one, and here returns the survivors
    // in reverse order.
    EXPECT_EQ(survivors(suppressKeypointsTwoWay, {{5, 2}, {0, 1}, {50, 3}}), (Strengths{3, 2}));
}
