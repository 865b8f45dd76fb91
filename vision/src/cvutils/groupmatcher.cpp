#include "cvutils/groupmatcher.h"

#include "torvikcheck.h"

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
    if (coversTrainData(masks))
        cv::BFMatcher::knnMatchImpl(queryDescriptors, matches, k, masks, compactResult);
    else
        matches.clear();
}

void GroupMatcher::radiusMatchImpl(const cv::Mat& queryDescriptors,
                                   std::vector<std::vector<cv::DMatch>>& matches, float maxDistance,
                                   const std::vector<cv::Mat>& masks, bool compactResult)
{
    if (coversTrainData(masks))
        cv::BFMatcher::radiusMatchImpl(queryDescriptors, matches, maxDistance, masks,
                                       compactResult);
    else
        matches.clear();
}

// The base's searches take the list's length on trust.
bool GroupMatcher::coversTrainData(const std::vector<cv::Mat>& masks) const
{
    return TORVIK_CHECK(masks.empty() ||
                        masks.size() >= trainDescCollection.size() + utrainDescCollection.size());
}

} // namespace OstrelUtils
