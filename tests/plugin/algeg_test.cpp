// Everything here goes through the stand-in host and the real library file.
#include "examples/wheel.h"
#include "standin/standinhost.h"
#include "support/logcapture.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointF>
#include <QTranslator>
#include <gmock/gmock.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <climits>
#include <dlfcn.h>

using testing::ContainsRegex;
using testing::ElementsAre;

namespace {

using Strings = std::vector<std::string>;

const std::string kStart = "debug: start torvik";
const std::string kFinish = "debug: finish torvik";
const std::string kWithCore = "warning: outPut param flagCircle : 0";
// This is kDetectionFailed behind the prefix of its message type, so the two have to change
// together.
const std::string kFailed = "warning: torvik, detect failed";

/// Notes every call that the plug-in makes.
struct RecordedInspection : standin::Inspection {
    // Each override notes the call and then hands it to Inspection, so recording doesn't change
    // what the plug-in sees.
    DetectObject* GetDetectObject() override
    {
        calls.emplace_back("object");
        return Inspection::GetDetectObject();
    }
    QVariant GetParam(QString key, int typeCode) override
    {
        calls.push_back("get " + key.toStdString() + " " + std::to_string(typeCode));
        return Inspection::GetParam(key, typeCode);
    }
    void SetResult(QString key, QVariant value) override
    {
        // The type is that of the value as passed, so a float that became a double would show in
        // the list.
        calls.push_back("set " + key.toStdString() + " " + value.typeName());
        Inspection::SetResult(key, value);
    }

    Strings calls;
};

// Gives one line for each declaration: key, type code, default and description. The attributes are
// checked on the way, not printed, because they are expected to be the same for every parameter.
Strings describe(const std::vector<AlgoParamInfo>& params)
{
    Strings lines;
    for (const AlgoParamInfo& p : params) {
        // Only an int default is printed as its value. One of another type becomes "?", so a 15
        // held as a double would not pass for the int 15.
        const QString value = p.defaultValue.userType() == QMetaType::Int
                                  ? p.defaultValue.toString()
                              : p.defaultValue.isValid() ? "?"
                                                         : "none";
        lines.push_back(QString("%1 %2 %3 [%4]")
                            .arg(p.key, QString::number(p.typeCode), value, p.description)
                            .toStdString());
        EXPECT_EQ(
            std::tie(p.intAttr1, p.intAttr2, p.intAttr3, p.flagAttr1, p.flagAttr2, p.flagAttr3),
            std::make_tuple(-1, -1, -1, false, false, true));
        EXPECT_TRUE(p.extraAttrs.isEmpty());
    }
    return lines;
}

class LoadedPlugin : public testing::Test
{
protected:
    void SetUp() override
    {
        // A plug-in that failed to load has no algorithm, and teach() would call into it. The
        // fatal assertion also keeps the test body from running.
        ASSERT_EQ(plugin->error().toStdString(), "");
        teach(Wheel());
    }

    // Starts the run afresh: draws the wheel, takes the plug-in's defaults and fills in the inputs
    // that follow from the wheel's geometry. Changes made to the inputs before this call are lost.
    // A negative conversion leaves the image as drawn.
    void teach(const Wheel& wheel, int colorConversion = -1)
    {
        cv::Mat image = wheel.draw();
        if (colorConversion >= 0)
            cv::cvtColor(image, image, colorConversion);
        run = {};
        // Tests run side by side and share one folder of backgrounds.
        run.object = {int(QCoreApplication::applicationPid()), "wheel", asView(image)};
        run.inputs = plugin->declareParams().defaults();
        run.inputs["center"] = QPointF(wheel.center.x, wheel.center.y);
        run.inputs["barNum"] = wheel.spokes;
        // The circles are set after the object, because setCircle puts the object's current image
        // into each ROI.
        setCircle("ROI", wheel.valveCircle());
        setCircle("barROI", wheel.spokeCircle());
        setCircle("StartROI", wheel.markCircle());
    }

    void setCircle(const char* key, cv::Vec3f circle)
    {
        run.inputs[key] = QVariant::fromValue(standin::circlesOn(run.object.image, {circle}));
    }

    // The name follows the object index that teach() sets, and must match the path from which the
    // plug-in reads its background.
    QString backgroundFile() const
    {
        return QCoreApplication::applicationDirPath() + "/backGround/" +
               QString::number(run.object.objIndex) + ".BMP";
    }

    // Writes the background file and turns on both switches that classification needs. Call it
    // after teach(), which would set the switches back to their defaults. TearDown removes the
    // file.
    void classifyAgainst(const cv::Mat& background)
    {
        QDir(QCoreApplication::applicationDirPath()).mkpath("backGround");
        ASSERT_TRUE(cv::imwrite(backgroundFile().toStdString(), background));
        run.inputs["ifClasify"] = run.inputs["ibackground"] = 1;
    }

    void TearDown() override { QFile::remove(backgroundFile()); }

    // Clears the traces of an earlier run but keeps the inputs, so a test can change one input and
    // run again.
    bool exec()
    {
        log.lines.clear();
        log.origins.clear();
        run.calls.clear();
        run.results.clear();
        return plugin->run(run);
    }

    // A result that is missing reads as 0 here and as an empty Mat below, so neither tells whether
    // it was published.
    double number(const char* key) const { return run.results[key].toDouble(); }
    cv::Mat mat(const char* key) const { return run.results[key].value<cv::Mat>(); }

    // QCoreApplication keeps references to argc and argv, so both are members declared before it
    // and outlive it.
    int argc = 1;
    char name[6] = "tests";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
    LogCapture log;
    // Held by pointer so that a test can unload the library early. As run is declared after it,
    // the results are destroyed first, while the library is still loaded.
    std::unique_ptr<standin::Plugin> plugin = std::make_unique<standin::Plugin>(TORVIK_PLUGIN_FILE);
    RecordedInspection run;
};

} // namespace

TEST_F(LoadedPlugin, DeclaresItsParametersInOrder)
{
    const standin::ParamSet params = plugin->declareParams();
    // "backgroundThresh 0 15" reads as type code 0 with an int default of 15. The comparison is of
    // whole lists, so a parameter that is added, dropped or moved fails it.
    EXPECT_EQ(describe(params.inputs),
              (Strings{"center 6 none [轮毂中心坐标，绑定圆心定位]", "ROI 9 none [气门芯模板]",
                       "barROI 9 none [辐条模板]", "StartROI 9 none [参考线模板]",
                       "flagCircle 0 0 [无气门芯识别]", "backgroundThresh 0 15 [背景剪除阈值]",
                       "ifClasify 0 0 [型号判定，0关闭，1打开]",
                       "ibackground 0 0 [背景图启用，0关闭，1打开]", "barNum 0 0 [辐条数量]"}));
    // The description of startOffset is a single space where the other outputs have none. The
    // translation test below relies on that difference.
    EXPECT_EQ(describe(params.outputs),
              (Strings{"center 6 0 []", "image 4 0 []", "valveDis 3 0 []", "valveWidth 3 0 []",
                       "valveOffset 0 0 []", "valveTemplate 10 0 []", "barTemplate 10 0 []",
                       "withinOffset 0 0 []", "barNum 0 0 []", "flagCircle 0 0 []",
                       "baseImage 10 0 []", "weightMat 10 0 []", "backgroundThresh 0 0 []",
                       "background 10 0 []", "startOffset 0 0 [ ]", "startDis 3 0 []"}));
    // Two fixed places in the name table: a name inserted or removed before either one would shift
    // it.
    EXPECT_EQ(paramTypeNames[15], "USERLINE");
    EXPECT_EQ(paramTypeNames[32], "LIST_LINEF");
}

TEST_F(LoadedPlugin, PassesItsDescriptionsThroughTheHostsTranslation)
{
    // Answers every lookup with its context, so a translated description shows up as "QObject" and
    // an untranslated one keeps its text.
    struct : QTranslator {
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char*, const char*, int) const override
        {
            return context;
        }
    } translator;
    QCoreApplication::installTranslator(&translator);
    const standin::ParamSet params = plugin->declareParams();
    for (const AlgoParamInfo& input : params.inputs)
        EXPECT_EQ(input.description, "QObject");
    // Of the outputs, only startOffset has text to look up; the empty descriptions must stay
    // empty.
    for (const AlgoParamInfo& output : params.outputs)
        EXPECT_EQ(output.description, output.key == "startOffset" ? "QObject" : "");
}

TEST_F(LoadedPlugin, CallsTheHostInOrderAndLeavesItsImageAlone)
{
    // A deep copy, since a plain Mat copy would share its pixels and change along with the image.
    const cv::Mat before = run.object.image.clone();
    // The values are chosen to show any conversion: 640.1 has no exact float form, and -3 would be
    // lost if the flag were reduced to 0 or 1.
    run.inputs["center"] = QPointF(640.1, 511.9);
    run.inputs["flagCircle"] = -3;
    ASSERT_TRUE(exec());
    // The whole conversation with the host, in order. The inputs are read before the first result
    // is set, and each number after a key is the type code that the plug-in asks for.
    EXPECT_EQ(run.calls, (Strings{"object",
                                  "object",
                                  "get ROI 9",
                                  "get barROI 9",
                                  "get StartROI 9",
                                  "get barNum 0",
                                  "get flagCircle 0",
                                  "get backgroundThresh 0",
                                  "get ifClasify 0",
                                  "get ibackground 0",
                                  "get center 6",
                                  "object",
                                  "object",
                                  "set valveTemplate cv::Mat",
                                  "set image QImage",
                                  "set center QPointF",
                                  "set valveDis float",
                                  "set startDis float",
                                  "set valveWidth float",
                                  "set valveOffset int",
                                  "set startOffset int",
                                  "set barTemplate cv::Mat",
                                  "set withinOffset int",
                                  "set barNum int",
                                  "set flagCircle int",
                                  "set baseImage cv::Mat",
                                  "set weightMat cv::Mat",
                                  "set backgroundThresh int",
                                  "set background cv::Mat"}));
    // Exact equality holds only if the centre stays in double precision all the way through.
    EXPECT_EQ(run.results["center"].toPointF().x(), 640.1);
    EXPECT_EQ((std::vector{number("barNum"), number("flagCircle"), number("backgroundThresh")}),
              (std::vector<double>{5, -3, 15}));
    EXPECT_TRUE(matches(run.object.image, before));

    EXPECT_EQ(log.lines, (LogLines{kStart, "warning: outPut param flagCircle : -3", kFinish}));
    // The pattern wants a line number that doesn't start with 0. Qt leaves file and line out of
    // release builds unless the message context is asked for, so this also checks how the plug-in
    // was built.
    const auto inExec = ContainsRegex("algeg.cpp:[1-9].*algEg::Exec");
    EXPECT_THAT(log.origins,
                ElementsAre(inExec, ContainsRegex("torvik.cpp:[1-9].*Torvik::detect"), inExec));
}

TEST_F(LoadedPlugin, TeachesInWheelsOfKnownGeometry)
{
    // The last field is the angle, in tenths of a degree, from the nearest spoke below the valve
    // up to it. With seven spokes from 20 degrees, the last one below 358.65 is at 20 + 6 * 360 /
    // 7 = 328.57, which leaves 30.08 degrees, or 301. The next spoke is nearer, but it lies beyond
    // the valve.
    const struct {
        int spokes;
        double spokeAngle, valveAngle;
        cv::Point center;
        int conversion;
        int within;
    } cases[] = {{5, 0, 36, {640, 512}, -1, 360},
                 {3, 200, 140, {600, 500}, cv::COLOR_GRAY2BGR, 600},
                 {6, 330, 0, {640, 512}, cv::COLOR_GRAY2BGRA, 300}, // the valve on the seam
                 {7, 20, 358.65, {640, 512}, -1, 301},              // its template ends at the seam
                 {10, 90, 108, {640, 350}, -1, 180}};               // the ring leaves the frame
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spokes);
        Wheel wheel;
        wheel.spokes = c.spokes;
        wheel.spokeAngle = c.spokeAngle;
        wheel.valveAngle = c.valveAngle;
        wheel.center = c.center;
        wheel.markAngle = 250;
        teach(wheel, c.conversion);

        // A circle is drawn on a whole pixel, which at this radius is worth 1.2 steps.
        ASSERT_TRUE(exec());
        EXPECT_EQ(log.lines, (LogLines{kStart, kWithCore, kFinish}));
        // Rounding to a whole pixel moves a point by at most half a pixel along each axis, or
        // 0.707 along the diagonal, hence 0.71.
        EXPECT_NEAR(number("valveDis"), 340, 0.71);
        EXPECT_NEAR(number("startDis"), 413.6, 0.71);
        // The width is the radius of the valve circle, and the template below is twice that on
        // each side, 28.
        EXPECT_EQ(number("valveWidth"), 14);
        // Offsets count tenths of a degree, so a valve at 36 degrees is expected at 360.
        EXPECT_NEAR(number("valveOffset"), c.valveAngle * 10, 2);
        EXPECT_NEAR(number("startOffset"), 2500, 2);
        EXPECT_NEAR(number("withinOffset"), c.within, 3);
        ASSERT_EQ(mat("valveTemplate").size(), cv::Size(28, 28));
        // Only the inner part is compared, as the valve's edge and its surroundings also fall
        // within the template.
        EXPECT_TRUE(isUniform(mat("valveTemplate")(cv::Rect(8, 10, 13, 9)), Wheel::kValveLevel));
        ASSERT_EQ(mat("barTemplate").size(), cv::Size(120, 28));
        EXPECT_TRUE(isUniform(mat("barTemplate")(cv::Rect(15, 8, 90, 20)), 160, 70));
        // The rightmost point of the circle drawn around the valve, 14 pixels from its centre,
        // must be red in the published image.
        const cv::Point onValveCircle = wheel.at(c.valveAngle, 340) + cv::Point(14, 0);
        EXPECT_EQ(run.results["image"].value<QImage>().pixel(onValveCircle.x, onValveCircle.y),
                  qRgb(255, 0, 0));

        // Kept in a Mat of its own because exec() clears the results; the shared pixels stay alive
        // through it.
        const cv::Mat spokeTemplate = mat("barTemplate");
        // The same wheel without valve recognition: valveOffset now gives the first spoke's angle,
        // the two offsets that relate to valve and mark are 0, and there is no valve template.
        run.inputs["flagCircle"] = 1;
        ASSERT_TRUE(exec());
        EXPECT_NEAR(number("valveOffset"), c.spokeAngle * 10, 2);
        EXPECT_EQ(number("withinOffset"), 0);
        EXPECT_EQ(number("startOffset"), 0);
        EXPECT_TRUE(mat("valveTemplate").empty());
        EXPECT_EQ(mat("barTemplate").size(), spokeTemplate.size());
    }
}

TEST_F(LoadedPlugin, ClassificationKeepsTheSpokesAndDropsTheValve)
{
    const Wheel wheel;
    classifyAgainst(wheel.drawBackground());
    ASSERT_TRUE(exec());
    EXPECT_EQ(log.lines, (LogLines{kStart, kWithCore, kFinish}));
    EXPECT_TRUE(matches(mat("background"), wheel.drawBackground()));

    const cv::Mat base = mat("baseImage"), weight = mat("weightMat");
    ASSERT_EQ(base.type(), CV_32FC1);
    ASSERT_EQ(weight.type(), CV_32FC1);
    ASSERT_EQ(base.size(), weight.size());
    // The classification images are smaller than the camera image by this factor, 0.325. A radius
    // of 440 becomes 143, so the expected width is 2 * 143 + 2 = 288.
    const double scale = 416.0 / 1280;
    EXPECT_NEAR(base.cols, 2 * 440 * scale + 2, 2);
    EXPECT_TRUE(cv::checkRange(base));

    // Takes angle and distance in terms of the full image. The distance is scaled, and the point
    // is then moved from the wheel's centre to the middle of the small image: 250 becomes 81.25
    // pixels from the middle.
    const auto sample = [&](const cv::Mat& image, double degrees, double distance) {
        return image.at<float>(wheel.at(degrees, distance * scale) - wheel.center +
                               cv::Point(image.size() / 2));
    };
    // Visits the five spokes, 72 degrees apart, and the middle of each gap, 36 degrees further on.
    // At distance 340 the first gap holds the valve, which must weigh as little as the empty gaps.
    for (int spoke = 0; spoke < 360; spoke += 72) {
        EXPECT_GT(sample(weight, spoke, 250), 90);
        EXPECT_LT(sample(weight, spoke + 36, 340), 50);
        EXPECT_GT(sample(base, spoke, 250), 140);
        EXPECT_LT(sample(base, spoke + 36, 250), 125);
    }
    // The valve is still bright in the base image, so it is the weight that takes it out.
    EXPECT_GT(sample(base, 36, 340), 160);
    // Distances 100 and 410 lie inside and outside the weighted ring, where the weight is exactly
    // 0 even along a spoke.
    EXPECT_EQ(sample(weight, 0, 100), 0);
    EXPECT_EQ(sample(weight, 0, 410), 0);
    // No weight lies between 0 and 20: a pixel either counts for at least 20 or not at all.
    EXPECT_EQ(cv::countNonZero((weight > 0) & (weight < 20)), 0);
    // The mean covers weighted pixels only, so the level of hub, rim and surroundings has no part
    // in the 125.
    EXPECT_NEAR(cv::mean(base, weight > 0)[0], 125, 1);
}

TEST_F(LoadedPlugin, ARefusedRunWarnsAndPublishesNothing)
{
    // The cases with two channels and with 64-bit color hold pixels, yet must get the same warning
    // as a missing image. Dropping the last row makes the image shorter than the ROI images that
    // teach() stored, and an invalid ROI brings no image to compare.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { run.object.objName.clear(); }, "torvik, obj is empty"},
        {[&] { run.object.image.release(); }, "torvik, gray is empty"},
        {[&] { run.object.image = noise(9, 9, CV_8UC2); }, "torvik, gray is empty"},
        {[&] { run.object.image = noise(9, 9, CV_64FC3); }, "torvik, gray is empty"},
        {[&] { run.object.image.pop_back(); }, "img size not compare"},
        {[&] { run.inputs["ROI"] = QVariant(); }, "img size not compare"}};
    for (const auto& [fault, warning] : cases) {
        // Each case starts from a complete run, so that its warning comes from its own fault
        // alone.
        teach(Wheel());
        fault();
        EXPECT_FALSE(exec());
        // The list is compared whole: a refused run stops after its warning and doesn't log the
        // finish line.
        EXPECT_EQ(log.lines, (LogLines{kStart, "warning: " + warning}));
        EXPECT_TRUE(run.results.isEmpty());
    }
}

TEST_F(LoadedPlugin, AFailedDetectionWarnsAndStillPublishesEverything)
{
    // The flag tells whether the valve was measured before the failure. The later faults concern
    // the background, the threshold and the number of spokes, and they leave the valve's width in
    // place.
    const struct {
        std::function<void()> fault;
        bool measured;
    } cases[] = {{[&] { run.inputs["barNum"] = 0; }, false},
                 {[&] { run.inputs["center"] = QPointF(NAN, 1e300); }, false},
                 {[&] {
                      setCircle("ROI", {9, 9, 1e6});
                  },
                  false},
                 {[&] { run.object.image.convertTo(run.object.image, CV_16U); }, false},
                 {[&] { run.object.image.convertTo(run.object.image, CV_64F); }, false},
                 {[&] { run.inputs["ibackground"] = 2; }, true},
                 {[&] { run.inputs["backgroundThresh"] = INT_MAX; }, true},
                 {[&] { run.inputs["barNum"] = 3601; }, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        teach(Wheel());
        // Classification is on in every case, so an empty base image below comes from the failure
        // and not from a switch. The fault comes after it because one case overrides ibackground.
        classifyAgainst(Wheel().drawBackground());
        c.fault();
        // The run still counts as done. The warning is what tells the failure, which is why the
        // command-line program watches the log.
        EXPECT_TRUE(exec());
        EXPECT_THAT(log.lines, testing::Contains(kFailed));
        // All 16 declared outputs are published. Without this count, a missing result would pass
        // for a 0 or an empty image below.
        EXPECT_EQ(run.results.size(), 16);
        EXPECT_EQ(number("valveWidth"), c.measured ? 14 : 0);
        EXPECT_TRUE(mat("baseImage").empty());
    }
}

TEST_F(LoadedPlugin, GoesOnAfterAZeroCentreAndAMissingBackground)
{
    // One zero coordinate is enough for the warning, but the centre is still used as given.
    run.inputs["center"] = QPointF(0, 312);
    run.inputs["ibackground"] = 1;
    EXPECT_TRUE(exec());
    EXPECT_EQ(log.lines,
              (LogLines{kStart, "warning: torvik, center is zero",
                        "debug: torvik : background image is empty", kWithCore, kFinish}));
    // The valve, 340 pixels from (640, 512) at 36 degrees, is drawn at x = 640 + 275 = 915 and y =
    // 512 - 200 = 312. It is level with the centre given here, so the distance is exactly 915.
    EXPECT_EQ(number("valveDis"), 915);
    EXPECT_TRUE(mat("background").empty());
}

TEST_F(LoadedPlugin, TakesADamagedBackgroundForAMissingOne)
{
    // The header's size, the width and the height: too many pixels, too wide, and the old form.
    // Then the header of another format.
    const std::pair<int, QByteArray> cases[] = {
        {14, QByteArray::fromHex("28000000409c0000c063ffff")},
        {14, QByteArray::fromHex("280000000000200001000000")},
        {14, QByteArray::fromHex("0c000000ffffffff01000800")},
        {0, "P5\n2000000 2\n255\n"}};
    for (const auto& [position, damage] : cases) {
        // Each round writes a whole, valid file first and then overwrites a few bytes, so one
        // round's damage doesn't carry over to the next.
        classifyAgainst(noise(8, 8));
        QFile file(backgroundFile());
        // Position 14 is just past the BMP file header, where the header with the size fields
        // begins. Opening for reading and writing keeps the rest of the file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(position));
        file.write(damage);
        // The bytes may still be buffered until now, and the plug-in opens the file on its own.
        file.close();
        EXPECT_TRUE(exec());
        EXPECT_THAT(log.lines, testing::Contains("debug: torvik : background image is empty"));
    }
}

// The host may keep declarations and results after unloading. Text or pixels that still pointed
// into the library's memory would be gone by then, so all of them are read again afterwards.
TEST_F(LoadedPlugin, WhatTheHostKeepsOutlivesTheLibrary)
{
    const standin::ParamSet params = plugin->declareParams();
    const Strings declared = describe(params.inputs);
    ASSERT_TRUE(exec());
    // A deep copy made while the library is loaded, to compare with the published Mat once it
    // isn't.
    const cv::Mat valve = mat("valveTemplate").clone();

    plugin.reset();
    // RTLD_NOLOAD only finds a library that is still in memory. Were it found, the checks below
    // would prove nothing.
    ASSERT_EQ(dlopen(TORVIK_PLUGIN_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";
    EXPECT_EQ(describe(params.inputs), declared);
    // Joining reads the text of every key, and 15 commas stand for 16 keys.
    EXPECT_EQ(run.results.keys().join(",").count(','), 15);
    EXPECT_TRUE(matches(mat("valveTemplate"), valve));
    EXPECT_EQ(run.results["image"].value<QImage>().pixel(640, 300), qRgb(0, 255, 0));
}

TEST_F(LoadedPlugin, KeepsTheSlotOrderAndDeleteInstanceFreesNothing)
{
    // The library is already loaded, so this gives a second reference to the same copy and its
    // state, not a fresh one.
    void* library = dlopen(TORVIK_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(
        reinterpret_cast<XjAlgoDeleteInstanceFunc>(dlsym(library, "XjAlgoDeleteInstance"))());
    // Drops only that second reference. The run that follows succeeds because the fixture's
    // algorithm is still alive after the delete call.
    dlclose(library);
    EXPECT_TRUE(exec());

    // In this platform's ABI a pointer to a virtual member starts with its table offset, plus 1 on
    // some processors, and the destructor takes the first two slots.
    const auto slotOf = [](auto member) {
        // Only the first word of the member pointer is copied, as that holds the table offset.
        // With 8-byte pointers Exec gives 24, or 25 where 1 is added, and the division makes it 3
        // either way.
        std::size_t offset = 0;
        std::memcpy(&offset, &member, sizeof offset);
        return offset / sizeof(void*);
    };
    // The host calls by slot, so this order is part of the binary interface: moving or adding a
    // virtual method would make a host built earlier call the wrong one.
    EXPECT_EQ((std::vector{slotOf(&IAlgo::ReservedA), slotOf(&IAlgo::Exec),
                           slotOf(&IAlgo::DeclareParams), slotOf(&IAlgo::ReservedB),
                           slotOf(&IAlgo::ReservedC), slotOf(&IAlgo::ReservedD)}),
              (std::vector<std::size_t>{2, 3, 4, 5, 6, 7}));
    // The reserved methods must accept null arguments and report success.
    EXPECT_TRUE(plugin->algo().ReservedA(nullptr));
    EXPECT_TRUE(plugin->algo().ReservedD(nullptr, nullptr, nullptr));
}
