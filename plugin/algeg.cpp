// Every string that goes to the host is built from a plain literal, which copies it to the heap.
// A QStringLiteral would point into this library and dangle once the host unloads it.
#include "plugin/algeg.h"

#include "circlefit.h"
#include "plugin/torvik.h"
#include "qtcvutils.h"
#include "zento/zentotriangle.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QPointF>
#include <opencv2/imgcodecs.hpp>

#include <list>

namespace {

// One step for each whole degree.
constexpr int kWholeDegreeSteps = 360;
constexpr int kDefaultBackgroundThresh = 15;

AlgoParamInfo makeParamInfo(const char* key, ParamType type, const QVariant& defaultValue,
                            const QString& description)
{
    // The attributes and flags are the same for every declaration; only key, type, default and
    // description differ.
    return {key, type, defaultValue, description, -1, -1, -1, false, false, true, {}};
}

/// Fills `in` and returns the centre before it was narrowed to single precision.
QPointF readInputs(IDetectorAlgorithm& algo, InputParam& in)
{
    // An invalid variant turns into an empty record, whose image has size 0 x 0. For "ROI", Exec
    // then refuses the run at its size check.
    const auto readRoi = [&algo](const char* key) {
        return qvariant_cast<XJ_DETECTOR_ROI_DATA>(algo.GetParam(key, emParamRoi));
    };
    // An invalid variant reads as 0. The default of 15 for backgroundThresh is only declared to
    // the host and is not applied here.
    const auto readInt = [&algo](const char* key) {
        return algo.GetParam(key, emParamInt).toInt();
    };

    in.ROI = readRoi("ROI");
    in.barROI = readRoi("barROI");
    in.StartROI = readRoi("StartROI");
    in.barNum = readInt("barNum");
    in.flagCircle = readInt("flagCircle");
    in.backgroundThresh = readInt("backgroundThresh");
    in.ifClasify = readInt("ifClasify");
    in.ibackground = readInt("ibackground");
    // The detector gets the centre as floats, while the host gets back the doubles that it
    // supplied.
    const QPointF center = algo.GetParam("center", emParamPointF).toPointF();
    in.center = {static_cast<float>(center.x()), static_cast<float>(center.y())};
    return center;
}

/// Empty where OpenCV has no colour conversion for the depth and would throw at the host.
cv::Mat converted(const cv::Mat& image, ConvertMode mode)
{
    // A gray image that stays gray needs no colour conversion, so its depth does not matter. A
    // three-channel CV_16S image, in contrast, comes back empty, and Exec refuses it.
    const bool isPlainCopy = mode == emConvertGray && image.channels() == 1;
    const int depth = image.depth();
    cv::Mat result;
    if (isPlainCopy || depth == CV_8U || depth == CV_16U || depth == CV_32F)
        convertImage(image, result, mode, cv::Scalar(0));
    return result;
}

cv::Mat readBackground(int objIndex)
{
    // Joined, not formatted: the directory's own name may hold a "%1".
    const QString path = QCoreApplication::applicationDirPath() + "/backGround/" +
                         QString::number(objIndex) + ".BMP";
    try {
        // Object 7 has its background in backGround/7.BMP beside the application. imread takes a
        // narrow string, hence the local 8-bit encoding. It returns an empty image for a missing
        // file, so the caller sees that and the caught exception alike.
        return cv::imread(QDir::toNativeSeparators(path).toLocal8Bit().toStdString(),
                          cv::IMREAD_GRAYSCALE);
    } catch (const cv::Exception&) {
        // An absurd size in the file's header: as unreadable as any other damage.
        return {};
    }
}

// Sets each output that DeclareParams declares, under the same key, whether or not the detection
// succeeded. A new output must be added in both places, or Exec breaks its promise to set them
// all. The centre, barNum, flagCircle and backgroundThresh are the inputs handed back.
void publishResults(IDetectorAlgorithm& algo, const InputParam& in, QPointF center,
                    const OutputParam& out, const cv::Mat& display)
{
    algo.SetResult("valveTemplate", QVariant::fromValue(out.valveTemplate));
    algo.SetResult("image", xj::QtCVUtils::cvMatToQImage(display, false, true));
    algo.SetResult("center", center);
    algo.SetResult("valveDis", out.valveDis);
    algo.SetResult("startDis", out.startDis);
    algo.SetResult("valveWidth", out.valveWidth);
    algo.SetResult("valveOffset", out.valveOffset);
    algo.SetResult("startOffset", out.startOffset);
    algo.SetResult("barTemplate", QVariant::fromValue(out.barTemplate));
    algo.SetResult("withinOffset", out.withinOffset);
    algo.SetResult("barNum", in.barNum);
    algo.SetResult("flagCircle", in.flagCircle);
    algo.SetResult("baseImage", QVariant::fromValue(out.baseImage));
    algo.SetResult("weightMat", QVariant::fromValue(out.weightMat));
    algo.SetResult("backgroundThresh", in.backgroundThresh);
    algo.SetResult("background", QVariant::fromValue(out.background));
}

} // namespace

algEg::algEg()
{
    // Runs for each new algorithm, so the table is filled before that algorithm's first Exec.
    initTrigTable(kWholeDegreeSteps);
}

// Works in two phases. Up to the size check, a bad object or image returns false before any result
// is set. After it, a missing background or a failed detection is only logged, and the run goes on
// to publish its results and return true.
bool algEg::Exec(IDetectorTask* task, IDetectorAlgorithm* algo)
{
    qDebug() << "start torvik";

    const int objIndex = task->GetDetectObject()->objIndex;
    if (task->GetDetectObject()->objName.isEmpty()) {
        qWarning() << "torvik, obj is empty";
        return false;
    }

    InputParam in;
    const QPointF center = readInputs(*algo, in);
    // Either coordinate at 0 is enough for the warning, so (0, 512) gives it too. The run
    // continues.
    if (center.x() == 0 || center.y() == 0)
        qWarning() << "torvik, center is zero";

    cv::Mat gray;
    if (!task->GetDetectObject()->image.empty())
        gray = converted(task->GetDetectObject()->image, emConvertGray);
    // Catches both an image that was empty from the start and one that could not be converted.
    if (gray.empty()) {
        qWarning() << "torvik, gray is empty";
        return false;
    }
    // The circles are in pixels of the image that they were drawn on, so they fit the frame only
    // if the two sizes agree.
    if (gray.size() != in.ROI.image.size()) {
        qWarning() << "img size not compare";
        return false;
    }

    OutputParam out;
    // Any other value leaves the background empty. So does an unreadable file, which does not
    // refuse the run.
    if (in.ibackground == 1) {
        out.background = readBackground(objIndex);
        if (out.background.empty())
            qDebug() << "torvik : background image is empty";
    }

    // Made before the detection because detect takes it as an argument; the same image then goes
    // to the host as "image".
    cv::Mat display = converted(gray, emConvertColor);
    // The log is the only sign of a failed detection, since the return value does not tell. The
    // benchmarks' message handler depends on that.
    if (!Torvik().detect(gray, in, out, display))
        qWarning() << "torvik, detect failed";

    publishResults(*algo, in, center, out, display);
    qDebug() << "finish torvik";
    return true;
}

bool algEg::DeclareParams(void* /*reserved*/, AlgoParamSet* paramSet)
{
    // A list, because the host may hold on to each reference until we return.
    std::list<AlgoParamInfo> records;
    // Adding to a list leaves its earlier elements where they are. A vector would move them as it
    // grows, and the references already handed over would dangle.
    const auto input = [&](const char* key, ParamType type, const QVariant& defaultValue,
                           const QString& description) {
        records.push_back(makeParamInfo(key, type, defaultValue, description));
        paramSet->AddInput(records.back(), true);
    };
    const auto output = [&](const char* key, ParamType type, const QString& description = "") {
        // Every output gets the integer 0 as its default, whatever its type, even the images.
        records.push_back(makeParamInfo(key, type, 0, description));
        paramSet->AddOutput(records.back(), true);
    };

    // The circles and the centre have no default, so the host must supply them. These keys are the
    // ones that readInputs asks for, and a change must be made in both places.
    input("center", emParamPointF, QVariant(), QObject::tr("轮毂中心坐标，绑定圆心定位"));
    input("ROI", emParamRoi, QVariant(), QObject::tr("气门芯模板"));
    input("barROI", emParamRoi, QVariant(), QObject::tr("辐条模板"));
    input("StartROI", emParamRoi, QVariant(), QObject::tr("参考线模板"));
    input("flagCircle", emParamInt, 0, QObject::tr("无气门芯识别"));
    input("backgroundThresh", emParamInt, kDefaultBackgroundThresh, QObject::tr("背景剪除阈值"));
    input("ifClasify", emParamInt, 0, QObject::tr("型号判定，0关闭，1打开"));
    input("ibackground", emParamInt, 0, QObject::tr("背景图启用，0关闭，1打开"));
    input("barNum", emParamInt, 0, QObject::tr("辐条数量"));

    // These keys must match those in publishResults; the order of the two lists may differ.
    output("center", emParamPointF);
    output("image", emParamImage);
    output("valveDis", emParamDouble);
    output("valveWidth", emParamDouble);
    output("valveOffset", emParamInt);
    output("valveTemplate", emParamMat);
    output("barTemplate", emParamMat);
    output("withinOffset", emParamInt);
    output("barNum", emParamInt);
    output("flagCircle", emParamInt);
    output("baseImage", emParamMat);
    output("weightMat", emParamMat);
    output("backgroundThresh", emParamInt);
    output("background", emParamMat);
    output("startOffset", emParamInt, QObject::tr(" "));
    output("startDis", emParamDouble);
    return true;
}

void XjAlgoNewInstance(IAlgo** algo)
{
    *algo = new algEg;
}

bool XjAlgoDeleteInstance()
{
    return true;
}
