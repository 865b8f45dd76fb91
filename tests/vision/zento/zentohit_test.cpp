/*
 * Tests spans along a profile, and the scans that find the first set pixel in an image. A span has
 * inclusive ends and may wrap past the end of a circular profile, in which case its start is
 * larger than its end. Spans are found in a profile, merged and filtered, and then one is selected
 * by density or width. The scan tests also fix what an output holds where nothing was hit, and
 * that rejected calls write nothing.
 */
#include "zento/zentohit.h"

#include "support/testsupport.h"

#include <climits>

using zento_base::zento_hit::MoutainClamp;

namespace {

using Spans = std::vector<std::pair<int, int>>;

// Takes the ends as given, without any check, so tests can build wrapped or out-of-range spans.
std::vector<MoutainClamp> clampsOf(const Spans& spans, int len, bool circle)
{
    std::vector<MoutainClamp> clamps;
    for (const auto& span : spans) {
        MoutainClamp& clamp = clamps.emplace_back(len, circle);
        std::tie(clamp.nStart, clamp.nEnd) = span;
    }
    return clamps;
}

Spans spansOf(const std::vector<MoutainClamp>& clamps)
{
    Spans spans;
    for (const MoutainClamp& clamp : clamps)
        spans.emplace_back(clamp.nStart, clamp.nEnd);
    return spans;
}

// The 254 is there to be ignored: only 255 counts as a hit, so the first row and the second column
// have none.
const cv::Mat kBinary = matrix<uchar>({{0, 254, 0, 0}, {255, 0, 255, 0}, {0, 0, 255, 255}});

} // namespace

TEST(MoutainClamp, AWrappedSpanHasTwoPieces)
{
    // The pieces are 55 to 59 and 0 to 5, so the width is 5 + 6 = 11 and the sum over twos is 22.
    const MoutainClamp wrapped = clampsOf({{55, 5}}, 60, true)[0];
    EXPECT_EQ(wrapped.width(), 11);
    EXPECT_EQ(wrapped.toRects(1, 60), (std::vector<cv::Rect>{{55, 0, 5, 1}, {0, 0, 6, 1}}));
    EXPECT_EQ(wrapped.toRects(60, 1), (std::vector<cv::Rect>{{0, 55, 1, 5}, {0, 0, 1, 6}}));
    EXPECT_EQ(sumClamp(wrapped, filled(1, 60, 2, CV_32FC1)), 22);

    // On a circle the full span 0 to 59 comes out with width 0 rather than 60, so it sums nothing.
    const MoutainClamp whole = clampsOf({{0, 59}}, 60, true)[0];
    EXPECT_EQ(whole.width(), 0);
    EXPECT_EQ(sumClamp(whole, filled(1, 60, 2, CV_32FC1)), 0);
}

TEST(SumClamp, ThrowsForASpanThatEndsAtTheLargestInt)
{
    // Turning the inclusive end into a length or an exclusive end overflows an int for these
    // spans. They must throw rather than wrap to a small or negative width.
    for (const MoutainClamp& clamp : clampsOf({{1, INT_MAX}, {0, INT_MAX}}, 60, false))
        EXPECT_THROW(sumClamp(clamp, filled(1, 60, 2, CV_32FC1)), cv::Exception);
}

TEST(FindClamps, AppendsTheRunsAndStaysInsideTheProfile)
{
    const cv::Mat profile = row<float>({0, 5, 5, 0, 5});
    std::vector<MoutainClamp> clamps;
    // The second run touches the end of the profile and is still closed, as 4 to 4.
    findClamps(profile, clamps, 5, 5);
    // Only the first two samples are searched, so the run from 1 to 2 is cut to 1 to 1. It is
    // appended to the earlier two, and a column works like a row.
    findClamps(asView(profile.t()), clamps, 5, 2);
    EXPECT_EQ(spansOf(clamps), (Spans{{1, 2}, {4, 4}, {1, 1}}));
    EXPECT_EQ(clamps[0].nLen, 5);
    EXPECT_FALSE(clamps[0].bCircle);

    clamps.clear();
    // A length of 500 is reported and limited to the five samples, so the runs are still found.
    EXPECT_TRUE(reportsOnce([&] { findClamps(profile, clamps, 5, 500); }));
    EXPECT_TRUE(reportsOnce([&] { findClamps(noise(1, 5), clamps, 0, 5); }));
    EXPECT_EQ(spansOf(clamps), (Spans{{1, 2}, {4, 4}}));
}

TEST(MergeClamps, JoinsAcrossGapsAndTheSeamThenDropsNarrowSpans)
{
    const struct {
        Spans before;
        int gap, minWidth;
        bool circle;
        // The gap is the next start minus the previous end: 13 - 10 = 3 joins at a limit of 3 but
        // not of 2. Across the seam it is 2 + 60 - 58 = 4, and the joined span 55 to 5 takes the
        // first place. A minimum width of 11 keeps 0 to 10, which has exactly 11 samples, and
        // drops 13 to 20 with 8.
        Spans after;
    } cases[] = {{{{0, 10}, {13, 20}, {40, 50}}, 3, 1, false, {{0, 20}, {40, 50}}},
                 {{{0, 10}, {13, 20}, {40, 50}}, 2, 11, false, {{0, 10}, {40, 50}}},
                 {{{2, 5}, {20, 30}, {55, 58}}, 4, 1, true, {{55, 5}, {20, 30}}},
                 {{{2, 5}, {55, 58}}, 3, 1, true, {{2, 5}, {55, 58}}},
                 {{{2, 5}, {55, 58}}, 4, 1, false, {{2, 5}, {55, 58}}},
                 {{{0, 59}}, 5, 1, true, {}},
                 {{}, 5, 1, true, {}}};
    for (const auto& c : cases) {
        std::vector<MoutainClamp> clamps = clampsOf(c.before, 60, false);
        mergeClamps(clamps, 60, c.gap, c.minWidth, c.circle);
        EXPECT_EQ(spansOf(clamps), c.after);
    }
}

TEST(SelectClamp, TakesTheEarliestBestSpan)
{
    const cv::Mat profile = row<float>({1, 1, 1, 5, 5.9f, 2, 2, 2});
    const auto clamps = clampsOf({{0, 7}, {0, 2}, {3, 3}, {4, 4}, {5, 7}}, 8, true);
    // The means 5 and 5.9 count as a tie, so the earlier span wins.
    EXPECT_EQ(selectDensestClamp(profile, clamps).nStart, 3);
    // The full circle has width 0 and loses. The spans 0 to 2 and 5 to 7 are both 3 wide, and the
    // first is kept.
    EXPECT_EQ(selectWidestClamp(clamps, true).nEnd, 2);
    // All means are negative here, so the search must not start from a best value of 0.
    EXPECT_EQ(selectDensestClamp(-profile, clampsOf({{3, 4}, {5, 7}}, 8, false)).nStart, 5);

    // With no spans to choose from, a default span of 0 to 0 on a length of 360 comes back.
    for (const MoutainClamp& none : {selectDensestClamp(profile, {}), selectWidestClamp({}, false)})
        EXPECT_EQ(std::tie(none.nStart, none.nEnd, none.nLen, none.bCircle),
                  std::make_tuple(0, 0, 360, false));
}

TEST(HitProfile, FindsTheFirst255FromEachSide)
{
    const std::pair<HitDirection, cv::Mat> cases[] = {
        {emHitUp2Down, row<float>({1, 0, 1, 2})},
        {emHitDown2Up, row<float>({1, 0, 2, 2})},
        {emHitLeft2Right, matrix<float>({{0}, {0}, {2}})},
        {emRight2Left, matrix<float>({{0}, {2}, {3}})}};
    for (const auto& [direction, expected] : cases) {
        cv::Mat hits;
        // A fresh output holds 0 for a line without a hit, the same as for a hit at index 0.
        hitProfile(asView(kBinary), hits, 1, 0, direction);
        EXPECT_TRUE(matches(hits, expected)) << direction;
    }

    // An output that already fits is reused, and lines without a hit keep their old value. Filling
    // it with -1 first therefore tells a miss from a hit at 0.
    cv::Mat reused = asView(filled(3, 1, -1, CV_32FC1));
    hitProfile(kBinary, reused, 0, 0, emRight2Left);
    EXPECT_TRUE(matches(reused, matrix<float>({{-1}, {2}, {3}})));
}

TEST(HitProfile, WritesNothingItHasNoRoomFor)
{
    // The first output is one column short and the second has the wrong type.
    for (cv::Mat hits : {filled(1, 3, 7, CV_32FC1), filled(1, 4, 7, CV_8UC1)}) {
        EXPECT_TRUE(reportsOnce([&] { hitProfile(kBinary, hits, 0, 0, emHitUp2Down); }));
        EXPECT_TRUE(isUniform(hits, 7));
    }
    cv::Mat hits;
    // Both bad arguments are reported, not just the first, and no output is allocated.
    EXPECT_EQ(
        reportsOf([&] { hitProfile(kBinary, hits, -1, 0, HitDirection{4}); }),
        (Reports{"nMin >= 0 && nMax >= 0", "emHit >= emHitUp2Down && emHit <= emRight2Left"}));
    EXPECT_TRUE(hits.empty());
}

TEST(RadialHit, ScansEachRayInwardOrOutward)
{
    cv::Mat image = filled(41, 41, 0);
    image(cv::Rect(25, 19, 6, 3)) = 255; // to the right, radii 5 to 10
    image(cv::Rect(19, 6, 3, 3)) = 255;  // above, radii 12 to 14
    cv::Mat radii;
    std::vector<cv::Point> hits;

    // The bounds 50 and 6 are given in reverse and still mean radii 6 to 50. Four rays run right,
    // up, left and down. Scanning outward meets the right bar at 6, as its pixel at 5 is out of
    // range, and the upper one at 12. Radius 50 lies outside the image.
    radialHit(image, radii, hits, {20, 20}, 50, 6, 4, emHitUp2Down);
    EXPECT_EQ(hits, (std::vector<cv::Point>{{26, 20}, {20, 8}}));
    EXPECT_TRUE(matches(radii, row<float>({6, 12, 0, 0})));

    // The inward scan finds the outer ends at 10 and 14. Rays without a hit keep the -1 and add no
    // point, so the point list can be shorter than the radii.
    radii = -1;
    radialHit(image, radii, hits, {20, 20}, 0, 50, 4, emHitDown2Up);
    EXPECT_EQ(hits, (std::vector<cv::Point>{{30, 20}, {20, 6}}));
    EXPECT_TRUE(matches(radii, row<float>({10, 14, -1, -1})));

    EXPECT_EQ(reportsOf([&] {
                  radialHit(image, radii, hits, {20, 20}, -1, 50, 4, emRight2Left);
              }),
              Reports{"nIn >= 0 && nOut >= 0"});
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(reportsOnce([&] {
        radialHit(image, radii, hits, {20, 20}, 0, 9, 0, emHitUp2Down);
    }));
    EXPECT_TRUE(radii.empty());
}
