/*
 * Draws points, polygons, segments, rotated rectangles and oriented peaks straight into the
 * caller's image. Float positions are limited by `drawable` before they become integers. The
 * overloads with a scale first map a source pixel to the middle of its block in an enlarged view,
 * then reuse the unscaled drawing. Peaks go from `drawTransformedPeaks`, which moves a copy, to
 * `drawPeaks`, which settles colours and tick size once, and from there to a tick or a dot for
 * each peak.
 */
#include "cvdrawutils/marks.h"

#include "clampvalue.h"
#include "internal/numeric.h"
#include "pointtransform.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

using internal::truncToInt;

namespace {

constexpr int kSquareDirectionLength = 30;
constexpr int kMaxTickThickness = 3;
constexpr int kMinTickLength = 3;
constexpr int kMaxTickLength = 15;
constexpr unsigned kLevels = 256;
constexpr double kOpaque = 255;

/// How far out the ends of a thin line keep their place, and with it the line its slope.
constexpr double kMaxLineCoordinate = 1e9;

/// The same for filled squares and thick ticks, which need more room in OpenCV's arithmetic.
constexpr double kMaxMarkCoordinate = internal::kMaxCoordinate;

/// Keeps a position that is huge or NaN outside every image, yet inside OpenCV's arithmetic.
double drawable(double coordinate, double limit)
{
    return clampValue(coordinate, -limit, limit);
}

cv::Point rounded(double x, double y, double limit = kMaxLineCoordinate)
{
    return {cvRound(drawable(x, limit)), cvRound(drawable(y, limit))};
}

// Drops the fraction towards zero, so 2.9 becomes 2 and -0.5 becomes 0, where `rounded` would turn
// 2.9 into 3.
cv::Point truncated(cv::Point2f pt, double limit = kMaxLineCoordinate)
{
    return {static_cast<int>(drawable(pt.x, limit)), static_cast<int>(drawable(pt.y, limit))};
}

std::vector<cv::Point> rounded(const std::vector<cv::Point2f>& pts)
{
    std::vector<cv::Point> polyVec;
    polyVec.reserve(pts.size());
    for (const cv::Point2f& pt : pts)
        polyVec.push_back(rounded(pt.x, pt.y));
    return polyVec;
}

/// The middle of the block that a coordinate's pixel becomes in an enlarged view.
double blockCenter(float coordinate, float scale)
{
    // Coordinate 3 at scale 4 gives 3 * 4 + 2 = 14, inside the block of pixels 12 to 15.
    return coordinate * scale + scale / 2.0;
}

float scaled(float coordinate, float scale)
{
    return static_cast<float>(blockCenter(coordinate, scale));
}

cv::Point2f vectorAlong(float degrees, float length)
{
    const float radians = deg2rad(degrees);
    return {std::cos(radians) * length, std::sin(radians) * length};
}

void drawDot(cv::Mat& canvas, cv::Point pt, const cv::Scalar& color)
{
    // Both corners are inclusive, so equal corners fill exactly one pixel.
    cv::rectangle(canvas, pt, pt, color, cv::FILLED);
}

// A scalar with zeros in all four elements means "pick one for me". To get black on a
// three-channel image, pass a non-zero fourth element, which such an image doesn't use.
cv::Scalar orRandom(const cv::Scalar& color)
{
    return color == cv::Scalar(0) ? randomColor() : color;
}

} // namespace

// Advances OpenCV's default generator, which other OpenCV calls on the same thread share. Red is
// drawn first, then green, then blue, so changing that order changes the colours that a given seed
// yields. The result is in BGR order.
cv::Scalar randomColor()
{
    cv::RNG& rng = cv::theRNG();
    const double red = rng.next() % kLevels;
    const double green = rng.next() % kLevels;
    const double blue = rng.next() % kLevels;
    return {blue, green, red, kOpaque};
}

void drawPolygon(cv::Mat& img, const std::vector<cv::Point>& pts, const cv::Scalar& color)
{
    for (std::size_t i = 1; i < pts.size(); ++i)
        cv::line(img, pts[i - 1], pts[i], color);
    // The closing edge needs three points: two points give a single line, and one point gives
    // nothing.
    if (pts.size() > 2)
        cv::line(img, pts.back(), pts.front(), color);
}

void drawPolygon(cv::Mat& img, const std::vector<cv::Point2f>& pts, const cv::Scalar& color)
{
    drawPolygon(img, rounded(pts), color);
}

// Unlike `drawPolygon`, this hands the whole outline to OpenCV as closed, so a single point still
// leaves a dot.
void drawPolylines(cv::Mat& img, const std::vector<cv::Point2f>& pts, const cv::Scalar& color)
{
    if (!pts.empty())
        cv::polylines(img, rounded(pts), true, color);
}

void drawSegment(cv::Mat& img, const cv::Vec4f& s, const cv::Scalar& color)
{
    cv::line(img, rounded(s[0], s[1]), rounded(s[2], s[3]), color);
}

void drawSegment(cv::Mat& img, const cv::Vec4f& s, const cv::Scalar& color, float scale)
{
    // The braces build a scaled segment, and leaving out the scale selects the overload above,
    // which does the drawing.
    drawSegment(
        img, {scaled(s[0], scale), scaled(s[1], scale), scaled(s[2], scale), scaled(s[3], scale)},
        color);
}

void drawPointMark(cv::Mat& img, float x, float y, const cv::Scalar& color, int size)
{
    // Integer division centres odd sizes: size 5 at x = 10 covers 8 to 12. An even size reaches
    // one pixel further to the left and top, so size 4 covers 8 to 11.
    const int half = size / 2;
    const cv::Point corner =
        rounded(x - static_cast<float>(half), y - static_cast<float>(half), kMaxMarkCoordinate);
    cv::rectangle(img, cv::Rect(corner, cv::Size(size, size)), color, cv::FILLED);
}

void drawPointMark(cv::Mat& img, float x, float y, const cv::Scalar& color, float scale, int size)
{
    drawPointMark(img, scaled(x, scale), scaled(y, scale), color, size);
}

void drawRotatedRect(cv::Mat& img, const cv::RotatedRect& rr, const cv::Scalar& color, int len)
{
    drawPointMark(img, rr.center.x, rr.center.y, color, 1);
    // `points` writes four corners through the bare pointer, so the vector must already hold four
    // elements.
    std::vector<cv::Point2f> corners(4);
    rr.points(corners.data());
    drawPolygon(img, corners, color);

    // The offset is cut to whole pixels before it is added to the centre. With the centre at x =
    // 10.6, angle 0 and length 30, the line starts at the truncated 10 and ends at 40.6, rounded
    // to 41.
    const cv::Point2f direction = vectorAlong(rr.angle, static_cast<float>(len));
    const cv::Point2f tip =
        rr.center + cv::Point2f(std::trunc(direction.x), std::trunc(direction.y));
    cv::line(img, truncated(rr.center), rounded(tip.x, tip.y), color);
}

// `v` holds the centre, the angle in degrees and a factor for the side: factor 1.5 with a width of
// 20 gives a square of side 30.
void drawRotatedSquare(cv::Mat& img, cv::Size k, const cv::Vec4f& v, const cv::Scalar& color)
{
    const float side = v[3] * static_cast<float>(k.width);
    drawRotatedRect(img, cv::RotatedRect(cv::Point2f(v[0], v[1]), cv::Size2f(side, side), v[2]),
                    color, kSquareDirectionLength);
}

// The tick lies across the direction of `angle`, hence the added 90, and reaches half of `length`
// to either side of `pt`. The dot comes last, or the tick would cover it.
void drawPeakTick(cv::Mat& canvas, const cv::Point& pt, float angle, const cv::Scalar& lineColor,
                  const cv::Scalar& dotColor, int length, int thickness)
{
    const cv::Point2f center(pt);
    const cv::Point2f half = vectorAlong(90 + angle, static_cast<float>(length) / 2);
    cv::line(canvas, truncated(center - half, kMaxMarkCoordinate),
             truncated(center + half, kMaxMarkCoordinate), lineColor, thickness, cv::LINE_AA);
    drawDot(canvas, pt, dotColor);
}

void drawPeaks(cv::Mat& canvas, const std::vector<cv::Vec4f>& peaks, bool withOrientation,
               float scale, const cv::Scalar& dotColor, const cv::Scalar& tickColor)
{
    // Random colours are settled before the loop, so all peaks of one call share them.
    const cv::Scalar tick = orRandom(tickColor);
    const cv::Scalar dot = orRandom(dotColor);
    // Scale 4 gives thickness 2 and length 12. Scale 1 is raised to thickness 1 and keeps length
    // 3, while scale 10 is held at 3 and 15.
    const int thickness = clampValue(truncToInt(scale / 2), 1, kMaxTickThickness);
    const int length =
        clampValue(truncToInt(scale * kMinTickLength), kMinTickLength, kMaxTickLength);

    for (const cv::Vec4f& peak : peaks) {
        const cv::Point pt = rounded(blockCenter(peak[0], scale), blockCenter(peak[1], scale));
        if (withOrientation)
            drawPeakTick(canvas, pt, peak[3], tick, dot, length, thickness);
        else
            drawDot(canvas, pt, dot);
    }
}

void drawTransformedPeaks(cv::Mat& canvas, const std::vector<cv::Vec4f>& peaks,
                          const cv::Point2f& center, float tx, float ty, float angle,
                          float rotScale, bool withOrientation, float scale,
                          const cv::Scalar& dotColor, const cv::Scalar& tickColor)
{
    float rotMat[6];
    makeRotationMatrix(rotMat, center, angle, rotScale, tx, ty);
    // The peaks are moved in a copy, in unscaled coordinates; `drawPeaks` applies the view's scale
    // afterwards.
    std::vector<cv::Vec4f> transed = peaks;
    for (cv::Vec4f& peak : transed) {
        transformPoint(peak[0], peak[1], rotMat);
        // The orientation has to turn along with the position. The sum needs no wrapping, as it
        // only goes into a sine and a cosine.
        peak[3] += angle;
    }
    drawPeaks(canvas, transed, withOrientation, scale, dotColor, tickColor);
}
