/*
 * Collects pixel values around a centre into one-degree bins and rescales images by angle from the
 * weighted mean of each bin. `polarHistOf` checks the input and fills the histograms together with
 * per-pixel angle and radius maps. A table of factors is then made by a guarded division, and
 * `scaleByAngleTable` looks up each pixel's factor through its angle. Normalizing aims all degrees
 * at one target value, while matching aims them at the means of a second image.
 */
#include "cvutils/angular.h"

#include "cvutils/basics.h"
#include "cvutils/color.h"
#include "internal/matrix.h"
#include "internal/numeric.h"
#include "torvikcheck.h"

#include <cmath>
#include <optional>
#include <utility>

using internal::fitsIntegerGeometry;
using internal::truncToInt;

namespace {

constexpr int kDegrees = 360;
constexpr double kMinDivisor = 1e-7;

/// Degrees of arc that half a pixel covers at radius 1.
constexpr double kHalfPixelArc = 28.6479;

// Gives a bin from 0 to 359 for a finite angle: -0.5 wraps to 359.5 and lands in bin 359.
int wholeDegree(float angle)
{
    return truncToInt(wrapAngle360(angle));
}

/// The two histograms and the two maps of one image.
struct PolarHist {
    cv::Mat_<float> values;
    cv::Mat_<float> weights;
    cv::Mat angles;
    cv::Mat radii;

    // A degree that no pixel reached has 0 in both histograms, and its mean comes out as 0.
    cv::Mat means() const { return safeDivide(values, weights); }
};

/// Spreads a pixel evenly over the arc that it covers.
void addPixel(PolarHist& hist, float value, float weight, float angle, float radius)
{
    // The arc narrows with distance: at radius 28.6479 a pixel covers one degree to either side.
    // The radius must not be 0, which `addImage` sees to.
    const auto halfArc = static_cast<float>(kHalfPixelArc / radius);
    const float lo = angle - halfArc, hi = angle + halfArc, arc = 2 * halfArc;
    const float weighted = value * weight;
    const auto add = [&](int degree, float length) {
        // Shares are fractions of the whole arc and add up to 1, so a pixel brings in its weight
        // once, however many bins it touches.
        const float share = length / arc;
        hist.values(degree) += weighted * share;
        hist.weights(degree) += weight * share;
    };

    // Angle 10.2 with a half arc of 1 runs from 9.2 to 11.2. Bin 9 gets 0.8 of a degree, bin 10 a
    // full one and bin 11 gets 0.2, which makes shares of 0.4, 0.5 and 0.1. The floors are taken
    // before wrapping, so an arc across 0 still splits correctly: -0.3 goes to bin 359.
    const float first = std::floor(lo), last = std::floor(hi);
    const int firstBin = wholeDegree(first), lastBin = wholeDegree(last);
    if (first == last) {
        add(firstBin, hi - lo);
    } else {
        add(firstBin, first + 1 - lo);
        add(lastBin, hi - last);
    }
    // A NaN in the value or the weight makes `weighted` NaN and so reaches every bin of the arc;
    // looking at the two end bins is enough.
    TORVIK_CHECK_AS(!std::isnan(hist.values(firstBin)) && !std::isnan(hist.values(lastBin)),
                    "false");

    // A pixel next to the centre can cover millions of turns, so each degree is visited only once.
    const double between = static_cast<double>(last) - first - 1;
    for (int i = 0; i < between && i < kDegrees; ++i) {
        // Counts how often the arc passes this degree. With 800 whole degrees between the ends,
        // the first 80 bins get 3 visits and the other 280 get 2, together 800 again.
        const double visits = std::ceil((between - i) / kDegrees);
        add((firstBin + 1 + i) % kDegrees, static_cast<float>(visits));
    }
}

void addImage(PolarHist& hist, const cv::Mat& img, const cv::Mat& weight, cv::Point2f centre)
{
    // Horizontal offsets are the same for all rows and are computed once; `yRow` is refilled with
    // a single value per row.
    cv::Mat_<float> xRow(1, img.cols), yRow(1, img.cols);
    for (int x = 0; x < img.cols; ++x)
        xRow(x) = static_cast<float>(x) - centre.x;
    // The maps must have their final size and type before the loop, so that `cartToPolar` writes
    // into their rows rather than into new memory.
    hist.angles.create(img.size(), CV_32FC1);
    hist.radii.create(img.size(), CV_32FC1);

    for (int y = 0; y < img.rows; ++y) {
        yRow = static_cast<float>(y) - centre.y;
        cv::cartToPolar(xRow, yRow, hist.radii.row(y), hist.angles.row(y), true);
        const auto* values = img.ptr<float>(y);
        const auto* weights = weight.ptr<float>(y);
        const auto* angles = hist.angles.ptr<float>(y);
        const auto* radii = hist.radii.ptr<float>(y);
        for (int x = 0; x < img.cols; ++x) {
            // A pixel exactly on the centre has no direction, and its arc would divide by zero.
            if (radii[x] != 0)
                addPixel(hist, values[x], weights[x], angles[x], radii[x]);
        }
    }
}

/// Nothing, after a report, for input that can't be served.
std::optional<PolarHist> polarHistOf(const cv::Mat& img, const cv::Mat& weight, const float* centre,
                                     float binStep)
{
    // `addPixel` indexes bins up to 359, so fewer than 360 would be written past their end. A step
    // of 2 gives 180 bins and is refused; a NaN step fails the comparison too.
    const float nBins = std::floor(static_cast<float>(static_cast<double>(kDegrees) / binStep));
    if (!TORVIK_CHECK(nBins >= kDegrees && fitsIntegerGeometry(nBins)))
        return std::nullopt;
    PolarHist hist;
    hist.values = cv::Mat_<float>::zeros(1, static_cast<int>(nBins));
    // Copying the matrix header would make both histograms share one buffer, hence the clone.
    hist.weights = hist.values.clone();
    // An empty image yields zero histograms and empty maps before the weight and centre are looked
    // at, so these may be missing here.
    if (img.empty())
        return hist;

    if (!TORVIK_CHECK(img.type() == CV_32FC1 && weight.type() == CV_32FC1) ||
        !TORVIK_CHECK(weight.size() == img.size()) ||
        !TORVIK_CHECK(centre && fitsIntegerGeometry(centre[0]) && fitsIntegerGeometry(centre[1])))
        return std::nullopt;
    addImage(hist, img, weight, {centre[0], centre[1]});
    return hist;
}

} // namespace

float wrapAngle360(float angle)
{
    if (angle >= 0 && angle < kDegrees)
        return angle;
    // `fmod` keeps the sign of the angle: 725 leaves 5, while -90 leaves -90 and becomes 270.
    const double rest = std::fmod(static_cast<double>(angle), kDegrees);
    // Just below 0 the sum rounds up to a full turn, and a rest of -0 should lose its sign.
    const auto wrapped = static_cast<float>(rest <= 0 ? rest + kDegrees : rest);
    return wrapped == kDegrees ? 0 : wrapped;
}

cv::Mat safeDivide(const cv::Mat& a, const cv::Mat& b)
{
    if (!TORVIK_CHECK(a.type() == b.type()))
        return {};
    // Where the divisor is below the limit, the numerator takes its place and the quotient is 1,
    // or 0 if the numerator is 0 as well. So 5 / 0 gives 1, a factor that leaves a pixel
    // unchanged. The types must match, or `copyTo` would reallocate the copy and lose the other
    // divisors.
    cv::Mat m1copy = b.clone();
    a.copyTo(m1copy, b < kMinDivisor);
    return internal::divideOrZero(a, m1copy);
}

cv::Mat safeDivide(float a, const cv::Mat& b)
{
    cv::Mat m1copy = b.clone();
    // Same rule as above with one numerator for all elements: tiny divisors give 1, and a
    // numerator of 0 gives 0 there.
    m1copy.setTo(a, b < kMinDivisor);
    cv::Mat quotient = a / m1copy;
    internal::clearWhereDivisorIsZero(quotient, m1copy);
    return quotient;
}

void calcPolarHist(const cv::Mat& img, const cv::Mat& weight, cv::Mat& hist, cv::Mat& weightHist,
                   const float* centre, float binStep, cv::Mat* angMat, cv::Mat* magMat)
{
    // Refused input falls back to empty matrices, so the outputs don't keep results from an
    // earlier call.
    const PolarHist polar = polarHistOf(img, weight, centre, binStep).value_or(PolarHist());
    hist = polar.values;
    weightHist = polar.weights;
    if (angMat)
        *angMat = polar.angles;
    if (magMat)
        *magMat = polar.radii;
}

void scaleByAngleTable(cv::Mat& img, const cv::Mat& table, const cv::Mat& angMat)
{
    if (img.empty() || !TORVIK_CHECK(img.type() == CV_32FC1 && angMat.type() == CV_32FC1) ||
        !TORVIK_CHECK(angMat.size() == img.size()) ||
        !TORVIK_CHECK(table.type() == CV_32FC1 && table.rows >= 1 && table.cols >= kDegrees))
        return;

    // Pixels are overwritten while factors are still being read, so a table that shares memory
    // with the image would change midway.
    const cv::Mat_<float> factors = internal::detachedFrom(table, img);
    for (int y = 0; y < img.rows; ++y) {
        auto* pixels = img.ptr<float>(y);
        const auto* angles = angMat.ptr<float>(y);
        for (int x = 0; x < img.cols; ++x)
            pixels[x] *= factors(0, wholeDegree(angles[x]));
    }
}

void angularNormalize(cv::Mat& img, cv::Mat weightMat, const float* centre, float binStep,
                      float target)
{
    if (weightMat.empty())
        weightMat = cv::Mat(img.size(), CV_32FC1, cv::Scalar(1));
    // A single-channel float image is scaled in its own buffer. Any other input is worked on as a
    // converted copy that replaces `img` only on success, so refused input keeps its type and
    // content.
    cv::Mat work = img.channels() > 1 ? getFirstChannel(img) : img;
    if (work.type() != CV_32FC1)
        convertTypeInPlace(work, CV_32F);

    if (const std::optional<PolarHist> hist = polarHistOf(work, weightMat, centre, binStep)) {
        // The factor is target over mean: a degree with mean 50 and target 100 is doubled.
        scaleByAngleTable(work, safeDivide(target, hist->means()), hist->angles);
        img = work;
    }
}

void applyAngularScale(cv::Mat& img, const cv::Mat& hist, const float* /*centre*/,
                       float /*binStep*/, const cv::Mat& tarHist, const cv::Mat& angMat)
{
    // Each degree is multiplied by wanted over current, so 40 against 60 gives 1.5.
    if (TORVIK_CHECK(!hist.empty() && hist.size() == tarHist.size()) &&
        TORVIK_CHECK(hist.type() == tarHist.type()))
        scaleByAngleTable(img, safeDivide(tarHist, hist), angMat);
}

void matchAngularHist(cv::Mat& img, cv::Mat weight, const float* centre, float binStep,
                      const cv::Mat& target)
{
    // The image is measured before it is changed, and its own angles later pick the factors. One
    // weight and one centre serve both images, which is why their sizes must agree.
    const std::optional<PolarHist> own = polarHistOf(img, weight, centre, binStep);
    if (!own || !TORVIK_CHECK(target.size() == img.size()))
        return;
    if (const std::optional<PolarHist> wanted = polarHistOf(target, weight, centre, binStep))
        applyAngularScale(img, own->means(), centre, binStep, wanted->means(), own->angles);
}
