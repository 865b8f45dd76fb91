#pragma once

#include "host/ialgo.h"

#include <opencv2/core.hpp>

/// The valve teach-in detector.
///
/// Distances are pixels. Angular positions count `angleSteps` to the turn, from the right and
/// counter-clockwise on the screen, and are truncated. Of each drawn item only the first shape
/// counts, and only when it is a circle.

/// What the operator taught and set.
struct InputParam {
    XJ_DETECTOR_ROI_DATA ROI;      ///< its smallest circle, the first among equals, is the valve
    XJ_DETECTOR_ROI_DATA barROI;   ///< its first circle is the spoke
    XJ_DETECTOR_ROI_DATA StartROI; ///< its first circle is the reference mark
    int flagCircle = 0;            ///< above 0: no valve core, the spoke stands in for the valve
    cv::Point2f center;            ///< the hub centre
    int barNum = 0;                ///< the number of spokes
    int angleSteps = 3600;         ///< steps per turn
    int backgroundThresh = 0;      ///< the hub is brighter than the background by more than this
    int ifClasify = 0;             ///< not 0: build the classification images
    int ibackground = 0;           ///< 1: the driver loads OutputParam::background
};

/// What a teach-in found. A field that a run does not reach keeps its value.
struct OutputParam {
    float valveDis = 0;    ///< from the hub centre to the valve
    float valveWidth = 0;  ///< the valve's radius
    float startDis = 0;    ///< from the hub centre to the reference mark
    cv::Mat valveTemplate; ///< CV_8UC1, as many angle steps wide as the valve is pixels
    int valveOffset = 0;   ///< the position of the valve, or without valve core of the spoke
    int startOffset = 0;   ///< the position of the reference mark
    cv::Mat barTemplate;   ///< CV_8UC1, as many angle steps wide as the spoke circle is pixels
    int withinOffset = 0;  ///< the valve counted from the taught spoke or the one before it
    cv::Mat baseImage;     ///< CV_32FC1, the normalised hub
    cv::Mat background;    ///< the empty scene: comes in, and goes out as gray
    cv::Mat weightMat;     ///< CV_32FC1, what repeats with every spoke
};

/// A drawn circle, its radius never negative.
struct CircleRoi {
    cv::Point2f center;
    float radius = 0;
};

/// The Euclidean distance, in single precision throughout.
float pointDistance(cv::Point2f a, cv::Point2f b);

/// The Euclidean distance: the difference in single precision, its length in double.
double pointNormDistance(const cv::Point2f& a, const cv::Point2f& b);

/// The detector. It has no state.
class Torvik
{
public:
    /// Measures the taught circles in `gray`, cuts the templates and marks up `display` (CV_8UC3).
    ///
    /// `gray` and `in` are only read. A missing spoke or reference counts as a circle of radius 0
    /// at the origin. `withinOffset` exceeds one pitch when the taught spoke is not next to the
    /// valve. Without valve core it is 0, and `startOffset` and `valveTemplate` are left alone.
    ///
    /// False, with nothing drawn or written: there is no valve circle (in either mode); `gray` is
    /// not CV_8UC1; a number of the centre or of a chosen circle is not finite or reaches 2^24; the
    /// valve's radius is above the image's diagonal.
    /// False after the templates were cut: `barNum` is below 1, with valve core.
    /// False after all numbers were set: classification finds no hub, or `barNum` is above
    /// `angleSteps`.
    bool detect(cv::Mat& gray, InputParam& in, OutputParam& out, cv::Mat& display);

    /// Copies `rect` out of an image whose columns repeat after `period`, joining the two ends
    /// where it crosses the seam. Always returns true.
    ///
    /// At most one period is copied. Rows, and columns that `src` lacks, are fitted by `clipRect`;
    /// `dst` is empty when nothing is left, and after the report of a period below 1.
    bool cropPeriodic(const cv::Mat& src, cv::Mat& dst, cv::Rect rect, int period);

    /// Cuts out the disc that is brighter than the background by more than `thresh`.
    ///
    /// Both images are CV_8UC1 and only read. The result is at the working scale, where `src` is
    /// 416 pixels wide, and 0 outside the disc. It is empty for a missing image, a `src` below 500
    /// pixels in width or too low to scale, and when no circle is found. Draws from `rand`.
    cv::Mat extractHub(cv::Mat src, cv::Mat backGroundImg, int thresh);

    /// `image` minus the background resized to match, saturating.
    cv::Mat subtractBackground(const cv::Mat& background, const cv::Mat& image);

    /// A one-channel copy, the first of 3 or 4 channels weighted as red.
    /// Any other channel count leaves `out` as it was.
    void toGray(const cv::Mat& in, cv::Mat& out);

    /// The minimum over `barNum` evenly turned and slightly dilated copies of `img`, which keeps
    /// what repeats round its middle. All 255 for a `barNum` below 1.
    void rotationalMinimum(const cv::Mat& img, cv::Mat& out, int barNum);

    /// A ring of ref's size: 255 in CV_8UC1 for `type` 0, else 1 in that type.
    /// A radius of -1 asks for 0.178 (inner) or 0.425 (outer) of ref's height.
    cv::Mat makeRingMask(const cv::Mat& ref, cv::Point2f center, float rIn, float rOut, int type);

    /// Replaces `img` by a smoothed CV_32FC1 image whose rings about its middle average 125.
    ///
    /// The pixels that count are those below `upper` on or next to a positive `weight`. They are
    /// first brought to the target mean and deviation, or just to the mean when they are all alike.
    /// Rings without such a pixel become 0, and on the thin rims where the profile fades to that 0
    /// the values are very large.
    void normalizeBrightness(cv::Mat& img, const cv::Mat& weight, double meanTarget,
                             double stdTarget, int upper);

    /// Scales each pixel by `target` over the weighted mean at its radius; 0 where that mean is 0.
    ///
    /// `img` is CV_32FC1, and so is `weightMat` unless it is empty. Other input and a centre that
    /// is not finite are reported and give all zeros. There is always at least one ring.
    cv::Mat flattenRadialProfile(const cv::Mat& img, cv::Point2f center, const cv::Mat& weightMat,
                                 float target);

    /// The linear interpolation of `n` samples, `step` apart, at `r`; the last one from there on.
    float interpolateProfile(const float* profile, int n, float step, float r);
};
