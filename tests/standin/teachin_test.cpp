/*
 * Runs the real command as a separate process in a scratch folder and judges it by its exit
 * status, its two output streams and the files it leaves. `SetUp` lays out the command, the
 * plug-in, a background and the sample job. `runJob` writes a job and passes it to `teachin`,
 * which returns an `Outcome`. Status 0 means success, 1 a refusal or failed detection, and 2 a bad
 * job, a bad command line or an output that cannot be written.
 */
#include "support/testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <opencv2/imgcodecs.hpp>

#include <filesystem>

using testing::HasSubstr;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;

    // Output that is not a JSON object gives an empty object, so a later look-up finds nothing
    // instead of failing.
    QJsonObject json() const { return QJsonDocument::fromJson(out.c_str()).object(); }
};

/// The command, the plug-in and the sample in a scratch folder.
class Teachin : public testing::Test
{
protected:
    void SetUp() override
    {
        // The "%1" must reach the background's path as it stands.
        for (const char* folder : {"bin%1/backGround", "jobs"})
            ASSERT_TRUE(root.mkpath(folder));
        copy(TORVIK_TEACHIN_FILE, "bin%1/teachin");
        copy(TORVIK_PLUGIN_FILE, "bin%1/" + QFileInfo(TORVIK_PLUGIN_FILE).fileName());
        copy(TORVIK_EXAMPLES_DIR "/background.bmp", "bin%1/backGround/900.BMP");
        copy(TORVIK_EXAMPLES_DIR "/wheel.png", "jobs/wheel.png");
        copy(TORVIK_EXAMPLES_DIR "/wheel.json", "jobs/wheel.json");
    }

    // ASSERT macros need a function that returns void and leave just that function. A failed copy
    // marks the test as failed, but the caller goes on. `QFile::copy` also fails when the target
    // exists.
    void copy(const QString& from, const QString& to)
    {
        ASSERT_TRUE(QFile::copy(from, root.filePath(to)));
    }

    void write(const QString& name, const QByteArray& content)
    {
        // Opening for writing truncates, so a test can write the same job file again and again.
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    cv::Mat read(const QString& name) const
    {
        // Unchanged reading keeps depth and channels, which the checks on float and 16-bit data
        // need. A file that cannot be read gives an empty matrix.
        return cv::imread(root.filePath(name).toStdString(), cv::IMREAD_UNCHANGED);
    }

    Outcome teachin(const QStringList& arguments) const
    {
        QProcess process;
        // Relative job paths and output folders are resolved from the scratch folder.
        process.setWorkingDirectory(root.path());
        process.start(root.filePath("bin%1/teachin"), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        // Tells a crash from an ordinary exit, for which alone the exit code has a meaning.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    Outcome runJob(const QByteArray& job)
    {
        write("jobs/job.json", job);
        return teachin({"jobs/job.json"});
    }

    // The form of every usage or job error: status 2, nothing on standard output, and a single
    // line on standard error that contains `naming`.
    static void expectOneLine(const Outcome& outcome, const std::string& naming)
    {
        EXPECT_EQ(outcome.status, 2) << naming;
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, HasSubstr(naming));
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }

    // Declared before `root`, which is initialised from its path. Its destructor removes the
    // folder.
    QTemporaryDir scratch;
    QDir root{scratch.path()};
};

} // namespace

TEST_F(Teachin, TeachesInTheSampleAndWritesItsImages)
{
    // Neither part of the output folder exists yet, so the command has to create both.
    const Outcome outcome = teachin({"jobs/wheel.json", "--out", "new/folder"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("finish torvik"));

    const QJsonObject results = outcome.json();
    EXPECT_EQ(results.size(), 16);
    EXPECT_EQ(results["center"].toArray(), (QJsonArray{640, 512}));
    // The valve is 275 to the right of the centre and 200 above it, which is 36.03 degrees, or 360
    // whole steps.
    EXPECT_EQ(results["valveOffset"].toInt(), 360);
    EXPECT_EQ(results["backgroundThresh"].toInt(), 15);
    EXPECT_EQ(results["valveDis"].toDouble(), std::hypot(275.0f, 200.0f));

    const auto image = [&](const char* key) {
        return read("new/folder/" + results[key].toString());
    };
    // `at` takes the row first: this is the rightmost pixel of the valve's circle, drawn in red on
    // the sample.
    EXPECT_EQ(image("image").at<cv::Vec3b>(312, 915 + 14), cv::Vec3b(0, 0, 255));
    EXPECT_EQ(image("valveTemplate").size(), cv::Size(28, 28));
    const cv::Mat base = image("baseImage");
    ASSERT_EQ(base.type(), CV_32FC1);
    // Values above 1000 do not fit 8 bits. The result named in the JSON therefore holds floats,
    // and the PNG beside it holds the same image saturated to 0 to 255.
    EXPECT_GT(cv::norm(base, cv::NORM_INF), 1000);
    cv::Mat saturated;
    base.convertTo(saturated, CV_8U);
    EXPECT_TRUE(matches(read("new/folder/baseImage.png"), saturated));
}

TEST_F(Teachin, ExitsWith1WhenThePluginRefusesOrTheDetectionFails)
{
    // Without inputs the plug-in refuses the job and nothing is printed. A detection that fails
    // after the start still prints its 16 results, with null for the image.
    const Outcome refused = runJob(R"({"image": "wheel.png"})");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_THAT(refused.err, HasSubstr("refused to run jobs/job.json"));

    // The image must reach the plug-in with its 16 bits, which the detector does not take.
    cv::imwrite(root.filePath("jobs/deep.png").toStdString(), noise(50, 50, CV_16UC1));
    const Outcome failed = runJob(
        R"({"image": "deep.png", "inputs": {"center": [9, 9], "ROI": [[5, 5, 2]], "barNum": 5}})");
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.err, HasSubstr("detection failed for jobs/job.json"));
    EXPECT_EQ(failed.json().size(), 16);
    EXPECT_TRUE(failed.json()["image"].isNull());
}

TEST_F(Teachin, NamesWhatIsWrongWithAJob)
{
    write("jobs/empty.png", "");
    const auto withInputs = [](const QByteArray& inputs) {
        return R"({"image": "wheel.png", "inputs": )" + inputs + "}";
    };
    // The file, key or option expected in the message stands beside its job. Keys are
    // case-sensitive, as "barnum" shows, and a number must be whole and fit an int: 5.5 and 1e10
    // are both turned down.
    const std::pair<QByteArray, std::string> cases[] = {
        {"{", "job.json"},
        {"[]", "job.json"},
        {"{}", "\"image\""},
        {R"({"image": "missing.png"})", "missing.png"},
        {R"({"image": "empty.png"})", "empty.png"},
        {R"({"image": "wheel.json"})", "wheel.json"},
        {R"({"image": "wheel.png", "objIndex": "1"})", "\"objIndex\""},
        {R"({"image": "wheel.png", "input": {}})", "\"input\""},
        {withInputs("[]"), "\"inputs\""},
        {withInputs(R"({"barnum": 5})"), "\"barnum\""},
        {withInputs(R"({"barNum": 5.5})"), "\"barNum\""},
        {withInputs(R"({"barNum": 1e10})"), "\"barNum\""},
        {withInputs(R"({"center": [1, "2"]})"), "\"center\""},
        {withInputs(R"({"ROI": [1, 2, 3]})"), "\"ROI\""}};
    for (const auto& [job, naming] : cases)
        expectOneLine(runJob(job), naming);
}

TEST_F(Teachin, NamesWhatIsWrongWithTheCommandLine)
{
    const std::pair<QStringList, std::string> cases[] = {
        {{}, "job file"},
        {{"a.json", "b.json"}, "job file"},
        {{"--verbose"}, "verbose"},
        {{"jobs/wheel.json", "--out"}, "--out"},
        {{"missing.json"}, "missing.json"},
        {{"jobs/wheel.json", "--plugin", "jobs/wheel.png"}, "wheel.png"}};
    for (const auto& [arguments, naming] : cases)
        expectOneLine(teachin(arguments), naming);
}

TEST_F(Teachin, ExitsWith2WhenAnOutputCannotBeWritten)
{
    // A folder with the name of a result keeps that file from being written. In the other case a
    // regular file stands where a parent folder would be needed.
    root.mkpath("blocked/image.png");
    for (const char* directory : {"jobs/wheel.png/below", "blocked"}) {
        const Outcome outcome = teachin({"jobs/wheel.json", "--out", directory});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, HasSubstr(directory));
    }
}

TEST_F(Teachin, WritesNothingWhenAResultWouldReplaceTheJobsImage)
{
    // The job's image gets the name of a result, so writing into its own folder would overwrite
    // it.
    copy(root.filePath("jobs/wheel.png"), "jobs/image.png");
    write("jobs/job.json", R"({"image": "image.png", "objIndex": 900, "inputs": {
        "center": [640, 512], "ROI": [[915, 312, 14]], "barNum": 5, "ifClasify": 1,
        "ibackground": 1}})");
    const std::filesystem::path top = root.path().toStdString();
    for (const char* folder : {"soft", "hard"})
        root.mkpath(folder);
    // A relative link target is resolved from the folder that holds the link, which is why the
    // next one starts with "../".
    std::filesystem::create_directory_symlink("jobs", top / "alias");
    std::filesystem::create_symlink("../jobs/image.png", top / "soft/weightMat.tiff");
    std::filesystem::create_hard_link(top / "jobs/image.png", top / "hard/weightMat.png");

    // Five ways to reach the same file: directly, through a linked folder, through a folder that
    // does not exist yet, through a symbolic link and through a hard link. Comparing path texts
    // would miss the last four, and resolving links would still miss the hard one.
    for (const QString file : {"jobs/image.png", "alias/image.png", "jobs/new/../image.png",
                               "soft/weightMat.tiff", "hard/weightMat.png"}) {
        // Drops the last part of the path, so "jobs/new/../image.png" gives "jobs/new/..".
        const QString folder = file.section('/', 0, -2);
        const Outcome outcome = teachin({"jobs/job.json", "--out", folder});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, HasSubstr("teachin: cannot write " + file.toStdString()));
        // No other result may be there either: the conflict has to be found before the first file
        // is written.
        EXPECT_FALSE(root.exists(folder + "/background.png"));
        EXPECT_TRUE(matches(read("jobs/image.png"), read("jobs/wheel.png")));
    }
    // To the other job it is just an earlier result.
    EXPECT_EQ(teachin({"jobs/wheel.json", "--out", "jobs"}).status, 0);
}

TEST_F(Teachin, ListsTheParametersAndExplainsItself)
{
    const Outcome list = teachin({"--list-params"}), help = teachin({"--help"});
    EXPECT_EQ(list.status, 0);
    EXPECT_THAT(list.out, testing::ContainsRegex("backgroundThresh +INT +15 +背景剪除阈值"));
    // The 16 matches the number of results in the JSON output.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2 + 9 + 16);
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("usage: teachin JOB.json"));
}
