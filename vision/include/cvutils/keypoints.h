#pragma once

#include <opencv2/core.hpp>

#include <vector>

/// The orientation and the thinning of keypoints. A patch is the disc of radius `hp` about the
/// pixel nearest to a point.

/// What `computeKeypointAngles360` needs of the caller's keypoint detector.
class IPatchDetector
{
public:
    virtual ~IPatchDetector() = default;

    /// The diameter of a patch, in pixels.
    virtual int getPatchSize() const = 0;
};

/// Fills `umax` with the patch's half-width at each row offset from 0 to `hp`, and one 0 more.
/// Returns the offset from which the outline is mirrored, ceil(hp / sqrt(2)).
/// An `hp` below 1 is reported, and gives 0 and an empty `umax`.
int computeUmax(std::vector<int>& umax, int hp);

/// The direction from `pt` to the intensity centroid of its patch, in [0, 360).
///
/// FLT_MAX when there is none: the patch leaves the image, `umax` has fewer than hp + 1 entries, or
/// the type is neither CV_8UC1 nor CV_32FC1, which is also said in a line on standard output.
float intensityCentroidAngle(const cv::Mat& img, int hp, cv::Point2f pt,
                             const std::vector<int>& umax);

/// The same for a `T` of uchar or float. An image of another type is reported and gives FLT_MAX.
template <typename T>
float intensityCentroidAngle_(const cv::Mat& img, int hp, cv::Point2f pt,
                              const std::vector<int>& umax);

/// `intensityCentroidAngle` with hp = patchSize / 2.
double keypointAngle(const cv::Mat& img, cv::Point2f pt, int patchSize);

/// Sets the angle of every keypoint to its `intensityCentroidAngle`, which may be FLT_MAX.
void computeKeypointAngles(const cv::Mat& img, std::vector<cv::KeyPoint>& kps, int hp,
                           const std::vector<int>& umax);

/// The same with the detector's patch size. In spite of the name it measures once, on the image as
/// it is, and the last argument has no effect. A null detector is reported and changes nothing.
void computeKeypointAngles360(std::vector<cv::KeyPoint>& kps, const cv::Mat& img,
                              const IPatchDetector* detector, float unused);

/// Drops each keypoint that has a stronger one closer than `minDist` LATER in the list.
void suppressKeypoints(std::vector<cv::KeyPoint>& kps, float minDist);

/// Suppresses, reverses the list and suppresses again. The survivors stay in REVERSED order.
void suppressKeypointsTwoWay(std::vector<cv::KeyPoint>& kps, float minDist);
