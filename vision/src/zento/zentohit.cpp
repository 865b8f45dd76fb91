/*
 * Finds where a profile or a binary image switches on. For profiles, findClamps lists the runs at
 * or above a threshold, mergeClamps joins and filters them, and a selector picks one through
 * selectBest. For images, hitProfile scans straight lines and radialHit scans rays, both using
 * firstHit to stop at the first pixel equal to 255. Outputs are passed by reference, and some keep
 * earlier contents where nothing is found.
 */
#include "zento/zentohit.h"

#include "internal/matrix.h"
#include "internal/numeric.h"
#include "torvikcheck.h"
#include "zento/zentotriangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

using internal::elementAt;
using internal::truncToInt;
using zento_base::zento_hit::MoutainClamp;

namespace {

constexpr uchar kHit = 255;
constexpr int kDefaultProfileLength = 360;

// The comparison is strict, so the earliest of equally scored clamps wins. A single clamp is
// returned without being scored.
template <typename Score>
MoutainClamp selectBest(const std::vector<MoutainClamp>& clamps, Score scoreOf)
{
    if (clamps.empty())
        return {kDefaultProfileLength, false};
    if (clamps.size() == 1)
        return clamps.front();

    // Starting from a real clamp gives a valid result even if no score beats minus infinity, as
    // with NaN.
    MoutainClamp best = clamps.front();
    double bestScore = -std::numeric_limits<double>::infinity();
    for (const MoutainClamp& clamp : clamps) {
        const double score = scoreOf(clamp);
        if (score > bestScore) {
            bestScore = score;
            best = clamp;
        }
    }
    return best;
}

/// The first position from `low` to `high`, or the other way round, at which `isHit` holds.
template <typename Predicate>
std::optional<int> firstHit(int low, int high, bool descending, Predicate isHit)
{
    // Counted in 64 bits, so that neither the span nor the last step can overflow. From 2 to 5
    // descending it tries 5, 4, 3, 2; with low above high it tries nothing.
    for (std::int64_t i = 0; i <= std::int64_t{high} - low; ++i) {
        const auto position = static_cast<int>(descending ? high - i : low + i);
        if (isHit(position))
            return position;
    }
    return std::nullopt;
}

} // namespace

// Appends to `clamps` without clearing it. Both ends of a run are inclusive: with a threshold of
// 5, the profile 1 7 8 2 9 gives the runs 1 to 2 and 4 to 4.
void findClamps(const cv::Mat& profile, std::vector<MoutainClamp>& clamps, float thresh, int len)
{
    if (len <= 0 || !TORVIK_CHECK(profile.type() == CV_32FC1))
        return;
    const int available = truncToInt(static_cast<double>(profile.total()));
    const int count = TORVIK_CHECK(len <= available) ? len : available;

    bool inRun = false;
    for (int i = 0; i < count; ++i) {
        const bool high = elementAt<float>(profile, i) >= thresh;
        if (high && !inRun)
            clamps.emplace_back(len, false).nStart = i;
        // A run's first sample has just added its clamp, so back() is the current run and not one
        // the caller passed in.
        if (high)
            clamps.back().nEnd = i;
        inRun = high;
    }
}

// Expects the clamps in ascending order without overlap, since a joined clamp simply takes the
// later end. With a gap of 3, the runs 10 to 20 and 23 to 30 become 10 to 30.
void mergeClamps(std::vector<MoutainClamp>& clamps, int period, int gap, int minWidth, bool circle)
{
    std::vector<MoutainClamp> merged;
    for (const MoutainClamp& clamp : clamps) {
        if (merged.empty() || clamp.nStart - merged.back().nEnd > gap)
            merged.emplace_back(clamp).bCircle = circle;
        else
            merged.back().nEnd = clamp.nEnd;
    }

    if (circle && merged.size() > 1) {
        MoutainClamp& first = merged.front();
        const MoutainClamp& last = merged.back();
        // Joins the runs on both sides of the origin. With period 360 and gap 5, the runs 2 to 10
        // and 350 to 358 are 2 - 358 + 360 = 4 apart and become one from 350 to 10, so nStart may
        // exceed nEnd.
        if (first.nStart < last.nEnd && first.nStart - last.nEnd + period <= gap) {
            first.nStart = last.nStart;
            merged.pop_back();
        }
    }

    const auto isNarrow = [minWidth](const MoutainClamp& clamp) {
        return clamp.width() < minWidth;
    };
    // Filtering comes last, so that pieces too narrow on their own survive once joined.
    merged.erase(std::remove_if(merged.begin(), merged.end(), isNarrow), merged.end());
    clamps = std::move(merged);
}

// Scores by the mean, cut to a whole number: a sum of 17.9 over a width of 5 scores 3. Means of
// 3.4 and 3.1 therefore tie, and the earlier clamp wins.
MoutainClamp selectDensestClamp(const cv::Mat& profile, const std::vector<MoutainClamp>& clamps)
{
    return selectBest(clamps, [&profile](const MoutainClamp& clamp) {
        const int width = clamp.width();
        return width == 0 ? 0.0 : std::trunc(std::trunc(sumClamp(clamp, profile)) / width);
    });
}

MoutainClamp selectWidestClamp(const std::vector<MoutainClamp>& clamps, bool /*flag*/)
{
    return selectBest(clamps, [](const MoutainClamp& clamp) { return clamp.width(); });
}

void hitProfile(const cv::Mat& bin, cv::Mat& hits, int nMin, int nMax, HitDirection emHit)
{
    TORVIK_CHECK(nMin >= 0 && nMax >= 0);
    if (!TORVIK_CHECK(emHit >= emHitUp2Down && emHit <= emRight2Left) || bin.empty() ||
        !TORVIK_CHECK(bin.type() == CV_8UC1))
        return;

    const bool scansColumns = emHit == emHitUp2Down || emHit == emHitDown2Up;
    const bool descending = emHit == emHitDown2Up || emHit == emRight2Left;
    const int lines = scansColumns ? bin.cols : bin.rows;
    const int length = scansColumns ? bin.rows : bin.cols;

    // One entry per scanned line: a row for vertical scans, a column for horizontal ones.
    if (hits.empty())
        hits = cv::Mat::zeros(scansColumns ? cv::Size(lines, 1) : cv::Size(1, lines), CV_32FC1);
    if (!TORVIK_CHECK(hits.type() == CV_32FC1 && hits.total() >= static_cast<size_t>(lines)))
        return;

    for (int line = 0; line < lines; ++line) {
        const std::optional<int> hit = firstHit(0, length - 1, descending, [&](int i) {
            return (scansColumns ? bin.at<uchar>(i, line) : bin.at<uchar>(line, i)) == kHit;
        });
        // Stores the pixel's row or column index, whatever the scan direction. A line without a
        // hit leaves its entry as it was, which is 0 in a new matrix.
        if (hit)
            elementAt<float>(hits, line) = static_cast<float>(*hit);
    }
}

// `radii` has one entry per ray, but `hits` only gets the rays that hit something, so their
// indices do not correspond.
void radialHit(const cv::Mat& bin, cv::Mat& radii, std::vector<cv::Point>& hits, cv::Point center,
               int nIn, int nOut, int steps, HitDirection emHit)
{
    const bool hasTables = initTrigTable(steps);
    TORVIK_CHECK(nIn >= 0 && nOut >= 0);
    // firstHit finds nothing when its lower bound is above the upper one, so the radii are ordered
    // first.
    sortPair(nIn, nOut);

    hits.clear();
    if (!hasTables || !TORVIK_CHECK(bin.type() == CV_8UC1)) {
        radii.release();
        return;
    }
    const cv::Mat image = internal::detachedFrom(bin, radii);
    if (radii.size() != cv::Size(steps, 1) || radii.type() != CV_32FC1)
        radii = cv::Mat::zeros(1, steps, CV_32FC1);
    if (emHit != emHitUp2Down && emHit != emHitDown2Up)
        return;

    const double* cosTable = getCosTable(steps);
    const double* sinTable = getSinTable(steps);
    const cv::Rect bounds(cv::Point(), image.size());
    for (int j = 0; j < steps; ++j) {
        // In double, unlike polarPoint: the two can differ by a pixel.
        const auto pointAt = [&](int r) {
            return cv::Point(truncToInt(center.x + r * cosTable[j]),
                             truncToInt(center.y - r * sinTable[j]));
        };
        const std::optional<int> radius = firstHit(nIn, nOut, emHit == emHitDown2Up, [&](int r) {
            const cv::Point pt = pointAt(r);
            // Rays may run past the image. The bounds test must come before the pixel is read, and
            // positions outside count as misses.
            return isPointInRect(pt, bounds) && image.at<uchar>(pt) == kHit;
        });
        if (radius) {
            radii.at<float>(0, j) = static_cast<float>(*radius);
            hits.push_back(pointAt(*radius));
        }
    }
}
