#pragma once

#include <opencv2/core.hpp>

#include <map>
#include <utility>
#include <vector>

/// Colour images are blue, green, red. HSV is OpenCV's 8-bit form: the hue in units of 2 degrees,
/// saturation and value up to 255.

/// Makes `dst` a three-channel or a one-channel version of an image with 1, 3 or 4 channels.
///
/// True when a conversion ran. When `src` already has that form the result is false and `dst`
/// SHARES its pixels. Any other channel count is reported, gives false and leaves `dst` as it was.
bool convertToBGR(const cv::Mat& src, cv::Mat& dst);
bool convertToGray(const cv::Mat& src, cv::Mat& dst);

/// Converts `img` by a code of cv::cvtColor. It gets new pixels; the old ones are not written.
void convertColorInPlace(cv::Mat& img, int code);

/// A copy of one channel; empty when the image is empty or has no such channel.
cv::Mat getChannel(const cv::Mat& img, int idx);
cv::Mat getFirstChannel(const cv::Mat& img);

/// Overwrites one channel of `img` with `ch`, of the same size and depth.
/// An index that is no channel is reported and changes nothing.
void setChannel(cv::Mat& img, int idx, cv::Mat ch);

/// scale * (G - offset) / B of an 8-bit image, rounded and saturated to CV_8U; 0 where B is 0.
cv::Mat calcGreenBlueRatio(const cv::Mat& bgr, float scale, float offset);

/// 255 * (G - a * B * B + c) / B of an 8-bit image, rounded and saturated to CV_8U; 0 where B is 0.
/// `b` has no effect.
cv::Mat calcGreenBlueDistance(const cv::Mat& bgr, float a, float b, float c);

/// Appends the first two channels of `n` random pixels, repeats allowed, but no more than the image
/// has pixels. The caller's generator does not advance. A type other than CV_8UC3, or more than two
/// dimensions, is reported and appends nothing.
void sampleColors(const cv::Mat& img, std::vector<cv::Point>& out, cv::RNG rng, int n);

/// Renders a CV_8UC1 hue plane at full saturation, as bright as the plane `value` or, for null, at
/// full brightness.
cv::Mat hueToBGR(const cv::Mat& hue, const cv::Mat* value);

/// The distance of two HSV colours on a cone that is 255 high and 510 in radius.
/// A degree counts as 0.01745 radians, a little less than pi / 180.
double hsvDistance(const cv::Vec3b& a, const cv::Vec3b& b);

/// The CV_32F map of each pixel's `hsvDistance` to `base`, to the mean colour of the image, or to
/// the mean colour of `region`. Means are truncated, and hues are averaged as plain numbers.
/// An `img` other than CV_8UC3, or of more than two dimensions, is reported and gives zeros.
cv::Mat colorDistanceMap(const cv::Mat& img, cv::Vec3b base);
cv::Mat colorDistanceToMean(const cv::Mat& img);
cv::Mat colorDistanceToRegionMean(const cv::Mat& img, const cv::Mat& region);

/// The mask of the pixels inside any of the ranges (lower, upper), both bounds included.
cv::Mat inRangeMulti(const cv::Mat& img,
                     const std::map<int, std::pair<cv::Scalar, cv::Scalar>>& ranges);

/// Writes `value` into the entries of an 8-bit table from `lo` to `hi`, both included.
///
/// A one-channel table takes lo[0] and hi[0], truncated and in either order. Any other is taken as
/// three bytes an entry, byte c being set where lo[c] <= entry <= hi[c]. Entries that the table
/// lacks are skipped. Another depth is reported and nothing is written.
void fillColorLut(const cv::Scalar& lo, const cv::Scalar& hi, cv::Mat& lut, uchar value);
