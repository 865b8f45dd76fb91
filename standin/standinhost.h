#pragma once

#include "host/ialgo.h"

#include <QLibrary>
#include <QVariantMap>

#include <memory>
#include <vector>

/// A small stand-in for the inspection application: the host's three interfaces and a loader.
namespace standin {

/// The warning that is the plug-in's only way to tell of a failed detection.
constexpr const char* kDetectionFailed = "torvik, detect failed";

/// Keeps a copy of every declaration, in order.
struct ParamSet : AlgoParamSet {
    void AddInput(const AlgoParamInfo& info, bool) override { inputs.push_back(info); }
    void AddOutput(const AlgoParamInfo& info, bool) override { outputs.push_back(info); }

    /// The default of every input, by key.
    QVariantMap defaults() const;

    std::vector<AlgoParamInfo> inputs;
    std::vector<AlgoParamInfo> outputs;
};

/// Everything that one run reads and writes; it serves as both arguments of `Exec`.
struct Inspection : IDetectorTask, IDetectorAlgorithm {
    DetectObject* GetDetectObject() override { return &object; }
    QVariant GetParam(QString key, int) override { return inputs.value(key); }
    void SetResult(QString key, QVariant value) override { results.insert(key, value); }

    DetectObject object;
    QVariantMap inputs;
    QVariantMap results;
};

/// A loaded library and the algorithm that it made. Destroying it frees the one, then unloads the
/// other.
class Plugin
{
public:
    /// Registers the two meta-types, loads `file` and creates the algorithm.
    explicit Plugin(const QString& file);
    ~Plugin();

    /// Why loading failed, or empty. After a failure nothing else may be called.
    const QString& error() const { return error_; }

    IAlgo& algo() { return *algo_; }
    ParamSet declareParams();
    bool run(Inspection& inspection) { return algo_->Exec(&inspection, &inspection); }

private:
    QLibrary library_;
    XjAlgoDeleteInstanceFunc deleteInstance_ = nullptr;
    std::unique_ptr<IAlgo> algo_;
    QString error_;
};

/// A ROI input with one item for each circle (x, y, radius), drawn on `image`.
XJ_DETECTOR_ROI_DATA circlesOn(const cv::Mat& image, const std::vector<cv::Vec3f>& circles);

} // namespace standin
