/*
 * Geometry and angle helpers, plus a polar unwrapping, a line fit and an overlap measure for
 * rotated rectangles. Image rows grow downward, so angles that run counter-clockwise on the screen
 * need the sine subtracted from y. polarUnwrap fills its output sector by sector and picks for
 * each radius a checked or an unchecked sampler; both must land on the same pixels. Its trig
 * tables have to be initialised before they are fetched.
 */
#include "zento/zentomath.h"

#include "internal/matrix.h"
#include "internal/numeric.h"
#include "torvikcheck.h"
#include "zento/zentotriangle.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

using internal::elementAt;
using internal::truncToInt;

namespace {

constexpr double kNoOverlapDepth = -1000.0;

/// Columns that are unwrapped together. Neighbouring radii of so narrow a sector read the same
/// cache lines of the source.
constexpr int kSectorSteps = 128;

/// The directions of up to kSectorSteps neighbouring columns.
struct Sector {
    // `steps` must not exceed kSectorSteps, the size of the arrays.
    Sector(const double* cosTable, const double* sinTable, int steps) : count(steps)
    {
        for (int j = 0; j < count; ++j) {
            cosines[j] = static_cast<float>(cosTable[j]);
            sines[j] = static_cast<float>(sinTable[j]);
        }
    }

    int count;
    // Entries past `count` stay 0 and so stand for the centre itself, which sampleInnerArc can
    // compute harmlessly.
    std::array<float, kSectorSteps> cosines{};
    std::array<float, kSectorSteps> sines{};
};

// With the centre (100, 100), r = 10, cosine 0 and sine 1 this gives (100, 90), straight above the
// centre.
cv::Point2f polarPosition(cv::Point2f center, float r, float cosv, float sinv)
{
    return {center.x + r * cosv, center.y - r * sinv};
}

/// Writes the pixels of `src` on one arc to `out`, and 0 where the arc leaves the image.
void sampleArc(const cv::Mat& src, cv::Point2f center, float r, const Sector& sector, uchar* out)
{
    const cv::Size size = src.size();
    for (int j = 0; j < sector.count; ++j) {
        const cv::Point pt = polarPoint(center, r, sector.cosines[j], sector.sines[j]);
        out[j] = isPointInSize(pt, size) ? src.at<uchar>(pt) : 0;
    }
}

/// True when the whole circle lies in `src`, and every pixel of `src` has an offset that fits an
/// int.
bool holdsCircle(const cv::Mat& src, cv::Point2f center, float r)
{
    // The two points are the top right and bottom left corners of the square around the circle,
    // which together cover all four sides. In a 100 x 100 image with the centre (50, 50), radius
    // 49 passes, while radius 50 reaches x = 100 and fails.
    const cv::Size size = src.size();
    return src.step[0] * src.rows <= INT_MAX && isPointInSize(polarPoint(center, r, 1, 1), size) &&
           isPointInSize(polarPoint(center, r, -1, -1), size);
}

/// `sampleArc` for a circle that `src` holds. All offsets are worked out before any pixel is
/// fetched, which lets the compiler vectorise the arithmetic.
void sampleInnerArc(const cv::Mat& src, cv::Point2f center, float r, const Sector& sector,
                    uchar* out)
{
    const auto stride = static_cast<int>(src.step[0]);
    std::array<int, kSectorSteps> offsets;
    // Runs over the whole array, for a fixed number of rounds. Plain casts suffice because
    // holdsCircle has bounded the positions, and they cut like polarPoint: (12.7, 3.9) with a
    // stride of 100 gives 312.
    for (int j = 0; j < kSectorSteps; ++j) {
        const cv::Point2f position = polarPosition(center, r, sector.cosines[j], sector.sines[j]);
        offsets[j] = static_cast<int>(position.y) * stride + static_cast<int>(position.x);
    }
    // Only `count` pixels are written; more would spill past the sector's columns.
    std::transform(offsets.begin(), offsets.begin() + sector.count, out,
                   [pixels = src.data](int offset) { return pixels[offset]; });
}

// Both bounds are inclusive. T must be signed, or the difference of the sides would wrap.
template <typename T>
bool areSidesInRange(T width, T height, T lo, T hi, T maxDiff)
{
    return lo <= width && width <= hi && lo <= height && height <= hi &&
           std::abs(width - height) <= maxDiff;
}

struct Trend {
    double slope;
    double intercept;
};

// Least squares with the sample's index as x. The samples 1, 3, 5 give sxx = 5, sx = 3, sxy = 13
// and sy = 9, so the determinant is 6, the slope 2 and the intercept 1.
Trend fitTrend(const cv::Mat& samples)
{
    // One sample would make the determinant 0.
    if (samples.total() == 1)
        return {0.0, samples.at<float>(0)};

    double sxx = 0, sx = 0, sxy = 0, sy = 0;
    for (std::size_t i = 0; i < samples.total(); ++i) {
        const auto x = static_cast<double>(i);
        const float value = elementAt<float>(samples, i);
        sxx += x * x;
        sx += x;
        sxy += static_cast<float>(i) * value;
        sy += value;
    }
    const auto n = static_cast<double>(samples.total());
    const double determinant = n * sxx - sx * sx;
    return {(n * sxy - sx * sy) / determinant, (sxx * sy - sx * sxy) / determinant};
}

std::vector<cv::Point2f> cornersOf(const cv::RotatedRect& rect)
{
    std::vector<cv::Point2f> corners(4);
    rect.points(corners.data());
    return corners;
}

// pointPolygonTest gives a signed distance, positive inside and 0 on the edge, so the maximum
// belongs to the corner furthest in. Corners more than 1000 pixels outside all report -1000.
double deepestCorner(const cv::RotatedRect& of, const cv::RotatedRect& within)
{
    const std::vector<cv::Point2f> polygon = cornersOf(within);
    double deepest = kNoOverlapDepth;
    for (const cv::Point2f& corner : cornersOf(of))
        deepest = std::max(deepest, cv::pointPolygonTest(polygon, corner, true));
    return deepest;
}

} // namespace

// Degrees counter-clockwise from the positive x axis, at least 0 and below 360. From (0, 0) to
// (-1, -1) the arctangent is -45 and the half turn makes it 135; to (1, 1) a full turn makes it
// 315. Two equal points give 270.
float pointAngle(cv::Point from, cv::Point to)
{
    if (from.x == to.x)
        return to.y < from.y ? 90.0f : 270.0f;

    // Widened before subtracting, so that distant points cannot overflow an int.
    const double rise = static_cast<double>(from.y) - to.y;
    const double run = static_cast<double>(to.x) - from.x;
    // Stored angular positions carry these roundings to float.
    auto angle = static_cast<float>(std::atan(rise / run));
    if (to.x < from.x)
        angle = static_cast<float>(angle + CV_PI);
    else if (to.y > from.y)
        angle = static_cast<float>(angle + 2 * CV_PI);

    // Millions of pixels out, a direction just below the axis would round up to a full turn.
    return std::min(static_cast<float>(angle * 180.0 / CV_PI), std::nextafter(360.0f, 0.0f));
}

// Lifts a negative angle by `k` periods before taking the remainder, which keeps its sign in C++.
// With period 360, -30 and k = 1 give 330, but -400 needs k = 2 to reach 320.
int wrapAngle(int angle, int period, int k)
{
    if (!TORVIK_CHECK(period != 0))
        return angle;
    const std::int64_t lift = angle < 0 ? std::int64_t{period} * k : 0;
    return static_cast<int>((angle + lift) % period);
}

bool isPointInRect(cv::Point pt, cv::Rect rect)
{
    // The right and bottom edges are exclusive, and are added in 64 bits so that they cannot
    // overflow.
    return rect.x <= pt.x && pt.x < std::int64_t{rect.x} + rect.width && rect.y <= pt.y &&
           pt.y < std::int64_t{rect.y} + rect.height;
}

bool clipRect(cv::Size imgSize, cv::Rect& rect)
{
    const cv::Rect before = rect;
    rect.x = std::max(rect.x, 0);
    rect.y = std::max(rect.y, 0);
    rect.width = std::min(rect.width, imgSize.width - rect.x);
    rect.height = std::min(rect.height, imgSize.height - rect.y);
    return rect == before;
}

cv::Point polarPoint(cv::Point2f center, float r, float cosv, float sinv)
{
    const cv::Point2f position = polarPosition(center, r, cosv, sinv);
    return {truncToInt(position.x), truncToInt(position.y)};
}

// Each column is a direction and each row a radius, with the outermost on top: radii 40 to 100
// give 61 rows, row 0 at 100 and row 60 at 40. On failure `dst` is released.
void polarUnwrap(const cv::Mat& src, cv::Mat& dst, cv::Point center, int rIn, int rOut, int steps)
{
    const std::int64_t rows = std::int64_t{rOut} - rIn + 1;
    if (!initTrigTable(steps) || !TORVIK_CHECK(src.type() == CV_8UC1) ||
        !TORVIK_CHECK(rIn <= rOut) || !TORVIK_CHECK(rows <= INT_MAX)) {
        dst.release();
        return;
    }
    const double* cosTable = getCosTable(steps);
    const double* sinTable = getSinTable(steps);

    // Has to precede create(), which may reuse or drop the buffer that `src` lies in.
    const cv::Mat source = internal::detachedFrom(src, dst);
    dst.create(static_cast<int>(rows), steps, CV_8UC1);
    for (int first = 0; first < steps;) {
        const Sector sector(cosTable + first, sinTable + first,
                            std::min(kSectorSteps, steps - first));
        for (int i = 0; i < dst.rows; ++i) {
            const auto r = static_cast<float>(rOut - i);
            const auto sample = holdsCircle(source, center, r) ? sampleInnerArc : sampleArc;
            sample(source, center, r, sector, dst.ptr(i) + first);
        }
        first += sector.count;
    }
}

// Returns true when the value was already in range. Note that the upper limit comes first: 300
// with nMax 255 and nMin 0 becomes 255 and returns false.
bool limitValue(int& value, int nMax, int nMin)
{
    if (value >= nMin && value <= nMax)
        return true;
    value = value < nMin ? nMin : nMax;
    return false;
}

bool isPointInSize(cv::Point pt, cv::Size size)
{
    return pt.x >= 0 && pt.x < size.width && pt.y >= 0 && pt.y < size.height;
}

bool isRectSizeInRange(cv::Rect rect, int lo, int hi, int maxDiff)
{
    // Computed in 64 bits, where the difference of two int sides cannot overflow.
    return areSidesInRange<std::int64_t>(rect.width, rect.height, lo, hi, maxDiff);
}

bool isRectSizeInRange(cv::Rect2f rect, float lo, float hi, float maxDiff)
{
    return isSizeInRange(rect.size(), lo, hi, maxDiff);
}

bool isSizeInRange(cv::Size2f size, float lo, float hi, float maxDiff)
{
    return areSidesInRange(size.width, size.height, lo, hi, maxDiff);
}

// An empty matrix gives 0 and the location (-1, -1).
double getExtremum(const cv::Mat& src, bool bMin, cv::Point* loc)
{
    double minVal = 0, maxVal = 0;
    cv::Point minLoc(-1, -1), maxLoc(-1, -1);
    if (!src.empty())
        cv::minMaxLoc(src, &minVal, &maxVal, &minLoc, &maxLoc);
    if (loc)
        *loc = bMin ? minLoc : maxLoc;
    return bMin ? minVal : maxVal;
}

// The middle of the shorter arc, after both angles are cut to whole numbers. With period 360, 350
// and 20 sum to 370, giving 10 / 2 = 5; 340 and 10 sum to 350, giving 710 / 2 = 355.
float meanAngle(float angle1, float angle2, int period)
{
    angle1 = static_cast<float>(wrapAngle(truncToInt(angle1), period, 1));
    angle2 = static_cast<float>(wrapAngle(truncToInt(angle2), period, 1));
    // wrapAngle lifts by one period only, so an angle below minus one period is still negative
    // here.
    TORVIK_CHECK(angle1 >= 0 && angle2 >= 0);

    const int halfPeriod = period / 2;
    const float sum = angle1 + angle2;
    if (std::abs(angle2 - angle1) < static_cast<float>(halfPeriod))
        return sum / 2;
    const auto turn = static_cast<float>(period);
    return (sum > turn ? sum - turn : sum + turn) / 2;
}

void fitLinearTrend(const cv::Mat& src, cv::Mat& fitted, cv::Mat& residual)
{
    if (src.empty() || !TORVIK_CHECK(src.channels() == 1) || !TORVIK_CHECK(src.dims == 2)) {
        fitted.release();
        residual.release();
        return;
    }
    cv::Mat samples;
    // A separate buffer even when `src` is already float, so either output may be `src` itself.
    src.convertTo(samples, CV_32F);
    const Trend trend = fitTrend(samples);

    fitted.create(samples.size(), CV_32FC1);
    residual.create(samples.size(), CV_32FC1);
    for (std::size_t i = 0; i < samples.total(); ++i) {
        const auto onLine =
            static_cast<float>(trend.slope * static_cast<double>(i) + trend.intercept);
        elementAt<float>(fitted, i) = onLine;
        // The line minus the sample, so a sample above the line has a negative residual.
        elementAt<float>(residual, i) = onLine - elementAt<float>(samples, i);
    }
}

double rotatedRectOverlap(const cv::RotatedRect& rect1, const cv::RotatedRect& rect2, bool measure)
{
    // Tested both ways, because a rectangle that encloses the other has no corner inside it.
    const double depth = std::max(deepestCorner(rect2, rect1), deepestCorner(rect1, rect2));
    if (measure)
        return depth;
    // Touching edges have depth 0 and count as overlap.
    return depth >= 0 ? 1.0 : 0.0;
}
