/*
 * Checks the rasterising of pixel-dense outlines into 8-bit masks, and an index sort. The three
 * values after the outline are background, fill and border, and the last argument is the image
 * position of the canvas's top left pixel. An empty canvas is created to fit the outline, whereas
 * an existing one is drawn into and clips it.
 */
#include "cvdrawutils.h"

#include "support/shapes.h"
#include "support/testsupport.h"

#include <opencv2/imgproc.hpp>

#include <climits>

TEST(DrawDensePolygon, FitsACanvasWhenThereIsNone)
{
    cv::Mat square, pair;
    // The position (5, 5) has no effect here, because the new canvas starts at the outline's own
    // corner.
    drawDensePolygon(square, outlineOf({10, 20, 3, 3}), 1, 2, 3, {5, 5});
    drawDensePolygon(pair, {{7, 7}, {9, 7}}, 1, 2, 3, {});
    EXPECT_TRUE(matches(square, matrix<uchar>({{3, 3, 3}, {3, 2, 3}, {3, 3, 3}})));
    EXPECT_TRUE(matches(pair, row<uchar>({3, 1, 3})));

    cv::Point corner(4, 4);
    EXPECT_TRUE(createPolygonCanvas({}, 1, corner).empty());
    EXPECT_EQ(corner, cv::Point(4, 4));
}

TEST(DrawDensePolygon, FillsTracedContoursLikeOpenCVAndClipsThem)
{
    cv::Mat blobs;
    cv::GaussianBlur(noise(80, 80), blobs, {}, 2);
    std::vector<std::vector<cv::Point>> contours;
    // The contours must keep every pixel, since the function under test expects dense outlines.
    cv::findContours(blobs > 127, contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
    ASSERT_GT(contours.size(), 10u);

    const cv::Rect window(10, 15, 50, 40);
    for (std::size_t i = 0; i < contours.size(); ++i) {
        cv::Mat expected = filled(80, 80, 9), canvas = filled(80, 80, 9);
        cv::drawContours(expected, contours, int(i), 100, cv::FILLED);
        cv::drawContours(expected, contours, int(i), 200);
        cv::Mat view = canvas(window);
        drawDensePolygon(view, contours[i], 0, 100, 200, window.tl());
        // Subtracting this position in int would overflow; the outline must land outside and leave
        // no value 1 behind.
        drawDensePolygon(view, contours[i], 0, 1, 1, {INT_MIN, INT_MAX});
        EXPECT_TRUE(matches(view, expected(window))) << i;
        // The view shares its pixels with the canvas, so once it is reset, any other value left in
        // the canvas was written outside the window.
        view = 9;
        EXPECT_TRUE(isUniform(canvas, 9)) << i;
    }
}

TEST(DrawDensePolygon, ARowWithOneCrossingIsNotFilled)
{
    // The right side jumps two rows, so only the left one crosses below row 1.
    cv::Mat canvas;
    drawDensePolygon(canvas, {{0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 1}}, 0, 1, 2, {});
    EXPECT_TRUE(matches(canvas, matrix<uchar>({{2, 1, 1, 2}, {2, 0, 0, 0}, {2, 0, 0, 2}})));
}

TEST(DrawDensePolygon, ReportsAndDrawsNothingForBadInput)
{
    cv::Mat none, floats = filled(3, 3, 7, CV_32FC1);
    EXPECT_EQ(reportsOf([&] {
                  drawDensePolygon(none, {{0, 0}, {1, 1}, {2, 0}}, 1, 2, 3, {});
              }),
              Reports{"false && \"drawDensePolygon: not closed polygon, or not dense\""});
    EXPECT_EQ(reportsOf([&] { drawDensePolygon(none, {}, 1, 2, 3, {}); }),
              Reports{"!poly.empty()"});
    EXPECT_EQ(reportsOf([&] {
                  drawDensePolygon(floats, outlineOf({0, 0, 3, 3}), 1, 2, 3, {});
              }),
              Reports{"canvas.depth() == CV_8U && canvas.channels() == 1"});
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(isUniform(floats, 7));
}

TEST(SortIndices, SortsARangeAndStaysInsideTheVector)
{
    using Indices = std::vector<std::size_t>;
    std::vector<int> values{30, 10, 40, 20};
    const auto less = [](int& a, int& b) { return a < b; };
    EXPECT_EQ(sortIndices(values, less, 0, 0), (Indices{1, 3, 0, 2}));
    // The last argument is the first index, so this covers indices 1 and 2. A range that runs too
    // far is cut at the end, 0 before the start means up to the end, and a start past the end
    // gives nothing.
    EXPECT_EQ(sortIndices(values, less, 2, 1), (Indices{1, 2}));
    EXPECT_EQ(sortIndices(values, less, 9, 2), (Indices{3, 2}));
    EXPECT_EQ(sortIndices(values, less, 0, 9), Indices{});
}
