/*
 * Converts between colour layouts, handles single channels and measures how far colours lie apart.
 * The blue and green measures work on float planes and return to 8 bits at the end. Colour
 * distances place HSV pixels in a cone and take the straight line between two points; the map
 * functions apply this to a whole image against one base colour. Range masks and lookup tables
 * select colours by bounds instead.
 */
#include "cvutils/color.h"

#include "internal/matrix.h"
#include "internal/numeric.h"
#include "torvikcheck.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr double kFull = 255;

/// Not pi / 180: callers may rely on the distances that this value gives.
constexpr double kRadiansPerDegree = 0.01745;

/// Brings `src` to `channels` (1 or 3), from the other of the two or from four.
bool convertToChannels(const cv::Mat& src, cv::Mat& dst, int channels, int fromOther, int fromFour)
{
    // The result tells whether a conversion took place. If the channels already match, `dst`
    // shares its pixels with `src`, so writing to one changes both; an unsupported count leaves
    // `dst` untouched.
    if (src.channels() == channels) {
        dst = src;
        return false;
    }
    if (src.channels() == 2 || src.channels() > 4) {
        TORVIK_FAIL("unsupported image conversion.");
        return false;
    }
    cv::cvtColor(src, dst, src.channels() == 4 ? fromFour : fromOther);
    return true;
}

cv::Mat floatPlane(const cv::Mat& img, int channel, double shift = 0)
{
    cv::Mat plane;
    cv::extractChannel(img, plane, channel);
    plane.convertTo(plane, CV_32F, 1, shift);
    return plane;
}

// Zero divisors give 0. Scaling happens in the final conversion, which also rounds and limits the
// result to 0 to 255.
cv::Mat scaledQuotient8u(const cv::Mat& numerator, const cv::Mat& divisor, double scale)
{
    cv::Mat result;
    internal::divideOrZero(numerator, divisor).convertTo(result, CV_8U, scale);
    return result;
}

cv::Point3f conePoint(const cv::Vec3b& hsv)
{
    // 8-bit hue counts in steps of two degrees, hence the doubling.
    const auto angle = static_cast<float>(hsv[0] * 2.0 * kRadiansPerDegree);
    // The radius shrinks with brightness, so all black pixels meet at the tip whatever their hue.
    // Saturation 255 gives radius 510 at value 255 and 0 at value 0.
    const auto radius = static_cast<float>(hsv[1] * (hsv[2] / kFull) * 2.0);
    return {std::cos(angle) * radius, std::sin(angle) * radius, static_cast<float>(hsv[2])};
}

} // namespace

bool convertToBGR(const cv::Mat& src, cv::Mat& dst)
{
    return convertToChannels(src, dst, 3, cv::COLOR_GRAY2BGR, cv::COLOR_BGRA2BGR);
}

bool convertToGray(const cv::Mat& src, cv::Mat& dst)
{
    return convertToChannels(src, dst, 1, cv::COLOR_BGR2GRAY, cv::COLOR_BGRA2GRAY);
}

void convertColorInPlace(cv::Mat& img, int code)
{
    cv::Mat tImg;
    cv::cvtColor(img, tImg, code);
    img = tImg;
}

// An empty image or an index out of range gives an empty matrix, not an exception.
cv::Mat getChannel(const cv::Mat& img, int idx)
{
    cv::Mat plane;
    if (!img.empty() && idx >= 0 && idx < img.channels())
        cv::extractChannel(img, plane, idx);
    return plane;
}

cv::Mat getFirstChannel(const cv::Mat& img)
{
    return getChannel(img, 0);
}

void setChannel(cv::Mat& img, int idx, cv::Mat ch)
{
    if (!TORVIK_CHECK(!img.empty() && idx >= 0 && idx < img.channels()))
        return;
    std::vector<cv::Mat> channels;
    cv::split(img, channels);
    // The merge writes into `img`, so a channel that views the same memory must be detached first.
    // It also has to match the image in size and depth.
    channels[idx] = internal::detachedFrom(ch, img);
    cv::merge(channels, img);
}

cv::Mat calcGreenBlueRatio(const cv::Mat& bgr, float scale, float offset)
{
    // The offset is taken off green before dividing: green 110, offset 10, blue 50 and scale 100
    // give 200.
    return scaledQuotient8u(floatPlane(bgr, kGreen, -offset), floatPlane(bgr, kBlue), scale);
}

cv::Mat calcGreenBlueDistance(const cv::Mat& bgr, float a, float /*b*/, float c)
{
    const cv::Mat blue32f = floatPlane(bgr, kBlue);
    // The second argument of `mul` is a factor, so this is a * blue². With a = 0.01, blue 10,
    // green 5 and c = 0, the result is (5 - 1) / 10 * 255 = 102.
    const cv::Mat sqrBlue = blue32f.mul(blue32f, a);
    return scaledQuotient8u(floatPlane(bgr, kGreen) - sqrBlue + c, blue32f, kFull);
}

// The generator is passed by value, so the caller's doesn't advance, and the same state picks the
// same pixels again. Samples are appended to `out`, at most one per pixel of the image, but a
// position can come up twice. Only the first two channels are stored.
void sampleColors(const cv::Mat& img, std::vector<cv::Point>& out, cv::RNG rng, int n)
{
    if (img.empty() || !TORVIK_CHECK(img.type() == CV_8UC3) || !TORVIK_CHECK(img.dims == 2))
        return;
    for (int i = 0; i < n && static_cast<std::size_t>(i) < img.total(); ++i) {
        const int y = rng.uniform(0, img.rows);
        const int x = rng.uniform(0, img.cols);
        const auto& pixel = img.at<cv::Vec3b>(y, x);
        out.emplace_back(pixel[0], pixel[1]);
    }
}

cv::Mat hueToBGR(const cv::Mat& hue, const cv::Mat* value)
{
    const cv::Mat full(hue.size(), CV_8UC1, cv::Scalar(kFull));
    cv::Mat hsvImg, rgbImg;
    // Saturation is full throughout; without a value plane, brightness is full as well.
    cv::merge(std::vector<cv::Mat>{hue, full, value ? *value : full}, hsvImg);
    cv::cvtColor(hsvImg, rgbImg, cv::COLOR_HSV2BGR);
    return rgbImg;
}

double hsvDistance(const cv::Vec3b& a, const cv::Vec3b& b)
{
    return cv::norm(conePoint(a) - conePoint(b));
}

// Pixels and base are read as HSV, with no conversion here. Input of another type gives a map of
// zeros.
cv::Mat colorDistanceMap(const cv::Mat& img, cv::Vec3b base)
{
    cv::Mat distances = cv::Mat::zeros(img.size(), CV_32FC1);
    if (img.empty() || !TORVIK_CHECK(img.type() == CV_8UC3) || !TORVIK_CHECK(img.dims == 2))
        return distances;
    const cv::Point3f basePoint = conePoint(base);
    std::transform(img.begin<cv::Vec3b>(), img.end<cv::Vec3b>(), distances.begin<float>(),
                   [&basePoint](const cv::Vec3b& pixel) {
                       return static_cast<float>(cv::norm(conePoint(pixel) - basePoint));
                   });
    return distances;
}

cv::Mat colorDistanceToMean(const cv::Mat& img)
{
    return colorDistanceToRegionMean(img, img);
}

cv::Mat colorDistanceToRegionMean(const cv::Mat& img, const cv::Mat& region)
{
    // Divided here: OpenCV multiplies by 1 / n, which can leave a whole mean just short of itself,
    // and the truncation would then take a flat region for another colour.
    const cv::Scalar sums = cv::sum(region);
    cv::Vec3b baseColor;
    // An empty region skips the division by zero and leaves the base at (0, 0, 0), the tip of the
    // cone.
    for (int c = 0; c < cv::Vec3b::channels && !region.empty(); ++c)
        baseColor[c] = internal::truncToByte(sums[c] / static_cast<double>(region.total()));
    return colorDistanceMap(img, baseColor);
}

// A pixel is selected if at least one range holds it, bounds included. The map's keys only set the
// order, which doesn't affect the result, and an empty map selects nothing.
cv::Mat inRangeMulti(const cv::Mat& img,
                     const std::map<int, std::pair<cv::Scalar, cv::Scalar>>& ranges)
{
    cv::Mat mask = cv::Mat::zeros(img.size(), CV_8UC1);
    cv::Mat imgThresholded;
    for (const auto& [order, range] : ranges) {
        cv::inRange(img, range.first, range.second, imgThresholded);
        cv::bitwise_or(mask, imgThresholded, mask);
    }
    return mask;
}

// Writes `value` into the table entries between the bounds and leaves the others as they are, so
// several calls can add up ranges. Grey bounds may come in either order: 200 and 100 fill 100 to
// 200. Colour bounds are used per channel as given, so a channel whose `lo` exceeds its `hi` fills
// nothing.
void fillColorLut(const cv::Scalar& lo, const cv::Scalar& hi, cv::Mat& lut, uchar value)
{
    if (lut.empty() || !TORVIK_CHECK(lut.depth() == CV_8U && lut.dims == 2))
        return;
    const bool isGray = lut.channels() == 1;
    const cv::Scalar first = isGray ? cv::Scalar(std::trunc(std::min(lo[0], hi[0]))) : lo;
    const cv::Scalar last = isGray ? cv::Scalar(std::trunc(std::max(lo[0], hi[0]))) : hi;
    const int entrySize = isGray ? 1 : 3;

    // Walking the table, not the span, keeps every write inside it.
    cv::Mat bytes = lut.reshape(1);
    for (std::size_t i = 0; i < bytes.total(); ++i) {
        const std::size_t entry = i / entrySize;
        const auto c = static_cast<int>(i % entrySize);
        if (first[c] <= static_cast<double>(entry) && static_cast<double>(entry) <= last[c])
            internal::elementAt<uchar>(bytes, i) = value;
    }
}
