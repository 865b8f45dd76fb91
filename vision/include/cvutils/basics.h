#pragma once

#include <opencv2/core.hpp>

#include <iosfwd>
#include <string>
#include <vector>

/// True when the widths or the heights differ.
bool sizeDiffers(const cv::Size& a, const cv::Size& b);

/// The largest power of two that is not above `a`; 0 for 0.
unsigned floorPow2(unsigned a);

/// (cols / 2, rows / 2) with the halves kept: 5 columns give 2.5.
cv::Point2f getImageCenter(const cv::Mat& img);

/// Each of the four values limited to [low, high], `low` being tested first. NaN stays.
cv::Scalar clampScalar(const cv::Scalar& s, int low, int high);

/// The points without their z. The second form replaces `dst` and returns the number of points.
std::vector<cv::Point2f> toPoint2f(const std::vector<cv::Point3f>& src);
int toPoint2f(const std::vector<cv::Point3f>& src, std::vector<cv::Point2f>& dst);

/// The points with one `z` for all. The second form replaces `dst` and returns their number.
std::vector<cv::Point3f> toPoint3f(const std::vector<cv::Point2f>& src, float z);
int toPoint3f(const std::vector<cv::Point2f>& src, std::vector<cv::Point3f>& dst, float z);

/// Converts `img` to the depth of `type`, saturating. It gets new pixels, so other holders of the
/// old ones see no change.
void convertTypeInPlace(cv::Mat& img, int type);

/// Writes level * width blanks to standard output; none when either is below 1.
void printIndent(int level, int width);

/// Writes the indent and "rows: R, cols: C, channels: N, elementSize: BYTES; " to standard output,
/// with no line end, and returns that stream.
std::ostream& printMatInfo(const cv::Mat& m, int level, int width);

/// The name of one of OpenCV's six template-matching methods, such as "TM_SQDIFF"; else empty.
std::string getMatchMethodName(int method);

/// `img` minus `background`, saturating. The background has the same type and is resized bilinearly
/// when its size differs.
cv::Mat removeBackground(const cv::Mat& img, const cv::Mat& background);
