/*
 * Runs the whole detection on a made-up wheel and checks the measurements, the templates, the
 * drawing and the log, then tests periodic cropping by itself. `Scene` holds a valid input that a
 * test alters before it calls `detect`, and the `Detect` fixture adds a log capture around it.
 * Angular positions count 3600 steps to the turn, counterclockwise from the right, so up is 900
 * and left is 1800.
 */
#include "plugin/torvik.h"

#include "standin/standinhost.h"
#include "support/logcapture.h"
#include "support/testsupport.h"
#include "zento/zentomath.h"

#include <climits>
#include <limits>

namespace {

XJ_DETECTOR_ROI_DATA circles(const std::vector<cv::Vec3f>& list)
{
    return standin::circlesOn(cv::Mat(), list);
}

/// A valve above the centre, a spoke to its left and a reference mark below it.
struct Scene {
    Scene()
    {
        in.center = {200, 150};
        in.ROI = circles({{200, 49.5f, 10.3f}});
        in.barROI = circles({{100, 150, 20}});
        in.StartROI = circles({{200, 270, 15}});
        in.barNum = 5;
    }

    bool detect() { return Torvik().detect(gray, in, out, display); }

    // A view has gaps between its rows, so code that took the image for one continuous block would
    // read wrong pixels.
    cv::Mat gray = asView(noise(300, 400));
    cv::Mat display = filled(300, 400, 0, CV_8UC3);
    InputParam in;
    OutputParam out;
};

class Detect : public testing::Test, public Scene
{
protected:
    LogCapture log;
};

/// A circle far enough out to stand at an angular position to within a thousandth of a step.
XJ_DETECTOR_ROI_DATA circleAtPosition(cv::Point2f center, double position)
{
    // Image rows grow downwards, hence the minus sign on the sine. At 1e6 pixels a step is about
    // 1745 pixels long, which makes the rounding to float negligible.
    const double radians = position / 3600 * 2 * CV_PI;
    return circles({{float(center.x + 1e6 * std::cos(radians)),
                     float(center.y - 1e6 * std::sin(radians)), 5}});
}

} // namespace

TEST_F(Detect, MeasuresTheCirclesAndCutsBothTemplatesFromTheValvesRing)
{
    // Filled beforehand to show which outputs a run clears: the base image and the weights go, the
    // background stays.
    out.baseImage = out.weightMat = out.background = noise(2, 2);
    ASSERT_TRUE(detect());
    EXPECT_EQ(out.valveDis, 100.5f);
    EXPECT_EQ(out.valveWidth, 10.3f);
    EXPECT_EQ(out.startDis, 120);
    EXPECT_EQ(out.valveOffset, 900);
    EXPECT_EQ(out.startOffset, 2700);
    EXPECT_EQ(out.withinOffset, 2700);

    cv::Mat ring;
    polarUnwrap(gray, ring, {200, 150}, 60, 140, 3600);
    // The valve spans 10.3 to either side of column 900 and of distance 100.5. That gives column
    // 889.7 and row 100.5 - 10.3 - 60 = 30.2, both cut down to whole numbers, and a side of 20.
    EXPECT_TRUE(matches(out.valveTemplate, ring(cv::Rect(889, 30, 20, 20))));
    // The spoke's radius of 20 sets the columns, 1780 to 1820, but the rows are the valve's.
    EXPECT_TRUE(matches(out.barTemplate, ring(cv::Rect(1780, 30, 40, 20))));
    EXPECT_TRUE(out.baseImage.empty() && out.weightMat.empty());
    EXPECT_FALSE(out.background.empty());
    EXPECT_EQ(log.lines, LogLines{"warning: outPut param flagCircle : 0"});
}

TEST_F(Detect, DrawsEachMarkInItsColour)
{
    ASSERT_TRUE(detect());
    const cv::Vec3b blue(255, 0, 0), green(0, 255, 0), red(0, 0, 255), none(0, 0, 0);
    // Points are x, y and colours are in BGR order. (200, 262) and (200, 278) are both 8 away from
    // the reference mark's centre, yet the upper one is green: green runs from there towards the
    // wheel's centre and covers the blue.
    const std::pair<cv::Point, cv::Vec3b> marks[] = {
        {{210, 50}, red},    {{202, 50}, blue},   {{206, 50}, none},   {{120, 150}, red},
        {{102, 150}, blue},  {{192, 270}, blue},  {{200, 278}, blue},  {{215, 270}, green},
        {{202, 270}, green}, {{200, 262}, green}, {{200, 200}, green}, {{200, 152}, red}};
    for (const auto& [pixel, color] : marks)
        EXPECT_EQ(display.at<cv::Vec3b>(pixel), color) << pixel;
}

TEST_F(Detect, TakesTheSmallestValveAndTheFirstSpokeFromFirstShapesOnly)
{
    // `tiny` would win by its radius of 1, but it is second in its list. The other entries have
    // another shape type or too few numbers.
    const RoiShape tiny{kRoiShapeCircle, {1, 1, 1}};
    const QList<QList<RoiShape>> noCircles{{}, {{2, {1, 1, 1}}, tiny}, {{kRoiShapeCircle, {1, 1}}}};
    // The sign of a radius is ignored, so -8 and 8 tie and the earlier circle, straight above the
    // centre, is taken.
    in.ROI.items = noCircles + circles({{300, 150, 12}, {200, 90, -8}, {100, 150, 8}}).items;
    // For spokes the order decides, not the size: 25 is used although 3 follows. The template is 2
    // * 25 wide and, from the valve, 2 * 8 high.
    in.barROI.items = noCircles + circles({{100, 150, -25}, {200, 90, 3}}).items;
    ASSERT_TRUE(detect());
    EXPECT_EQ(out.valveWidth, 8);
    EXPECT_EQ(out.valveOffset, 900);
    EXPECT_EQ(out.barTemplate.size(), cv::Size(50, 16));
}

TEST_F(Detect, AMissingSpokeOrReferenceIsAPointAtTheOrigin)
{
    in.barROI = in.StartROI = {};
    ASSERT_TRUE(detect());
    EXPECT_TRUE(out.barTemplate.empty());
    // The distance from (200, 150) to the origin.
    EXPECT_EQ(out.startDis, 250);
    EXPECT_EQ(out.startOffset, 1431); // 180 degrees less atan(3 / 4)
}

TEST_F(Detect, CountsTheValveFromTheTaughtSpokeOrTheOneBefore)
{
    // Spokes stand a quarter of a step early, which keeps every difference off a whole number.
    // Truncation then takes a negative difference up to the next step.
    const struct {
        // With 5 spokes a step is 720. The count runs counterclockwise from the taught spoke, and
        // from the one before it once it would reach 2880. For valve 3500 and spoke 100, 3400.75
        // is too far, so 3400.75 + 720 - 3600 gives 520. For 100 and 3500, -3399.25 is cut to
        // -3399 and a full turn makes it 201. The last two cases lie on either side of the 2880
        // limit.
        int valve, spoke, within;
    } cases[] = {{1000, 900, 100},  {850, 900, 670}, {3500, 100, 520}, {100, 3500, 201},
                 {2000, 100, 1900}, {79, 800, 2880}, {80, 800, 0}};
    for (const auto& c : cases) {
        in.ROI = circleAtPosition(in.center, c.valve + 0.5);
        in.barROI = circleAtPosition(in.center, c.spoke - 0.25);
        ASSERT_TRUE(detect());
        EXPECT_EQ(out.valveOffset, c.valve);
        EXPECT_EQ(out.withinOffset, c.within) << c.valve;
    }
}

TEST_F(Detect, WithoutValveCoreTheSpokeStandsInAndTheSpokeCountIsNotNeeded)
{
    in.flagCircle = 2;
    in.barNum = 0;
    // Marker values: `startOffset` must keep its 77, while `withinOffset` must be reset to 0.
    out.startOffset = out.withinOffset = 77;
    ASSERT_TRUE(detect());
    EXPECT_EQ(out.valveOffset, 1800);
    EXPECT_EQ(out.withinOffset, 0);
    EXPECT_EQ(out.startOffset, 77);
    EXPECT_EQ(out.valveDis, 100.5f);
    EXPECT_TRUE(out.valveTemplate.empty());
    EXPECT_EQ(out.barTemplate.size(), cv::Size(40, 20));
    EXPECT_EQ(log.lines, LogLines{"warning: outPut param flagCircle : 2"});
}

TEST_F(Detect, NoSpokesFailsAfterTheTemplatesWereCut)
{
    // The spoke count is checked late, so offsets and templates are already set on failure, but
    // the valve's distance and width are not.
    in.barNum = 0;
    EXPECT_FALSE(detect());
    EXPECT_EQ(out.startOffset, 2700);
    EXPECT_FALSE(out.valveTemplate.empty() || out.barTemplate.empty());
    EXPECT_EQ(out.valveDis, 0);
    EXPECT_EQ(out.valveWidth, 0);
    EXPECT_EQ(log.lines.back(), "warning: barNum cannot be negative or ZERO");
}

TEST_F(Detect, RefusesBadInputBeforeItDrawsOrWrites)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const std::vector<std::function<void(Scene&)>> faults = {
        [](Scene& s) { s.in.ROI = s.in.barROI = {}; },
        [](Scene& s) { s.in.ROI.items = {{}}; },
        [](Scene& s) { s.gray = noise(300, 400, CV_16UC1); },
        [](Scene& s) { s.in.center.x = nan; },
        [](Scene& s) { s.in.center.y = -3e9f; },
        [](Scene& s) {
            s.in.ROI = circles({{1, 1, nan}});
        },
        [](Scene& s) {
            s.in.ROI = circles({{infinity, 1, 1}});
        },
        [](Scene& s) {
            s.in.ROI = circles({{1, 1, 500.1f}});
        },
        [](Scene& s) {
            s.in.barROI = circles({{1, 1, 2e9f}});
        },
        [](Scene& s) {
            s.in.StartROI = circles({{1, nan, 1}});
        },
        [](Scene& s) { s.in.angleSteps = 0; }};
    // A new scene per fault keeps the faults apart. The blank display and the zero distance show
    // that the input was refused before any work on it.
    for (std::size_t i = 0; i < faults.size(); ++i) {
        Scene scene;
        faults[i](scene);
        EXPECT_FALSE(scene.detect()) << i;
        EXPECT_TRUE(isUniform(scene.display, 0)) << i;
        EXPECT_EQ(scene.out.startDis, 0) << i;
    }
    EXPECT_EQ(log.lines, LogLines{});
}

TEST_F(Detect, SurvivesTheLargestInputThatItAccepts)
{
    // 2^24 - 1, within the range where a float still holds every whole number. The valve lies as
    // far to the right of the centre as above it, hence 450.
    const float far = 16777215;
    in.center = {-far, far};
    in.ROI = circles({{far, -far, 500}});
    in.barROI = in.StartROI = circles({{0, 0, far}});
    in.barNum = INT_MAX;
    ASSERT_TRUE(detect());
    EXPECT_EQ(out.valveOffset, 450);
    // The spoke is far wider than the ring, so its template stops at one full turn. The height is
    // twice the largest valve radius accepted, 500.
    EXPECT_EQ(out.barTemplate.size(), cv::Size(3600, 1000));
}

TEST(CropPeriodic, JoinsTheEndsAndStaysInsideTheImage)
{
    const cv::Mat ring = asView(matrix<uchar>({{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}}));
    // Columns wrap with a period of 5 and rows are clipped. Columns 3 to 6 of row 1 are thus 3, 4,
    // 0 and 1. INT_MIN is 2 modulo 5, so that crop starts at column 2, and its huge width ends
    // after one period. A row of -7 moves up to 0, and a row below the image gives an empty crop.
    const std::pair<cv::Rect, cv::Mat> cases[] = {
        {{3, 1, 4, 1}, row<uchar>({8, 9, 5, 6})},
        {{-1, 0, 3, 2}, matrix<uchar>({{4, 0, 1}, {9, 5, 6}})},
        {{3, 0, 2, 1}, row<uchar>({3, 4})},
        {{1, 1, 2, 9}, row<uchar>({6, 7})},
        {{4, 1, 2, INT_MAX}, row<uchar>({9, 5})},
        {{INT_MIN, -7, INT_MAX, 1}, row<uchar>({2, 3, 4, 0, 1})},
        {{1, 0, 0, 2}, cv::Mat()},
        {{1, 0, -3, 2}, cv::Mat()},
        {{4, 5, 2, 2}, cv::Mat()}};
    for (const auto& [rect, expected] : cases) {
        cv::Mat inPlace = ring.clone(), crop;
        EXPECT_TRUE(Torvik().cropPeriodic(ring, crop, rect, 5));
        Torvik().cropPeriodic(inPlace, inPlace, rect, 5);
        EXPECT_TRUE(matches(crop, expected)) << rect;
        EXPECT_TRUE(matches(inPlace, expected)) << rect;
        // The crop has memory of its own even where the rectangle does not wrap and a view would
        // do.
        EXPECT_NE(crop.datastart, ring.datastart);
    }
    cv::Mat crop;
    EXPECT_TRUE(reportsOnce([&] { Torvik().cropPeriodic(ring, crop, {0, 0, 1, 1}, 0); }));
}
