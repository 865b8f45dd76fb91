/*
 * Builds images with known pixel counts and checks histograms, clipping and the statistics taken
 * from them. runsOf takes pairs of value and count, so the size of each bin can be read from the
 * source. The clipping tests explain the robust mean: whole bins are removed from one tail or both
 * before the average is taken. Each expected value follows from the counts alone.
 */
#include "cvutils/histogram.h"

#include "support/testsupport.h"

namespace {

using Levels = std::vector<int>;

Levels occupiedLevels(const cv::Mat& hist)
{
    Levels levels;
    for (int level = 0; level < hist.rows; ++level) {
        if (hist.at<float>(level) != 0)
            levels.push_back(level);
    }
    return levels;
}

} // namespace

TEST(CalcHist1D, LeavesOutTheUpperBoundAndCountsPixelsWithoutARange)
{
    const cv::Mat image = row<uchar>({0, 4, 5, 9, 10}), mask = row<uchar>({0, 1, 1, 1, 1});
    // The mask leaves 4, 5, 9 and 10; the bins cover 0 to 5 and 5 to 10, and 10 itself is left
    // out.
    EXPECT_TRUE(matches(calcHist1D(image, mask, 2, 0, 10), matrix<float>({{1}, {2}})));
    // Equal bounds give the pixel count of the whole image, 5, although the mask selects only 4.
    EXPECT_TRUE(matches(calcHist1D(image, mask, 2, 3, 3), row<int>({5})));
}

TEST(CalcHist1D, ReportsAHistogramWithoutBins)
{
    for (const int type : {CV_32FC1, CV_16UC1}) {
        EXPECT_TRUE(reportsOnce(
            [&] { EXPECT_TRUE(calcHist1D(filled(4, 4, 1, type), {}, 0, 0, 8).empty()); }));
    }
}

TEST(ClipHist, ClearsWholeBinsUntilTheKeptFractionIsReached)
{
    const cv::Mat image = runsOf({{0, 2}, {10, 1}, {100, 8}, {200, 2}, {254, 1}, {255, 2}});
    // Of 16 pixels, a keep of 0.7 asks for 11.2: clearing 254, 200 and 0 leaves 15, 13 and then
    // 11, so 10 survives. Even a keep of 1 clears one occupied bin, and level 255 stays in every
    // case.
    const struct {
        decltype(&clipHistHigh) clip;
        float keep;
        Levels left;
    } cases[] = {{clipHistHigh, 1, {0, 10, 100, 200, 255}},
                 {clipHistHigh, 13 / 16.0f, {0, 10, 100, 255}},
                 {clipHistHigh, 0, {0, 255}},
                 {clipHistLow, 1, {10, 100, 200, 254, 255}},
                 {clipHistLow, 0, {254, 255}},
                 {clipHistBoth, 0.9f, {0, 10, 100, 255}},
                 {clipHistBoth, 0.7f, {10, 100, 255}},
                 {clipHistBoth, 0, {100, 255}}};
    for (const auto& c : cases) {
        cv::Mat hist = image.clone();
        c.clip(hist, cv::Mat(), hist, c.keep);
        EXPECT_EQ(occupiedLevels(hist), c.left) << &c - cases;
    }
}

TEST(CalcHistMeanStd, GivesTheSampleDeviationAndCountsExactly)
{
    // Levels 1 and 3 have mean 2 and a sample variance of (1 + 1) / (2 - 1) = 2. A total of 0 or 1
    // gives deviation 0 instead of a division by zero. In the last case a float sum would stick at
    // 2^24 and lose the added ones.
    const struct {
        cv::Mat hist;
        double mean, stddev;
    } cases[] = {{row<float>({0, 0, 1}), 2, 0},
                 {row<float>({0, 1, 0, 1}), 2, std::sqrt(2)},
                 {row<float>({0, 0, 0}), 0, 0},
                 {row<float>({1 << 24, 1, 1}), 3.0 / ((1 << 24) + 2), 5.45915e-4}};
    for (const auto& c : cases) {
        double mean = -1, stddev = -1;
        calcHistMeanStd<float>(c.hist, &mean, nullptr);
        calcHistMeanStd<float>(c.hist, nullptr, &stddev);
        EXPECT_EQ(mean, c.mean);
        EXPECT_NEAR(stddev, c.stddev, 1e-9);
    }
    EXPECT_TRUE(reportsOnce([] { calcHistMeanStd<float>(noise(1, 9), nullptr, nullptr); }));
}

TEST(CalcRobustMeanStd, TheModeChoosesTheTail)
{
    const cv::Mat image = runsOf({{0, 1}, {100, 8}, {190, 1}});
    // Mode 1 drops the 190, giving 800 / 9; mode 2 drops the 0, giving 990 / 9 = 110; mode 7 drops
    // both.
    const struct {
        int mode;
        float keep;
        double mean;
    } cases[] = {{1, 0.95f, 800 / 9.0}, {2, 0.95f, 110}, {7, 0.85f, 100}};
    for (const auto& c : cases) {
        double mean = 0;
        calcRobustMeanStd(image, cv::Mat(), &mean, nullptr, c.keep, c.mode);
        EXPECT_DOUBLE_EQ(mean, c.mean);
    }
}

TEST(CalcHistPeakCenter, AveragesTheUnbrokenRunAroundThePeak)
{
    const cv::Mat image = runsOf({{49, 50}, {50, 100}, {51, 80}, {52, 10}, {53, 90}});
    // Half the peak is 50, so levels 49 to 51 count. Level 52 ends the run, which keeps the tall
    // level 53 out.
    EXPECT_FLOAT_EQ(calcHistPeakCenter(image, cv::Mat(), 0.5f), 50 + 30 / 230.0f);
    // With a fraction of 0 empty bins qualify too, so the run covers 0 to 255.
    EXPECT_EQ(calcHistPeakCenter(runsOf({{0, 1}, {255, 1}}), cv::Mat(), 0), 127.5f);
    EXPECT_EQ(calcHistPeakCenter(image, filled(1, image.cols, 0), 0.5f), 0);
}

TEST(CalcDominantBinStats, TheMaskChoosesTheBinButNotItsPixels)
{
    const cv::Mat image = row<uchar>({0, 1, 2, 3, 52, 56, 54, 100});
    const cv::Mat mask = row<uchar>({1, 0, 0, 0, 1, 0, 1, 1});
    double mean = -1, stddev = -1;
    // Unmasked, the four values 0 to 3 would win. The mask makes 52 and 54 the winners and the
    // result counts those two, but mean and deviation also include the unselected 56.
    EXPECT_EQ(calcDominantBinStats(image, mask, {10, 20}, {1, 50}, 100, &mean, &stddev), 2);
    EXPECT_DOUBLE_EQ(mean, 54);
    EXPECT_NEAR(stddev, std::sqrt(8 / 3.0), 1e-9);

    EXPECT_EQ(calcDominantBinStats(image, {}, {0, 0}, {0, 0}, 0, nullptr, nullptr), 7);
    EXPECT_EQ(calcDominantBinStats(filled(2, 3, 9), {}, {0, 0}, {0, 0}, 0, &mean, &stddev), 6);
    EXPECT_EQ(std::pair(mean, stddev), std::pair(0.0, 0.0));
}
