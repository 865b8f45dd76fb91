/*
 * Draws a bright disc on an even background and checks the hub that is cut out of it, then covers
 * background subtraction and gray conversion. `hubOf` hands a scene to `extractHub` with a small
 * plain background. The expected sizes are in pixels of a 416-column working image, not of the
 * scene.
 */
#include "plugin/torvik.h"

#include "support/testsupport.h"

#include <opencv2/imgproc.hpp>

namespace {

constexpr int kBackground = 30;
constexpr int kDisc = 200;

cv::Mat sceneWithDisc(cv::Size size, cv::Point center, int radius)
{
    cv::Mat scene = filled(size.height, size.width, kBackground);
    cv::circle(scene, center, radius, kDisc, cv::FILLED);
    return scene;
}

cv::Mat hubOf(const cv::Mat& scene, int thresh = 15)
{
    // Restarts `std::rand`, so a result that depends on it repeats from run to run.
    std::srand(1);
    return Torvik().extractHub(scene, filled(10, 10, kBackground), thresh);
}

} // namespace

TEST(ExtractHub, CutsTheDiscAtTheWorkingScaleDespiteClutter)
{
    // Twice the working width, so the disc's radius there is 100.
    cv::Mat scene = sceneWithDisc({832, 700}, {440, 330}, 200);
    cv::rectangle(scene, cv::Rect(700, 300, 60, 60), kDisc, cv::FILLED);
    // Specks that would be the outermost hit of most rays if they were not removed.
    for (int degrees = 0; degrees < 360; degrees += 6) {
        for (const int radius : {250, 275, 300, 325}) {
            const double angle = (degrees + radius * 0.06) * CV_PI / 180;
            // The specks circle the middle of the 416 by 350 working frame at 125 to 162 pixels.
            // The disc's centre is about 16 away from that middle, so its edge reaches 116 at most
            // and stays clear of them.
            const cv::Point speck(208 + cvRound(radius * std::cos(angle) / 2),
                                  175 + cvRound(radius * std::sin(angle) / 2));
            scene(cv::Rect(speck * 2, cv::Size(6, 6))) = kDisc;
        }
    }
    const cv::Mat before = scene.clone();

    const cv::Mat hub = hubOf(scene);
    ASSERT_EQ(hub.type(), CV_8UC1);
    EXPECT_NEAR(hub.cols, 201, 1);
    EXPECT_EQ(hub.rows, hub.cols);
    EXPECT_EQ(hub.at<uchar>(10, 10), 0);
    // 115 is halfway between the background's 30 and the disc's 200. With the binary flag set, m00
    // counts pixels.
    const cv::Moments disc = cv::moments(hub > 115, true);
    EXPECT_NEAR(disc.m00, CV_PI * 100 * 100, 400);
    EXPECT_NEAR(disc.m10 / disc.m00, hub.cols / 2.0, 1.5);
    EXPECT_NEAR(disc.m01 / disc.m00, hub.rows / 2.0, 1.5);
    EXPECT_TRUE(matches(scene, before));
}

TEST(ExtractHub, CutsADiscThatLeavesTheFrameAtTheBorder)
{
    // 1000 columns shrink by 0.416, so 800 rows become 332. The disc's diameter becomes 349, more
    // than the height, which cuts it at top and bottom.
    const cv::Mat hub = hubOf(sceneWithDisc({1000, 800}, {500, 400}, 420));
    EXPECT_EQ(hub.rows, 332);
    EXPECT_NEAR(hub.cols, 350, 2);
}

TEST(ExtractHub, IsEmptyWhenThereIsNoHubToFind)
{
    const cv::Mat scene = sceneWithDisc({500, 400}, {250, 200}, 150);
    // The disc is 170 brighter than the background, and a threshold equal to that difference
    // already loses it.
    EXPECT_FALSE(hubOf(scene, kDisc - kBackground - 1).empty());
    EXPECT_TRUE(hubOf(scene, kDisc - kBackground).empty());
    EXPECT_TRUE(hubOf(scene.colRange(0, 499)).empty());
    EXPECT_TRUE(hubOf(filled(1, 500, kDisc)).empty());
    EXPECT_TRUE(hubOf(filled(2, 500, kDisc)).empty());
    EXPECT_TRUE(Torvik().extractHub(scene, cv::Mat(), 15).empty());
    EXPECT_EQ(reportsOf([&] {
                  EXPECT_TRUE(Torvik().extractHub(scene, noise(9, 9, CV_8UC3), 15).empty());
              }),
              Reports{"backGroundImg.type() == CV_8UC1"});
}

TEST(SubtractBackground, KeepsOnlyWhatIsBrighter)
{
    EXPECT_TRUE(matches(Torvik().subtractBackground(filled(3, 7, 50), row<uchar>({20, 90})),
                        row<uchar>({0, 40})));
}

TEST(ToGray, WeightsTheFirstChannelAsRed)
{
    for (const int type : {CV_8UC3, CV_8UC4}) {
        // Red weighs 0.299, and 255 * 0.299 rounds to 76. Taken as blue, the same channel would
        // give 29.
        cv::Mat image(1, 1, type, cv::Scalar(255, 0, 0, 9));
        Torvik().toGray(image, image);
        EXPECT_TRUE(matches(image, row<uchar>({76})));
    }
    const cv::Mat gray = noise(2, 2);
    cv::Mat out;
    Torvik().toGray(gray, out);
    // An image with two channels leaves the earlier output as it was.
    Torvik().toGray(noise(3, 3, CV_8UC2), out);
    EXPECT_TRUE(matches(out, gray));
    EXPECT_NE(out.data, gray.data);
}
