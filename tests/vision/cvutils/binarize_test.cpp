/*
 * Checks the ways of turning a grey image into a mask: by blocks, by clipped tails, by column
 * weights and by rows. Expected masks are written out or rebuilt from a threshold for the region
 * concerned. The tests pay special attention to pixels exactly on a threshold and to blocks that
 * do not divide the image evenly.
 */
#include "cvutils/binarize.h"

#include "cvutils/histogram.h"
#include "support/testsupport.h"

#include <climits>

TEST(BlockThreshold, EachPixelIsJudgedByTheBlockThatCoversItLast)
{
    const cv::Mat image = asView(noise(11, 14));
    const cv::Mat bright = blockThresholdBright(image, 4, 4, 0.5f, 0.8f);
    const cv::Mat dark = blockThresholdDark(image, 4, 4, 0.5f, 0.8f);
    // Blocks of 4 do not fit into 14 columns and 11 rows, so the last ones are moved back to start
    // at column 10 and row 7. The strip then overwrites columns 10 and 11 of the block at 8. Row 7
    // is not checked for the bottom blocks.
    const struct {
        cv::Rect block, decides;
    } cases[] = {{{4, 4, 4, 4}, {4, 4, 4, 4}},   // a whole block
                 {{8, 0, 4, 4}, {8, 0, 2, 4}},   // one that the right strip overlaps
                 {{10, 0, 4, 4}, {10, 0, 4, 4}}, // the right strip
                 {{10, 8, 4, 3}, {10, 8, 4, 3}}, // its clipped end
                 {{4, 7, 4, 4}, {4, 8, 4, 3}},   // the bottom rows
                 {{8, 7, 4, 4}, {8, 8, 2, 3}}};
    for (const auto& c : cases) {
        double mean = 0, deviation = 0;
        calcRobustMeanStd(image(c.block), {}, &mean, &deviation, 0.8f, emClipBoth);
        EXPECT_TRUE(matches(bright(c.decides), image(c.decides) > mean + deviation / 2)) << c.block;
        // The dark mask adds the deviation as well, so both masks share one threshold and a pixel
        // equal to it is in neither.
        EXPECT_TRUE(matches(dark(c.decides), image(c.decides) < mean + deviation / 2)) << c.block;
    }
}

TEST(BlockThreshold, CopesWithEveryBlockSizeAndMode)
{
    const cv::Mat image = row<uchar>({10, 10, 10, 200});
    EXPECT_TRUE(matches(blockThresholdBright(image, INT_MAX, INT_MAX, 0, 1), image > 10));
    // A block of one pixel is its own mean, and no pixel is brighter than itself.
    EXPECT_TRUE(isUniform(blockThresholdBright(image, 1, 1, 0, 1), 0));
    EXPECT_TRUE(isUniform(blockThreshold(image, 4, 1, 0, 2, 1), 0));
    EXPECT_TRUE(blockThresholdDark(cv::Mat(), 4, 4, 0, 1).empty());
    EXPECT_TRUE(
        reportsOnce([&] { EXPECT_TRUE(isUniform(blockThresholdBright(image, 4, 0, 0, 1), 0)); }));
}

TEST(RemoveBrightPixels, DropsTheClippedLevelsFromTheMask)
{
    const cv::Mat image = row<uchar>({10, 10, 200, 230, 255});
    // Kept mask entries retain their value, so 7 does not become 255. The entry at level 200 is
    // cleared, the one at 255 stays.
    EXPECT_TRUE(matches(removeBrightPixels(image, row<uchar>({7, 0, 255, 0, 255}), 1),
                        row<uchar>({7, 0, 0, 0, 255})));
    EXPECT_THROW(removeBrightPixels(image, cv::Mat(), 1), cv::Exception);
    EXPECT_THROW(removeBrightPixels(image, filled(1, 2, 255), 1), cv::Exception);
    EXPECT_THROW(removeBrightPixels(noise(1, 5, CV_16UC1), filled(1, 5, 255), 1), cv::Exception);
}

TEST(TailThresholds, WorkInPlace)
{
    cv::Mat image = runsOf({{5, 1}, {100, 9}});
    thresholdAboveLowTail(image, image, 0.95f);
    EXPECT_TRUE(matches(image, runsOf({{0, 1}, {255, 9}})));
    thresholdAboveLowTail(filled(2, 2, 9), image, 0.95f);
    EXPECT_TRUE(isUniform(image, 0));

    image = row<uchar>({3, 99, 100, 200});
    // The limit itself is already removed, and source and target may be the same image.
    keepBelow(image, image, 100);
    EXPECT_TRUE(matches(image, row<uchar>({3, 99, 0, 0})));
}

TEST(ThresholdByColumnWeights, SelectsFromTheWeightedLevelOn)
{
    const cv::Mat image = matrix<uchar>({{10, 10}, {9, 20}});
    // The column thresholds are 20 * 0.5 = 10 and 40 * 0.5 = 20, and a pixel equal to its
    // threshold is selected. The surplus third weight is ignored.
    EXPECT_TRUE(matches(thresholdByColumnWeights(image, row<double>({20, 40, 7}), 0.5f),
                        matrix<uchar>({{255, 0}, {0, 255}})));
    for (const cv::Mat& weights : {row<double>({1}), row<float>({1, 1}), cv::Mat(0, 2, CV_64FC1)})
        EXPECT_TRUE(reportsOnce(
            [&] { EXPECT_TRUE(isUniform(thresholdByColumnWeights(image, weights, 0), 0)); }));
}

TEST(RowThresholds, TreatEachRowOnItsOwn)
{
    const cv::Mat image = asView(matrix<uchar>({{10, 10, 40, 20}, {200, 230, 200, 210}}));
    // The row means are 20 and 210 with a deviation of 12.2 each, so only 40 and 230 lie above
    // 32.2 and 222.2.
    EXPECT_TRUE(
        matches(thresholdRowsByMean(image, 1), matrix<uchar>({{0, 0, 255, 0}, {0, 255, 0, 0}})));
    // The second pixel is compared with the mean of 10, 10 and 40 less 2, which is 18, so it stays
    // 0.
    EXPECT_TRUE(matches(adaptiveThresholdRows(image, 3, 2),
                        matrix<uchar>({{255, 0, 255, 0}, {0, 255, 0, 255}})));
}
