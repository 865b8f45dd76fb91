/*
 * Checks the steps that even out a hub image: the minimum over the spokes, the ring mask, the
 * radial profile and the final brightness. The inputs are small enough for the expected pixels to
 * be worked out by hand. Input that cannot be used is expected to yield zeros, with a failed check
 * collected through `reportsOf` where one is due.
 */
#include "plugin/torvik.h"

#include "support/testsupport.h"

#include <opencv2/imgproc.hpp>

TEST(RotationalMinimum, KeepsWhatRepeatsWithEverySpoke)
{
    cv::Mat image = filled(20, 20, 0), expected = filled(20, 20, 0), out;
    for (const cv::Point spoke : {cv::Point(15, 10), {10, 5}, {5, 10}, {10, 15}}) {
        // One spoke is darker than the other three, so the minimum over the four quarter turns is
        // 90 at every spoke. The lone 255 at (3, 3) meets zeros in the other turns and vanishes.
        image.at<uchar>(spoke) = spoke.x == 15 ? 90 : 200;
        expected(cv::Rect(spoke - cv::Point(1, 1), cv::Size(3, 3))) = 90;
    }
    image.at<uchar>(3, 3) = 255;

    Torvik().rotationalMinimum(asView(image), out, 4);
    EXPECT_TRUE(matches(out, expected));
    // With no spokes there is nothing to take a minimum of, and 255 remains.
    Torvik().rotationalMinimum(image, out, 0);
    EXPECT_TRUE(isUniform(out, 255));
    // A single spoke leaves just the 3 by 3 dilation, here also with the same matrix as input and
    // output.
    cv::dilate(image, expected, cv::Mat());
    Torvik().rotationalMinimum(image, image, 1);
    EXPECT_TRUE(matches(image, expected));
}

TEST(MakeRingMask, TakesItsDefaultRadiiFromTheHeight)
{
    const cv::Mat ref = noise(200, 300);
    const cv::Mat ring = Torvik().makeRingMask(ref, {149.6f, 100}, -1, -1, 0);
    // The first lit column is 186, at 36.4 from the centre, and the last is 235, at 85.4.
    EXPECT_TRUE(matches(ring.row(100).colRange(150, 300), runsOf({{0, 36}, {255, 50}, {0, 64}})));

    // The radii are not rounded: 2 and 3 lie between 1.9 and 3.9, while 1 and 4 do not.
    const cv::Mat ones = Torvik().makeRingMask(ref, {0, 0}, 1.9f, 3.9f, CV_32F);
    EXPECT_TRUE(matches(ones(cv::Rect(0, 0, 5, 1)), row<float>({0, 0, 1, 1, 0})));
}

TEST(FlattenRadialProfile, SharesEachPixelBetweenItsTwoRings)
{
    // The far corner is 2.93 away, which makes two rings. The pixels lie at 0.25, 0.75 and 1.75,
    // the last beyond the second ring's radius.
    const cv::Point2f center(0.25f, 0);
    const float width = std::hypot(2.75f, 1.0f) / 2;
    // A pixel's share in the outer ring grows with its distance: t0 is 0.17 and t1 is 0.51. The
    // third pixel counts there in full. That makes the rings' means about 13.7 and 54.6, and a
    // pixel becomes 5 times its value over the mean interpolated at its distance.
    const float t0 = 0.25f / width, t1 = 0.75f / width;
    const float inner = (10 * (1 - t0) + 20 * (1 - t1)) / (2 - t0 - t1);
    const float outer = (10 * t0 + 20 * t1 + 80) / (t0 + t1 + 1);
    EXPECT_TRUE(
        matches(Torvik().flattenRadialProfile(asView(row<float>({10, 20, 80})), center, {}, 5),
                row<float>({50 / (inner + (outer - inner) * t0),
                            100 / (inner + (outer - inner) * t1), 400 / outer}),
                1e-5));
}

TEST(FlattenRadialProfile, ReportsInputThatItCannotRead)
{
    const cv::Mat image = filled(4, 4, 9, CV_32FC1);
    const auto zerosAfter = [](const cv::Mat& img, cv::Point2f center, const cv::Mat& weights) {
        return reportsOf([&] {
            EXPECT_TRUE(isUniform(Torvik().flattenRadialProfile(img, center, weights, 5), 0));
        });
    };
    EXPECT_EQ(zerosAfter(image, {2, 2}, noise(4, 4)),
              Reports{"weightMat.empty() || weightMat.type() == CV_32FC1"});
    EXPECT_EQ(zerosAfter(image, {NAN, 2}, {}), Reports{"radiusIdx0 >= 0"});
    EXPECT_EQ(zerosAfter(image, {2, 2}, image.row(0)).size(), 1u);
    EXPECT_EQ(zerosAfter(noise(4, 4), {2, 2}, {}).size(), 1u);
    // A single pixel is its own mean, so 9 becomes the target of 5.
    EXPECT_TRUE(isUniform(Torvik().flattenRadialProfile(row<float>({9}), {0.5f, 0.5f}, {}, 5), 5));
}

TEST(InterpolateProfile, IsLinearAndThenHoldsTheLastSample)
{
    const float profile[] = {1, 10, 30, 70, 150};
    // Samples are 2 apart: 3.0 falls halfway between 10 and 30, and 8 is the last sample's place.
    // 1e30 would not fit an int index, so it shows that the limit is applied in time.
    for (const auto& [r, value] : {std::pair{3.0f, 20}, {0, 1}, {8, 150}, {1e30f, 150}})
        EXPECT_EQ(Torvik().interpolateProfile(profile, 5, 2, r), value) << r;
    EXPECT_EQ(reportsOf([&] { Torvik().interpolateProfile(profile, 5, 2, -2); }),
              Reports{"lIdx >= 0 && lIdx < n && rIdx >= 0 && rIdx < n"});
}

TEST(NormalizeBrightness, SetsTheContrastInsideTheRingAndLevelsItTo125)
{
    // Two halves: one deviation above and below the mean, whatever their own levels.
    cv::Mat hub = filled(200, 200, 60);
    hub.colRange(100, 200) = 70;
    const cv::Mat ring = Torvik().makeRingMask(hub, {100, 100}, -1, -1, CV_32F);
    // The halves go to 127 - 20 and 127 + 20, and levelling the mean from 127 to 125 then scales
    // both by 125 / 127.
    Torvik().normalizeBrightness(hub, ring, 127, 20, 256);
    ASSERT_EQ(hub.type(), CV_32FC1);
    EXPECT_NEAR(hub.at<float>(100, 40), 107 * 125 / 127.0, 0.5);
    EXPECT_NEAR(hub.at<float>(100, 160), 147 * 125 / 127.0, 0.5);
    // The centre and the corner lie outside the ring, where the result is zero.
    EXPECT_EQ(hub.at<float>(100, 100), 0);
    EXPECT_EQ(hub.at<float>(0, 0), 0);
}

TEST(NormalizeBrightness, StaysFiniteForAFlatHubOrAnEmptyMask)
{
    const struct {
        double weight;
        int upper;
        double expected;
    } cases[] = {{1, 256, 125}, {0, 256, 0}, {1, 200, 0}};
    for (const auto& c : cases) {
        cv::Mat hub = filled(61, 61, 201);
        Torvik().normalizeBrightness(hub, filled(61, 61, c.weight, CV_32FC1), 127, 20, c.upper);
        EXPECT_TRUE(isUniform(hub, c.expected, 1e-3));
    }
}
