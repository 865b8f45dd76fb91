/*
 * Builds images for inspection, each on a fresh copy, so that the input stays as it was. The copy
 * is enlarged without smoothing and turned into either a colour or a contrast-stretched grey
 * canvas. Peaks, frames or keypoints are then drawn on it, with the peaks placed by the same scale
 * as the canvas.
 */
#include "cvdrawutils/views.h"

#include "cvdrawutils/marks.h"
#include "recthelpers.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>

namespace {

constexpr double kWhite = 255;

cv::Mat enlarged(const cv::Mat& img, float scale)
{
    // Even at scale 1 the pixels are copied, because callers convert the result and draw on it.
    if (scale == 1)
        return img.clone();
    cv::Mat canvas;
    // Nearest neighbour turns each pixel into a flat block when enlarging, which is what the block
    // centres used for peak marks rely on.
    cv::resize(img, canvas, {}, scale, scale, cv::INTER_NEAREST);
    return canvas;
}

// The 64-bit half sizes keep the sums from overflowing `int` before `saturatedRect` gets them.
// Point (10, 10) with halves 2 and 1 gives a 5 x 3 frame at (8, 9).
cv::Rect frameAround(cv::Point pt, std::int64_t halfW, std::int64_t halfH)
{
    return cvutils_detail::saturatedRect(pt.x - halfW, pt.y - halfH, 2 * halfW + 1, 2 * halfH + 1);
}

} // namespace

cv::Mat makeColorView(const cv::Mat& img, float scale)
{
    cv::Mat canvas = enlarged(img, scale);
    if (canvas.channels() == 1)
        cv::cvtColor(canvas, canvas, cv::COLOR_GRAY2BGR);
    return canvas;
}

cv::Mat makeNormalizedView(const cv::Mat& img, float scale)
{
    cv::Mat canvas = enlarged(img, scale);
    if (canvas.channels() == 3)
        cv::cvtColor(canvas, canvas, cv::COLOR_BGR2GRAY);

    // The range comes from the input before grey conversion, so for a colour image it spans all
    // channels.
    double minVal = 0, maxVal = 0;
    cv::minMaxIdx(img, &minVal, &maxVal);
    // A maximum of at most 1 is taken as a 0 to 1 image or mask and is multiplied by 255 without
    // moving the minimum.
    if (maxVal <= 1) {
        canvas.convertTo(canvas, -1, kWhite);
    } else {
        // A range of 50 to 100 gives gain 5.1, which sends 50 to 0 and 100 to 255. A flat image
        // gets gain 0 and turns black instead of dividing by zero.
        const double gain = maxVal > minVal ? kWhite / (maxVal - minVal) : 0;
        canvas.convertTo(canvas, -1, gain, -minVal * gain);
    }
    return canvas;
}

cv::Mat makePeakView(const cv::Mat& img, const std::vector<cv::Vec4f>& peaks,
                     const cv::Point2f& center, float tx, float ty, float angle, float rotScale,
                     bool withOrientation, float scale, const cv::Scalar& dotColor,
                     const cv::Scalar& tickColor)
{
    cv::Mat viewPeak = makeColorView(img, scale);
    drawTransformedPeaks(viewPeak, peaks, center, tx, ty, angle, rotScale, withOrientation, scale,
                         dotColor, tickColor);
    return viewPeak;
}

cv::Mat makePeakView(const cv::Mat& img, const std::vector<cv::Vec4f>& peaks, bool withOrientation,
                     float scale, const cv::Scalar& dotColor, const cv::Scalar& tickColor)
{
    cv::Mat viewPeak = makeColorView(img, scale);
    drawPeaks(viewPeak, peaks, withOrientation, scale, dotColor, tickColor);
    return viewPeak;
}

// For a one-pixel frame `value` wraps to a byte, so 300 draws as 44; larger frames hand it to
// OpenCV unchanged.
cv::Mat makePointsView(const cv::Mat& img, const std::vector<cv::Point>& pts, int value, int halfW,
                       int halfH)
{
    cv::Mat canvas = makeNormalizedView(img, 1);
    // A frame of one pixel is that pixel.
    const double level = halfW == 0 && halfH == 0 ? static_cast<uchar>(value) : value;
    for (const cv::Point& pt : pts) {
        const cv::Rect frame = frameAround(pt, halfW, halfH);
        // The whole frame is drawn, not its visible part, so a side that lies outside isn't pulled
        // in to the image edge.
        if (!fitRectToImage(frame, canvas).empty())
            cv::rectangle(canvas, frame, cv::Scalar(level, level, level));
    }
    return canvas;
}

cv::Mat makeKeypointsView(const cv::Mat& img, const std::vector<cv::Point>& pts)
{
    std::vector<cv::KeyPoint> keypointVec;
    keypointVec.reserve(pts.size());
    for (const cv::Point& pt : pts)
        keypointVec.emplace_back(cv::Point2f(pt), 1.0f);
    cv::Mat canvas;
    cv::drawKeypoints(makeNormalizedView(img, 1), keypointVec, canvas);
    return canvas;
}
