/*
 * Checks brightness correction around a centre and the angles and centroids derived from pixel
 * weights. Synthetic images put a falloff, a bright spot or a flat field at known places, so the
 * expected values follow from plain geometry. Angles are in degrees and grow clockwise on screen,
 * because y points down.
 */
#include "cvutils/radial.h"

#include "support/testsupport.h"

namespace {

/// A dim image with one bright spot 30 pixels from the middle, clockwise from the right.
cv::Mat spotAt(double degrees)
{
    cv::Mat image = filled(100, 100, 10, CV_32FC1);
    const cv::Point spot(cvRound(50 + 30 * std::cos(degrees * CV_PI / 180)),
                         cvRound(50 + 30 * std::sin(degrees * CV_PI / 180)));
    image(cv::Rect(spot - cv::Point(1, 1), cv::Size(3, 3))) = 200;
    return image;
}

} // namespace

TEST(CocentricNormalize, RemovesAFalloffAndScalesPixelsWithoutWeightToo)
{
    // The brightness falls by one per pixel of distance from (30,25). The tripled pixel has weight
    // 0, so it does not disturb the mean of its radius, yet it is still scaled by it and ends at
    // 300.
    cv::Mat_<float> image(60, 80), weights(60, 80, 1.0f);
    for (int y = 0; y < image.rows; ++y) {
        for (int x = 0; x < image.cols; ++x)
            image(y, x) = 200 - float(std::hypot(x - 30, y - 25));
    }
    image(25, 40) *= 3;
    weights(25, 40) = 0;

    cv::Mat expected = filled(60, 80, 100, CV_32FC1);
    expected.at<float>(25, 40) = 300;
    EXPECT_TRUE(
        matches(cocentricNormalize(asView(image), {30, 25}, asView(weights), 100), expected, 1));
    // A black image has a mean of 0 at each radius and must stay 0 instead of becoming NaN.
    EXPECT_TRUE(isUniform(cocentricNormalize(filled(9, 9, 0, CV_32FC1), {4, 4}, {}, 100), 0));

    const float profile[] = {2, 4, 9};
    // 6.5 is halfway between the entries 4 and 9, that is at index 1.5.
    EXPECT_EQ(interpProfile(profile, 3, 2, 3), 6.5f);
}

TEST(OutlierDirection, RunsClockwiseAndAligningDoublesIt)
{
    EXPECT_NEAR(calcOutlierDirection(spotAt(30), {50, 50}, {}), 30, 0.5);
    EXPECT_NEAR(calcOutlierDirection(spotAt(270), {50, 50}, {}), 270, 0.5);
    EXPECT_NEAR(calcOutlierDirection(alignByOutlierDirection(spotAt(30), {}), {50, 50}, {}), 60, 1);
    // The centroid is (3/4, 1), which lies 0.75 right of and 0.75 below the given centre, hence 45
    // degrees.
    EXPECT_NEAR(calcWeightedCenterAngle(matrix<float>({{0, 0}, {1, 3}}), {0, 0.25f}), 45, 0.1);
}

TEST(OutlierDirection, WithoutAnOutlierIsZeroAndTurnsNothing)
{
    const cv::Mat even = noise(20, 20, CV_32FC1);
    EXPECT_EQ(calcOutlierDirection(even, {10, 10}, {}), 0);
    EXPECT_TRUE(matches(alignByOutlierDirection(even, {}), even, 1e-3));
    EXPECT_TRUE(reportsOnce([] { EXPECT_EQ(calcWeightedCenterAngle(noise(3, 3), {0, 0}), 0); }));
}

TEST(CalcWeightedCenterAngle, StaysRightForDenseWeightsOnACameraFrame)
{
    // The centroid is (1223.5, 1023.5).
    EXPECT_NEAR(calcWeightedCenterAngle(filled(2048, 2448, 0.7, CV_32FC1), {1213.5f, 1013.5f}), 45,
                0.02);
}

TEST(CalcMassCenter, WeighsByIntensityAndIsNaNForBlack)
{
    // x = 2 * 30 / 40 = 1.5 and y = 30 / 40 = 0.75. A black image has no weight to divide by,
    // hence the NaN.
    EXPECT_EQ(calcMassCenter(asView(matrix<uchar>({{10, 0, 0}, {0, 0, 30}}))),
              cv::Point2f(1.5f, 0.75f));
    EXPECT_TRUE(std::isnan(calcMassCenter(filled(2, 2, 0)).x));
    EXPECT_TRUE(
        reportsOnce([] { EXPECT_TRUE(std::isnan(calcMassCenter(noise(2, 2, CV_32FC1)).y)); }));
}
