/*
 * Covers the geometry and angle arithmetic for ring-shaped images, along with range checks and a
 * line fit. Image y points down while the angles run counterclockwise, so sines are subtracted
 * from y. Many cases sit on a limit, such as an inclusive bound, a half turn or the ends of the
 * int range, where rounding or overflow would change the answer. The unwrapping is compared with a
 * slow reference that applies the formula to each pixel.
 */
#include "zento/zentomath.h"

#include "support/testsupport.h"

#include <climits>

namespace {

// Row 0 is the outer radius, and pixels outside the source stay 0.
cv::Mat unwrapPixelByPixel(const cv::Mat& src, cv::Point center, int rIn, int rOut, int steps)
{
    cv::Mat ring = filled(rOut - rIn + 1, steps, 0);
    for (int i = 0; i < ring.rows; ++i) {
        for (int j = 0; j < steps; ++j) {
            const double angle = 2 * CV_PI / steps * j;
            // The casts to float matter: coordinates are truncated, so a sum computed in double
            // could fall on the other side of a whole number and pick a neighbouring pixel.
            const cv::Point pt(int(float(center.x) + float(rOut - i) * float(std::cos(angle))),
                               int(float(center.y) - float(rOut - i) * float(std::sin(angle))));
            if (cv::Rect(0, 0, src.cols, src.rows).contains(pt))
                ring.at<uchar>(i, j) = src.at<uchar>(pt);
        }
    }
    return ring;
}

} // namespace

TEST(PointAngle, RunsCounterClockwiseWithYUp)
{
    const struct {
        cv::Point to;
        float degrees;
    } cases[] = {{{20, 10}, 0},  {{20, 0}, 45},   {{10, 0}, 90},   {{0, 0}, 135},  {{0, 10}, 180},
                 {{0, 20}, 225}, {{10, 20}, 270}, {{20, 20}, 315}, {{10, 10}, 270}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(pointAngle({10, 10}, c.to), c.degrees) << c.to;
    // The x distance does not fit an int. The true angle is so close to 360 that a float would
    // round up to it, which must not be returned.
    EXPECT_LT(pointAngle({INT_MIN, 0}, {INT_MAX, 1}), 360);
}

TEST(WrapAngle, AddsOnlyKPeriodsToANegativeAngle)
{
    EXPECT_EQ(wrapAngle(-10, 360, 1), 350);
    EXPECT_EQ(wrapAngle(370, 360, 1), 10);
    // One period turns -400 into -40, which stays negative, and two give 320. The INT_MAX case
    // would overflow if the periods were multiplied out as ints.
    EXPECT_EQ(wrapAngle(-400, 360, 1), -40);
    EXPECT_EQ(wrapAngle(-400, 360, 2), 320);
    EXPECT_EQ(wrapAngle(-1, 360, INT_MAX), 359);
    EXPECT_TRUE(reportsOnce([] { EXPECT_EQ(wrapAngle(5, 0, 1), 5); }));
}

TEST(ClipRect, MovesAtTheNearEdgesAndCutsAtTheFarOnes)
{
    const struct {
        cv::Rect before, after;
    } cases[] = {{{-5, 2, 20, 10}, {0, 2, 20, 10}},
                 {{2, -5, 20, 120}, {2, 0, 20, 100}},
                 {{90, 95, 20, 10}, {90, 95, 10, 5}},
                 {{120, 0, INT_MAX, 5}, {120, 0, -20, 5}},
                 {{0, 0, 100, 100}, {0, 0, 100, 100}}};
    for (const auto& c : cases) {
        cv::Rect rect = c.before;
        EXPECT_EQ(clipRect({100, 100}, rect), c.before == c.after) << c.before;
        EXPECT_EQ(rect, c.after);
    }
}

TEST(PointTests, LeaveOutTheFarEdges)
{
    for (const cv::Point pt : {cv::Point(0, 0), {9, 4}, {10, 4}, {9, 5}, {-1, 0}, {0, -1}}) {
        const bool inside = cv::Rect(0, 0, 10, 5).contains(pt);
        EXPECT_EQ(isPointInSize(pt, {10, 5}), inside) << pt;
        EXPECT_EQ(isPointInRect(pt + cv::Point(3, 7), {3, 7, 10, 5}), inside) << pt;
    }
}

TEST(PolarPoint, TruncatesTowardZero)
{
    // The points are (11.8, 7.6) and then (-0.5, -0.9). The second becomes (0, 0), where rounding
    // down would give (-1, -1). Coordinates too large for an int saturate.
    EXPECT_EQ(polarPoint({10, 10}, 3, 0.6f, 0.8f), cv::Point(11, 7));
    EXPECT_EQ(polarPoint({0, 0}, 1, -0.5f, 0.9f), cv::Point(0, 0));
    EXPECT_EQ(polarPoint({0, 0}, 1e30f, 1, 1), cv::Point(INT_MAX, INT_MIN));
}

TEST(PolarUnwrap, PutsTheOuterRadiusFirstAndRunsCounterClockwise)
{
    // Seen from (3,3), the marks lie right and up at radius 3, and left and down at radius 2. With
    // four steps each falls into its own column. The call also overwrites its source with a result
    // of another size.
    cv::Mat image = filled(7, 7, 0);
    image.at<uchar>(3, 6) = 1;
    image.at<uchar>(0, 3) = 2;
    image.at<uchar>(3, 1) = 3;
    image.at<uchar>(5, 3) = 4;
    polarUnwrap(image, image, {3, 3}, 2, 3, 4);
    EXPECT_TRUE(matches(image, matrix<uchar>({{1, 2, 0, 0}, {0, 0, 3, 4}})));
}

TEST(PolarUnwrap, SamplesLikeThePlainFormulaAlsoOutsideTheFrame)
{
    const cv::Mat image = asView(noise(150, 200));
    const struct {
        cv::Point center;
        int rIn, rOut, steps;
    } cases[] = {{{100, 75}, 20, 80, 3600}, {{0, 0}, 30, 30, 360}, {{190, 140}, -10, 90, 129}};
    for (const auto& c : cases) {
        // The output already has the right size and is filled with 9, so a sample outside the
        // frame must be written as 0 and not just skipped.
        cv::Mat ring = asView(filled(c.rOut - c.rIn + 1, c.steps, 9));
        polarUnwrap(image, ring, c.center, c.rIn, c.rOut, c.steps);
        EXPECT_TRUE(matches(ring, unwrapPixelByPixel(image, c.center, c.rIn, c.rOut, c.steps)));
    }

    cv::Mat ring;
    // Centre and radii at the limits of int must not overflow into coordinates inside the image.
    polarUnwrap(image, ring, {INT_MAX, INT_MIN}, INT_MAX - 1, INT_MAX, 8);
    EXPECT_TRUE(isUniform(ring, 0));
}

TEST(PolarUnwrap, ReportsWhatItCannotUnwrap)
{
    const struct {
        int type, rIn, rOut, steps;
    } cases[] = {
        {CV_8UC3, 1, 2, 8}, {CV_8UC1, 2, 1, 8}, {CV_8UC1, 1, 2, 0}, {CV_8UC1, INT_MIN, INT_MAX, 8}};
    for (const auto& c : cases) {
        cv::Mat ring = noise(2, 2);
        EXPECT_TRUE(reportsOnce([&] {
            polarUnwrap(noise(9, 9, c.type), ring, {4, 4}, c.rIn, c.rOut, c.steps);
        }));
        EXPECT_TRUE(ring.empty());
    }
}

TEST(LimitValue, ClampsAndSaysWhetherItHadTo)
{
    // The upper bound is passed before the lower one. The result is true only if the value was
    // left alone, which includes a value equal to a bound.
    for (const auto& [before, after] : {std::pair{5, 5}, {-3, 0}, {12, 10}, {10, 10}}) {
        int value = before;
        EXPECT_EQ(limitValue(value, 10, 0), before == after);
        EXPECT_EQ(value, after);
    }
}

TEST(SizeInRange, IncludesEveryBound)
{
    // The arguments are the smallest side, the largest side and the largest difference between the
    // sides. Here 25 - 20 = 5 is just allowed.
    EXPECT_TRUE(isRectSizeInRange(cv::Rect(0, 0, 20, 25), 20, 25, 5));
    EXPECT_FALSE(isRectSizeInRange(cv::Rect(0, 0, 20, 25), 20, 25, 4));
    EXPECT_FALSE(isRectSizeInRange(cv::Rect(0, 0, 20, 25), 21, 25, 5));
    EXPECT_FALSE(isRectSizeInRange(cv::Rect(0, 0, 20, 25), 20, 24, 5));
    EXPECT_TRUE(isRectSizeInRange(cv::Rect2f(0, 0, 2.5f, 2), 2.0f, 2.5f, 0.5f));
    EXPECT_FALSE(isSizeInRange({2.5f, 2}, 2, 2.5f, 0.25f));
}

TEST(GetExtremum, GivesValueAndPlace)
{
    const cv::Mat image = matrix<float>({{3, -2, 0}, {1, 4, 9}});
    cv::Point place;
    EXPECT_EQ(getExtremum(image, true, &place), -2);
    EXPECT_EQ(place, cv::Point(1, 0));
    EXPECT_EQ(getExtremum(image, false, &place), 9);
    EXPECT_EQ(place, cv::Point(2, 1));
    // An empty image gives 0, and the place may be null.
    EXPECT_EQ(getExtremum(cv::Mat(), false, nullptr), 0);
}

TEST(MeanAngle, TakesTheShorterArc)
{
    const struct {
        float a, b, mean;
    } cases[] = {{10, 20, 15},  {300, 100, 20}, {200, 10, 285},    {350, 10, 360},
                 {0, 180, 270}, {-10, 10, 360}, {10.9f, 20.9f, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(meanAngle(c.a, c.b, 360), c.mean) << c.a << ", " << c.b;
    // Adding one period leaves -40, which is still negative and so is reported.
    EXPECT_EQ(reportsOf([] { meanAngle(-400, 0, 360); }), Reports{"angle1 >= 0 && angle2 >= 0"});
}

TEST(FitLinearTrend, GivesTheLineAndTheLineMinusTheSamples)
{
    // The fitted line is 1 + 2 * i. It is written over the samples, so the residual, 1 - 2 = -1
    // for the first one, must still be taken from the original values.
    cv::Mat samples = asView(matrix<float>({{2}, {2}, {4}, {8}}));
    cv::Mat residual;
    fitLinearTrend(samples, samples, residual);
    EXPECT_TRUE(matches(samples, matrix<float>({{1}, {3}, {5}, {7}})));
    EXPECT_TRUE(matches(residual, matrix<float>({{-1}, {1}, {1}, {-1}})));

    cv::Mat fitted;
    // A single sample has no slope, so the line is the sample itself.
    fitLinearTrend(row<uchar>({6}), fitted, residual);
    EXPECT_TRUE(matches(fitted, row<float>({6})));
    EXPECT_TRUE(matches(residual, row<float>({0})));

    EXPECT_TRUE(reportsOnce([&] { fitLinearTrend(cube(CV_32FC1), fitted, residual); }));
    EXPECT_TRUE(fitted.empty() && residual.empty());
}

TEST(RotatedRectOverlap, LooksAtCornersOnly)
{
    const cv::RotatedRect wide({0, 0}, {40, 10}, 0);
    const struct {
        cv::RotatedRect other;
        double overlaps, depth;
    } cases[] = {{wide, 1, 0},
                 {{{0, 0}, {4, 4}, 0}, 1, 3},
                 {{{0, 0}, {100, 100}, 0}, 1, 30},
                 {{{30, 0}, {4, 4}, 0}, 0, -8},
                 {{{0, 0}, {40, 10}, 90}, 0, -15},
                 {{{5000, 0}, {4, 4}, 0}, 0, -1000}};
    for (const auto& c : cases) {
        EXPECT_EQ(rotatedRectOverlap(wide, c.other, false), c.overlaps) << c.depth;
        EXPECT_NEAR(rotatedRectOverlap(wide, c.other, true), c.depth, 1e-4);
    }
}
