#include "cvutils/contours.h"

#include "cvdrawutils/densepolygon.h"
#include "cvutils/morphology.h"
#include "internal/numeric.h"
#include "recthelpers.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

using internal::truncToInt;

namespace {

using Contour = std::vector<cv::Point>;
using Contours = std::vector<Contour>;

constexpr uchar kForeground = 255;
constexpr std::size_t kMinContourPoints = 5;
constexpr double kMinCircleArea = 1e-5;

/// What `closeContourRegions` adds to each side of a contour's box, in lengths of its kernel.
constexpr double kWindowMargin = 1.5;

Contours contoursOf(const cv::Mat& mask)
{
    Contours contours;
    cv::findContours(mask, contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
    return contours;
}

/// One call fills all contours, which is what keeps the inside of a hole's contour clear.
cv::Mat maskOf(const Contours& contours, cv::Size size, cv::Point offset = {})
{
    cv::Mat canvas = cv::Mat::zeros(size, CV_8UC1);
    cv::fillPoly(canvas, contours, kForeground, cv::LINE_8, 0, offset);
    return canvas;
}

float longSide(const cv::RotatedRect& box)
{
    return std::max(box.size.width, box.size.height);
}

int areaOf(const Contour& contour, const cv::Mat& mask)
{
    return mask.empty() ? truncToInt(cv::contourArea(contour))
                        : cv::countNonZero(getContourMask(mask, contour, nullptr));
}

cv::Rect closingWindow(const Contour& contour, int len, cv::Size imageSize)
{
    const cv::Rect box = cv::boundingRect(contour);
    const double margin = len * kWindowMargin;
    const int x = std::max(0, truncToInt(box.x - margin));
    const int y = std::max(0, truncToInt(box.y - margin));
    return {x, y, std::min(imageSize.width - x - 1, truncToInt(box.width + 2 * margin)),
            std::min(imageSize.height - y - 1, truncToInt(box.height + 2 * margin))};
}

void fillDense(cv::Mat& canvas, const Contour& outer, const Contours& holes, cv::Point offset)
{
    // A canvas that is made for us starts at the polygon's corner, and the holes must know that.
    if (canvas.empty())
        offset = cv::boundingRect(outer).tl();
    drawDensePolygon(canvas, outer, 0, kForeground, kForeground, offset);
    if (canvas.empty())
        return;
    for (const Contour& hole : holes)
        drawDensePolygon(canvas, hole, 0, 0, kForeground, offset);
}

} // namespace

float calcCircularity(const Contour& contour)
{
    const cv::Rect box = cv::boundingRect(contour);
    // Each quarter is truncated on purpose: it is what gives a single point no circle at all.
    const std::int64_t squaredRadius =
        std::int64_t{box.width} * box.width / 4 + std::int64_t{box.height} * box.height / 4;
    const float radius = std::sqrt(static_cast<float>(squaredRadius));
    const auto circleArea = static_cast<float>(CV_PI * radius * radius);
    return circleArea < kMinCircleArea ? 0
                                       : static_cast<float>(cv::contourArea(contour)) / circleArea;
}

double calcAspectRatio(cv::Size size)
{
    const auto [shorter, longer] = std::minmax(size.width, size.height);
    return shorter < 1 ? 0 : static_cast<double>(longer) / shorter;
}

float calcContourPixelCount(const Contour& contour)
{
    if (contour.size() <= 1)
        return static_cast<float>(contour.size());
    return static_cast<float>(cv::contourArea(contour) + cv::arcLength(contour, true));
}

int filterContoursByArea(Contours& contours, double minArea)
{
    Contours filteredContours;
    int bestIndex = -1;
    double bestArea = -1;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const double area = cv::contourArea(contours[i]);
        if (area > minArea)
            filteredContours.push_back(contours[i]);
        if (area > bestArea) {
            bestArea = area;
            bestIndex = static_cast<int>(i);
        }
    }
    contours = std::move(filteredContours);
    return bestIndex;
}

void removeSmallRegions(cv::Mat& img, double minArea)
{
    Contours contours = contoursOf(img);
    filterContoursByArea(contours, minArea);
    img = maskOf(contours, img.size());
}

void filterContours(const Contours& contours, const cv::Mat& mask, Contours& out, int minArea,
                    double minLength, double minAspect, double maxCircularity, Contour* largest)
{
    // Gathered apart, because `out` may be `contours` and `largest` one of them.
    Contours passed;
    std::size_t best = 0;
    int bestArea = -1;
    for (const Contour& contour : contours) {
        if (contour.size() < kMinContourPoints)
            continue;
        const int area = areaOf(contour, mask);
        const cv::RotatedRect box = cv::minAreaRect(contour);
        if ((area < minArea && longSide(box) < minLength) ||
            calcCircularity(contour) > maxCircularity || calcAspectRatio(box.size) < minAspect)
            continue;
        if (area > bestArea) {
            bestArea = area;
            best = passed.size();
        }
        passed.push_back(contour);
    }

    if (largest && !passed.empty())
        *largest = passed[best];
    out.insert(out.end(), passed.begin(), passed.end());
}

void filterRegions(cv::Mat img, int minArea, double minLength, double minAspect,
                   double maxCircularity, Contour* largest)
{
    Contours filteredContours;
    filterContours(contoursOf(img), img, filteredContours, minArea, minLength, minAspect,
                   maxCircularity, largest);
    img &= maskOf(filteredContours, img.size());
}

void fillConvexHulls(const cv::Mat& src, cv::Mat& dst)
{
    Contours hulls;
    for (const Contour& contour : contoursOf(src))
        cv::convexHull(contour, hulls.emplace_back());
    maskOf(hulls, src.size()).copyTo(dst);
}

void closeContourRegions(cv::Mat& img, const Contours& contours, float ratio)
{
    cv::Mat closed = img.clone();
    for (const Contour& contour : contours) {
        const int len = truncToInt(longSide(cv::minAreaRect(contour)) * ratio);
        const cv::Mat kernel = cv::Mat::ones(len, 1, CV_8U);
        const cv::Rect window = closingWindow(contour, len, img.size());
        if (window.empty())
            continue;

        cv::Mat roiMat = img(window).clone();
        morphClose(roiMat, kernel);
        const cv::Point shifted(std::max(0, window.x - 1), std::max(0, window.y - 1));
        roiMat.copyTo(closed(cv::Rect(shifted, window.size())));
    }
    img |= closed;
}

cv::Mat getContourMask(const cv::Mat& mask, const Contour& contour, cv::Rect* roi)
{
    const cv::Rect box = cv::boundingRect(contour);
    const cv::Mat localMask = cvutils_detail::checkedView(mask, box);
    if (roi)
        *roi = box;
    return localMask & maskOf({contour}, box.size(), -box.tl());
}

void fillPolygonWithHoles(cv::Mat& canvas, const Contour& outer, const Contours& holes,
                          cv::Point offset, bool dense)
{
    if (dense) {
        fillDense(canvas, outer, holes, offset);
        return;
    }
    if (!outer.empty())
        cv::fillPoly(canvas, Contours{outer}, kForeground, cv::LINE_8, 0, offset);
    if (!holes.empty())
        cv::fillPoly(canvas, holes, 0, cv::LINE_8, 0, offset);
}

cv::Mat makeCircleMask(int rows, int cols, int type, cv::Point centre, double radius,
                       const cv::Scalar& colour, int thickness, int lineType, int shift)
{
    cv::Mat mask = cv::Mat::zeros(rows, cols, type);
    cv::circle(mask, centre, truncToInt(radius), colour, thickness, lineType, shift);
    return mask;
}
