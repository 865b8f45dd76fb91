/*
 * Checks circle and line fitting on integer points, from the direct fits and distances up to
 * random sampling and RANSAC. Results are compared as ordered vectors, so inliers must come back
 * in input order. The random parts draw from the C library's global generator, so tests that
 * depend on its numbers seed it first.
 */
#include "circlefit.h"

#include "support/testsupport.h"

#include <cstdlib>

namespace {

using Points = std::vector<cv::Point>;

Points circlePoints(cv::Point2d center, double radius, int count)
{
    Points pts;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * CV_PI * i / count;
        pts.emplace_back(center + radius * cv::Point2d(std::cos(angle), std::sin(angle)));
    }
    return pts;
}

Points joined(Points a, const Points& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// How many numbers `action` takes from the C library's generator.
int drawsOf(const std::function<void()>& action)
{
    // The number after the action's last draw serves as a mark, and replaying the same seed counts
    // the numbers before it: after 50 draws the mark is the 51st. The action must not reseed, and
    // a mark that also occurs earlier makes the count too small.
    std::srand(1);
    action();
    const int next = std::rand();
    std::srand(1);
    int draws = 0;
    while (std::rand() != next)
        ++draws;
    return draws;
}

} // namespace

TEST(FitModel, AppendsTheParametersOfCircleAndLine)
{
    std::vector<double> params;
    EXPECT_TRUE(fitModel({{13, -4}, {3, 6}, {-7, -4}, {9, 4}}, params, emModelCircle));
    EXPECT_TRUE(fitModel({{0, 2}, {1, 2}, {2, 4}, {3, 8}}, params, emModelLine));
    EXPECT_FALSE(fitModel({{0, 1}, {1, 3}, {2, 9}}, params, 2));
    // Radius 10 comes before the centre (3, -4), and intercept 1 before slope 2. The unknown model
    // 2 adds nothing.
    EXPECT_EQ(params, (std::vector<double>{10, 3, -4, 1, 2}));
}

TEST(LeastSquares, DegenerateInputFailsAndLeavesTheOutputs)
{
    // Coordinates up to 210001 make a sum of cubes reach about 7e19, more than a double holds
    // exactly, yet the points must still be seen as collinear.
    Points longLine;
    for (int i = 0; i < 30001; ++i)
        longLine.emplace_back(7 * i + 1, 3 * i + 5);

    float radius = 1, b = 2, k = 3;
    cv::Point2f center(4, 5);
    for (const Points& pts :
         {Points{{0, 0}, {1, 5}}, Points{{0, 0}, {2, 1}, {4, 2}}, Points(5, {3, 3}), longLine})
        EXPECT_FALSE(fitCircleLeastSquares(pts, radius, center)) << pts.size();
    for (const Points& pts : {Points{{1, 1}}, Points{{4, 0}, {4, 1}, {4, 9}}})
        EXPECT_FALSE(fitLineLeastSquares(pts, b, k));
    EXPECT_EQ((std::vector{radius, b, k, center.x, center.y}), (std::vector<float>{1, 2, 3, 4, 5}));
}

TEST(Distances, AreEuclideanAndTheToleranceIsExclusive)
{
    EXPECT_EQ(distancePointToPoint({1, 1}, {4, 5}), 5);
    EXPECT_FLOAT_EQ(distancePointToLine({0, 0}, 1, 1), std::sqrt(0.5f));
    // The distances from the circle are 0, 2, 3 and 3; those equal to the tolerance 3 count as
    // outliers.
    EXPECT_EQ(countCircleOutliers({{10, 0}, {12, 0}, {13, 0}, {0, 7}}, {0, 0}, 10, 3), 2);
}

TEST(RandomSample, DrawsOncePerPointAndIncludesTheRatioItself)
{
    const Points pts = circlePoints({0, 0}, 900, 1000);
    std::srand(3);
    Points expected;
    for (const cv::Point& pt : pts) {
        // Draws 0 and 1 both pass, so a ratio of 0.01 keeps about 2 of 100 points.
        if (std::rand() % 100 <= 1)
            expected.push_back(pt);
    }
    std::srand(3);
    EXPECT_EQ(randomSample(pts, 0.01f, 100), expected);
    EXPECT_TRUE(reportsOnce([&] { EXPECT_TRUE(randomSample(pts, 1, 0).empty()); }));
}

TEST(Ransac, SeparatesTheModelFromOutliers)
{
    const Points circle = circlePoints({200, 150}, 100, 300);
    const Points clutter = circlePoints({190, 160}, 30, 60);
    std::srand(1);
    EXPECT_EQ(ransacFit(joined(clutter, circle), emModelCircle, {0.01f, 3, 150, 100, 299}), circle);
    EXPECT_EQ(ransacFitCircle(joined(clutter, circle), 0, 0.01f, 3, 150, 100, 299), circle);

    Points line;
    for (int x = 0; x < 200; ++x)
        line.emplace_back(x, 2 * x + 1);
    EXPECT_EQ(ransacFit(joined(line, clutter), emModelLine, {0.01f, 1, 150, 100, 199}), line);
}

TEST(Ransac, OnlyTheCircleFormRefitsToItsInliers)
{
    // With a ratio of 1 the far points pull the one and only model off the circle.
    const Points circle = circlePoints({0, 0}, 100, 100);
    const Points pts = joined(circle, Points(8, {130, 0}));
    EXPECT_LT(ransacFit(pts, emModelCircle, {1, 3, 1, 10, 999}).size(), circle.size());
    EXPECT_EQ(ransacFitCircle(pts, 0, 1, 3, 1, 10, 999), circle);
}

TEST(Ransac, DrawsNoMoreThanItsSettingsAllow)
{
    const Points pts = circlePoints({0, 0}, 100, 50);
    // A round costs 50 draws, one per point. A minimum of 51 points prevents the first round; 50
    // inliers exceed a stop number of 49 after one round but not 50, so all four rounds run. Model
    // 2 fits nothing and also uses all four.
    const struct {
        int model, minNum, stopNum, draws;
        bool finds;
    } cases[] = {
        {0, 51, 0, 0, false}, {0, 50, 49, 50, true}, {0, 50, 50, 200, true}, {2, 0, 0, 200, false}};
    for (const auto& c : cases) {
        Points found;
        EXPECT_EQ(drawsOf([&] {
                      found = ransacFit(pts, c.model, {1, 3, 4, c.minNum, c.stopNum});
                  }),
                  c.draws);
        EXPECT_EQ(found, c.finds ? pts : Points());
    }
}
