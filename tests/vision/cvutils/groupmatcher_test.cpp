#include "cvutils/groupmatcher.h"

#include "support/testsupport.h"

namespace {

// The first is the nearer one by value, the second by bits.
const cv::Mat kTrain = matrix<uchar>({{0x7f}, {0xc0}});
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
    EXPECT_EQ(nearest.at(0).at(1).distance, 1);
    EXPECT_EQ(within.at(0).size(), 2u);

    EXPECT_TRUE(reportsOnce(
        [&] { matcher.knnMatchImpl(kQuery, nearest, 1, std::vector{filled(1, 2, 1)}, false); }));
    EXPECT_TRUE(nearest.empty());
}
