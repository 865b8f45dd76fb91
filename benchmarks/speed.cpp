// Times our code and its yardsticks in one run, and compares the ratios of their medians with the
// limits. Exits with 1 when one is missed.
#include "benchmarks/scene.h"
#include "cvdrawutils.h"
#include "cvutils.h"
#include "plugin/torvik.h"
#include "zento/zentomath.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <climits>
#include <cmath>
#include <functional>
#include <map>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using Work = std::function<void()>;

/// `ours`, less `baseline` where there is one, may take `limit` times as long as `yardstick`.
struct Comparison {
    // Also the benchmark's name, to which "/yardstick" and "/baseline" are added. It must be
    // unique, because Medians finds the times by name.
    std::string name;
    double limit;
    Work ours;
    Work yardstick;
    // Null means that nothing is subtracted; registerWork then registers no benchmark for it.
    Work baseline = nullptr;
};

/// Page faults on fresh frames would otherwise drown the work that is being timed.
void keepFreedFrames()
{
#ifdef __GLIBC__
    // Without mmap, large blocks come from the heap, and with so high a trim threshold the freed
    // ones stay mapped there. The next run gets pages that have been touched before.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}

// The closure owns its inspection but only refers to the plug-in, which must outlive it.
Work execOn(standin::Plugin& plugin, cv::Size frame)
{
    return [&plugin, inspection = inspectionOf(wheelIn(frame))]() mutable {
        runOnce(plugin, inspection);
        // Frees the results within the timed run, so that their release is counted and no output
        // frames stay alive while other benchmarks run.
        inspection.results.clear();
    };
}

/// What no run can avoid.
Work framePassesOn(cv::Size size)
{
    return [frame = wheelIn(size).draw()] {
        // Local to the closure, so each run allocates its three frames anew, as Exec does with its
        // own.
        cv::Mat gray, bgr, rgb;
        frame.copyTo(gray);
        cv::cvtColor(gray, bgr, cv::COLOR_GRAY2BGR);
        cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    };
}

Comparison compareExec(const char* name, standin::Plugin& plugin, cv::Size frame)
{
    return {name, 1.6, execOn(plugin, frame), framePassesOn(frame)};
}

// Calls the detector directly, without the host's side of Exec. Inputs and display are prepared
// once, outside the timing; only the output record is new in each run.
Work detectOn(const Wheel& wheel, cv::Mat frame, const cv::Mat& background, int classify)
{
    InputParam in;
    in.ROI = standin::circlesOn(frame, {wheel.valveCircle()});
    in.barROI = standin::circlesOn(frame, {wheel.spokeCircle()});
    in.StartROI = standin::circlesOn(frame, {wheel.markCircle()});
    in.center = wheel.center;
    in.barNum = wheel.spokes;
    in.backgroundThresh = 15;
    in.ifClasify = classify;
    return [=, display = makeColorView(frame, 1)]() mutable {
        OutputParam out;
        out.background = background;
        Torvik().detect(frame, in, out, display);
    };
}

// Classification cannot be run alone. The same detection is therefore timed with ifClasify at 1
// and at 0, and the second time, as the baseline, is subtracted from the first.
Comparison compareClassification(const Wheel& wheel, const cv::Mat& frame)
{
    const cv::Mat background = wheel.drawBackground();
    const cv::Mat hub = Torvik().extractHub(frame, background, 15);
    // Checked during the setup, before an empty hub could reach the warps in the timed code.
    CV_Assert(!hub.empty());
    const Work resizesAndWarps = [=] {
        // Multiplies before it divides, since these are integers: 416 * 2048 / 2448 is 348,
        // whereas 2048 / 2448 alone would be 0.
        const cv::Size working(416, 416 * frame.rows / frame.cols);
        cv::Mat scaled, scaledBackground, rotated;
        cv::resize(frame, scaled, working);
        cv::resize(background, scaledBackground, working);
        for (int i = 0; i < wheel.spokes; ++i) {
            // One warp for each spoke: with five spokes, 0, 72, 144, 216 and 288 degrees.
            const double degrees = 360.0 * i / wheel.spokes;
            cv::warpAffine(hub, rotated, cv::getRotationMatrix2D(getImageCenter(hub), degrees, 1),
                           hub.size(), cv::INTER_CUBIC);
        }
    };
    return {"classification", 1.6, detectOn(wheel, frame, background, 1), resizesAndWarps,
            detectOn(wheel, frame, background, 0)};
}

Comparison comparePolarUnwrap(const cv::Mat& frame, cv::Point center)
{
    // A ring of 121 radii about the valve's distance of 800, at ten columns a degree. Both
    // closures must cover this same ring for the ratio to mean anything.
    constexpr int rIn = 740, rOut = 860, steps = 3600;
    cv::Mat_<float> mapX(rOut - rIn + 1, steps), mapY(mapX.size());
    for (int i = 0; i < mapX.rows; ++i) {
        for (int j = 0; j < steps; ++j) {
            // Row 0 is the outer radius, and the sine is subtracted because y grows downwards.
            // About the centre (1224, 1024), row 0 and column 900, which is 90 degrees, map to
            // (1224, 164). The maps are built here, so the yardstick is timed for the lookup
            // alone.
            mapX(i, j) =
                static_cast<float>(center.x + (rOut - i) * std::cos(2 * CV_PI * j / steps));
            mapY(i, j) =
                static_cast<float>(center.y - (rOut - i) * std::sin(2 * CV_PI * j / steps));
        }
    }
    // Still empty when the closures copy it, so the two do not share an output buffer.
    cv::Mat ring;
    return {"polarUnwrap", 1.0,
            [=]() mutable { polarUnwrap(frame, ring, center, rIn, rOut, steps); },
            [=]() mutable { cv::remap(frame, ring, mapX, mapY, cv::INTER_NEAREST); }};
}

Comparison compareColMean(const cv::Mat& frame)
{
    return {"calcColMean", 1.5, [frame] { calcColMean(frame); },
            [frame, means = cv::Mat()]() mutable {
                // Averages down the columns into a single row of floats. The closure keeps that
                // row, so only the first run allocates it.
                cv::reduce(frame, means, 0, cv::REDUCE_AVG, CV_32F);
            }};
}

Comparison compareMagnitude(const cv::Mat& frame)
{
    cv::Mat x, y, floatX, floatY, magnitude;
    // Signed 16-bit derivatives, because a 3 x 3 Sobel on 8-bit pixels reaches from -1020 to 1020.
    cv::Sobel(frame, x, CV_16S, 1, 0);
    cv::Sobel(frame, y, CV_16S, 0, 1);
    return {"magnitude16s", 1.0, [=]() mutable { magnitude16s(x, y, magnitude); },
            [=]() mutable {
                // cv::magnitude takes only floating-point input, so the conversions belong to the
                // yardstick's cost.
                x.convertTo(floatX, CV_32F);
                y.convertTo(floatY, CV_32F);
                cv::magnitude(floatX, floatY, magnitude);
            }};
}

Comparison compareAreaSum(const cv::Mat& frame)
{
    // For the camera's frame the target is 153 x 128, so one output pixel stands for a block of 16
    // x 16. The yardstick visits each source pixel once to build a table of sums.
    return {"resizeByAreaSum", 1.5, [frame] { resizeByAreaSum(frame, frame.size() / 16); },
            [frame, table = cv::Mat()]() mutable { cv::integral(frame, table, CV_64F); }};
}

Comparison comparePolygonFill(cv::Size size)
{
    // A filled disc of radius 900. CHAIN_APPROX_NONE keeps every border pixel, which gives the
    // dense contour that both fills work on. The closures' copies of the canvas share its pixels.
    cv::Mat canvas = makeCircleMask(size.height, size.width, CV_8UC1, size / 2, 900, 255,
                                    cv::FILLED, cv::LINE_8, 0);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(canvas, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    return {"drawDensePolygon", 1.0,
            [=]() mutable { drawDensePolygon(canvas, contours.front(), 0, 255, 255, {}); },
            [=]() mutable { cv::fillPoly(canvas, contours, 255); }};
}

void registerWork(const std::string& name, const Work& work)
{
    if (!work)
        return;
    // Captures the Work by reference, and the benchmark runs long after this returns. The
    // Comparison that holds it must therefore stay alive and in place until all benchmarks have
    // run. The unit matters too: it makes the reported times milliseconds.
    benchmark::RegisterBenchmark(name.c_str(), [&work](benchmark::State& state) {
        while (state.KeepRunning())
            work();
    })->Unit(benchmark::kMillisecond);
}

void registerAll(const std::vector<Comparison>& comparisons)
{
    for (const Comparison& c : comparisons) {
        registerWork(c.name, c.ours);
        registerWork(c.name + "/yardstick", c.yardstick);
        registerWork(c.name + "/baseline", c.baseline);
    }
}

/// Keeps the median of each benchmark's repetitions, in milliseconds.
class Medians : public benchmark::BenchmarkReporter
{
public:
    // False would make the library skip the benchmarks.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // The library computes a median only when a benchmark is repeated. Without repetitions
            // nothing is stored here, each ratio becomes NaN, and each limit counts as missed.
            if (run.aggregate_name == "median")
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    /// NaN, which keeps no limit, for a benchmark that did not run.
    double of(const std::string& name) const
    {
        const auto time = times_.find(name);
        return time == times_.end() ? NAN : time->second;
    }

private:
    std::map<std::string, double> times_;
};

bool printRatios(const char* title, const std::vector<Comparison>& comparisons,
                 const Medians& medians)
{
    printHeading(title);
    bool allKept = true;
    for (const Comparison& c : comparisons) {
        // With 30 ms for our code, 20 ms for the baseline and 8 ms for the yardstick, the ratio is
        // (30 - 20) / 8 = 1.25, which keeps a limit of 1.6. A missing median makes the ratio NaN.
        const double ours =
            medians.of(c.name) - (c.baseline ? medians.of(c.name + "/baseline") : 0);
        const double yardstick = medians.of(c.name + "/yardstick");
        allKept &= printRow(c.name.c_str(), ours / yardstick, c.limit, "x",
                            cv::format("%.3f ms against %.3f ms", ours, yardstick));
    }
    return allKept;
}

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own options out of argv, so what is left over is an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    // Comes before the plug-in is loaded and the frames are drawn, so that their memory already
    // follows these settings.
    keepFreedFrames();
    const std::unique_ptr<standin::Plugin> plugin = startHost();

    const Wheel wheel = wheelIn(kCameraFrame);
    const cv::Mat frame = wheel.draw();
    // Declared after the plug-in and so destroyed before it, because the Exec closures refer to
    // the plug-in. Adding to this vector after registerAll could move the Work objects that the
    // benchmarks point to.
    const std::vector<Comparison> comparisons{
        compareExec("Exec", *plugin, kCameraFrame),
        compareExec("Exec at 20 megapixels", *plugin, kTwentyMegapixels),
        compareClassification(wheel, frame),
        comparePolarUnwrap(frame, wheel.center),
        compareColMean(frame),
        compareMagnitude(frame),
        compareAreaSum(frame),
        comparePolygonFill(frame.size())};
    registerAll(comparisons);

    Medians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    return printRatios("time against the yardstick", comparisons, medians) ? 0 : 1;
}
