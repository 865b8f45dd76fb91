#pragma once

#include <opencv2/core.hpp>

#include <cmath>
#include <vector>

// Fitting circles and lines to image points
//
// A fit that fails returns false and leaves its outputs as they were. Random subsamples come from
// the C library's `rand`, one draw for each point; we never seed it.

/// The codes for `model` below, and the parameters that each stands for.
enum FitModel : int {
    emModelCircle = 0, ///< radius, centre x, centre y
    emModelLine = 1,   ///< b and k of y = k * x + b
};

/// The settings of one RANSAC search.
struct RansacParam {
    RansacParam(float ratio, float thresh, int maxIter, int minNum, int stopNum)
        : fRatio(ratio), fThresh(thresh), nMaxIter(maxIter), nMinNum(minNum), nStopNum(stopNum)
    {
    }

    float fRatio;  ///< a point's chance to be drawn, in hundredths and plus one: 0.01 draws 2 %
    float fThresh; ///< an inlier lies strictly closer to the model than this, in pixels
    int nMaxIter;  ///< the number of subsamples tried
    int nMinNum;   ///< the fewest points for a search, and the fewest inliers for a model
    int nStopNum;  ///< the search ends as soon as it has more inliers than this
};

/// The distance between two points, in single precision.
inline float distancePointToPoint(cv::Point2f a, cv::Point b)
{
    const cv::Point2f offset = a - cv::Point2f(b);
    return std::sqrt(offset.x * offset.x + offset.y * offset.y);
}

/// The perpendicular distance of `pt` from the line y = k * x + b, in single precision.
inline float distancePointToLine(cv::Point pt, float b, float k)
{
    const cv::Point2f position(pt);
    return std::abs(k * position.x + b - position.y) / std::sqrt(k * k + 1);
}

/// Keeps each point, in order, when ratio >= (rand() % n) / n.
/// An `n` below 1 is reported and keeps none.
std::vector<cv::Point> randomSample(const std::vector<cv::Point>& pts, float ratio, int n);

/// The algebraic least-squares circle. Fails for fewer than 3 points, for points on one line and
/// when the radius would not be finite.
bool fitCircleLeastSquares(const std::vector<cv::Point>& pts, float& radius, cv::Point2f& center);

/// The line y = k * x + b with the least squared error along y. Fails for fewer than 2 points and
/// for points on one vertical line.
bool fitLineLeastSquares(const std::vector<cv::Point>& pts, float& b, float& k);

/// Fits a `FitModel` and appends its parameters to `params`. Fails for an unknown model.
bool fitModel(const std::vector<cv::Point>& pts, std::vector<double>& params, int model);

/// The largest set of points, in input order, that fits a model of some random subsample; the first
/// among equals, and empty when none qualifies. Fit the final model to the points returned.
std::vector<cv::Point> ransacFit(const std::vector<cv::Point>& pts, int model,
                                 const RansacParam& param);

/// `ransacFit` for a circle, except that each circle with enough inliers is refitted to them and
/// its inliers are collected afresh. The second argument has no effect.
std::vector<cv::Point> ransacFitCircle(const std::vector<cv::Point>& pts, int unused, float ratio,
                                       float thresh, int maxIter, int minNum, int stopNum);

/// The number of points that lie `thresh` or more from the circle.
int countCircleOutliers(const std::vector<cv::Point>& pts, cv::Point2f center, float radius,
                        float thresh);

// Converting and normalising images
//
// Colour images are in OpenCV's order, blue first. `dst` may be `src`.

/// The codes for the `mode` of `convertImage`.
enum ConvertMode : int {
    emConvertFilled = 0, ///< a new image of the same size and type, set to `fill`
    emConvertGray = 1,   ///< one channel
    emConvertColor = 2,  ///< three channels
    emConvertCopy = 3,   ///< a deep copy
    emConvertUnset = 4,  ///< a new image of the same size and type, its pixels not set
};

/// Converts an image of 1, 3 or 4 channels, copying it when it already has the form asked for.
/// An empty `src`, another channel count or an unknown mode leaves `dst` as it was.
void convertImage(const cv::Mat& src, cv::Mat& dst, int mode, const cv::Scalar& fill);

/// Scales and shifts `src` to the given mean and deviation under `mask` (empty for all pixels).
///
/// `dst` has src's type and saturates. The first channel is measured; all channels are scaled, but
/// only the first is shifted. An image that is flat under the mask is scaled by 0, which gives
/// `mean`.
void normalizeMeanStd(const cv::Mat& src, cv::Mat& dst, double mean, double stddev, cv::Mat mask);

/// Turns `src` by `angle` degrees, counter-clockwise when `direction` is 1 and else clockwise.
///
/// Bilinear, with 0 outside. A `center` of (0, 0) stands for the middle of the image. A `dst` that
/// is not empty keeps its size.
void rotateImage(const cv::Mat& src, cv::Mat& dst, float angle, cv::Point center, int direction);

/// The signed CV_32F Sobel derivatives, and as `magnitude` the larger of their absolute values,
/// which is not the Euclidean norm. Each pointer may be null.
void sobelGradient(const cv::Mat& src, cv::Mat* magnitude, cv::Mat* gx, cv::Mat* gy, int ksize);
