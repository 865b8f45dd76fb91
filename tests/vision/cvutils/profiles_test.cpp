/*
 * Runs small profiles with hand-computed answers through helpers that search, sum, resample,
 * filter and plot one-dimensional image data. Each test stands alone and builds its own matrices.
 * Bad input is checked in two forms: a failed check that is reported while the call still returns,
 * collected by reportsOf or reportsOnce, and a cv::Exception. Several calls reuse a filled output,
 * so what they append, replace or leave alone is part of the expected result.
 */
#include "cvutils/profiles.h"

#include "support/testsupport.h"

#include <opencv2/imgproc.hpp>

#include <climits>

namespace {

using Points = std::vector<cv::Point>;
using Samples = std::vector<double>;

cv::Mat floatRuns(std::initializer_list<LevelRun> runs)
{
    cv::Mat profile;
    runsOf(runs).convertTo(profile, CV_32F);
    return asView(profile);
}

} // namespace

TEST(FindValuePoints, AppendsInsideTheMargin)
{
    // The value 1 is matched with a small tolerance: 1.00005 counts and 1.001 does not. Margin 1
    // searches columns 1 and 2, giving (1,0) and (2,1). Margin 2 leaves no column of the four, and
    // INT_MIN acts as no margin, so row 0 adds columns 0, 1 and 3. The points pile up over the
    // calls, and the 8-bit image adds none.
    const cv::Mat image = matrix<float>({{1, 1.00005f, 1.001f, 1}, {0, 0, 1, 0}});
    Points points;
    findValuePoints(image, points, 1, 1);
    findValuePoints(image, points, 1, 2);
    findValuePoints(image.row(0), points, 1, INT_MIN);
    EXPECT_EQ(reportsOf([&] { findValuePoints(filled(1, 4, 1), points, 1, 0); }),
              Reports{"img.type() == CV_32FC1"});
    EXPECT_EQ(points, (Points{{1, 0}, {2, 1}, {0, 0}, {1, 0}, {3, 0}}));
}

TEST(FindTurningPoints, NeedsALongRunOnEachSide)
{
    // With a length of 30, a middle run of 26 still yields both of its steps at 40 and 66, but a
    // run of 25 yields neither. In the last case a lone 1 after 29 zeros suppresses even the step
    // at 40.
    const std::pair<cv::Mat, Points> cases[] = {
        {floatRuns({{1, 40}, {0, 40}}), {{40, 0}}},
        {floatRuns({{0, 40}, {1, 26}, {0, 40}}), {{40, 0}, {66, 0}}},
        {floatRuns({{0, 40}, {1, 25}, {0, 40}}), {}},
        {floatRuns({{1, 40}, {0, 29}, {1, 1}, {0, 40}}), {}}};
    for (const auto& [profile, expected] : cases) {
        // The stale point has to vanish, since this function replaces the list where
        // findValuePoints appends to it.
        Points points{{9, 9}};
        findTurningPoints(profile, points, 30);
        EXPECT_EQ(points, expected);
    }

    // A length of 5 throws before the list is cleared, so the old point survives.
    Points untouched{{9, 9}};
    EXPECT_THROW(findTurningPoints(floatRuns({{1, 10}, {0, 70}}), untouched, 5), cv::Exception);
    EXPECT_EQ(untouched.size(), 1u);
    EXPECT_EQ(reportsOf([&] {
                  findTurningPoints(runsOf({{1, 40}, {0, 40}}), untouched, 30);
              }),
              Reports{"img.type() == CV_32FC1"});
}

TEST(SumRoi, OverflowsNeitherInItsSumNorInItsRegion)
{
    // The sum 4e9 is beyond the int range, so it has to be accumulated in a wider type. In the
    // next check x + width would overflow an int and could make the region look valid.
    EXPECT_EQ(sumRoi(filled(1, 4, 1e9, CV_32SC1), {0, 0, 4, 1}), 4e9);
    EXPECT_THROW(sumRoi(filled(4, 4, 1), {1, 0, INT_MAX, 1}), cv::Exception);
}

TEST(ResampleProfile, RunsFromStartToEnd)
{
    const Samples values{0, 10, 30};
    // Five samples from 0 to 2 lie 0.5 apart, and position 0.5 is halfway between 0 and 10, hence
    // 5. A single sample is taken at the end position: 1.5 gives 20.
    EXPECT_EQ(resampleProfile(values, 0, 2, 5), (Samples{0, 5, 10, 20, 30}));
    EXPECT_EQ(resampleProfile(values, 0, 1.5f, 1), (Samples{20}));
    EXPECT_EQ(resampleProfile(values, 1.5f, 0.5f, 3), (Samples{20, 0, 5}));
    // Here the position reaches the end a step early.
    EXPECT_TRUE(
        isUniform(cv::Mat(resampleProfile(Samples(2448, 7), 0, 2447, 8504), true), 7, 1e-9));
    EXPECT_TRUE(reportsOnce([&] { EXPECT_TRUE(resampleProfile(values, 0, 2, 0).empty()); }));
    EXPECT_EQ(reportsOf([] { resampleProfile({}, 0, -1, 2); }).size(), 2u);
}

TEST(SampleLocalMinima, TakesTheLeftmostMinimumOfEachWindowAndCloses)
{
    cv::Mat profile = row<float>({5, 4, 9, 2, 2, 8, 1, 7}), out;
    std::vector<int> columns;
    // A huge reach makes both windows cover the whole row, so both find the 1 at column 6. The
    // reach must not overflow when it is added to a column.
    sampleLocalMinima(profile, out, columns, 2, INT_MAX);
    EXPECT_EQ(columns, (std::vector{6, 6}));
    // With reach 0 a window is one column, and the starts 7 * i / 4 truncate to 0, 1, 3 and 5.
    sampleLocalMinima(profile, out, columns, 4, 0);
    EXPECT_EQ(columns, (std::vector{0, 1, 3, 5}));
    // The windows around columns 0 and 3 give 4 and 2, the tie at columns 3 and 4 going to the
    // left. The output then repeats the first minimum, so it is one longer than the column list.
    // Source and output are the same matrix here.
    sampleLocalMinima(profile, profile, columns, 2, 1);
    EXPECT_EQ(columns, (std::vector{1, 3}));
    EXPECT_TRUE(matches(profile, row<float>({4, 2, 4})));

    for (const cv::Mat& unfit : {noise(1, 8), cube(CV_32FC1)}) {
        EXPECT_TRUE(reportsOnce([&] { sampleLocalMinima(unfit, out, columns, 2, 1); }));
        EXPECT_TRUE(out.empty() && columns.empty());
    }
}

TEST(RowFilters, KeepRowsApartAndWorkInPlace)
{
    const cv::Mat image = noise(4, 20);
    cv::Mat blurred = asView(image), expected;
    gaussianBlurRows(blurred, blurred, 5);
    cv::GaussianBlur(image, expected, {5, 1}, 1);
    EXPECT_TRUE(matches(blurred, expected));

    // The border sample is repeated: the first median is of 1, 1, 9 and the last of 2, 3, 3. Any
    // mixing of the rows would bring in a 50.
    cv::Mat spiky = asView(matrix<uchar>({{1, 9, 2, 3}, {50, 50, 0, 50}})), out;
    medianBlurRows(spiky, out, 3);
    EXPECT_TRUE(matches(out, matrix<uchar>({{1, 2, 3, 3}, {50, 50, 50, 50}})));
    // An even kernel throws and must leave the image intact, because the next call still filters
    // it.
    EXPECT_THROW(medianBlurRows(spiky, spiky, 4), cv::Exception);
    medianBlurRows(spiky, spiky, 3);
    EXPECT_TRUE(matches(spiky, out));
    EXPECT_THROW(gaussianBlurRows(spiky, out, 4), cv::Exception);
    EXPECT_TRUE(isUniform(out, 0));
}

TEST(LaplacianPos, FindsTheFootAndTheShoulderOfARamp)
{
    // The second difference is 0 - 0 + 10 = 10 at index 3, and 20 - 60 + 30 = -10 at index 6. At
    // scale 2 the position may lie up to half a pixel further right.
    const cv::Mat ramp = asView(row<float>({0, 0, 0, 0, 10, 20, 30, 30, 30, 30}));
    EXPECT_EQ(findMaxLaplacianPos(ramp, 1), 3);
    EXPECT_EQ(findMinLaplacianPos(ramp, 1), 6);
    EXPECT_NEAR(findMaxLaplacianPos(ramp, 2), 3.25, 0.25);
    EXPECT_NEAR(findMinLaplacianPos(ramp, 2), 6.25, 0.25);
}

TEST(MultiplyRows, TruncatesAndSaturates)
{
    // 255 * 0.5 = 127.5 becomes 127, 200 * 2 saturates at 255, and a negative or NaN product
    // becomes 0. The second call has two factors for four columns and must change nothing.
    cv::Mat image = asView(matrix<uchar>({{255, 100, 9, 9}, {3, 200, 9, 9}}));
    multiplyRows(image, row<double>({0.5, 2, -1, NAN}));
    EXPECT_TRUE(reportsOnce([&] { multiplyRows(image, row<double>({0, 0})); }));
    EXPECT_TRUE(matches(image, matrix<uchar>({{127, 200, 0, 0}, {1, 255, 0, 0}})));
}

TEST(PlotProfile, PlotsTheSamplesThatFit)
{
    // Scale 2 stretches both axes: sample 1 with value 10 lands at x = 2, y = 199 - 20 = 179. The
    // values 200, 1e30 and NaN have no row in the plot and are skipped.
    for (const cv::Mat& profile :
         {row<float>({0, 10, 1e30f, NAN}), matrix<uchar>({{0}, {10}, {200}})}) {
        const cv::Mat plot = plotProfile(profile, 2);
        Points inked;
        cv::findNonZero(plot, inked);
        EXPECT_EQ(plot.size(), cv::Size(200, 200));
        EXPECT_EQ(inked, (Points{{2, 179}, {0, 199}}));
    }
    EXPECT_TRUE(plotProfile(noise(1, 5), -1).empty());
}
