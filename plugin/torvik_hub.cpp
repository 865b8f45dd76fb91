// Finding the hub disc against the background.
#include "plugin/torvik.h"

#include "circlefit.h"
#include "internal/matrix.h"
#include "internal/numeric.h"
#include "internal/resample.h"
#include "torvikcheck.h"
#include "zento/zentohit.h"
#include "zento/zentothreshold.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <optional>
#include <vector>

using internal::fitsIntegerGeometry;
using internal::truncToInt;

namespace {

constexpr int kMinImageWidth = 500;
constexpr int kWorkingWidth = 416;
constexpr int kClosingSize = 7;
constexpr std::size_t kMinBlobOutline = 20;
constexpr int kMinBlobSide = 5;
constexpr int kRayCount = 360;
constexpr int kForeground = 255;

// A morphological closing. Each side of a gap grows by 3 pixels, so a gap of 6 closes for good,
// while one of 7 opens again in the erosion.
void closeGaps(cv::Mat& bin)
{
    const cv::Mat kernel = cv::Mat::ones(kClosingSize, kClosingSize, CV_8U);
    cv::dilate(bin, bin, kernel);
    cv::erode(bin, bin, kernel);
}

/// Removes small and thin blobs and fills the holes of the others.
void keepSolidBlobs(cv::Mat& bin)
{
    std::vector<std::vector<cv::Point>> contours;
    // Only outer outlines are found, so filling one also fills its holes. Each outline pixel is
    // kept, so `size()` counts pixels: a 5 x 5 square has 16 and goes, a 6 x 6 one has 20 and
    // stays.
    cv::findContours(bin, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    bin.setTo(0);
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const cv::Rect bounds = cv::boundingRect(contours[i]);
        if (contours[i].size() >= kMinBlobOutline && bounds.width >= kMinBlobSide &&
            bounds.height >= kMinBlobSide)
            cv::drawContours(bin, contours, static_cast<int>(i), kForeground, cv::FILLED);
    }
}

/// The circle on which most of the outermost foreground pixels lie.
std::optional<CircleRoi> fitOutline(const cv::Mat& bin)
{
    cv::Mat radii;
    // The search runs about the middle of the image out to half its width, 208 pixels at the
    // working scale. An outline farther out gives no hits.
    std::vector<cv::Point> hits;
    radialHit(bin, radii, hits, {bin.cols / 2, bin.rows / 2}, 0, bin.cols / 2, kRayCount,
              emHitDown2Up);

    const RansacParam search(/*ratio=*/0.01f, /*thresh=*/3.0f, /*maxIter=*/150, /*minNum=*/100,
                             /*stopNum=*/240);
    // The least-squares fit writes `circle`, so it must stay the left operand below: the radius
    // may be tested only once it is set.
    CircleRoi circle;
    // A nearly straight edge gives a circle of any size; its centre is then as far away.
    if (!fitCircleLeastSquares(ransacFit(hits, emModelCircle, search), circle.radius,
                               circle.center) ||
        !fitsIntegerGeometry(circle.radius))
        return std::nullopt;
    return circle;
}

cv::Mat cutDisc(const cv::Mat& image, const CircleRoi& circle)
{
    // The disc is one pixel larger than the fit. Centre x 208 and radius 99.5 give a radius of
    // 100.5, a side of 201 and a left edge of 108; the mask is then a disc of radius 100 about
    // column 100.
    const float radius = circle.radius + 1;
    const int side = truncToInt(2 * radius);
    const cv::Rect square = cv::Rect(truncToInt(circle.center.x - radius + 1),
                                     truncToInt(circle.center.y - radius + 1), side, side) &
                            cv::Rect(cv::Point(), image.size());
    if (square.empty())
        return {};

    // Centred on the square as it was cut, not on the fit: stored hub images were masked that way.
    cv::Mat mask = cv::Mat::zeros(square.size(), image.type());
    cv::circle(mask, {mask.cols / 2, mask.rows / 2}, truncToInt(radius), 1, cv::FILLED);
    return image(square).mul(mask);
}

} // namespace

cv::Mat Torvik::extractHub(cv::Mat src, cv::Mat backGroundImg, int thresh)
{
    if (src.empty() || backGroundImg.empty() || src.cols < kMinImageWidth ||
        !TORVIK_CHECK(backGroundImg.type() == CV_8UC1))
        return {};
    // 1280 x 1024 becomes 416 x 332. A strip of 500 x 1 would get height 0, which `resize` does
    // not accept.
    const int workingHeight = truncToInt(static_cast<double>(kWorkingWidth) / src.cols * src.rows);
    if (workingHeight < 1)
        return {};

    cv::Mat scaled;
    cv::resize(src, scaled, {kWorkingWidth, workingHeight}, 0, 0, cv::INTER_LINEAR);
    cv::Mat bin;
    thresholdImage(subtractBackground(backGroundImg, scaled), bin, thresh, emThreshFixed, emptyMat);
    // Closing comes first, so that a hub broken by thin gaps is judged as one blob and not dropped
    // in pieces.
    closeGaps(bin);
    keepSolidBlobs(bin);

    const std::optional<CircleRoi> circle = fitOutline(bin);
    // The disc is cut from the scaled image, not from the difference, so it keeps its own gray
    // values.
    return circle ? cutDisc(scaled, *circle) : cv::Mat();
}

cv::Mat Torvik::subtractBackground(const cv::Mat& background, const cv::Mat& image)
{
    return internal::subtractResized(image, background);
}

// The weights expect red first: a pixel (255, 0, 0) becomes 76, where blue first would give 29. A
// fourth channel is ignored.
void Torvik::toGray(const cv::Mat& in, cv::Mat& out)
{
    const cv::Mat source = internal::detachedFrom(in, out);
    if (source.channels() == 1)
        source.copyTo(out);
    else if (source.channels() == 3)
        cv::cvtColor(source, out, cv::COLOR_RGB2GRAY);
    else if (source.channels() == 4)
        cv::cvtColor(source, out, cv::COLOR_RGBA2GRAY);
}
