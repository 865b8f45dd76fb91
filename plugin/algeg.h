#pragma once

#include "host/ialgo.h"

/// The valve teach-in as the host sees it. It has no state, and nothing of a run outlives it.
class algEg : public IAlgo
{
public:
    /// Registers the 360-step trigonometric tables.
    algEg();
    ~algEg() override = default;

    /// Teaches in one image and publishes sixteen results.
    ///
    /// Refuses, with a warning, an object without a name, an image that has no gray version, and an
    /// image of another size than the one that "ROI" was drawn on. A detection that fails still
    /// returns true, with the warning "torvik, detect failed" and 0 or an empty matrix for each
    /// result that it did not reach.
    bool Exec(IDetectorTask* task, IDetectorAlgorithm* algo) override;

    /// Declares nine inputs and sixteen outputs. Descriptions are translated in QObject's context.
    bool DeclareParams(void* reserved, AlgoParamSet* paramSet) override;
};

extern "C" {
Q_DECL_EXPORT void XjAlgoNewInstance(IAlgo** algo);
Q_DECL_EXPORT bool XjAlgoDeleteInstance();
}
