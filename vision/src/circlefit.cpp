/*
 * Fits circles and lines to integer pixel points by least squares, and wraps those fits in a
 * random search that tolerates stray points. Each round of the search draws a random subset, fits
 * the model to it and gathers the points of the whole input that lie close to the result. The
 * largest such set wins, and the search returns these points, not the model's parameters. A caller
 * who needs the parameters fits the returned points once more. The draws come from std::rand, so
 * results depend on its process-wide state.
 */
#include "circlefit.h"

#include "torvikcheck.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

using Points = std::vector<cv::Point>;

// Makes the sampling ratio work in steps of 0.01.
constexpr int kSampleResolution = 100;

/// The sums of the powers of the coordinates that the two fits need.
struct PowerSums {
    explicit PowerSums(const Points& pts) : n(static_cast<double>(pts.size()))
    {
        for (const cv::Point& pt : pts) {
            // Converts to double before multiplying: the cube of a coordinate of 2000 is 8e9,
            // beyond the range of int.
            const cv::Point2d p(pt);
            x += p.x;
            y += p.y;
            xx += p.x * p.x;
            yy += p.y * p.y;
            xy += p.x * p.y;
            xxx += p.x * p.x * p.x;
            yyy += p.y * p.y * p.y;
            xxy += p.x * p.x * p.y;
            xyy += p.x * p.y * p.y;
        }
    }

    double n;
    double x = 0, y = 0, xx = 0, yy = 0, xy = 0, xxx = 0, yyy = 0, xxy = 0, xyy = 0;
};

/// Asks the points themselves: with large sums, rounding keeps the determinant from being 0.
bool lieOnLine(const Points& pts, cv::Point2d direction)
{
    const cv::Point2d origin(pts.front());
    return std::all_of(pts.begin(), pts.end(), [&](cv::Point pt) {
        return direction.cross(cv::Point2d(pt) - origin) == 0;
    });
}

bool areCollinear(const Points& pts)
{
    // A direction needs two different points. When all points coincide there is none, and they
    // count as collinear. `pts` must not be empty.
    const auto other =
        std::find_if(pts.begin(), pts.end(), [&](cv::Point pt) { return pt != pts.front(); });
    return other == pts.end() || lieOnLine(pts, cv::Point2d(*other) - cv::Point2d(pts.front()));
}

float distancePointToCircle(cv::Point pt, cv::Point2f center, float radius)
{
    return std::abs(distancePointToPoint(center, pt) - radius);
}

float distanceToModel(cv::Point pt, const std::vector<double>& params, int model)
{
    // Reads the order that `fitModel` writes: radius, centre x, centre y for a circle; intercept,
    // slope for a line.
    const auto param = [&params](std::size_t i) { return static_cast<float>(params[i]); };
    if (model == emModelCircle)
        return distancePointToCircle(pt, {param(1), param(2)}, param(0));
    return distancePointToLine(pt, param(0), param(1));
}

/// The points of `pts` close to the model that is fitted to `sample`; false when there is no fit.
bool collectInliers(const Points& pts, const Points& sample, int model, float thresh,
                    Points& inliers)
{
    // Starts empty on each call because `fitModel` appends, while `distanceToModel` reads from
    // index 0.
    std::vector<double> params;
    if (!fitModel(sample, params, model))
        return false;
    // Cleared only after a successful fit, so a failed one leaves the caller's earlier set intact.
    inliers.clear();
    std::copy_if(pts.begin(), pts.end(), std::back_inserter(inliers),
                 [&](cv::Point pt) { return distanceToModel(pt, params, model) < thresh; });
    return true;
}

int countOf(const Points& pts)
{
    return static_cast<int>(pts.size());
}

enum class Refit { No, Yes };

Points searchInliers(const Points& pts, int model, const RansacParam& param, Refit refit)
{
    Points vecResult;
    if (countOf(pts) < param.nMinNum)
        return vecResult;

    for (int attempt = 0; attempt < param.nMaxIter; ++attempt) {
        const Points sample = randomSample(pts, param.fRatio, kSampleResolution);
        Points inliers;
        if (!collectInliers(pts, sample, model, param.fThresh, inliers) ||
            countOf(inliers) < param.nMinNum)
            continue;
        // The result can be ignored: if the refit fails, `inliers` still holds the set from the
        // sample.
        if (refit == Refit::Yes)
            collectInliers(pts, Points(inliers), model, param.fThresh, inliers);

        // Strictly larger, so the earliest of equally large sets is kept.
        if (inliers.size() > vecResult.size()) {
            vecResult = std::move(inliers);
            // Also strict: with `nStopNum` 50, a set of 51 ends the search and one of 50 does not.
            if (countOf(vecResult) > param.nStopNum)
                break;
        }
    }
    return vecResult;
}

} // namespace

Points randomSample(const Points& pts, float ratio, int n)
{
    Points sample;
    if (!TORVIK_CHECK(n >= 1))
        return sample;
    for (const cv::Point& pt : pts) {
        // The draw is one of 0, 1/n, ..., (n - 1)/n, and equality passes. With n = 100 a ratio of
        // 0.5 accepts 51 of the 100 values, a ratio of 0 still accepts one, and 0.99 takes every
        // point. The order of the input is kept.
        if (ratio >= static_cast<float>(std::rand() % n) / static_cast<float>(n))
            sample.push_back(pt);
    }
    return sample;
}

bool fitCircleLeastSquares(const Points& pts, float& radius, cv::Point2f& center)
{
    if (pts.size() < 3 || areCollinear(pts))
        return false;

    // The normal equations of x^2 + y^2 + a x + b y + c = 0, with c eliminated.
    const PowerSums s(pts);
    // For (0,0), (2,0), (0,2): C = G = 8, D = -4, E = H = 8, hence a = b = -2 and c = 0. That is
    // the centre (1, 1) and the radius sqrt(8) / 2, about 1.41.
    const double C = s.n * s.xx - s.x * s.x;
    const double D = s.n * s.xy - s.x * s.y;
    const double E = s.n * s.xxx + s.n * s.xyy - (s.xx + s.yy) * s.x;
    const double G = s.n * s.yy - s.y * s.y;
    const double H = s.n * s.xxy + s.n * s.yyy - (s.xx + s.yy) * s.y;
    const double a = (H * D - E * G) / (C * G - D * D);
    const double b = (H * C - E * D) / (D * D - G * C);
    const double c = -(a * s.x + b * s.y + s.xx + s.yy) / s.n;

    // A determinant that rounds to 0 or a negative radicand ends up here as infinity or NaN. The
    // outputs are written only after this test, so a failed fit leaves them unchanged.
    const float fittedRadius = std::sqrt(static_cast<float>(a * a + b * b - 4 * c)) / 2;
    if (!std::isfinite(fittedRadius))
        return false;
    radius = fittedRadius;
    center = {static_cast<float>(-a / 2), static_cast<float>(-b / 2)};
    return true;
}

bool fitLineLeastSquares(const Points& pts, float& b, float& k)
{
    const cv::Point2d vertical(0, 1);
    // Points that share one x have no finite slope. This also turns away points that all coincide.
    if (pts.size() < 2 || lieOnLine(pts, vertical))
        return false;

    const PowerSums s(pts);
    const double C = s.n * s.xx - s.x * s.x;
    // Rounding in large sums can still cancel to 0 although the x values differ.
    if (C == 0)
        return false;
    // `k` is the slope and `b` the intercept: (0,1) and (2,5) give C = 4, k = 2 and b = 1.
    k = static_cast<float>((s.n * s.xy - s.x * s.y) / C);
    b = static_cast<float>((s.xx * s.y - s.x * s.xy) / C);
    return true;
}

// Appends to `params` and leaves them alone on failure. A model that is neither circle nor line
// counts as a failed fit.
bool fitModel(const Points& pts, std::vector<double>& params, int model)
{
    if (model == emModelCircle) {
        float radius = 0;
        cv::Point2f center;
        if (!fitCircleLeastSquares(pts, radius, center))
            return false;
        params.insert(params.end(), {radius, center.x, center.y});
        return true;
    }

    float b = 0, k = 0;
    if (model != emModelLine || !fitLineLeastSquares(pts, b, k))
        return false;
    params.insert(params.end(), {b, k});
    return true;
}

Points ransacFit(const Points& pts, int model, const RansacParam& param)
{
    return searchInliers(pts, model, param, Refit::No);
}

Points ransacFitCircle(const Points& pts, int /*unused*/, float ratio, float thresh, int maxIter,
                       int minNum, int stopNum)
{
    return searchInliers(pts, emModelCircle, {ratio, thresh, maxIter, minNum, stopNum}, Refit::Yes);
}

int countCircleOutliers(const Points& pts, cv::Point2f center, float radius, float thresh)
{
    return static_cast<int>(std::count_if(pts.begin(), pts.end(), [&](cv::Point pt) {
        // The exact complement of the inlier test in `collectInliers`: a point at distance
        // `thresh` is an outlier.
        return distancePointToCircle(pt, center, radius) >= thresh;
    }));
}
