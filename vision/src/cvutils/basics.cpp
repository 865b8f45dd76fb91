/*
 * Gathers small helpers for sizes, points, scalars, type conversion and console output. They keep
 * no state of their own, and the point conversions that return a vector delegate to those that
 * fill one.
 */
#include "cvutils/basics.h"

#include "internal/resample.h"

#include <array>
#include <iostream>

bool sizeDiffers(const cv::Size& a, const cv::Size& b)
{
    return a != b;
}

// For 13 the steps are 13, 12, 8. An input of 0 returns 0, as there is no bit to clear.
unsigned floorPow2(unsigned a)
{
    // Each step clears the lowest bit that is set, until only the highest is left.
    while ((a & (a - 1)) != 0)
        a &= a - 1;
    return a;
}

cv::Point2f getImageCenter(const cv::Mat& img)
{
    return internal::middleOf(img);
}

// Limits all four elements, also those that an image with fewer channels ignores. A NaN fails both
// comparisons and passes through.
cv::Scalar clampScalar(const cv::Scalar& s, int low, int high)
{
    cv::Scalar clamped = s;
    for (double& value : clamped.val) {
        if (value < low)
            value = low;
        else if (value > high)
            value = high;
    }
    return clamped;
}

std::vector<cv::Point2f> toPoint2f(const std::vector<cv::Point3f>& src)
{
    std::vector<cv::Point2f> dst;
    toPoint2f(src, dst);
    return dst;
}

// Replaces what `dst` held, dropping z, and returns the number of points.
int toPoint2f(const std::vector<cv::Point3f>& src, std::vector<cv::Point2f>& dst)
{
    dst.clear();
    for (const cv::Point3f& pt : src)
        dst.emplace_back(pt.x, pt.y);
    return static_cast<int>(dst.size());
}

std::vector<cv::Point3f> toPoint3f(const std::vector<cv::Point2f>& src, float z)
{
    std::vector<cv::Point3f> dst;
    toPoint3f(src, dst, z);
    return dst;
}

int toPoint3f(const std::vector<cv::Point2f>& src, std::vector<cv::Point3f>& dst, float z)
{
    dst.clear();
    for (const cv::Point2f& pt : src)
        dst.emplace_back(pt.x, pt.y, z);
    return static_cast<int>(dst.size());
}

void convertTypeInPlace(cv::Mat& img, int type)
{
    // The result gets its own buffer, so other matrices that share the old pixels don't change.
    // Only the depth is converted; the channel count stays.
    cv::Mat converted;
    img.convertTo(converted, type);
    img = converted;
}

void printIndent(int level, int width)
{
    // Widening before the multiplication keeps large levels from overflowing `int`.
    if (level > 0 && width > 0)
        std::cout << std::string(static_cast<std::size_t>(level) * width, ' ');
}

// Writes to standard output, the same stream that `printIndent` uses, and returns it so that the
// caller can continue the line.
std::ostream& printMatInfo(const cv::Mat& m, int level, int width)
{
    printIndent(level, width);
    // A debug build of OpenCV 4 refuses to give the element size of a matrix without dimensions.
    return std::cout << "rows: " << m.rows << ", cols: " << m.cols << ", channels: " << m.channels()
                     << ", elementSize: " << (m.dims > 0 ? m.elemSize() : 0) << "; ";
}

std::string getMatchMethodName(int method)
{
    // The position in the list is OpenCV's value of the constant, so the order must stay: 3 gives
    // TM_CCORR_NORMED. Other numbers give an empty string.
    constexpr std::array names{"TM_SQDIFF",       "TM_SQDIFF_NORMED", "TM_CCORR",
                               "TM_CCORR_NORMED", "TM_CCOEFF",        "TM_CCOEFF_NORMED"};
    return method >= 0 && method < static_cast<int>(names.size()) ? names[method] : "";
}

cv::Mat removeBackground(const cv::Mat& img, const cv::Mat& background)
{
    return internal::subtractResized(img, background);
}
