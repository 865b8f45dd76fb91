/*
 * Loads an algorithm library, owns the one instance it creates, and builds the inputs that an
 * algorithm reads. Construction stops at the first failure with the reason in error_ and algo_
 * empty, and the calls into the algorithm don't check for that themselves.
 */
#include "standin/standinhost.h"

#include <QFileInfo>

namespace standin {

// An input without a default still gets an entry, with an invalid value. If a key is declared
// twice, the later default wins.
QVariantMap ParamSet::defaults() const
{
    QVariantMap values;
    for (const AlgoParamInfo& input : inputs)
        values.insert(input.key, input.defaultValue);
    return values;
}

// The path is made absolute so that a bare name does not start a search of the system's folders.
Plugin::Plugin(const QString& file) : library_(QFileInfo(file).absoluteFilePath())
{
    qRegisterMetaType<XJ_DETECTOR_ROI_DATA>();
    qRegisterMetaType<cv::Mat>();

    // A missing symbol then makes load() fail here, not at some later call.
    library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library_.load()) {
        error_ = library_.errorString();
        return;
    }
    const auto newInstance =
        reinterpret_cast<XjAlgoNewInstanceFunc>(library_.resolve("XjAlgoNewInstance"));
    deleteInstance_ =
        reinterpret_cast<XjAlgoDeleteInstanceFunc>(library_.resolve("XjAlgoDeleteInstance"));
    if (!newInstance || !deleteInstance_) {
        error_ = "it lacks the entry points of an algorithm";
        return;
    }

    IAlgo* created = nullptr;
    newInstance(&created);
    algo_.reset(created);
    if (!algo_)
        error_ = "it created no algorithm";
}

Plugin::~Plugin()
{
    if (algo_) {
        // The destructor's code lives in the library, so the algorithm must go before unload().
        // Left to the member's own destruction, it would go after.
        algo_.reset();
        deleteInstance_();
    }
    library_.unload();
}

ParamSet Plugin::declareParams()
{
    ParamSet params;
    algo_->DeclareParams(nullptr, &params);
    return params;
}

XJ_DETECTOR_ROI_DATA circlesOn(const cv::Mat& image, const std::vector<cv::Vec3f>& circles)
{
    XJ_DETECTOR_ROI_DATA roi;
    roi.image = image;
    for (const cv::Vec3f& circle : circles) {
        const RoiShape shape{kRoiShapeCircle, {circle[0], circle[1], circle[2]}};
        roi.items.append(QList<RoiShape>{shape});
    }
    return roi;
}

} // namespace standin
