/*
 * Checks how a gray image is split at a level found from its histogram, from the whole
 * thresholding call down to the Otsu and Huang searches. Expected levels are worked out by hand on
 * tiny inputs, except that Otsu on noise is compared with OpenCV. The image tests check the
 * returned level together with the mask, in which a pixel passes when it lies strictly above that
 * level.
 */
#include "zento/zentothreshold.h"

#include "support/testsupport.h"

#include <opencv2/imgproc.hpp>

namespace {

cv::Mat histogramOf(std::initializer_list<std::pair<int, float>> bins)
{
    cv::Mat hist = filled(256, 1, 0, CV_32FC1);
    for (const auto& [level, count] : bins)
        hist.at<float>(level) = count;
    return hist;
}

} // namespace

TEST(ThresholdImage, EachRuleFindsItsLevelAndCanBeInverted)
{
    // The eight pixels add up to 2, 4, 5 and 8 at levels 10, 20, 128 and 200. Method 2 with 0.5
    // needs four of them and stops at 20; method 3 with 5 stops at 128. Asking for 9 pixels, or
    // for a fraction of 1.1, is never met and gives -1, so the plain mask selects everything.
    const cv::Mat image = runsOf({{10, 2}, {20, 2}, {128, 1}, {200, 3}});
    const struct {
        int method;
        double param;
        int level;
    } cases[] = {{0, 127.9, 127}, {0, 200, 200}, {7, 15, 15}, {2, 0.5, 20}, {2, 1.1, -1},
                 {3, 0, 0},       {3, 5, 128},   {3, 9, -1},  {4, 0, 20},   {8, 0, 20}};
    for (const auto& c : cases) {
        cv::Mat plain, inverted = image.clone();
        EXPECT_EQ(thresholdImage(image, plain, c.param, c.method, emptyMat), c.level) << c.method;
        // Adding 100 inverts the mask but not the level. Source and destination are one matrix,
        // which covers working in place.
        EXPECT_EQ(thresholdImage(inverted, inverted, c.param, c.method + 100, emptyMat), c.level);
        EXPECT_TRUE(matches(plain, image > c.level)) << c.method;
        EXPECT_TRUE(matches(inverted, image <= c.level)) << c.method;
    }
}

TEST(ThresholdImage, TheMaskShapesTheLevelButEveryPixelIsBinarised)
{
    const cv::Mat image = runsOf({{10, 4}, {100, 2}, {200, 2}});
    cv::Mat binary;
    // The mask hides the four pixels of 10, leaving 100 and 200 to be separated. Without it the
    // split after 10 would win, with a between-class variance of 4900 against 4800.
    EXPECT_EQ(thresholdImage(image, binary, 0, emThreshOtsu, runsOf({{0, 4}, {255, 4}})), 100);
    EXPECT_TRUE(matches(binary, image > 100));
    EXPECT_EQ(thresholdImage(image, binary, 0.5, emThreshFraction, filled(1, 8, 0)), -1);

    EXPECT_EQ(reportsOf([&] { thresholdImage(image, binary, 5, emThreshFixed, noise(2, 2)); }),
              Reports{"src.rows == mask.rows && src.cols == mask.cols"});
}

TEST(ThresholdImage, TheListFormUsesItsFirstParameter)
{
    cv::Mat binary;
    EXPECT_EQ(thresholdImage(noise(4, 4), binary, std::vector<double>{}, 0, emptyMat), 0);
    EXPECT_TRUE(binary.empty());
    EXPECT_EQ(thresholdImage(noise(4, 4), binary, std::vector<double>{90, 5}, 0, emptyMat), 90);
}

TEST(HistThreshold, OtsuAgreesWithOpenCV)
{
    cv::Mat image = noise(64, 64);
    // Darkening 40 of the 64 rows through the view gives Otsu two unequal populations to separate.
    image.rowRange(0, 40) /= 4;
    cv::Mat hist, binary;
    int total = 0;
    calcGrayHist(image, hist, total, emptyMat);
    EXPECT_EQ(total, 4096);
    EXPECT_EQ(histThreshold(hist, total, 0, emThreshOtsu),
              cv::threshold(image, binary, 0, 255, cv::THRESH_OTSU));
    EXPECT_TRUE(reportsOnce([] { EXPECT_EQ(histThreshold(noise(9, 1), 9, 0, emThreshOtsu), -1); }));
}

TEST(HuangThreshold, SplitsTwoClustersWhateverThePixelCount)
{
    // At the larger scale the sums pass 2^32 and every score lies above 1e7.
    for (const float n : {1.0f, 1e8f}) {
        EXPECT_EQ(huangThreshold(histogramOf({{20, n}, {30, n}, {200, 3 * n}, {210, 3 * n}})), 30)
            << n;
    }
}

TEST(HuangThreshold, WithoutACandidateGivesTheLowestOccupiedLevel)
{
    EXPECT_EQ(huangThreshold(histogramOf({{50, 3}, {51, 9}})), 50);
    EXPECT_EQ(huangThreshold(histogramOf({{255, 3}})), 255);
    EXPECT_EQ(huangThreshold(histogramOf({})), 0);
}
