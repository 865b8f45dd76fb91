/*
 * Compares several ways of resizing, reducing, rotating and cropping with OpenCV's own functions
 * or with sums worked out by hand. The cases aim at fractional cells, leftover pixels, regions at
 * or beyond the border, and camera-sized frames where rounding errors could add up. Where a
 * function returns a view, the data pointer is compared as well, since callers then share pixels
 * with the source.
 */
#include "cvutils/resample.h"

#include "support/testsupport.h"

#include <opencv2/imgproc.hpp>

#include <climits>

TEST(PyrDownResize, AreaResizesToAPowerOfTwoTimesTheTargetAndThenHalves)
{
    // The target size is rounded up and then doubled while it still fits the region. For 0.125 the
    // target is 13x10, and 52x40 fits into 100x80 while 104x80 does not, so two halvings follow. A
    // vertical scale of 0 or NaN takes the horizontal one. 0.3f is slightly more than 0.3, so 100
    // columns become 31.
    const cv::Mat image = noise(120, 130);
    const cv::Rect roi(5, 7, 100, 80);
    const struct {
        float sx, sy;
        cv::Size resized;
        int halvings;
    } cases[] = {{0.25f, 0, {100, 80}, 2},
                 {0.125f, NAN, {52, 40}, 2},
                 {0.125f, 0.5f, {26, 80}, 1},
                 {0.3f, 1, {31, 80}, 0}};
    for (const auto& c : cases) {
        cv::Mat expected;
        cv::resize(image(roi), expected, c.resized, 0, 0, cv::INTER_AREA);
        for (int i = 0; i < c.halvings; ++i)
            cv::pyrDown(expected, expected);
        EXPECT_TRUE(matches(pyrDownResize(image, roi, c.sx, c.sy), expected)) << c.sx;
    }
}

TEST(PyrDownResize, ReportsScalesAndRegionsThatItCannotServe)
{
    const cv::Mat image = noise(10, 10);
    // Enlarging is reported but still carried out, so 4 columns become 8.
    EXPECT_EQ(reportsOf([&] {
                  EXPECT_EQ(pyrDownResize(image, {0, 0, 4, 4}, 2, 0).cols, 8);
              }),
              Reports{"outSz.width <= inSz.width&&outSz.height <= inSz.height"});
    // The second region starts at INT_MAX, so its right edge overflows an int. Both are reported
    // first and then throw.
    for (const cv::Rect& roi : {cv::Rect(8, 0, 4, 4), {INT_MAX, 1, 1, 1}}) {
        EXPECT_EQ(reportsOf([&] { EXPECT_THROW(pyrDownResize(image, roi, 1, 0), cv::Exception); }),
                  Reports{"(imgRt | rtbbox).area() == imgRt.area()"});
    }
    EXPECT_TRUE(reportsOnce([&] {
        EXPECT_TRUE(pyrDownResize(image, {0, 0, 4, 4}, 0, 1).empty());
    }));
    EXPECT_TRUE(reportsOnce([&] {
        EXPECT_TRUE(pyrDownResize(image, {0, 0, 4, 0}, 1, 1).empty());
    }));
}

TEST(ResizeByAreaSum, SumsFractionalCellsAndOnlyInterpolatesWhatGrows)
{
    // Each cell is 1.5 columns wide and two rows high: 2 + 4/2 + 10 + 20/2 = 24 and 4/2 + 6 + 20/2
    // + 30 = 48.
    const cv::Mat image = asView(matrix<uchar>({{2, 4, 6}, {10, 20, 30}}));
    EXPECT_TRUE(matches(resizeByAreaSum(image, {2, 1}), row<double>({24, 48}), 0.01));
    // The width grows and is interpolated to 0, 10, 30, 40. The height shrinks, so its two rows
    // are summed, which doubles these values.
    EXPECT_TRUE(matches(resizeByAreaSum(matrix<uchar>({{0, 40}, {0, 40}}), {4, 1}),
                        row<double>({0, 20, 60, 80}), 0.02));
    // Nothing shrinks here, so the values are interpolated without any summing.
    EXPECT_TRUE(matches(resizeByAreaSum(row<uchar>({0, 40}), {4, 1}), row<uchar>({0, 10, 30, 40})));
    EXPECT_TRUE(reportsOnce([&] { EXPECT_TRUE(resizeByAreaSum(image, {0, 1}).empty()); }));
    EXPECT_TRUE(reportsOnce([] {
        EXPECT_TRUE(resizeByAreaSum(noise(4, 4, CV_8UC3), {2, 2}).empty());
    }));
}

TEST(ResizeByAreaSum, GivesRightSumsForCameraFrames)
{
    // Both sides shrink by exactly 16, so a cell sum is the mean of its 256 pixels times 256.
    const cv::Mat frame = noise(2064, 2448);
    cv::Mat means;
    frame.convertTo(means, CV_64F);
    cv::resize(means, means, {153, 129}, 0, 0, cv::INTER_AREA);
    // The last cells lack a quarter of a thousandth of their last row and column.
    EXPECT_TRUE(matches(resizeByAreaSum(frame, means.size()), means * 256, 2));
}

TEST(ResizeByAreaSum, KeepsAFlatImageFlatOverThousandsOfCells)
{
    // The sizes are nearly equal, so cell edges fall at fractional positions. An error in the step
    // would build up along thousands of cells and show as uneven sums. The second case expects 200
    // * 10944 / 5454, about 401.3.
    const std::pair<cv::Size, cv::Size> cases[] = {{{2448, 2048}, {2355, 2032}},
                                                   {{5472, 2}, {5454, 1}}};
    for (const auto& [from, to] : cases) {
        const double sum = 200.0 * from.area() / to.area();
        EXPECT_TRUE(
            isUniform(resizeByAreaSum(filled(from.height, from.width, 200), to), sum, sum * 0.005));
    }
}

TEST(BlockReductions, DropWhatIsLeftOver)
{
    // Blocks of 2x2 fit twice across and once down. The 99s fill the leftover column and row, so
    // one that leaked in would change the results.
    const cv::Mat image =
        asView(matrix<uchar>({{1, 2, 10, 20, 99}, {3, 4, 30, 41, 99}, {99, 99, 99, 99, 99}}));
    cv::Mat out = image.clone();
    EXPECT_TRUE(blockReduce(out, out, {2, 2}, cv::REDUCE_MAX));
    EXPECT_TRUE(matches(out, row<uchar>({4, 41})));
    blockReduce(filled(7, 5, 1, CV_32FC2), out, {2, 3}, cv::REDUCE_SUM);
    EXPECT_TRUE(matches(out, filled(2, 2, 6, CV_32FC2)));

    out = image.clone();
    // Only the size of the rectangle counts, as its origin (9,9) lies outside the image. The means
    // 2.5 and 25.25 round to 3 and 25.
    blockDownsample(out, out, {9, 9, 2, 2});
    EXPECT_TRUE(matches(out, row<uchar>({3, 25})));
    EXPECT_EQ(reportsOf([&] {
                  blockDownsample(noise(4, 4, CV_32FC1), out, {0, 0, 2, 2});
              }),
              Reports{"img.type() == CV_8UC1"});
    // After the report the output still gets its reduced size, filled with zeros.
    EXPECT_TRUE(matches(out, filled(2, 2, 0)));

    // A block with no area, a negative side or a side larger than the image gives an empty output.
    // The outputs start non-empty so that this shows.
    for (const cv::Size block : {cv::Size(0, 2), {2, -1}, {6, 1}, {1, 4}}) {
        cv::Mat reduced = noise(1, 1), sampled = noise(1, 1);
        EXPECT_TRUE(blockReduce(image, reduced, block, cv::REDUCE_AVG));
        blockDownsample(image, sampled, {cv::Point(), block});
        EXPECT_TRUE(reduced.empty() && sampled.empty()) << block;
    }
}

TEST(StretchAndRotate, ResampleAsTheirNamesSay)
{
    // Between each pair of neighbours their mean is inserted, so three samples become five.
    EXPECT_TRUE(matches(stretchX2(row<uchar>({2, 5, 9})), row<float>({2, 3.5f, 5, 7, 9})));
    EXPECT_TRUE(stretchX2(cv::Mat()).empty());

    cv::Mat expected;
    cv::rotate(noise(6, 6), expected, cv::ROTATE_90_COUNTERCLOCKWISE);
    // The middle of a 6x6 image is (2.5, 2.5), so a quarter turn maps pixels exactly onto pixels.
    // At 45 degrees the corner looks outside the source and becomes 0.
    EXPECT_TRUE(matches(rotateAround(asView(noise(6, 6)), {2.5f, 2.5f}, 90), expected));
    EXPECT_EQ(rotateAround(filled(21, 21, 200), {10, 10}, 45).at<uchar>(0, 0), 0);
}

TEST(CropWithPadding, SharesInsideTheImageAndPadsACopyAtItsEdge)
{
    const cv::Mat image = matrix<uchar>({{1, 2}, {3, 4}});
    EXPECT_EQ(cropWithPadding(image, {1, 1, 1, 1}).data, image.ptr(1, 1));
    // The region covers columns -1 to 2 and rows 1 to 2, so only the pixels 3 and 4 come from the
    // image. A region that merely touches the right edge is all padding, but one starting beyond
    // it throws.
    EXPECT_TRUE(matches(cropWithPadding(image, {-1, 1, 4, 2}),
                        matrix<uchar>({{0, 3, 4, 0}, {0, 0, 0, 0}})));
    EXPECT_TRUE(matches(cropWithPadding(image, {2, 0, 2, 1}), row<uchar>({0, 0})));
    EXPECT_THROW(cropWithPadding(image, {5, 0, 2, 1}), cv::Exception);
}

TEST(GetDefectRoi, IsAClippedView)
{
    const cv::Mat image = noise(10, 10);
    // A margin of 2 around the corner pixel would be 5x5, and clipping leaves 3x3.
    const cv::Mat corner = getDefectRoi(image, cv::Point(0, 0), 2);
    // The points span columns 4 to 6 and rows 8 to 9. The margin widens this to columns 3 to 7 and
    // rows 7 to 10, of which row 10 is cut off.
    const cv::Mat box = getDefectRoi(image, std::vector<cv::Point>{{4, 8}, {6, 9}}, 1);
    EXPECT_EQ(corner.size(), cv::Size(3, 3));
    EXPECT_EQ(corner.data, image.data);
    EXPECT_EQ(box.size(), cv::Size(5, 3));
    EXPECT_EQ(box.data, image.ptr(7, 3));
    EXPECT_TRUE(getDefectRoi(image, cv::Point(50, -50), 2).empty());
}
