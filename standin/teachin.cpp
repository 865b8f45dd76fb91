// Runs one teach-in through the plug-in, as the inspection application would.
#include "standin/failure.h"
#include "standin/job.h"
#include "standin/results.h"
#include "standin/standinhost.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <csignal>
#include <cstdio>
#include <iterator>

using namespace standin;

namespace {

// kBadInput also covers output that can't be written, since every exception that reaches main ends
// there.
enum ExitStatus { kSuccess = 0, kRunFailed = 1, kBadInput = 2 };

constexpr const char* kUsage = R"(usage: teachin JOB.json [--out DIR] [--plugin FILE]
       teachin --list-params
       teachin --help

Runs one teach-in and prints its results as JSON. The log goes to standard error.

  --out DIR      where the images go (default: out)
  --plugin FILE  the plug-in (default: the one beside this program)
  --list-params  show the plug-in's inputs and outputs

A job names an image, relative to the job file, and the inputs. Circles are [x, y, radius].

  { "image": "wheel.png", "objIndex": 1,
    "inputs": { "center": [640, 512], "ROI": [[900, 300, 14]], "barROI": [[980, 512, 30]],
                "StartROI": [[640, 120, 10]], "barNum": 5, "ifClasify": 1, "ibackground": 1 } }

The background is read from backGround/<objIndex>.BMP beside this program.
Exit status: 0 done, 1 the run was refused or the detection failed, 2 bad input or output.
)";

// Set by logMessage, read by runJob after the run and never reset, which is enough for a process
// that runs one job.
bool detectionFailed = false;

// Receives the plug-in's messages as well as this program's. The text must equal kDetectionFailed
// in full; a longer message that contains it doesn't count.
void logMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    detectionFailed = detectionFailed || message == kDetectionFailed;
    std::fprintf(stderr, "%s: %s\n", type == QtDebugMsg ? "debug" : "warning", qPrintable(message));
}

// Folds line breaks into spaces so that a complaint stays on one line, and hands the status back
// so that callers can return it directly.
ExitStatus complain(ExitStatus status, const QString& line)
{
    std::fprintf(stderr, "teachin: %s\n", qPrintable(line.trimmed().replace('\n', ' ')));
    return status;
}

ExitStatus print(const QByteArray& text)
{
    // Output is buffered, so a full disk or a closed pipe may show only when it is flushed.
    if (std::fputs(text.constData(), stdout) < 0 || std::fflush(stdout) != 0)
        throw Failure("cannot write to standard output");
    return kSuccess;
}

QString describe(const QString& heading, const std::vector<AlgoParamInfo>& params)
{
    QString text = heading + " (key, type, default, description):\n";
    for (const AlgoParamInfo& info : params) {
        // The type code comes from the plug-in and is checked before it serves as an index.
        const bool isKnown = info.typeCode >= 0 && info.typeCode < int(std::size(paramTypeNames));
        const QString type = isKnown ? paramTypeNames[info.typeCode] : "?";
        const QString value = info.defaultValue.isValid() ? info.defaultValue.toString() : "-";
        // Padding never cuts, so a key longer than 17 characters stays whole and only shifts its
        // row.
        const QString line = info.key.leftJustified(17) + ' ' + type.leftJustified(7) + ' ' +
                             value.leftJustified(3) + ' ' + info.description;
        text += "  " + line.trimmed() + '\n';
    }
    return text;
}

ExitStatus runJob(Plugin& plugin, const QString& jobFile, const QString& outDirectory)
{
    // The declared parameters come first because the job's inputs are checked against them.
    auto [inspection, imageFile] = readJob(jobFile, plugin.declareParams());
    // Only the run itself is guarded here. Its exceptions give status 1, while those from readJob
    // and writeResults pass on to main and give status 2.
    try {
        if (!plugin.run(inspection))
            return complain(kRunFailed, "the plug-in refused to run " + jobFile);
    } catch (const std::exception& error) {
        return complain(kRunFailed, "the plug-in gave up on " + jobFile + ": " + error.what());
    }
    // The images are written before the JSON that names them is printed. This also happens after a
    // failed detection, which changes only the exit status.
    print(QJsonDocument(writeResults(inspection.results, outDirectory, imageFile)).toJson());
    return detectionFailed ? complain(kRunFailed, "the detection failed for " + jobFile) : kSuccess;
}

ExitStatus runCommand(const QStringList& arguments)
{
    const QDir ownDirectory(QCoreApplication::applicationDirPath());
    QCommandLineParser parser;
    parser.addOptions({{"out", "", "DIR", "out"},
                       {"plugin", "", "FILE", ownDirectory.filePath(TORVIK_PLUGIN_NAME)},
                       QCommandLineOption("list-params"),
                       QCommandLineOption("help")});
    // parse() reports an error to the caller, where process() would end the program with a status
    // of its own.
    if (!parser.parse(arguments))
        throw Failure(parser.errorText() + " See teachin --help.");
    // Comes before the checks below, so that help needs neither a job nor a plug-in.
    if (parser.isSet("help"))
        return print(kUsage);

    const bool listsParams = parser.isSet("list-params");
    const QStringList jobs = parser.positionalArguments();
    // Two job files give 2 against 1, and a job beside --list-params gives 1 against 0; both are
    // rejected.
    if (jobs.size() != (listsParams ? 0 : 1))
        throw Failure("expected either one job file or --list-params. See teachin --help.");
    // Both options have defaults, so they are empty only when given that way, as in --out "".
    if (jobs.contains("") || parser.value("out").isEmpty() || parser.value("plugin").isEmpty())
        throw Failure("a file or directory name is empty. See teachin --help.");

    Plugin plugin(parser.value("plugin"));
    if (!plugin.error().isEmpty())
        throw Failure("cannot load the plug-in " + parser.value("plugin") + ": " + plugin.error());
    if (!listsParams)
        return runJob(plugin, jobs.first(), parser.value("out"));

    const ParamSet params = plugin.declareParams();
    return print(
        (describe("inputs", params.inputs) + describe("outputs", params.outputs)).toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    qInstallMessageHandler(logMessage);
    // Logging rules from the environment must not hide the warning that decides the exit status.
    QLoggingCategory::defaultCategory()->setEnabled(QtWarningMsg, true);
#ifdef SIGPIPE
    // A reader that closes the pipe early would otherwise kill the process. Ignoring the signal
    // makes the write fail, so print throws and the exit status is 2.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    try {
        return runCommand(QCoreApplication::arguments());
    } catch (const std::exception& error) {
        return complain(kBadInput, QString::fromLocal8Bit(error.what()));
    }
}
