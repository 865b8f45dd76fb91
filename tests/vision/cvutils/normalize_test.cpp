/*
 * Checks functions that change brightness or contrast, most of them steered by a mask, against
 * hand-computed rows or a direct recomputation. The mask usually chooses which pixels are
 * measured, while the resulting mapping applies to all pixels; zScoreNormalize also clears the
 * unselected ones. Flat or empty input and shared buffers are covered too, since a zero range or
 * deviation would otherwise be a divisor.
 */
#include "cvutils/normalize.h"

#include "support/testsupport.h"

#include <opencv2/imgproc.hpp>

#include <climits>

TEST(ShiftMeanTo, AddsTheTruncatedDifferenceToTheChosenMean)
{
    const cv::Mat image = runsOf({{100, 9}, {200, 1}});
    // The plain mean is 110, and 120.7 - 110 is cut to 10. Types 1 and 2 measure from 100, the
    // mean without the 200, and so shift by 20. Sums above 255 saturate.
    for (const auto& [type, shift] : {std::pair{0, 10}, {1, 20}, {2, 20}, {5, 120}}) {
        EXPECT_TRUE(matches(shiftMeanTo(image, {}, 120.7f, 0.95f, type),
                            runsOf({{100 + shift, 9}, {std::min(255, 200 + shift), 1}})));
    }
}

TEST(EqualizeHistMasked, MapsEveryPixelByTheSelectedOnes)
{
    const cv::Mat image = row<uchar>({5, 10, 15, 20, 200});
    cv::Mat out = image.clone(), expected;
    equalizeHistMasked(out, out, row<uchar>({0, 1, 0, 1, 0}));
    // Half of the selected pixels are at or below 10, so 10 and 15 map to 255 / 2 = 127, while
    // values below the first selected one map to 0.
    EXPECT_TRUE(matches(out, row<uchar>({0, 127, 127, 255, 255})));

    equalizeHistMasked(image, out, filled(1, 5, 0));
    EXPECT_TRUE(matches(out, image));
    equalizeHistMasked(image, out, cv::Mat());
    cv::equalizeHist(image, expected);
    EXPECT_TRUE(matches(out, expected));
}

TEST(NormalizeRange, StretchesTheSelectedExtremes)
{
    const cv::Mat image = row<uchar>({0, 50, 100, 150});
    // The selected range 50 to 150 is stretched by 2. The unselected 0 would become -90 and
    // saturates to 0.
    EXPECT_TRUE(matches(normalizeRange(image, 10, 210, row<uchar>({0, 1, 1, 1})),
                        row<uchar>({0, 10, 110, 210})));
    EXPECT_TRUE(isUniform(normalizeRange(filled(2, 2, 7, CV_32FC1), 10, 210, {}), 10));
}

TEST(MaskedNormalizations, GiveAnEmptyMatrixForAnEmptyImage)
{
    EXPECT_TRUE(normalizeRange(cv::Mat(), 0, 255, filled(4, 4, 1)).empty());
    EXPECT_TRUE(shiftMeanTo(cv::Mat(), filled(4, 4, 1), 128, 1, 0).empty());
}

TEST(NormalizeRowsByMax, BringsEachMaximumToExactlyOne)
{
    // The comparison is exact; multiplying by a rounded reciprocal could miss 1. A row of zeros
    // stays zero.
    EXPECT_TRUE(matches(normalizeRowsByMax(matrix<float>({{41, 20.5f}, {0, 0}, {1, 4}})),
                        matrix<float>({{1, 0.5f}, {0, 0}, {0.25f, 1}})));
    EXPECT_TRUE(
        matches(normalizeRowsByMax(row<double>({1, 2, 4, 8})), row<double>({.125, .25, .5, 1})));
}

TEST(ZScoreNormalize, ClearsWhatIsNotFullySelectedAndRefusesAFlatImage)
{
    cv::Mat maskThenResult = row<uchar>({255, 255, 1, 1, 0});
    // One matrix is mask and destination, so the mask must be read before it is overwritten. Only
    // the value 255 counts as fully selected; pixels with mask 1 are cleared.
    EXPECT_TRUE(
        zScoreNormalize(row<uchar>({10, 30, 10, 30, 99}), maskThenResult, CV_32F, maskThenResult));
    EXPECT_TRUE(matches(maskThenResult, row<float>({-1, 1, 0, 0, 0}), 1e-6));

    cv::Mat untouched;
    EXPECT_FALSE(zScoreNormalize(filled(3, 3, 5), untouched, -1, {}));
    // Summing many copies of such a value can leave a tiny deviation from rounding, which must
    // still count as flat.
    EXPECT_FALSE(zScoreNormalize(filled(100, 100, 1234.567, CV_32FC1), untouched, -1, {}));
    EXPECT_TRUE(untouched.empty());
}

TEST(LocalNormalize, NormalisesEachWindowAndKeepsTheBorder)
{
    const cv::Mat image = noise(7, 9);
    cv::Mat expected = image.clone(), inPlace = asView(image);
    for (int y = 2; y < 5; ++y) {
        for (int x = 2; x < 7; ++x) {
            cv::Scalar mean, deviation;
            cv::meanStdDev(image(cv::Rect(x - 2, y - 2, 5, 5)), mean, deviation);
            const double value = 128 + 120 * (image.at<uchar>(y, x) - mean[0]) / deviation[0];
            // The value is truncated by int before it is saturated. Since the call runs in place,
            // its windows must still see the original pixels.
            expected.at<uchar>(y, x) = cv::saturate_cast<uchar>(int(value));
        }
    }
    EXPECT_TRUE(localNormalize(inPlace, inPlace, 2, 128, 120));
    EXPECT_TRUE(matches(inPlace, expected));

    cv::Mat out;
    // For r = 3 the window is 7 pixels, as tall as the image; for INT_MAX the size 2 * r + 1 would
    // overflow.
    for (const int r : {3, -1, INT_MAX})
        EXPECT_FALSE(localNormalize(image, out, r, 128, 50));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(localNormalize(filled(4, 4, 77), out, 1, 128, 50));
    EXPECT_TRUE(isUniform(out(cv::Rect(1, 1, 2, 2)), 128));
}

TEST(BoxFilterMasked, AveragesTheSelectedPixelsAndCountsMaskValuesAsTheyAre)
{
    const cv::Mat image = row<uchar>({10, 30, 99, 99, 99, 250});
    const cv::Mat mask = asView(row<uchar>({1, 1, 0, 0, 0, 1}));
    // The first pixel averages 30, 10 and the mirrored 30 to 23. The fourth has no selected pixel
    // in its window and becomes 0.
    const cv::Mat expected = row<uchar>({23, 20, 30, 0, 250, 250});
    cv::Mat out, color, expectedColor;
    boxFilterMasked(image, out, mask, CV_32F, {3, 1});
    EXPECT_TRUE(matches(out, expected));
    // Mask values serve as counts in the divisor, so 255 makes the means 255 times smaller: 250 /
    // 255 rounds to 1.
    boxFilterMasked(image, out, mask * 255, CV_32F, {3, 1});
    EXPECT_TRUE(matches(out, row<uchar>({0, 0, 0, 0, 1, 1})));

    cv::cvtColor(image, color, cv::COLOR_GRAY2BGR);
    cv::cvtColor(expected, expectedColor, cv::COLOR_GRAY2BGR);
    boxFilterMasked(color, color, mask, CV_32FC3, {3, 1});
    EXPECT_TRUE(matches(color, expectedColor));
}
