#pragma once

#include "recthelpers.h"
#include "zento/zentomath.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <utility>
#include <vector>

/// Spans of one-dimensional profiles, and first-hit scans of binary images.
///
/// A profile is one row or one column of CV_32FC1. A binary image is CV_8UC1, and only pixels equal
/// to 255 are hits.

/// The side from which a scan starts.
enum HitDirection : int {
    emHitUp2Down = 0,    ///< columns from the top; rays from the inner radius outward
    emHitDown2Up = 1,    ///< columns from the bottom; rays from the outer radius inward
    emHitLeft2Right = 2, ///< rows from the left
    emRight2Left = 3,    ///< rows from the right
};

/// Puts `a` and `b` in ascending order and returns true when they already were.
inline bool sortPair(int& a, int& b)
{
    if (a <= b)
        return true;
    std::swap(a, b);
    return false;
}

namespace zento_base::zento_hit {

/// A span of samples on a profile that may be circular.
class MoutainClamp
{
public:
    MoutainClamp(int len, bool circle) : nLen(len), bCircle(circle) {}

    /// The number of samples. A circular span that covers the whole profile has width 0.
    int width() const
    {
        const auto samples = static_cast<int>(std::int64_t{nEnd} - nStart + 1);
        return bCircle ? wrapAngle(samples, nLen, 1) : samples;
    }

    /// The span as rectangles of a profile of that size, which is a column when `cols` is 1.
    /// A span that wraps gives two: up to the end of the profile, then from its start.
    std::vector<cv::Rect> toRects(int rows, int cols) const
    {
        const bool isColumn = cols == 1;
        const auto piece = [isColumn](int start, int length) {
            return isColumn ? cv::Rect(0, start, 1, length) : cv::Rect(start, 0, length, 1);
        };
        if (nStart <= nEnd)
            return {piece(nStart, width())};
        return {piece(nStart, (isColumn ? rows : cols) - nStart), piece(0, nEnd + 1)};
    }

    int nStart = 0; ///< the first sample
    int nEnd = 0;   ///< the last sample, included; below `nStart` when the span wraps
    int nLen;       ///< the length of the profile
    bool bCircle;   ///< the profile is circular
};

} // namespace zento_base::zento_hit

/// The sum of `profile` over a span. A span outside the profile raises OpenCV's exception.
inline double sumClamp(const zento_base::zento_hit::MoutainClamp& clamp, const cv::Mat& profile)
{
    double sum = 0;
    for (const cv::Rect& rect : clamp.toRects(profile.rows, profile.cols))
        sum += cv::sum(cvutils_detail::checkedView(profile, rect))[0];
    return sum;
}

/// Appends each run of samples >= `thresh` among the first `len`, as a span that is not circular.
///
/// A `len` beyond the profile is reported, and the samples that exist are scanned. A profile of
/// another type is reported and gives no span.
void findClamps(const cv::Mat& profile, std::vector<zento_base::zento_hit::MoutainClamp>& clamps,
                float thresh, int len);

/// Joins spans, given in ascending order, where one starts at most `gap` after the last one's end,
/// and then drops those narrower than `minWidth`.
///
/// With `circle` the last span can join the first across the end of the `period`; the wrapped span
/// then comes first.
void mergeClamps(std::vector<zento_base::zento_hit::MoutainClamp>& clamps, int period, int gap,
                 int minWidth, bool circle);

/// The span with the largest mean, the earliest among equals.
///
/// Sums and means are truncated to whole numbers, so means that differ in their fractions tie.
/// Negative means are ranked like any others, and a span of width 0 has the mean 0. Without a span
/// the result is MoutainClamp(360, false).
zento_base::zento_hit::MoutainClamp
selectDensestClamp(const cv::Mat& profile,
                   const std::vector<zento_base::zento_hit::MoutainClamp>& clamps);

/// The widest span, the earliest among equals; MoutainClamp(360, false) when there is none.
/// `flag` has no effect.
zento_base::zento_hit::MoutainClamp
selectWidestClamp(const std::vector<zento_base::zento_hit::MoutainClamp>& clamps, bool flag);

/// Writes, for each column or row of `bin`, where a scan from the side `emHit` meets its first hit.
///
/// Positions count from the top or left whatever the side. A line without a hit leaves its element
/// as it was. An empty `hits` is created as zeros: a row for column scans, a column for row scans.
/// `nMin` and `nMax` must not be negative, and do not limit the scan.
///
/// An unknown direction, a `bin` of another type, or a `hits` that is not CV_32FC1 with an element
/// for each line is reported, and nothing is written.
void hitProfile(const cv::Mat& bin, cv::Mat& hits, int nMin, int nMax, HitDirection emHit);

/// Finds the first hit on each of `steps` rays from `center`, between two radii in either order.
///
/// Ray 0 points right, and rays run counter-clockwise on the screen. `hits` receives the points in
/// ray order, at most one for each. `radii` is a row of `steps` floats in which a ray without a hit
/// leaves its element as it was: 0 in a new row, the old value in one that is reused. The two row
/// directions scan nothing. Registers `steps` in the table cache.
///
/// A `bin` of another type or a step count that can't be registered is reported, and both outputs
/// come back empty.
void radialHit(const cv::Mat& bin, cv::Mat& radii, std::vector<cv::Point>& hits, cv::Point center,
               int nIn, int nOut, int steps, HitDirection emHit);
