/*
 * Implements the helpers for collecting failed checks, comparing matrices and building test
 * images. `reportsOf` swaps the check handler while an action runs, and `reportsOnce` builds on
 * it. `matches` and `isUniform` compare in doubles, whatever the element type.
 */
#include "support/testsupport.h"

#include "torvikcheck.h"

#include <cmath>
#include <utility>

namespace {

// Shared by all calls, because the handler captures nothing. A new scope empties it, so a nested
// `reportsOf` would discard what the outer one had gathered.
Reports collected;

struct CollectingReports {
    CollectingReports() { collected.clear(); }
    // Runs even if the action throws, so later tests get the usual handler back.
    ~CollectingReports() { setCheckHandler(previous); }

    CheckHandler previous = setCheckHandler(
        [](const char* expression, const char*, int) { collected.emplace_back(expression); });
};

cv::Mat_<double> toDoubles(const cv::Mat& m)
{
    cv::Mat doubles;
    m.convertTo(doubles, CV_64F);
    // Channels become extra columns, so a row of 4 pixels with 3 channels has 12 values. Dividing
    // the column by the channel count gives the pixel again.
    return doubles.reshape(1);
}

} // namespace

Reports reportsOf(const std::function<void()>& action)
{
    const CollectingReports scope;
    action();
    // Copied into the return value before `scope` is destroyed.
    return collected;
}

testing::AssertionResult reportsOnce(const std::function<void()>& action)
{
    const Reports reports = reportsOf(action);
    if (reports.size() == 1)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "reports: " << testing::PrintToString(reports);
}

testing::AssertionResult matches(const cv::Mat& actual, const cv::Mat& expected, double tolerance)
{
    if (actual.size() != expected.size() || actual.type() != expected.type()) {
        return testing::AssertionFailure()
               << actual.size() << " of type " << actual.type() << " instead of " << expected.size()
               << " of type " << expected.type();
    }
    if (actual.empty())
        return testing::AssertionSuccess();

    const cv::Mat_<double> a = toDoubles(actual), e = toDoubles(expected);
    for (int y = 0; y < a.rows; ++y) {
        for (int x = 0; x < a.cols; ++x) {
            // Written as a negated "within", since any comparison with NaN is false and NaN must
            // count as a mismatch.
            if (!(std::abs(a(y, x) - e(y, x)) <= tolerance)) {
                return testing::AssertionFailure()
                       << a(y, x) << " instead of " << e(y, x) << " in row " << y << ", column "
                       << x / actual.channels();
            }
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult isUniform(const cv::Mat& actual, double value, double tolerance)
{
    if (actual.empty())
        return testing::AssertionFailure() << "the matrix is empty";
    const cv::Mat doubles = toDoubles(actual);
    return matches(doubles, filled(doubles.rows, doubles.cols, value, CV_64FC1), tolerance);
}

cv::Mat noise(int rows, int cols, int type)
{
    cv::Mat image(rows, cols, type);
    // A generator made afresh with a fixed seed, so the values do not depend on earlier calls. The
    // upper bound is exclusive.
    cv::RNG(1).fill(image, cv::RNG::UNIFORM, 0, 256);
    return image;
}

cv::Mat asView(const cv::Mat& image)
{
    const cv::Mat parent = noise(image.rows + 7, image.cols + 9, image.type());
    cv::Mat view = parent(cv::Rect(cv::Point(4, 3), image.size()));
    // Size and type already agree, so `copyTo` writes into the parent's memory instead of
    // allocating anew.
    image.copyTo(view);
    return view;
}

cv::Mat runsOf(std::initializer_list<LevelRun> runs)
{
    std::vector<uchar> pixels;
    for (const LevelRun& run : runs)
        pixels.insert(pixels.end(), run.count, static_cast<uchar>(run.level));
    // Copies the pixels, as the vector ends with the function, and turns the single column into a
    // row.
    return cv::Mat(pixels, true).reshape(0, 1);
}
