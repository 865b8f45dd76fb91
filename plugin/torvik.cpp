/*
 * Measures the valve, spoke and reference circles drawn on an image, cuts gray templates of valve
 * and spoke, and on request builds the images for classification. `Torvik::detect` picks the
 * circles and checks their numbers before it draws or converts anything. It then unwraps one ring
 * about the hub centre, from which `cropPeriodic` cuts both templates. Results go into
 * `OutputParam` as they arise, so a late failure leaves the earlier ones set.
 */
#include "plugin/torvik.h"

#include "internal/numeric.h"
#include "torvikcheck.h"
#include "zento/zentomath.h"

#include <QDebug>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

using internal::fitsIntegerGeometry;
using internal::truncToInt;

namespace {

/// Pixels of band on each side of the valve. Both templates start this far below its outer edge.
constexpr int radialMargin = 30;

// Larger than any radius that `isUsable` lets through, so it is both the start of the search for a
// minimum and the sign that nothing was found.
constexpr float kNoValveRadius = 1e13f;
constexpr int kMarkThickness = 2;
constexpr int kDotRadius = 2;

constexpr float kDefaultRingRadius = -1;
constexpr double kMinSpokeWeight = 20;
constexpr double kHubMean = 127;
constexpr double kHubDeviation = 20;
constexpr int kHubUpperBound = 256;

struct TaughtCircles {
    CircleRoi valve;
    CircleRoi spoke;
    CircleRoi reference;
};

std::optional<CircleRoi> circleOf(const QList<RoiShape>& item)
{
    if (item.isEmpty() || item.first().type != kRoiShapeCircle || item.first().params.size() < 3)
        return std::nullopt;
    const QList<float>& params = item.first().params;
    return CircleRoi{{params[0], params[1]}, std::abs(params[2])};
}

CircleRoi smallestCircle(const XJ_DETECTOR_ROI_DATA& roi)
{
    CircleRoi smallest{{0, 0}, kNoValveRadius};
    for (const QList<RoiShape>& item : roi.items) {
        const std::optional<CircleRoi> circle = circleOf(item);
        // Strictly less keeps the first of equal circles, and a radius that is not a number is
        // never chosen because the comparison is false.
        if (circle && circle->radius < smallest.radius)
            smallest = *circle;
    }
    return smallest;
}

CircleRoi firstCircle(const XJ_DETECTOR_ROI_DATA& roi)
{
    for (const QList<RoiShape>& item : roi.items) {
        if (const std::optional<CircleRoi> circle = circleOf(item))
            return *circle;
    }
    return {};
}

bool isUsable(cv::Point2f point)
{
    return fitsIntegerGeometry(point.x) && fitsIntegerGeometry(point.y);
}

bool isUsable(const CircleRoi& circle)
{
    return isUsable(circle.center) && fitsIntegerGeometry(circle.radius);
}

/// Also refuses a run without a valve, whose radius is still kNoValveRadius.
bool canMeasure(const cv::Mat& gray, const InputParam& in, const TaughtCircles& circles)
{
    // The diagonal limits the rows that a valve can ask for: 640 x 480 admits radii up to 800,
    // hence 1600 rows. `angleSteps` must be at least 1 because it becomes the period in
    // `cropPeriodic`.
    return !gray.empty() && gray.type() == CV_8UC1 && in.angleSteps >= 1 && isUsable(in.center) &&
           isUsable(circles.valve) && isUsable(circles.spoke) && isUsable(circles.reference) &&
           circles.valve.radius <= std::hypot(gray.cols, gray.rows);
}

cv::Point rounded(cv::Point2f point)
{
    return {cvRound(point.x), cvRound(point.y)};
}

cv::Point truncated(float x, float y)
{
    return {truncToInt(x), truncToInt(y)};
}

void drawMarks(cv::Mat& display, const TaughtCircles& circles, cv::Point2f hub)
{
    const cv::Scalar blue(255, 0, 0), green(0, 255, 0), red(0, 0, 255);
    const auto drawCircle = [&](cv::Point2f center, int radius, const cv::Scalar& color) {
        cv::circle(display, rounded(center), radius, color, kMarkThickness, cv::LINE_8);
    };
    const auto drawLine = [&](cv::Point from, cv::Point to, const cv::Scalar& color) {
        cv::line(display, from, to, color, kMarkThickness, cv::LINE_8);
    };

    for (const CircleRoi& circle : {circles.valve, circles.spoke}) {
        drawCircle(circle.center, truncToInt(circle.radius), red);
        drawCircle(circle.center, kDotRadius, blue);
    }

    const auto& [mark, r] = circles.reference;
    drawLine(truncated(mark.x - r, mark.y), truncated(mark.x + r, mark.y), blue);
    drawLine(truncated(mark.x, mark.y - r), truncated(mark.x, mark.y + r), blue);
    drawCircle(mark, truncToInt(r), green);
    drawCircle(mark, kDotRadius, green);
    drawLine(rounded(mark), rounded(hub), green);
    drawCircle(hub, kDotRadius, red);
}

// Shared by the ring and the templates, so that their heights agree. A radius of 20.7 gives 41
// rows; one below 0.5 gives 0, and the templates come out empty.
int templateHeight(float valveRadius)
{
    return truncToInt(2 * valveRadius);
}

/// The rows of the band about the valve that the templates are cut from. The margins decide how the
/// radii round, but no result holds their pixels, so they are not unwrapped.
cv::Mat unwrapValveRing(const cv::Mat& gray, const InputParam& in, float distance, float radius)
{
    const int band = truncToInt(2 * radius + 2 * radialMargin);
    const int half = band / 2;
    // With a distance of 200.6 and a radius of 20.7, the band is 101 and its half 50, so `rOut` is
    // 250 - 30 = 220. The 41 rows then stand for the radii 180 to 220.
    const int rOut = truncToInt(distance + static_cast<float>(half)) - radialMargin;
    const int rows = std::max(templateHeight(radius), 1);
    cv::Mat unwrapped;
    polarUnwrap(gray, unwrapped, rounded(in.center), rOut - rows + 1, rOut, in.angleSteps);
    return unwrapped;
}

float degreesOf(const CircleRoi& circle, const InputParam& in)
{
    return pointAngle(rounded(in.center), rounded(circle.center));
}

int angularPosition(const CircleRoi& circle, const InputParam& in)
{
    return truncToInt(degreesOf(circle, in) / 360.0 * in.angleSteps);
}

/// The position with its fraction. In single precision, unlike `angularPosition`.
float fractionalPosition(const CircleRoi& circle, const InputParam& in)
{
    return degreesOf(circle, in) / 360.0f * static_cast<float>(in.angleSteps);
}

/// Where the template of a circle at `position` lies in the unwrapped ring. Its diameter in pixels
/// is taken as a number of angle steps: stored templates were cut that way.
cv::Rect templateRect(float position, float radius, float valveRadius)
{
    // At position 10 a radius of 20.7 gives x = -10 and width 41. The negative start is left for
    // `cropPeriodic` to carry across the seam.
    return {truncToInt(position - radius), 0, truncToInt(2 * radius), templateHeight(valveRadius)};
}

/// The valve counted from the taught spoke, or from the spoke before it when the valve lies less
/// than one pitch short of the taught one.
int offsetFromSpoke(float valve, float spoke, const InputParam& in)
{
    // Needs `barNum` above 0, which `detect` checks before the call. The pitch is a whole number
    // of steps: 3600 steps and 10 spokes give 360.
    const int pitch = in.angleSteps / in.barNum;
    const float diff = valve - spoke;
    // Valve 100 and spoke 300 differ by -200, so the spoke moves back to -60 and the offset is
    // 160.
    const bool justBefore = diff > static_cast<float>(-pitch) && diff < 0;
    // The same case with the seam in between: valve 3500 and spoke 100 differ by 3400, which is
    // above 9 * 360 = 3240. The spoke moves to -260, and the difference of 3760 wraps to 160 as
    // well.
    const bool justBeforeAcrossSeam = diff > static_cast<float>((in.barNum - 1) * pitch);
    if (justBefore || justBeforeAcrossSeam)
        spoke -= static_cast<float>(pitch);
    return wrapAngle(truncToInt(valve - spoke), in.angleSteps, 1);
}

bool buildClassificationImages(Torvik& detector, const cv::Mat& gray, const InputParam& in,
                               OutputParam& out)
{
    // The hub is turned once for each spoke, and no wheel has more spokes than there are steps.
    if (in.barNum > in.angleSteps)
        return false;

    cv::Mat bgGray;
    // Any channel count but 1, 3 or 4 leaves `bgGray` empty, and `extractHub` then returns no hub.
    detector.toGray(out.background, bgGray);
    cv::Mat hub = detector.extractHub(gray, bgGray, in.backgroundThresh);
    if (hub.empty())
        return false;

    cv::Mat weight;
    // Must run on the hub as it was cut, before `normalizeBrightness` replaces it below.
    detector.rotationalMinimum(hub, weight, in.barNum);
    const cv::Mat ring = detector.makeRingMask(hub, cv::Point(hub.cols / 2, hub.rows / 2),
                                               kDefaultRingRadius, kDefaultRingRadius, CV_32F);
    weight.convertTo(weight, CV_32F);
    weight = weight.mul(ring);
    weight.setTo(0, weight < kMinSpokeWeight);
    detector.normalizeBrightness(hub, ring, kHubMean, kHubDeviation, kHubUpperBound);

    // `out` is written only here, so a run without a hub leaves its images as they came in.
    out.baseImage = hub;
    out.weightMat = weight;
    out.background = bgGray;
    return true;
}

} // namespace

float pointDistance(cv::Point2f a, cv::Point2f b)
{
    const cv::Point2f offset = a - b;
    return std::sqrt(offset.x * offset.x + offset.y * offset.y);
}

bool Torvik::detect(cv::Mat& gray, InputParam& in, OutputParam& out, cv::Mat& display)
{
    const TaughtCircles circles{smallestCircle(in.ROI), firstCircle(in.barROI),
                                firstCircle(in.StartROI)};
    if (!canMeasure(gray, in, circles))
        return false;
    const CircleRoi& valve = circles.valve;

    drawMarks(display, circles, in.center);
    const float valveDistance = pointDistance(valve.center, in.center);
    const cv::Mat ring = unwrapValveRing(gray, in, valveDistance, valve.radius);
    if (ring.empty())
        return false;
    // The spoke's template takes its height from the valve too, so the rows of both templates
    // stand for the same radii.
    const auto cutTemplate = [&](cv::Mat& dst, float position, float radius) {
        cropPeriodic(ring, dst, templateRect(position, radius, valve.radius), in.angleSteps);
    };
    out.startDis = pointDistance(circles.reference.center, in.center);

    qWarning() << "outPut param flagCircle :" << in.flagCircle;
    if (in.flagCircle > 0) {
        out.valveOffset = angularPosition(circles.spoke, in);
        // The position is already truncated here, whereas the other branch cuts the spoke at its
        // fraction. For 900.7 and a radius of 20.5 the cut starts at column 879 here and at 880
        // there.
        cutTemplate(out.barTemplate, static_cast<float>(out.valveOffset), circles.spoke.radius);
        out.withinOffset = 0;
    } else {
        out.valveOffset = angularPosition(valve, in);
        out.startOffset = angularPosition(circles.reference, in);
        const auto valvePosition = static_cast<float>(out.valveOffset);
        const float spokePosition = fractionalPosition(circles.spoke, in);
        cutTemplate(out.valveTemplate, valvePosition, valve.radius);
        cutTemplate(out.barTemplate, spokePosition, circles.spoke.radius);
        if (in.barNum <= 0) {
            qWarning() << "barNum cannot be negative or ZERO";
            return false;
        }
        out.withinOffset = offsetFromSpoke(valvePosition, spokePosition, in);
    }
    out.valveWidth = valve.radius;
    out.valveDis = valveDistance;

    if (in.ifClasify != 0)
        return buildClassificationImages(*this, gray, in, out);
    // Drops images that `out` may have brought in, so that they do not pass for results of this
    // run.
    out.baseImage.release();
    out.weightMat.release();
    return true;
}

bool Torvik::cropPeriodic(const cv::Mat& src, cv::Mat& dst, cv::Rect rect, int period)
{
    cv::Mat joined;
    if (TORVIK_CHECK(period >= 1)) {
        // The remainder of a negative column is negative in C++, so it still has to be wrapped:
        // -10 with a period of 3600 becomes 3590. A width of 41 is then split into 10 columns up
        // to the seam and 31 after it.
        const int start = wrapAngle(rect.x % period, period, 1);
        const int width = std::min(rect.width, period);
        cv::Rect upToSeam(start, rect.y, std::min(width, period - start), rect.height);
        cv::Rect afterSeam(0, rect.y, width - upToSeam.width, rect.height);
        clipRect(src.size(), upToSeam);
        clipRect(src.size(), afterSeam);

        std::vector<cv::Mat> pieces;
        for (const cv::Rect& piece : {upToSeam, afterSeam}) {
            if (!piece.empty())
                pieces.push_back(src(piece));
        }
        // With no piece left, `hconcat` empties `joined`, and the copy below empties `dst` too.
        cv::hconcat(pieces, joined);
    }
    joined.copyTo(dst);
    return true;
}
