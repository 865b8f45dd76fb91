/*
 * Checks the functions that turn images, peaks and points into pictures for display. Each returns
 * a new picture, and the expected pixels are worked out by hand or taken from a second route to
 * the same result.
 */
#include "cvdrawutils/views.h"

#include "support/testsupport.h"

#include <climits>

TEST(MakeColorView, EnlargesBlockWiseIntoPixelsOfItsOwn)
{
    EXPECT_TRUE(
        matches(makeColorView(row<uchar>({1, 9}), 2),
                cv::repeat(row<cv::Vec3b>({{1, 1, 1}, {1, 1, 1}, {9, 9, 9}, {9, 9, 9}}), 2, 1)));
    const cv::Mat color = noise(2, 2, CV_8UC3);
    EXPECT_NE(makeColorView(color, 1).data, color.data);
}

TEST(MakeNormalizedView, FillsTheRangeUpTo255)
{
    const std::pair<cv::Mat, cv::Mat> cases[] = {
        {row<float>({0.25f, 0.5f}), row<float>({63.75f, 127.5f})},
        {row<uchar>({0, 1}), row<uchar>({0, 255})},
        {row<uchar>({50, 70, 150}), row<uchar>({0, 51, 255})},
        {row<float>({7, 7}), row<float>({0, 0})},
        {row<cv::Vec3b>({{0, 0, 51}}), row<uchar>({75})}};
    for (const auto& [image, view] : cases)
        EXPECT_TRUE(matches(makeNormalizedView(asView(image), 1), view));
}

TEST(MakePeakView, MovesAndTurnsThePeaks)
{
    const cv::Mat image = noise(20, 20);
    const cv::Scalar dot(0, 0, 255), tick(0, 255, 0);
    const cv::Mat direct = makePeakView(image, {{10, 14, 0, 120}}, true, 4, dot, tick);
    EXPECT_EQ(direct.at<cv::Vec3b>(58, 42), cv::Vec3b(0, 0, 255));
    // The offset (2, 0) from the centre (1, 1) doubles and turns by 90 degrees to (0, 4), so the
    // peak moves to (10, 14) and its angle from 30 to 120.
    EXPECT_TRUE(matches(
        makePeakView(image, {{3, 1, 0, 30}}, {1, 1}, 10, 10, 90, 2, true, 4, dot, tick), direct));
}

TEST(MakePointsView, MarksPixelsOrFramesAndSkipsWhatIsOutside)
{
    const std::vector<cv::Point> points{{2, 0}, {-9, 0}, {2, 5}, {INT_MAX, INT_MIN}};
    // A single pixel takes the value modulo 256, so 300 becomes 44, while the frames below
    // saturate it to 255. The extreme point must be skipped without overflowing.
    EXPECT_TRUE(
        matches(makePointsView(filled(1, 5, 0), points, 300, 0, 0), row<uchar>({0, 0, 44, 0, 0})));
    EXPECT_TRUE(
        matches(makePointsView(filled(1, 3, 0, CV_32FC1), points, 9, 0, 0), row<float>({0, 0, 9})));
    EXPECT_TRUE(matches(makePointsView(filled(2, 5, 0), points, 300, 1, 1),
                        matrix<uchar>({{0, 255, 0, 255, 0}, {0, 255, 255, 255, 0}})));
}

TEST(MakeKeypointsView, CirclesEachPointInColour)
{
    const cv::Mat view = makeKeypointsView(filled(30, 30, 0), {{10, 20}});
    ASSERT_EQ(view.type(), CV_8UC3);
    EXPECT_NE(view.at<cv::Vec3b>(20, 13), cv::Vec3b());
    EXPECT_TRUE(isUniform(view.rowRange(0, 14), 0));
}
