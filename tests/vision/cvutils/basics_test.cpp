/*
 * Checks small helpers for limits, rectangles, interpolation, point lists, type conversion,
 * diagnostics and background removal. Most cases sit at the edge of a helper's range, where it has
 * to cut, saturate or report. Interpolation outside the samples is reported and returns 0.
 */
#include "cvutils.h"

#include "support/testsupport.h"

#include <climits>
#include <iostream>

TEST(Clamp, LimitsValuesAndScalars)
{
    EXPECT_EQ(clampValue(5, 0, 3), 3);
    EXPECT_EQ(clampValue(-1, 0, 3), 0);
    // With the limits reversed the upper one wins, and NaN becomes the lower limit.
    EXPECT_EQ(clampValue(2, 3, 1), 1);
    EXPECT_EQ(clampValue<double>(NAN, 1, 2), 1);
    EXPECT_EQ(clampScalar({-5, 10.5, 300, 128}, 0, 255), cv::Scalar(0, 10.5, 255, 128));
}

TEST(RectHelpers, BuildUnclippedAndFitWithoutTestingTheOverlap)
{
    const cv::Mat image(80, 100, CV_8UC1);
    EXPECT_EQ(fitRectToImage({-10, -10, 30, 30}, image), cv::Rect(0, 0, 20, 20));
    // Here x + width does not fit an int, so the right edge has to be limited without forming that
    // sum in int.
    EXPECT_EQ(fitRectToImage({90, 70, INT_MAX, 30}, image), cv::Rect(90, 70, 10, 10));
    // For a rectangle right of the image the width becomes 100 - 120 = -20, so callers must test
    // for an empty result themselves.
    EXPECT_EQ(fitRectToImage({120, 0, 10, 10}, image), cv::Rect(120, 0, -20, 10));
    EXPECT_EQ(rectAroundPoint({1, 5}, 2), cv::Rect(-1, 3, 5, 5));
    // The points span 4 by 2 pixels, and a margin of 2 on each side makes that 8 by 6.
    EXPECT_EQ(boundingRectWithMargin({{1, 5}, {4, 6}}, 2), cv::Rect(-1, 3, 8, 6));
    EXPECT_EQ(euclideanDistance({1, 2}, {4, 6}), 5);
    EXPECT_EQ(getImageCenter(cv::Mat(5, 7, CV_8UC1)), cv::Point2f(3.5f, 2.5f));
    EXPECT_TRUE(sizeDiffers({2, 3}, {2, 4}));
    EXPECT_FALSE(sizeDiffers({2, 3}, {2, 3}));
}

TEST(Interpolation, IsLinearInsideAndReportsTheLastSampleAsOutside)
{
    const cv::Mat table = asView(matrix<double>({{0, 10, 20}, {100, 110, 120}}));
    // The two rows give 12.5 and 112.5 at x = 1.25, and a quarter of the way between them is 37.5.
    EXPECT_EQ(bilinearInterp<double>(table, 1.25f, 0.25f), 37.5);
    EXPECT_EQ(bilinearInterp<uchar>(matrix<uchar>({{0, 5}, {0, 5}}), 0.5f, 0), 2);
    const std::string outside = "x >= 0 && y >= 0 && x < img.cols - 1 && y < img.rows - 1";
    // The point (2, 0) lies on the last column, which has no right neighbour to blend with. NaN
    // fails every comparison and is caught by the same condition.
    for (const cv::Point2f p : {cv::Point2f(2, 0), {0, 1}, {-0.5f, 0}, {NAN, 0}, {0, 1e30f}})
        EXPECT_EQ(reportsOf([&] { EXPECT_EQ(bilinearInterp(table, p.x, p.y), 0); }),
                  Reports{outside});
    // The first report does not end the call, so the bounds check reports as well.
    EXPECT_EQ(reportsOf([] { bilinearInterp(cv::Mat(), 0, 0); }),
              (Reports{"!img.empty()", outside}));
    EXPECT_TRUE(reportsOnce([] { bilinearInterp<double>(noise(2, 2), 0, 0); }));

    const std::vector<double> values{0, 10, 30};
    EXPECT_EQ(linearInterp(values, 1.25f), 15);
    const Reports beyond{"x >= 0 && x < vec.size() - 1"};
    EXPECT_EQ(reportsOf([&] { linearInterp(values, 2); }), beyond);
    EXPECT_EQ(reportsOf([] { linearInterp(std::vector<double>(), 0); }), beyond);
}

TEST(FloorPow2, RoundsDown)
{
    const std::pair<unsigned, unsigned> cases[] = {{0, 0},      {1, 1},       {3, 2},
                                                   {1023, 512}, {1024, 1024}, {UINT_MAX, 1u << 31}};
    for (const auto& [value, power] : cases)
        EXPECT_EQ(floorPow2(value), power);
}

TEST(PointLists, AreReplacedByTheirConversion)
{
    // Both lists start with five entries, so appending or a missing resize would show.
    std::vector<cv::Point3f> spatial(5);
    std::vector<cv::Point2f> flat(5);
    EXPECT_EQ(toPoint3f({{1, 2}, {3, 4}}, spatial, 9), 2);
    EXPECT_EQ(spatial, (std::vector<cv::Point3f>{{1, 2, 9}, {3, 4, 9}}));
    EXPECT_EQ(toPoint2f(spatial, flat), 2);
    EXPECT_EQ(flat, (std::vector<cv::Point2f>{{1, 2}, {3, 4}}));
    EXPECT_EQ(toPoint3f(toPoint2f(spatial), 9), spatial);
}

TEST(ConvertTypeInPlace, SaturatesIntoNewPixels)
{
    const cv::Mat original = row<float>({-3, 300});
    cv::Mat image = original;
    convertTypeInPlace(image, CV_32F);
    // Even a conversion to the same type must allocate, or later writes would reach the original.
    EXPECT_NE(image.data, original.data);
    convertTypeInPlace(image, CV_8U);
    EXPECT_TRUE(matches(image, row<uchar>({0, 255})));
}

TEST(Diagnostics, DescribeAMatrixAndNameMatchMethods)
{
    testing::internal::CaptureStdout();
    // The stream is returned for chaining. The element size is 3 channels of 2 bytes, and negative
    // indentation counts as none.
    printMatInfo(cv::Mat(480, 640, CV_16UC3), 2, 2) << "|";
    printMatInfo(cv::Mat(), -1, -1) << std::flush;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "    rows: 480, cols: 640, channels: 3, elementSize: 6; |"
              "rows: 0, cols: 0, channels: 1, elementSize: 0; ");

    EXPECT_EQ(getMatchMethodName(cv::TM_SQDIFF), "TM_SQDIFF");
    EXPECT_EQ(getMatchMethodName(cv::TM_CCOEFF_NORMED), "TM_CCOEFF_NORMED");
    EXPECT_EQ(getMatchMethodName(6) + getMatchMethodName(-1), "");
}

TEST(RemoveBackground, ScalesTheBackgroundUpBilinearly)
{
    // The background 0, 80 is enlarged to 0, 20, 60, 80. Subtracting it from 50 gives 50, 30 and
    // two negative values, which saturate to 0.
    EXPECT_TRUE(matches(removeBackground(filled(1, 4, 50), row<uchar>({0, 80})),
                        row<uchar>({50, 30, 0, 0})));
}
