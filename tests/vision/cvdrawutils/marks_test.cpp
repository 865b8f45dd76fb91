/*
 * Checks the drawing of outlines, segments, marks and peaks, and the rotation matrix for moving
 * points. Most tests draw on a fresh black canvas and compare it pixel by pixel with the same
 * figure made by plain cv::line calls. Scaled drawing maps a coordinate v to (v + 0.5) * scale, so
 * that marks sit on the centres of enlarged pixels.
 */
#include "cvdrawutils.h"

#include "support/testsupport.h"

#include <opencv2/imgproc.hpp>

#include <cfloat>

namespace {

const cv::Scalar kInk(255);

cv::Mat drawn(const std::function<void(cv::Mat&)>& draw)
{
    cv::Mat canvas = filled(100, 100, 0);
    draw(canvas);
    return canvas;
}

cv::Mat lines(const std::vector<cv::Vec4i>& segments)
{
    return drawn([&](cv::Mat& canvas) {
        for (const cv::Vec4i& s : segments)
            cv::line(canvas, {s[0], s[1]}, {s[2], s[3]}, kInk);
    });
}

} // namespace

TEST(RotationMatrix, TurnsClockwiseAndPutsTheCentreAtTheTranslation)
{
    float m[6];
    makeRotationMatrix(m, {10, 20}, 90, 2, 100, 200);
    // The offset from the centre is (1, 3), doubled (2, 6). A clockwise quarter turn with y
    // pointing down makes it (-6, 2), and adding (100, 200) gives (94, 202).
    float x = 11, y = 23;
    transformPoint(x, y, m);
    EXPECT_NEAR(x, 94, 1e-4);
    EXPECT_NEAR(y, 202, 1e-4);

    makeRotationMatrix(m, {1, 0}, 0, 1e300, 0, 0);
    // The entries would be 1e300 and -1e300, which do not fit a float and are limited to its range
    // instead of becoming infinite.
    EXPECT_EQ(std::pair(m[0], m[2]), std::pair(FLT_MAX, -FLT_MAX));
    EXPECT_TRUE(std::isnan(clampToFloat(NAN)));
}

TEST(Outlines, JoinTheRoundedPoints)
{
    using Points = std::vector<cv::Point2f>;
    const Points triangle{{1.6f, 2.4f}, {20, 2}, {20, 20}};
    // The corner (1.6, 2.4) rounds to (2, 2). Both outline functions draw the closing side.
    const cv::Mat closed = lines({{2, 2, 20, 2}, {20, 2, 20, 20}, {20, 20, 2, 2}});
    const std::pair<std::function<void(cv::Mat&)>, cv::Mat> cases[] = {
        {[&](cv::Mat& m) { drawPolygon(m, triangle, kInk); }, closed},
        {[&](cv::Mat& m) { drawPolylines(m, triangle, kInk); }, closed},
        {[](cv::Mat& m) {
             drawPolygon(m, Points{{1, 1}, {9, 4}}, kInk);
         },
         lines({{1, 1, 9, 4}})},
        {[](cv::Mat& m) {
             drawPolygon(m, Points{{1, 1}}, kInk);
         },
         lines({})},
        {[](cv::Mat& m) { drawPolylines(m, {}, kInk); }, lines({})},
        {[](cv::Mat& m) {
             // With scale 4, x = 1 becomes 1.5 * 4 = 6 and y = 5 becomes 5.5 * 4 = 22.
             drawSegment(m, {1, 2, 3, 5}, kInk, 4);
         },
         lines({{6, 10, 14, 22}})},
        {[](cv::Mat& m) {
             // An end at 1e30 does not fit an int, so it has to be cut to the image before it is
             // converted.
             drawSegment(m, {50, 7, 1e30f, 7}, kInk);
         },
         lines({{50, 7, 99, 7}})},
        {[](cv::Mat& m) { drawPointMark(m, 1, 2, kInk, 4.0f, 2); },
         lines({{5, 9, 6, 9}, {5, 10, 6, 10}})},
        {[](cv::Mat& m) { drawPointMark(m, NAN, NAN, kInk, 3); }, lines({})},
        {[](cv::Mat& m) {
             drawRotatedRect(m, {{10.6f, 10.6f}, {0, 0}, 0}, kInk, 0);
         },
         lines({{10, 10, 11, 11}})},
        {[](cv::Mat& m) {
             // Size 10 times scale 2 gives a side of 20, hence the edges at 40 and 60; the angle
             // 90 points the direction line down.
             drawRotatedSquare(m, {10, 99}, {50, 50, 90, 2}, kInk);
         },
         lines({{40, 40, 60, 40},
                {60, 40, 60, 60},
                {60, 60, 40, 60},
                {40, 60, 40, 40},
                {50, 50, 50, 80}})}};
    for (const auto& c : cases)
        EXPECT_TRUE(matches(drawn(c.first), c.second)) << &c - cases;
}

TEST(Outlines, KeepTheirSlopeTowardsAFarEnd)
{
    for (const cv::Vec4i& s : {cv::Vec4i(0, -30000000, 99, 200000000),
                               {50, 50, 1000000000, -250000000},
                               {-1000000000, -500000000, 1000000000, 500000000}}) {
        // A float holds each of these ends exactly, so a difference can only come from the
        // drawing.
        const std::vector<cv::Point2f> ends{cv::Point(s[0], s[1]), cv::Point(s[2], s[3])};
        // A closed polyline of two points is drawn there and back, and the way back may light
        // other pixels.
        const cv::Vec4i back(s[2], s[3], s[0], s[1]);
        EXPECT_TRUE(matches(drawn([&](cv::Mat& m) { drawSegment(m, s, kInk); }), lines({s})));
        EXPECT_TRUE(matches(drawn([&](cv::Mat& m) { drawPolygon(m, ends, kInk); }), lines({s})));
        EXPECT_TRUE(
            matches(drawn([&](cv::Mat& m) { drawPolylines(m, ends, kInk); }), lines({s, back})));
    }

    // Only the direction line, from a centre far to the left, reaches the image.
    const cv::RotatedRect far({-1e8f, 0}, {0, 0}, 2e-5f);
    // The far end lies at y = 4e8 * sin(2e-5 degrees) = 139.6, cut to 139. Rounding the tiny angle
    // to 0 would leave the line on row 0.
    EXPECT_TRUE(matches(drawn([&](cv::Mat& m) { drawRotatedRect(m, far, kInk, 400000000); }),
                        lines({{-100000000, 0, 300000000, 139}})));
}

TEST(DrawPeaks, TicksStandAcrossTheOrientationAndGrowWithTheScale)
{
    EXPECT_TRUE(matches(drawn([](cv::Mat& m) {
                            drawPeaks(m, {{10.2f, 4.7f, 0, 0}}, false, 1, kInk, kInk);
                        }),
                        lines({{11, 5, 11, 5}})));
    const struct {
        float scale;
        int center, from, to, thickness;
    } cases[] = {{1, 6, 4, 7, 1}, {2, 11, 8, 14, 1}, {4, 22, 16, 28, 2}, {8, 44, 36, 51, 3}};
    for (const auto& c : cases) {
        const cv::Mat expected = drawn([&](cv::Mat& m) {
            cv::line(m, {c.from, c.center}, {c.to, c.center}, 100, c.thickness, cv::LINE_AA);
            m.at<uchar>(c.center, c.center) = 255;
        });
        const cv::Mat ticks = drawn([&](cv::Mat& m) {
            drawPeaks(m, {{5, 5, 0, -90}}, true, c.scale, kInk, 100);
        });
        EXPECT_TRUE(matches(ticks, expected)) << c.scale;
    }
}

TEST(DrawPeaks, DrawsTheRandomTickColourFirst)
{
    cv::RNG copy = cv::theRNG();
    uchar draws[6];
    for (uchar& draw : draws)
        draw = uchar(copy.next() % 256);
    cv::Mat canvas = filled(1, 1, 0, CV_8UC4);
    drawPeaks(canvas, {{-0.5f, -0.5f, 0, 0}}, false, 1, 0, 0);
    // A colour of 0 asks for a random one. The first three draws go to the tick colour although no
    // ticks are drawn, and the dot takes the other three from red to blue. Skipping the unused
    // draws would change the dot's colour.
    EXPECT_EQ(canvas.at<cv::Vec4b>(0), cv::Vec4b(draws[5], draws[4], draws[3], 255));
    EXPECT_EQ(cv::theRNG().state, copy.state);
}
