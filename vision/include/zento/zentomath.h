#pragma once

#include <opencv2/core.hpp>

/// Angles, polar unwrapping and small geometric tests.
///
/// Angles run counter-clockwise on the screen from the +x axis: a point with a smaller row index
/// lies above. Coordinates are truncated toward zero, never rounded.

/// The direction of `to` seen from `from`, in degrees in [0, 360). Coincident points give 270.
float pointAngle(cv::Point from, cv::Point to);

/// `angle` modulo `period`, after `k` periods have been added to a negative angle.
///
/// The result lies in [0, period) when angle >= -period * k; below that it keeps the minus sign.
/// A period of 0 is reported and leaves the angle as it is.
int wrapAngle(int angle, int period, int k);

/// True when `pt` lies in `rect`, whose right and bottom edges are outside.
bool isPointInRect(cv::Point pt, cv::Rect rect);

/// Fits `rect` into an image and returns true when it needed no change.
///
/// A rectangle that starts left of or above the image is moved in, not shrunk; one that ends
/// beyond it is cut. One that starts beyond the far edge comes out with a size of 0 or less.
bool clipRect(cv::Size imgSize, cv::Rect& rect);

/// The point at radius `r` in the direction (cosv, sinv), in single precision and truncated toward
/// zero, so that a coordinate between -1 and 0 lands on 0.
cv::Point polarPoint(cv::Point2f center, float r, float cosv, float sinv);

/// Unwraps the ring between two radii, both included, into an image of `steps` columns.
///
/// Row 0 is the outer radius. Column 0 points right, and columns run counter-clockwise on the
/// screen. Each pixel is the one of `src` at its `polarPoint`; samples outside `src` read as 0,
/// and a negative radius samples the opposite side. Registers `steps` in the table cache.
///
/// A `src` that is not CV_8UC1, rIn > rOut, `steps` below 1 or a cache without room for its tables
/// is reported, and `dst` comes back empty.
void polarUnwrap(const cv::Mat& src, cv::Mat& dst, cv::Point center, int rIn, int rOut, int steps);

/// Clamps `value` and returns true when it was in range. Mind the order: the maximum comes first.
bool limitValue(int& value, int nMax, int nMin);

/// True when `pt` is a pixel of an image of that size.
bool isPointInSize(cv::Point pt, cv::Size size);

/// True when both sides lie in [lo, hi] and differ by at most `maxDiff`.
bool isRectSizeInRange(cv::Rect rect, int lo, int hi, int maxDiff);
bool isRectSizeInRange(cv::Rect2f rect, float lo, float hi, float maxDiff);
bool isSizeInRange(cv::Size2f size, float lo, float hi, float maxDiff);

/// The minimum (`bMin`) or maximum of a one-channel image; `loc`, unless null, receives where it
/// first occurs. An empty image gives 0 at (-1, -1).
double getExtremum(const cv::Mat& src, bool bMin, cv::Point* loc);

/// The midpoint of the shorter arc between two angles, whose fractions are dropped first.
///
/// A midpoint on the seam comes back as the period itself, not as 0: 350 and 10 give 360.
/// An angle below -period is reported.
float meanAngle(float angle1, float angle2, int period);

/// Fits a straight line to the elements of `src`, taken in row-major order over their index.
///
/// Both outputs are CV_32FC1 of src's size, and `residual` is the line minus the sample. A single
/// sample is its own trend. An empty `src` gives empty outputs, and so does one with several
/// channels or more than two dimensions, which is reported.
void fitLinearTrend(const cv::Mat& src, cv::Mat& fitted, cv::Mat& residual);

/// Tests the corners of each rectangle against the other one.
///
/// Without `measure`: 1 when some corner lies in or on the other rectangle, else 0. With it: the
/// depth in pixels of the deepest corner, negative when all lie outside, and at least -1000.
/// Rectangles that cross without holding a corner of each other count as apart.
double rotatedRectOverlap(const cv::RotatedRect& rect1, const cv::RotatedRect& rect2, bool measure);
