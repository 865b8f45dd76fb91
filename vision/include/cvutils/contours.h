#pragma once

#include <opencv2/core.hpp>

#include <vector>

/// Contours and the regions of CV_8UC1 masks. The contours of a mask are those of its regions and
/// of their holes alike, with a point for every pixel. An area is that of the polygon through the
/// points, so less than the number of pixels.

/// The area over that of the circle through the corners of the bounding box: about 0.5 for a disc,
/// and 0 for a single point.
float calcCircularity(const std::vector<cv::Point>& contour);

/// The long side over the short one; 0 when a side is not positive.
double calcAspectRatio(cv::Size size);

/// An estimate of the pixels covered: the area plus the closed length, and 1 for a single point.
float calcContourPixelCount(const std::vector<cv::Point>& contour);

/// Keeps the contours whose area is above `minArea`. Returns the index that the first largest one
/// had BEFORE filtering, kept or not; -1 for an empty list.
int filterContoursByArea(std::vector<std::vector<cv::Point>>& contours, double minArea);

/// Replaces the mask by a new one without the regions and holes of at most `minArea`.
void removeSmallRegions(cv::Mat& img, double minArea);

/// Appends to `out` each contour of 5 points or more that is large enough (an area of `minArea` OR
/// a length of `minLength`), no rounder than `maxCircularity` and at least `minAspect` slender.
///
/// Length and aspect are those of the rotated bounding box. With a `mask` the area is its number of
/// pixels inside the contour. `largest`, unless null, receives the first passing contour of the
/// largest area, and is left alone when none passes.
void filterContours(const std::vector<std::vector<cv::Point>>& contours, const cv::Mat& mask,
                    std::vector<std::vector<cv::Point>>& out, int minArea, double minLength,
                    double minAspect, double maxCircularity, std::vector<cv::Point>* largest);

/// Clears the regions that do not pass `filterContours`, in the CALLER'S pixels.
void filterRegions(cv::Mat img, int minArea, double minLength, double minAspect,
                   double maxCircularity, std::vector<cv::Point>* largest);

/// The mask of the convex hulls of src's contours. They are filled together, so where two overlap,
/// as a hole's does with its region's, the overlap stays 0.
void fillConvexHulls(const cv::Mat& src, cv::Mat& dst);

/// Closes the surroundings of each contour with a vertical line `ratio` times the contour's length,
/// and adds the result to the mask.
///
/// Each closed window is pasted one pixel up and left of where it was cut, so regions also grow by
/// a pixel that way. No window takes in the image's last row or column.
void closeContourRegions(cv::Mat& img, const std::vector<std::vector<cv::Point>>& contours,
                         float ratio);

/// A copy of `mask` inside the contour, cut to its bounding box, which goes to `roi` unless that is
/// null. A contour that leaves the mask raises OpenCV's exception.
cv::Mat getContourMask(const cv::Mat& mask, const std::vector<cv::Point>& contour, cv::Rect* roi);

/// Fills `outer` with 255 and clears the holes. The two modes shift in OPPOSITE directions.
///
/// With `dense` (see `drawDensePolygon`) a point p lands at p - offset and the holes' outlines stay
/// 255; an empty canvas is fitted to `outer`, and the holes follow it. Without, p lands at
/// p + offset and the holes' outlines are cleared too.
void fillPolygonWithHoles(cv::Mat& canvas, const std::vector<cv::Point>& outer,
                          const std::vector<std::vector<cv::Point>>& holes, cv::Point offset,
                          bool dense);

/// A matrix of zeros with one cv::circle on it, the radius truncated.
cv::Mat makeCircleMask(int rows, int cols, int type, cv::Point centre, double radius,
                       const cv::Scalar& colour, int thickness, int lineType, int shift);
