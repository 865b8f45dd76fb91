/*
 * Checks colour conversion, channel access, colour distances and the filling of lookup tables.
 * Pixels are in OpenCV's blue, green, red order, and 8-bit hue counts half degrees from 0 to 179.
 * Unsupported types are reported, and the tests then confirm that existing output is unchanged or
 * that a returned map is all zero.
 */
#include "cvutils/color.h"

#include "support/testsupport.h"

#include <opencv2/imgproc.hpp>

TEST(ConvertColor, ConvertsOrSharesAndSaysWhich)
{
    const cv::Mat gray = row<uchar>({76}), red = row<cv::Vec3b>({{0, 0, 255}});
    const cv::Mat redWithAlpha = row<cv::Vec4b>({{0, 0, 255, 9}});
    const struct {
        decltype(&convertToBGR) convert;
        cv::Mat src, expected;
    } cases[] = {{convertToBGR, gray, filled(1, 1, 76, CV_8UC3)},
                 {convertToBGR, red, red},
                 {convertToBGR, redWithAlpha, red},
                 {convertToGray, gray, gray},
                 {convertToGray, red, gray},
                 {convertToGray, redWithAlpha, gray}};
    for (const auto& c : cases) {
        // An image that already has the wanted type is shared instead of copied, so the return
        // value tells the caller whether the result has pixels of its own.
        const bool converts = c.src.type() != c.expected.type();
        cv::Mat dst;
        EXPECT_EQ(c.convert(c.src, dst), converts);
        EXPECT_EQ(dst.data != c.src.data, converts);
        EXPECT_EQ(reportsOf([&] { EXPECT_FALSE(c.convert(noise(2, 2, CV_8UC2), dst)); }),
                  Reports{"false && \"unsupported image conversion.\""});
        // The refused two-channel image must not have touched the earlier result.
        EXPECT_TRUE(matches(dst, c.expected));
    }

    // Both headers share pixels at first, so the conversion has to write to new ones or the source
    // would change too.
    cv::Mat swapped = red;
    convertColorInPlace(swapped, cv::COLOR_BGR2RGB);
    EXPECT_EQ(swapped.data[0], 255);
    EXPECT_EQ(red.data[0], 0);
}

TEST(Channels, AreCopiedOutAndWrittenBack)
{
    cv::Mat image = row<cv::Vec3b>({{1, 2, 3}, {4, 5, 6}});
    // Channel 2 is copied out before channel 0 is written, which turns (1, 2, 3) into (3, 2, 3).
    setChannel(image, 0, getChannel(image, 2));
    EXPECT_TRUE(matches(getFirstChannel(image), row<uchar>({3, 6})));
    for (const int idx : {-1, 3}) {
        EXPECT_TRUE(getChannel(image, idx).empty());
        EXPECT_TRUE(reportsOnce([&] { setChannel(image, idx, filled(1, 2, 0)); }));
    }
    EXPECT_THROW(setChannel(image, 1, filled(5, 5, 0)), cv::Exception);
    EXPECT_TRUE(matches(image, row<cv::Vec3b>({{3, 2, 3}, {6, 5, 6}})));
    EXPECT_TRUE(getFirstChannel(cv::Mat()).empty());
}

TEST(GreenBlueMeasures, SaturateAndGiveZeroWithoutBlue)
{
    const cv::Mat image =
        row<cv::Vec3b>({{100, 60, 9}, {1, 200, 9}, {50, 0, 9}, {0, 200, 9}, {0, 10, 9}});
    // The first pixel gives 60 / 100 * 100 - 10 = 50. The second saturates at 255, the third would
    // be -10 and becomes 0, and pixels without blue give 0.
    EXPECT_TRUE(matches(calcGreenBlueRatio(image, 100, 10), row<uchar>({50, 255, 0, 0, 0})));
    EXPECT_TRUE(
        matches(calcGreenBlueDistance(image, 0.005f, 77, 10), row<uchar>({51, 255, 0, 0, 0})));
}

TEST(SampleColors, DrawsRowThenColumnFromACopyOfTheGenerator)
{
    const cv::Mat image = asView(noise(3, 5, CV_8UC3));
    cv::RNG rng(7);
    std::vector<cv::Point> samples;
    sampleColors(image, samples, rng, 1);
    sampleColors(image, samples, rng, 1000);
    sampleColors(image, samples, rng, -1);
    // One sample comes from the first call and 15 from the second, which is limited to the number
    // of pixels; a negative count adds none.
    ASSERT_EQ(samples.size(), 16u);
    // The row must be drawn before the column to follow the same sequence. The caller's generator
    // has not moved, which is also why both calls begin with the same sample.
    const int y = rng.uniform(0, 3);
    const auto pixel = image.at<cv::Vec3b>(y, rng.uniform(0, 5));
    EXPECT_EQ(samples[0], cv::Point(pixel[0], pixel[1]));
    EXPECT_EQ(samples[1], samples[0]);
    EXPECT_TRUE(reportsOnce([&] { sampleColors(noise(3, 5), samples, rng, 9); }));
    EXPECT_TRUE(reportsOnce([&] { sampleColors(cube(CV_8UC3), samples, rng, 9); }));
    EXPECT_EQ(samples.size(), 16u);
}

TEST(HueToBGR, RendersAtFullSaturation)
{
    const cv::Mat hue = row<uchar>({0, 60}), value = row<uchar>({100, 50});
    EXPECT_TRUE(matches(hueToBGR(hue, nullptr), row<cv::Vec3b>({{0, 0, 255}, {0, 255, 0}})));
    EXPECT_TRUE(matches(hueToBGR(hue, &value), row<cv::Vec3b>({{0, 0, 100}, {0, 50, 0}})));
}

TEST(HsvDistance, IsMeasuredOnTheCone)
{
    EXPECT_EQ(hsvDistance({10, 200, 0}, {90, 30, 0}), 0);
    EXPECT_EQ(hsvDistance({10, 0, 50}, {90, 0, 80}), 30);
    // Full saturation and value put a colour 510 from the axis, and hues 90 apart are opposite
    // each other, hence 1020. At value 0 all colours meet in the tip.
    EXPECT_NEAR(hsvDistance({0, 255, 255}, {90, 255, 255}), 1020, 0.01);
    // With pi / 180 for a degree this would be 17.8.
    EXPECT_NEAR(hsvDistance({0, 255, 255}, {179, 255, 255}), 18.4, 0.01);
}

TEST(ColorDistanceMaps, MeasureFromTheTruncatedMean)
{
    const cv::Mat grays = asView(row<cv::Vec3b>({{0, 0, 10}, {0, 0, 21}}));
    // The red mean 15.5 is cut to 15, so the distances are 5 and 6.
    EXPECT_TRUE(matches(colorDistanceToMean(grays), row<float>({5, 6})));
    // 49 * (1.0 / 49) is below 1.
    EXPECT_TRUE(
        matches(colorDistanceToRegionMean(grays, cv::Mat(7, 7, CV_8UC3, cv::Scalar(0, 0, 16))),
                row<float>({6, 5})));
    EXPECT_TRUE(reportsOnce([] { EXPECT_TRUE(isUniform(colorDistanceMap(noise(2, 2), {}), 0)); }));
    EXPECT_TRUE(
        reportsOnce([] { EXPECT_TRUE(isUniform(colorDistanceMap(cube(CV_8UC3), {}), 0)); }));
}

TEST(InRangeMulti, UnitesTheRanges)
{
    const cv::Mat image = row<uchar>({1, 5, 6, 9});
    // Both bounds are inclusive, and 5 may lie in two ranges; the ranges are combined whatever
    // their keys.
    EXPECT_TRUE(matches(inRangeMulti(image, {{2, {1, 5}}, {0, {5, 5}}, {1, {9, 20}}}),
                        row<uchar>({255, 255, 0, 255})));
    EXPECT_TRUE(isUniform(inRangeMulti(image, {}), 0));
}

TEST(FillColorLut, WritesOnlyTheEntriesInTheSpanAndInTheTable)
{
    cv::Mat gray = asView(filled(5, 1, 0));
    // The bounds lose their fractions and may come in reverse order, so this fills entries 1 and
    // 2. A bound of 1e30 is cut at the end of the table, and a span wholly below 0 writes nothing.
    fillColorLut(2.9, 1.9, gray, 7);
    fillColorLut(4, 1e30, gray, 8);
    fillColorLut(-50, -1, gray, 9);
    EXPECT_TRUE(matches(gray.t(), row<uchar>({0, 7, 7, 0, 8})));

    cv::Mat color = filled(1, 3, 0, CV_8UC3);
    // Each channel has its own span. Blue fills entry 0, green starts at entry 1 because 0 is
    // below 0.5, and red runs from 2 down to 1 and, unlike the grey form, fills nothing.
    fillColorLut({-9, 0.5, 2}, {0, 300, 1}, color, 7);
    EXPECT_TRUE(matches(color, row<cv::Vec3b>({{7, 0, 0}, {0, 7, 0}, {0, 7, 0}})));

    cv::Mat twoChannels = filled(1, 2, 0, CV_8UC2);
    // There are more bounds than channels here, and the third must not lead to writes beyond the
    // pixel.
    fillColorLut({0, 0, 0}, {255, 255, 255}, twoChannels, 7);
    EXPECT_TRUE(isUniform(twoChannels, 7));
}
