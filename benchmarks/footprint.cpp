// Measures the memory that Exec takes, from Linux's /proc.
// Exits with 1 when a limit is missed.
#include "benchmarks/scene.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

constexpr double kMegabyte = 1e6;
// The limit grows with the frame: seven bytes for each pixel plus a fixed 8 MB. A frame of 2448 x
// 2048 has 5,013,504 pixels, so it may take 35.09 + 8 = 43.09 MB.
constexpr double kBytesPerPixel = 7;
constexpr double kAllowance = 8 * kMegabyte;
constexpr int kFewRuns = 10;
constexpr int kManyRuns = 1000;

[[noreturn]] void noProcFile(const char* file)
{
    std::fprintf(stderr, "cannot measure: %s is of no use here\n", file);
    std::exit(2);
}

/// In bytes.
double statusField(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    // Reads word by word up to the field's name, then takes the number behind it. The kernel's
    // "kB" means 1024 bytes here. A field that is missing or not numeric ends the process.
    for (std::string word; status >> word;) {
        if (double kibibytes = 0; word == name && status >> kibibytes)
            return kibibytes * 1024;
    }
    noProcFile("/proc/self/status");
}

/// What the process holds, without the free memory that the allocator keeps at hand.
double residentBytes()
{
    malloc_trim(0);
    return statusField("VmRSS:");
}

bool checkPeak(standin::Plugin& plugin, const char* what, cv::Size frame)
{
    standin::Inspection inspection = inspectionOf(wheelIn(frame));
    // Taken once the frame is drawn, so that the input is not charged to Exec.
    const double before = residentBytes();
    // Writing 5 sets VmHWM back to the present resident size; without it, an earlier peak could
    // still stand. The flush makes the write happen here, where its failure shows in the stream's
    // state.
    const char* resetPeak = "5";
    if (!(std::ofstream("/proc/self/clear_refs") << resetPeak << std::flush))
        noProcFile("/proc/self/clear_refs");

    runOnce(plugin, inspection);
    const double peak = statusField("VmHWM:") - before;
    return printRow(what, peak / kMegabyte,
                    (kBytesPerPixel * frame.area() + kAllowance) / kMegabyte, "MB",
                    cv::format("%.2f bytes a pixel", peak / frame.area()));
}

bool checkGrowth(standin::Plugin& plugin)
{
    standin::Inspection inspection = inspectionOf(wheelIn(kCameraFrame));
    const auto sizeAfter = [&](int count) {
        for (int i = 0; i < count; ++i)
            runOnce(plugin, inspection);
        // runOnce clears before a run, not after it, so the last run's results would still count.
        inspection.results.clear();
        return residentBytes();
    };
    const double afterFew = sizeAfter(kFewRuns);
    // 990 further runs make 1000. The first ten let one-time allocations settle, so that they do
    // not pass for growth. The limit is 0 kB: shrinking keeps it, one more page does not.
    const double afterMany = sizeAfter(kManyRuns - kFewRuns);
    return printRow(
        cv::format("growth from %d to %d runs", kFewRuns, kManyRuns).c_str(),
        (afterMany - afterFew) / 1e3, 0, "kB",
        cv::format("%.2f MB, then %.2f MB", afterFew / kMegabyte, afterMany / kMegabyte));
}

} // namespace

int main()
{
    const std::unique_ptr<standin::Plugin> plugin = startHost();
    printHeading("memory of Exec");
    bool allKept = checkPeak(*plugin, "peak at 1 megapixel", kOneMegapixel);
    // The &= does not short-circuit, so a missed limit does not hide the rows after it.
    allKept &= checkPeak(*plugin, "peak at 5 megapixels", kCameraFrame);
    allKept &= checkPeak(*plugin, "peak at 20 megapixels", kTwentyMegapixels);
    allKept &= checkGrowth(*plugin);
    return allKept ? 0 : 1;
}
