/*
 * Checks calcColMean, which gives one mean per column, and calcRowMean, which gives one per row.
 * Hand-made inputs show the rounding and the range of the sums, and noise is compared with cv::sum
 * for the supported depths and channel counts. Unsupported types are reported and give an empty
 * matrix, but the typed templates report a channel mismatch and still compute.
 */
#include "cvutils/means.h"

#include "support/testsupport.h"

TEST(LineMeans, TruncateIntegersTowardZero)
{
    EXPECT_TRUE(matches(calcColMean(matrix<uchar>({{1, 2}, {2, 3}, {2, 4}})), row<uchar>({1, 3})));
    // -5 / 2 becomes -2, where rounding down would give -3.
    EXPECT_TRUE(
        matches(calcRowMean(matrix<short>({{-3, -2}, {3, 4}})), matrix<short>({{-2}, {3}})));
    // The sum of two values near INT_MAX does not fit 32 bits, so it must be held in a wider type.
    EXPECT_TRUE(
        matches(calcColMean(matrix<int>({{INT_MAX}, {INT_MAX - 1}})), row<int>({INT_MAX - 1})));
    EXPECT_TRUE(isUniform(calcRowMean(filled(1, 4, 1e9, CV_32SC1)), 1e9));
    // In single precision the 1 would be lost.
    EXPECT_TRUE(
        matches(calcColMean(matrix<float>({{1e8f}, {1}, {-1e8f}, {0}})), row<float>({0.25f})));
    // Each column sums to 255000, more than 16 bits can hold.
    EXPECT_TRUE(isUniform(calcColMean(filled(1000, 3, 255)), 255));
}

TEST(LineMeans, AgreeWithOpenCVsSumsForEveryHandledType)
{
    for (const int depth : {CV_8U, CV_16S, CV_32S, CV_32F, CV_64F}) {
        for (int channels = 1; channels <= 4; ++channels) {
            const cv::Mat image = asView(noise(300, 4, CV_MAKETYPE(depth, channels)));
            cv::Mat expected(1, image.cols, image.type());
            for (int x = 0; x < image.cols; ++x) {
                cv::Scalar mean = cv::sum(image.col(x));
                // Depths below CV_32F are the integer ones, whose means are truncated.
                for (double& value : mean.val)
                    value = depth < CV_32F ? std::trunc(value / 300) : value / 300;
                // Assigning a Scalar to the column header writes into expected's own pixels.
                expected.col(x) = mean;
            }
            EXPECT_TRUE(matches(calcColMean(image), expected, 1e-9)) << image.type();
            EXPECT_TRUE(matches(calcRowMean(asView(image.t())), expected.t(), 1e-9))
                << image.type();
        }
    }
}

TEST(LineMeans, ReportOtherTypes)
{
    const Reports notImplemented{"false && \"not implemented\""};
    for (const int type : {CV_16UC1, CV_8SC1, CV_8UC(5)}) {
        EXPECT_EQ(reportsOf([&] { EXPECT_TRUE(calcColMean(cv::Mat(2, 2, type)).empty()); }),
                  notImplemented);
        EXPECT_EQ(reportsOf([&] { EXPECT_TRUE(calcRowMean(cv::Mat(2, 2, type)).empty()); }),
                  notImplemented);
    }

    cv::Mat means;
    EXPECT_EQ(reportsOf([&] {
                  means = calcColMean_<float>(row<cv::Vec2b>({{1, 2}}));
              }),
              Reports{"iMat.channels() == 1"});
    EXPECT_TRUE(matches(means, row<float>({1})));
    EXPECT_EQ(reportsOf([&] {
                  means = calcRowMean_<uchar, 2>(row<uchar>({1, 4}));
              }),
              Reports{"iMat.channels() == cn"});
    // The single channel is averaged to (1 + 4) / 2 = 2, and the second output channel is 0.
    EXPECT_TRUE(matches(means, row<cv::Vec2b>({{2, 0}})));
}
