#pragma once

#include <opencv2/core.hpp>

#include <vector>

/// Filling of dense polygons: contours in which every point is a neighbour of the one before.
///
/// A point p is drawn at p - offset, and what falls outside the canvas is clipped. An empty canvas
/// is replaced by one that just holds the polygon, filled with `bgValue`; the offset is then
/// ignored. A canvas that is not CV_8UC1 is reported and not written.

/// Sets the pixels strictly inside to `fillValue` and the contour's own to `edgeValue`.
///
/// Fewer than 3 points are only drawn as points. A last point that is not next to the first is
/// reported, and nothing is drawn or created. The other steps are not checked.
void drawDensePolygon(cv::Mat& canvas, const std::vector<cv::Point>& poly, const uchar& bgValue,
                      const uchar& fillValue, const uchar& edgeValue, const cv::Point& offset);

/// Sets the pixel of every point to `value`. An empty polygon is reported.
void drawPolygonPoints(cv::Mat& canvas, const std::vector<cv::Point>& poly, const uchar& bgValue,
                       const uchar& value, const cv::Point& offset);

/// A CV_8UC1 canvas of `value` that just holds the polygon; `offset` receives its top-left corner.
/// An empty polygon gives an empty matrix and leaves `offset` as it was.
cv::Mat createPolygonCanvas(const std::vector<cv::Point>& poly, const uchar& value,
                            cv::Point& offset);
