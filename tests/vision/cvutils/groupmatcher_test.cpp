/*
 * Checks that GroupMatcher searches several groups of added descriptors, with and without masks.
 * One-byte descriptors make the norm visible: the nearest match by value and the nearest by bits
 * are different rows. The mask test runs the same checks over five search functions by wrapping
 * each in a lambda that fills the same nested result.
 */
#include "cvutils/groupmatcher.h"

#include "support/testsupport.h"

namespace {

// The first is the nearer one by value, the second by bits.
const cv::Mat kTrain = matrix<uchar>({{0x7f}, {0xc0}});
// By value 0x7f is 1 away and 0xc0 is 64 away; by bits they differ in 8 and in 1.
const cv::Mat kQuery = row<uchar>({0x80});

} // namespace

TEST(GroupMatcher, KeepsItsNormOnlyForAddedDescriptors)
{
    OstrelUtils::GroupMatcher matcher(cv::NORM_HAMMING, false);
    matcher.add(std::vector{kTrain});
    EXPECT_FALSE(matcher.isMaskSupported());
    EXPECT_TRUE(matcher.clone(false)->empty());

    std::vector<cv::DMatch> added, passed;
    matcher.match(kQuery, added);
    // Descriptors passed with the call are compared by value, although the matcher was built with
    // the Hamming norm.
    matcher.match(kQuery, kTrain, passed);
    EXPECT_EQ(added.at(0).trainIdx, 1);
    EXPECT_EQ(passed.at(0).trainIdx, 0);
}

TEST(GroupMatcher, ItsOwnSearchesReachTheBases)
{
    OstrelUtils::GroupMatcher matcher(cv::NORM_HAMMING, false);
    matcher.add(std::vector{kTrain, kTrain});
    std::vector<std::vector<cv::DMatch>> nearest, within;
    matcher.knnMatchImpl(kQuery, nearest, 2, {}, false);
    matcher.radiusMatchImpl(kQuery, within, 2, {}, false);
    // Each group holds one row at distance 1, so a second match at distance 1 shows that both
    // groups were searched.
    EXPECT_EQ(nearest.at(0).at(1).distance, 1);
    EXPECT_EQ(within.at(0).size(), 2u);

    EXPECT_TRUE(reportsOnce(
        [&] { matcher.knnMatchImpl(kQuery, nearest, 1, std::vector{filled(1, 2, 1)}, false); }));
    EXPECT_TRUE(nearest.empty());
}

TEST(GroupMatcher, EverySearchObeysMasksThatFitAndReportsOthers)
{
    using Masks = std::vector<cv::Mat>;
    OstrelUtils::GroupMatcher matcher;
    matcher.add(std::vector<cv::Mat>{kTrain, kTrain.row(0)});
    const cv::Mat queries = cv::repeat(kQuery, 3, 1);
    std::vector<std::vector<cv::DMatch>> found;
    const std::function<void(const Masks&)> searches[] = {
        [&](const Masks& masks) {
            // match fills a flat list, so it gets the first inner vector; the outer one is emptied
            // afterwards if nothing was found, as the shared checks expect.
            found.resize(1);
            matcher.match(queries, found.front(), masks);
            found.resize(found.front().empty() ? 0 : 1);
        },
        [&](const Masks& masks) { matcher.knnMatch(queries, found, 1, masks); },
        [&](const Masks& masks) { matcher.radiusMatch(queries, found, 2, masks); },
        [&](const Masks& masks) { matcher.knnMatchImpl(queries, found, 1, masks, false); },
        [&](const Masks& masks) { matcher.radiusMatchImpl(queries, found, 2, masks, false); }};
    // A fitting list has one mask per group, each 8-bit with a row per query and a column per
    // descriptor, or empty for no restriction. These break the list length, the rows, the columns
    // and the type in turn.
    const Masks unfit[] = {{filled(3, 2, 1)},
                           {filled(1, 2, 1), cv::Mat()},
                           {filled(3, 2, 1), filled(3, 2, 1)},
                           {filled(3, 2, 1, CV_32FC1), cv::Mat()}};

    for (const auto& search : searches) {
        SCOPED_TRACE(&search - searches);
        found.clear();
        // Both groups hold an equally near row, so only the zero mask forces the match into group
        // 1.
        search({filled(3, 2, 0), cv::Mat()});
        EXPECT_EQ(found.at(0).at(0).imgIdx, 1);
        for (const Masks& masks : unfit) {
            // A stale match is planted so that a refused search must clear it.
            found.assign(1, {cv::DMatch()});
            EXPECT_TRUE(reportsOnce([&] { search(masks); })) << &masks - unfit;
            EXPECT_TRUE(found.empty());
        }
    }
}
