/*
 * Draws rectangles into small masks, or lists their outlines, and checks contour measures, filters
 * and mask operations against hand-worked results. maskWith builds inputs and expected masks
 * alike, so a case reads as rectangles in and rectangles out. Outlines run through pixel centres,
 * so a square 3 pixels wide encloses an area of 2 * 2 = 4. Several calls pass one object as input
 * and output, so the functions must cope with that aliasing.
 */
#include "cvutils/contours.h"

#include "support/shapes.h"
#include "support/testsupport.h"

#include <opencv2/imgproc.hpp>

#include <climits>

namespace {

using Contour = std::vector<cv::Point>;
using Contours = std::vector<Contour>;

// Holes are cut after the regions are painted, so a hole wins where the two overlap.
cv::Mat maskWith(const std::vector<cv::Rect>& regions, const std::vector<cv::Rect>& holes = {})
{
    cv::Mat mask = filled(40, 40, 0);
    for (const cv::Rect& region : regions)
        mask(region) = 255;
    for (const cv::Rect& hole : holes)
        mask(hole) = 0;
    return mask;
}

} // namespace

TEST(ShapeMeasures, MatchTheirHandCalculations)
{
    EXPECT_FLOAT_EQ(calcCircularity(outlineOf({0, 0, 3, 3})), 1 / CV_PI);
    EXPECT_EQ(calcCircularity({{4, 4}}), 0);
    EXPECT_EQ(calcAspectRatio({10, 4}), 2.5);
    EXPECT_EQ(calcAspectRatio({4, 10}), 2.5);
    EXPECT_EQ(calcAspectRatio({0, 5}), 0);
    EXPECT_EQ(calcContourPixelCount({}), 0);
    EXPECT_EQ(calcContourPixelCount({{4, 4}}), 1);
    // The enclosed area of 4 is added to the 8 border pixels.
    EXPECT_EQ(calcContourPixelCount(outlineOf({0, 0, 3, 3})), 4 + 8);
}

TEST(FilterContoursByArea, ReturnsTheLargestsIndexBeforeFiltering)
{
    // The areas are 2 * 5 = 10 and 5 * 10 = 50.
    const Contour small = outlineOf({0, 0, 3, 6}), large = outlineOf({0, 0, 6, 11});
    Contours contours{small, large, large};
    // An area equal to the limit is dropped. The result indexes the list as it was before the
    // call, and the first of two equal areas wins: 1, although the large ones then sit at 0 and 1.
    EXPECT_EQ(filterContoursByArea(contours, 10), 1);
    EXPECT_EQ(contours, (Contours{large, large}));
    EXPECT_EQ(filterContoursByArea(contours, 50), 0);
    EXPECT_EQ(filterContoursByArea(contours, 0), -1);
}

TEST(RemoveSmallRegions, DropsSpecksAndFillsPinholesInANewMask)
{
    const cv::Rect region(5, 5, 25, 25), hole(8, 8, 10, 10);
    const cv::Mat original = maskWith({region, {35, 35, 2, 2}}, {hole, {25, 25, 1, 1}});
    // Both headers share one buffer, so the function must give mask a new one or the speck in
    // original would vanish too.
    cv::Mat mask = original;
    removeSmallRegions(mask, 10);
    EXPECT_TRUE(matches(mask, maskWith({region}, {hole})));
    EXPECT_EQ(original.at<uchar>(35, 35), 255);
    removeSmallRegions(mask, 1e6);
    EXPECT_TRUE(isUniform(mask, 0));
}

TEST(FilterContours, EachLimitDropsItsOwnKindAndLetsEqualsPass)
{
    const Contour square = outlineOf({0, 0, 11, 11}); // area 100, aspect 1, circularity 0.53
    const Contour bar = outlineOf({0, 20, 21, 3});    // area 40, length 20, aspect 10
    const Contours all{outlineOf({0, 0, 2, 2}), bar, square};
    // A contour needs enough area or enough length, not both: the bar's area of 40 is below 100 in
    // the second case, yet its length of 20 lets it pass. Aspect and circularity must hold as
    // well.
    const struct {
        int minArea;
        double minLength, minAspect, maxCircularity;
        Contours passing;
    } cases[] = {{0, 0, 0, 1, {bar, square}},
                 {100, 20, 1, calcCircularity(square), {bar, square}},
                 {41, 21, 0, 1, {square}},
                 {101, 20, 0, 1, {bar}},
                 {0, 0, 10, 1, {bar}},
                 {0, 0, 0, 0.5, {bar}},
                 {0, 0, 11, 1, {}}};
    for (const auto& c : cases) {
        Contours list = all;
        Contour largest{{7, 7}};
        filterContours(list, {}, list, c.minArea, c.minLength, c.minAspect, c.maxCircularity,
                       &largest);
        // The three inputs stay in front and the passing contours are appended behind them.
        EXPECT_EQ(Contours(list.begin() + 3, list.end()), c.passing) << &c - cases;
        EXPECT_EQ(largest, (c.passing.empty() ? Contour{{7, 7}} : c.passing.back()));
    }
}

TEST(FilterRegions, CountsTheMasksOwnPixelsAndChangesThemInPlace)
{
    const cv::Rect solid(2, 2, 10, 10);
    // The frame encloses more than the solid square does, but has only 76 pixels.
    const cv::Mat mask = asView(maskWith({solid, {15, 15, 20, 20}}, {{16, 16, 18, 18}}));
    Contour largest;
    // The solid has exactly 10 * 10 = 100 pixels, though its outline encloses only 9 * 9 = 81.
    filterRegions(mask, 100, 99, 0, 1, &largest);
    EXPECT_TRUE(matches(mask, maskWith({solid})));
    EXPECT_EQ(cv::boundingRect(largest), solid);
}

TEST(FillConvexHulls, FillsANotchInPlace)
{
    cv::Mat mask = maskWith({{5, 5, 20, 20}}, {{10, 5, 5, 10}});
    fillConvexHulls(mask, mask);
    EXPECT_TRUE(matches(mask, maskWith({{5, 5, 20, 20}})));
}

TEST(CloseContourRegions, BridgesVerticalGapsOnePixelUpAndLeft)
{
    const cv::Rect upper(20, 10, 2, 7), lower(20, 19, 2, 2);
    cv::Mat mask = maskWith({upper, lower});
    closeContourRegions(mask, {outlineOf(upper)}, 0.9f);
    // The closed block would cover x 20-21 and y 10-20; it is added one pixel up and left, and the
    // old pixels stay.
    EXPECT_TRUE(matches(mask, maskWith({upper, lower, {19, 9, 2, 11}})));

    cv::Mat corner = maskWith({{39, 39, 1, 1}, {5, 5, 1, 1}});
    closeContourRegions(corner, {{{39, 39}}, {{5, 5}}}, 1);
    // The contour in the last row and column adds nothing, but the next one is still handled.
    EXPECT_TRUE(matches(corner, maskWith({{39, 39, 1, 1}, {5, 5, 1, 1}, {4, 4, 1, 1}})));
}

TEST(GetContourMask, CutsTheMaskToOneContour)
{
    cv::Rect roi;
    EXPECT_TRUE(matches(getContourMask(filled(9, 9, 7), {{2, 3}, {4, 3}, {2, 5}}, &roi),
                        matrix<uchar>({{7, 7, 7}, {7, 7, 0}, {7, 0, 0}})));
    EXPECT_EQ(roi, cv::Rect(2, 3, 3, 3));
    EXPECT_THROW(getContourMask(filled(4, 4, 1), {{1, INT_MAX}}, nullptr), cv::Exception);
}

TEST(FillPolygonWithHoles, TheModesDifferInOffsetAndInTheHolesOutline)
{
    const Contour outer = outlineOf({10, 10, 15, 15});
    const Contours holes{outlineOf({14, 14, 5, 5})};
    cv::Mat dense = maskWith({}), plain = maskWith({}), fitted;
    fillPolygonWithHoles(dense, outer, holes, {2, 3}, true);
    fillPolygonWithHoles(plain, outer, holes, {2, 3}, false);
    fillPolygonWithHoles(fitted, outer, holes, {2, 3}, true);
    // With true the offset is subtracted, 10 - 2 = 8 and 10 - 3 = 7, and the hole's one-pixel
    // outline stays filled. With false it is added and the whole hole is cleared.
    EXPECT_TRUE(matches(dense, maskWith({{8, 7, 15, 15}}, {{13, 12, 3, 3}})));
    EXPECT_TRUE(matches(plain, maskWith({{12, 13, 15, 15}}, {{16, 17, 5, 5}})));
    // An empty destination is allocated to the outer contour's bounding box.
    EXPECT_TRUE(matches(fitted, dense(cv::Rect(8, 7, 15, 15))));
}

TEST(MakeCircleMask, TruncatesTheRadius)
{
    // A radius of 1.9 acts as 1; rounded to 2 it would fill all five columns.
    EXPECT_TRUE(matches(makeCircleMask(1, 5, CV_32FC1, {2, 0}, 1.9, 7, cv::FILLED, cv::LINE_8, 0),
                        row<float>({0, 7, 7, 7, 0})));
}
