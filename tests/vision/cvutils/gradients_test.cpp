/*
 * Checks gradient magnitude, gradient angle and Laplacian variance on inputs small enough to work
 * out by hand. ramp has a constant slope in both directions, so its inner pixel has a known
 * gradient, while the mirrored border removes one component at the edges. The 16-bit magnitude is
 * instead compared with std::hypot on random and extreme values.
 */
#include "cvutils/gradients.h"

#include "support/testsupport.h"

namespace {

/// Rises by 3 to the right and by 4 downwards.
cv::Mat ramp()
{
    return asView(matrix<uchar>({{0, 3, 6}, {4, 7, 10}, {8, 11, 14}}));
}

} // namespace

TEST(GradientMagnitude, ReplacesTheImage)
{
    cv::Mat sobel = ramp(), scharr = ramp(), x, y;
    sobelMagnitude(sobel, &x, &y);
    scharrMagnitude(scharr);
    // Opposite neighbours of the centre differ by 6 across and 8 down, and hypot(6, 8) = 10. At
    // the edges only one of the two remains, and in the corners neither.
    EXPECT_TRUE(matches(sobel, matrix<float>({{0, 6, 0}, {8, 10, 8}, {0, 6, 0}}), 1e-5));
    EXPECT_TRUE(matches(scharr, sobel * 16, 1e-4));
    EXPECT_EQ(cv::Point2f(x.at<float>(1, 1), y.at<float>(1, 1)), cv::Point2f(6, 8));
}

TEST(Magnitude16s, EveryLaneAgreesWithHypotUpToTheExtremes)
{
    // With 19 columns, loops that take 4, 8 or 16 values at a time also leave a remainder to
    // handle.
    cv::Mat_<short> x(3, 19), y(3, 19);
    cv::RNG rng(1);
    rng.fill(x, cv::RNG::UNIFORM, SHRT_MIN, SHRT_MAX);
    rng.fill(y, cv::RNG::UNIFORM, SHRT_MIN, SHRT_MAX);
    y.row(1).setTo(SHRT_MIN);
    // Both components are now -32768 in this row; their squares sum to 2^31, one more than a
    // signed 32-bit integer holds.
    x.row(1).setTo(SHRT_MIN);
    cv::Mat_<float> expected(x.size());
    std::transform(x.begin(), x.end(), y.begin(), expected.begin(),
                   [](short a, short b) { return float(std::hypot(a, b)); });

    cv::Mat fresh, inPlace = asView(x), view = asView(filled(3, 19, 0, CV_32FC1));
    const uchar* viewPixels = view.data;
    magnitude16s(x, y, fresh);
    magnitude16s(inPlace, y, inPlace);
    magnitude16s(x, y, view);
    for (const cv::Mat& result : {fresh, inPlace, view})
        EXPECT_TRUE(matches(result, expected, 0.004));
    // A destination that already has the right size and type must be written to, not replaced.
    EXPECT_EQ(view.data, viewPixels);

    EXPECT_EQ(reportsOf([&] { magnitude16s(x, y.row(0), fresh); }),
              Reports{"sobelX.size == sobelY.size"});
    EXPECT_TRUE(reportsOnce([&] { magnitude16s(x, noise(3, 19), fresh); }));
}

TEST(GradientAngleMap, CountsClockwiseInUnitsOfTwoDegrees)
{
    const cv::Mat x = row<float>({1, 1, 0, -1, 0, 1, -0.0f, 1, NAN});
    const cv::Mat y = row<float>({0, 1, 1, 0, -1, -1, 0, -1e-8f, 1});
    // Degrees are halved and truncated: 45 gives 22 and 315 gives 157. An angle just below 360 can
    // round up to 360, so 180 occurs as well as 0. NaN gives 0.
    EXPECT_TRUE(
        matches(calcGradientAngleMap(x, y), row<uchar>({0, 22, 45, 90, 135, 157, 0, 180, 0})));
    for (const cv::Mat& other : {y.colRange(0, 2), noise(1, 9)})
        EXPECT_TRUE(reportsOnce([&] { EXPECT_TRUE(calcGradientAngleMap(x, other).empty()); }));

    cv::Mat image = ramp();
    toGradientAngleMap(image);
    EXPECT_TRUE(matches(image, matrix<uchar>({{0, 0, 0}, {45, 26, 45}, {0, 0, 0}})));
}

TEST(CalcLaplacianVariance, MeasuresUnderTheMask)
{
    const cv::Mat image = asView(row<uchar>({0, 0, 1, 0, 0})), mask = row<uchar>({1, 1, 0, 0, 0});
    cv::Mat laplacian;
    // The squares 1 + 4 + 1 are divided by all 5 pixels, as the mean is 0.
    EXPECT_DOUBLE_EQ(calcLaplacianVariance(image, nullptr, &laplacian), 6 / 5.0);
    EXPECT_TRUE(matches(laplacian, row<float>({0, 1, -2, 1, 0})));
    // The mask selects Laplacian values 0 and 1, so the variance is 0.25; the filter itself still
    // reads pixels outside the mask.
    EXPECT_DOUBLE_EQ(calcLaplacianVariance(image, &mask, nullptr), 0.25);
    EXPECT_EQ(calcLaplacianVariance(filled(3, 3, 9, CV_8UC3), nullptr, nullptr), 0);
}
