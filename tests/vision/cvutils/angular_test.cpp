/*
 * Checks histograms over the direction of each pixel from a centre, and the scaling that evens out
 * or transfers brightness by direction. A histogram of values and one of weights lead to a factor
 * per degree, and each pixel is multiplied by the factor for its angle. Angles start to the right
 * and grow downwards. Input that cannot be used is reported and leaves the image as it was.
 */
#include "cvutils/angular.h"

#include "support/testsupport.h"

namespace {

const float kCentre[] = {100, 100};

/// 50 above the centre's row and 200 from it on.
cv::Mat twoHalves(int type = CV_32FC1)
{
    cv::Mat image = filled(201, 201, 50, type);
    image.rowRange(100, 201) = cv::Scalar::all(200);
    return image;
}

cv::Mat ones(cv::Size size)
{
    return cv::Mat::ones(size, CV_32FC1);
}

/// The weights that a single pixel at the origin gives to the degrees, seen from (x, y).
cv::Mat sharesFrom(float x, float y)
{
    const float centre[] = {x, y};
    cv::Mat hist, weightHist;
    calcPolarHist(row<float>({3}), ones({1, 1}), hist, weightHist, centre, 1, nullptr, nullptr);
    // The one pixel has the value 3 and weight 1, so each bin of the value histogram must be three
    // times its weight.
    EXPECT_TRUE(matches(hist, weightHist * 3, 1e-5));
    return weightHist;
}

} // namespace

TEST(WrapAngle360, NeverReachesAFullTurn)
{
    // In float, -1e-7 + 360 rounds to 360 itself, which must become 0 or it would index one past a
    // table of 360 degrees.
    for (const auto& [angle, wrapped] :
         {std::pair{-1.0f, 359.0f}, {360, 0}, {725.5f, 5.5f}, {-361, 359}, {-720, 0}, {-1e-7f, 0}})
        EXPECT_EQ(wrapAngle360(angle), wrapped) << angle;
    EXPECT_LT(wrapAngle360(1e30f), 360);
}

TEST(SafeDivide, GivesOneForATinyDivisorAndZeroForZeroOverZero)
{
    const cv::Mat divisors = row<float>({2, 0, -5, 0});
    // A negative divisor counts as tiny too, so 6 / -5 gives 1 just like 6 / 0, while 0 / 0 stays
    // 0.
    EXPECT_TRUE(matches(safeDivide(row<float>({6, 6, 6, 0}), divisors), row<float>({3, 1, 1, 0})));
    EXPECT_TRUE(matches(safeDivide(6, divisors), row<float>({3, 1, 1, 1})));
    EXPECT_TRUE(isUniform(safeDivide(0, divisors), 0));
    EXPECT_TRUE(
        reportsOnce([] { EXPECT_TRUE(safeDivide(row<float>({6}), row<double>({3})).empty()); }));
}

TEST(CalcPolarHist, SpreadsAPixelOverItsArc)
{
    // At radius 1 straight to the right: 28.6479 degrees to either side of 0.
    const cv::Mat near = sharesFrom(-1, 0) * 57.2958;
    EXPECT_TRUE(isUniform(near.colRange(0, 28), 1, 1e-4));
    EXPECT_TRUE(isUniform(near.colRange(332, 360), 1, 1e-4));
    EXPECT_NEAR(near.at<float>(28), 0.6479, 1e-4);
    EXPECT_NEAR(near.at<float>(331), 0.6479, 1e-4);
    EXPECT_TRUE(isUniform(near.colRange(29, 331), 0));

    // The direction is atan(100 / 200) = 26.57 degrees. At a distance of 223.6 the arc reaches
    // only 0.13 degrees to either side, so it stays within degree 26.
    EXPECT_NEAR(sharesFrom(-200, -100).at<float>(26), 1, 1e-4);
    EXPECT_TRUE(isUniform(sharesFrom(0, 0), 0));
    // Near the centre the arc would exceed a full turn, but the shares must still add up to the
    // pixel's weight. Exactly on the centre there is no direction and no share.
    EXPECT_NEAR(cv::sum(sharesFrom(0.05f, 0))[0], 1, 1e-5);
    EXPECT_TRUE(isUniform(sharesFrom(1e-15f, 0), 1 / 360.0, 1e-6));
}

TEST(CalcPolarHist, HandsOutItsMapsAndReportsNaN)
{
    const float centre[] = {0, -3};
    cv::Mat hist, weightHist, angles, radii;
    calcPolarHist(ones({5, 1}), ones({5, 1}), hist, weightHist, centre, 0.5f, &angles, &radii);
    EXPECT_EQ(hist.size(), cv::Size(720, 1));
    EXPECT_NEAR(angles.at<float>(0), 90, 0.1);
    // The last pixel is 4 to the right of the centre and 3 below it, hence the radius 5.
    EXPECT_NEAR(radii.at<float>(4), 5, 1e-5);

    EXPECT_EQ(reportsOf([&] {
                  calcPolarHist(row<float>({NAN}), ones({1, 1}), hist, weightHist, centre, 1,
                                nullptr, nullptr);
              }),
              Reports{"false"});
    calcPolarHist({}, {}, hist, weightHist, centre, 1, nullptr, nullptr);
    EXPECT_TRUE(matches(hist, filled(1, 360, 0, CV_32FC1)));
}

TEST(ScaleByAngleTable, TakesAFullTurnAsDegreeZero)
{
    cv::Mat table = filled(1, 360, 1, CV_32FC1), image = asView(filled(1, 3, 10, CV_32FC1));
    table.at<float>(0) = 2;
    table.at<float>(359) = 3;
    const cv::Mat angles = row<float>({0.9f, 359.9f, 360});
    scaleByAngleTable(image, table, angles);
    // A table that covers only 180 degrees is refused. A second scaling would show in the result
    // as 40 instead of 20.
    EXPECT_TRUE(reportsOnce([&] { scaleByAngleTable(image, table.colRange(0, 180), angles); }));
    EXPECT_TRUE(matches(image, row<float>({20, 30, 20})));
}

TEST(AngularNormalize, LevelsEveryDirectionAndStaysFiniteWithoutWeight)
{
    cv::Mat color = twoHalves(CV_8UC3);
    angularNormalize(color, {}, kCentre, 1, 100);
    ASSERT_EQ(color.type(), CV_32FC1);
    // Rows near the centre are left out because directions close to the horizontal mix both
    // halves.
    EXPECT_TRUE(isUniform(color.rowRange(0, 30), 100, 0.1));
    EXPECT_TRUE(isUniform(color.rowRange(170, 201), 100, 0.1));

    const cv::Mat shared = twoHalves();
    // The image shares its pixels with the other header, which therefore shows the result of
    // scaling in place.
    cv::Mat image = shared, weights = ones(image.size());
    weights.rowRange(0, 101) = 0;
    angularNormalize(image, weights, kCentre, 1, 100);
    // Upward directions have no weight, so their factor is 1 and the pixels keep their 50.
    EXPECT_TRUE(isUniform(shared.rowRange(0, 30), 50));
    EXPECT_TRUE(isUniform(shared.rowRange(170, 201), 100, 0.1));
}

TEST(MatchAngularHist, TakesOverTheTargetsMeans)
{
    cv::Mat image = filled(201, 201, 7, CV_32FC1), weights = ones(image.size());
    weights.colRange(0, 101) = 0;
    matchAngularHist(image, weights, kCentre, 1, twoHalves());
    EXPECT_NEAR(image.at<float>(20, 180), 50, 0.1);
    EXPECT_NEAR(image.at<float>(180, 180), 200, 0.1);
    // To the left neither image nor target has weight, and 0 / 0 gives the factor 0. Unlike the
    // levelling above, this blanks the pixels.
    EXPECT_EQ(image.at<float>(100, 10), 0);
}

TEST(AngularScaling, InputThatCannotBeServedLeavesTheImage)
{
    cv::Mat bytes = twoHalves(CV_8UC1), floats = twoHalves();
    const cv::Mat weights = ones(floats.size());
    for (const float step : {2.0f, 0.0f, -1.0f, 1e-20f, NAN}) {
        EXPECT_TRUE(reportsOnce([&] { angularNormalize(bytes, {}, kCentre, step, 100); })) << step;
        EXPECT_TRUE(
            reportsOnce([&] { matchAngularHist(floats, weights, kCentre, step, weights); }));
    }
    const float nowhere[] = {NAN, 0};
    EXPECT_TRUE(reportsOnce([&] { angularNormalize(floats, {}, nowhere, 1, 100); }));
    EXPECT_TRUE(reportsOnce([&] { angularNormalize(floats, ones({3, 3}), kCentre, 1, 100); }));
    EXPECT_TRUE(reportsOnce([&] { matchAngularHist(floats, weights, kCentre, 1, bytes); }));
    EXPECT_TRUE(reportsOnce([&] { matchAngularHist(floats, weights, kCentre, 1, {}); }));
    EXPECT_TRUE(reportsOnce([&] {
        applyAngularScale(floats, filled(1, 360, 3, CV_64FC1), kCentre, 1, ones({360, 1}), weights);
    }));
    EXPECT_TRUE(matches(bytes, twoHalves(CV_8UC1)));
    EXPECT_TRUE(matches(floats, twoHalves()));
}
