#include "cvutils/groupmatcher.h"

#include "torvikcheck.h"

#include <algorithm>

namespace OstrelUtils {

GroupMatcher::GroupMatcher(int normType, bool crossCheck) : cv::BFMatcher(normType, crossCheck) {}

cv::Ptr<cv::DescriptorMatcher> GroupMatcher::clone(bool /*emptyTrainData*/) const
{
    return cv::makePtr<GroupMatcher>(cv::NORM_L2, false);
}

void GroupMatcher::knnMatchImpl(const cv::Mat& queryDescriptors,
                                std::vector<std::vector<cv::DMatch>>& matches, int k,
                                const std::vector<cv::Mat>& masks, bool compactResult)
{
    GroupMatcher::knnMatchImpl(cv::InputArray(queryDescriptors), matches, k, masks, compactResult);
}

void GroupMatcher::radiusMatchImpl(const cv::Mat& queryDescriptors,
                                   std::vector<std::vector<cv::DMatch>>& matches, float maxDistance,
                                   const std::vector<cv::Mat>& masks, bool compactResult)
{
    GroupMatcher::radiusMatchImpl(cv::InputArray(queryDescriptors), matches, maxDistance, masks,
                                  compactResult);
}

void GroupMatcher::knnMatchImpl(cv::InputArray queryDescriptors,
                                std::vector<std::vector<cv::DMatch>>& matches, int k,
                                cv::InputArrayOfArrays masks, bool compactResult)
{
    if (masksFit(masks, queryDescriptors.rows()))
        cv::BFMatcher::knnMatchImpl(queryDescriptors, matches, k, masks, compactResult);
    else
        matches.clear();
}

void GroupMatcher::radiusMatchImpl(cv::InputArray queryDescriptors,
                                   std::vector<std::vector<cv::DMatch>>& matches, float maxDistance,
                                   cv::InputArrayOfArrays masks, bool compactResult)
{
    if (masksFit(masks, queryDescriptors.rows()))
        cv::BFMatcher::radiusMatchImpl(queryDescriptors, matches, maxDistance, masks,
                                       compactResult);
    else
        matches.clear();
}

// OpenCV checks the masks only of a matcher that supports them, yet the base's searches read them.
bool GroupMatcher::masksFit(cv::InputArrayOfArrays maskList, int queryRows) const
{
    std::vector<cv::Mat> masks;
    maskList.getMatVector(masks);
    if (masks.empty())
        return true;

    // In the order in which the searches take them.
    std::vector<cv::Size> sizes;
    for (const cv::Mat& train : trainDescCollection)
        sizes.emplace_back(train.rows, queryRows);
    for (const cv::UMat& train : utrainDescCollection)
        sizes.emplace_back(train.rows, queryRows);

    const auto fits = [](cv::Size size, const cv::Mat& mask) {
        return mask.empty() || (mask.type() == CV_8UC1 && cv::Size(mask.cols, mask.rows) == size);
    };
    return TORVIK_CHECK(masks.size() >= sizes.size()) &&
           TORVIK_CHECK(std::equal(sizes.begin(), sizes.end(), masks.begin(), fits));
}

} // namespace OstrelUtils
