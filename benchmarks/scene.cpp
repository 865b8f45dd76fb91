/*
 * Builds the scene that the benchmarks measure and runs the plug-in on it. A frame size becomes a
 * Wheel, the wheel becomes an inspection with image and inputs, and runOnce takes that inspection
 * through the plug-in from startHost. A failed load, run or detection ends the process with code
 * 2, so callers have no error to handle.
 */
#include "benchmarks/scene.h"

#include <QPointF>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void giveUp(const QString& reason)
{
    std::fprintf(stderr, "cannot measure: %s\n", qPrintable(reason));
    std::exit(2);
}

} // namespace

Wheel wheelIn(cv::Size frame)
{
    // Only the height sets the scale. At 1120 x 896 it is 0.4375, which gives radius 429, valve
    // distance 350 and valve radius 13.
    const double scale = static_cast<double>(frame.height) / kCameraFrame.height;
    Wheel wheel;
    wheel.frame = frame;
    wheel.center = frame / 2;
    wheel.radius = cvRound(980 * scale);
    wheel.valveDistance = cvRound(800 * scale);
    wheel.valveRadius = cvRound(30 * scale);
    return wheel;
}

standin::Inspection inspectionOf(const Wheel& wheel)
{
    standin::Inspection inspection;
    inspection.object = {1, "wheel", wheel.draw()};
    // The circles go on the object's own image, because Exec refuses a frame whose size differs
    // from that of the ROI's image.
    const auto roi = [&inspection](const cv::Vec3f& circle) {
        return QVariant::fromValue(standin::circlesOn(inspection.object.image, {circle}));
    };
    inspection.inputs = {{"center", QPointF(wheel.center.x, wheel.center.y)},
                         {"ROI", roi(wheel.valveCircle())},
                         {"barROI", roi(wheel.spokeCircle())},
                         {"StartROI", roi(wheel.markCircle())},
                         {"barNum", wheel.spokes}};
    return inspection;
}

std::unique_ptr<standin::Plugin> startHost()
{
    cv::setNumThreads(1);
    // Exec returns true even when the detection fails and merely logs it, so this handler is what
    // stops a benchmark from timing failed detections.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (message == standin::kDetectionFailed)
            giveUp(message);
    });
    auto plugin = std::make_unique<standin::Plugin>(TORVIK_PLUGIN_FILE);
    if (!plugin->error().isEmpty())
        giveUp(plugin->error());
    return plugin;
}

void runOnce(standin::Plugin& plugin, standin::Inspection& inspection)
{
    inspection.results.clear();
    if (!plugin.run(inspection))
        giveUp("the plug-in refused the run");
}

void printHeading(const char* title)
{
    std::printf("\n%-34s %10s %10s\n", title, "measured", "at most");
}

bool printRow(const char* what, double measured, double limit, const char* unit,
              const std::string& detail)
{
    // False for NaN, so a ratio without a measurement counts as missed.
    const bool isKept = measured <= limit;
    std::printf("%-34s %7.2f %-2s %7.2f %-2s  %-6s  %s\n", what, measured, unit, limit, unit,
                isKept ? "ok" : "MISSED", detail.c_str());
    return isKept;
}
