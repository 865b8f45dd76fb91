#pragma once

#include <opencv2/features2d.hpp>

#include <vector>

namespace OstrelUtils {

/// A brute-force descriptor matcher that says it supports no masks.
///
/// Every search obeys masks all the same. Pass none, or one for each train matrix that is empty or
/// CV_8UC1 of query rows by train rows. Too few, or any other, are reported and give no matches.
class GroupMatcher : public cv::BFMatcher
{
public:
    explicit GroupMatcher(int normType = cv::NORM_L2, bool crossCheck = false);
    ~GroupMatcher() override = default;

    bool isMaskSupported() const override { return false; }

    /// A fresh NORM_L2 matcher without cross-check or descriptors, whatever this one has.
    ///
    /// OpenCV's match(query, train), and its like for knn and radius, go through this and so always
    /// use NORM_L2. For another norm, add() the train descriptors and use match(query).
    cv::Ptr<cv::DescriptorMatcher> clone(bool emptyTrainData = false) const override;

    /// cv::BFMatcher's searches among the added descriptors, for one query matrix.
    virtual void knnMatchImpl(const cv::Mat& queryDescriptors,
                              std::vector<std::vector<cv::DMatch>>& matches, int k,
                              const std::vector<cv::Mat>& masks, bool compactResult);
    virtual void radiusMatchImpl(const cv::Mat& queryDescriptors,
                                 std::vector<std::vector<cv::DMatch>>& matches, float maxDistance,
                                 const std::vector<cv::Mat>& masks, bool compactResult);

protected:
    // Every search ends up in one of these, the two above included.
    void knnMatchImpl(cv::InputArray queryDescriptors,
                      std::vector<std::vector<cv::DMatch>>& matches, int k,
                      cv::InputArrayOfArrays masks = cv::noArray(),
                      bool compactResult = false) override;
    void radiusMatchImpl(cv::InputArray queryDescriptors,
                         std::vector<std::vector<cv::DMatch>>& matches, float maxDistance,
                         cv::InputArrayOfArrays masks = cv::noArray(),
                         bool compactResult = false) override;

private:
    bool masksFit(cv::InputArrayOfArrays maskList, int queryRows) const;
};

} // namespace OstrelUtils
