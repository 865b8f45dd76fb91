/*
 * Turns a job, a JSON object that names an image and may set inputs, into an inspection. `readJob`
 * parses the object, checks its keys, loads the image and lays the given inputs over the defaults.
 * The type that the parameter set declares for a key decides how its value is read. The image
 * comes before the inputs because circles are built on it. Faults in the job are thrown as
 * `Failure`, so no half-filled job is returned.
 */
#include "standin/job.h"

#include "standin/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <optional>

namespace standin {
namespace {

constexpr int kDefaultObjIndex = 1;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QString("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

QJsonObject readJsonObject(const QString& path)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(readFile(path), &error);
    if (error.error != QJsonParseError::NoError) {
        throw Failure(QString("%1 is not JSON: %2 at byte %3")
                          .arg(path, error.errorString(), QString::number(error.offset)));
    }
    if (!document.isObject())
        throw Failure(path + " must hold one JSON object");
    return document.object();
}

cv::Mat readImage(const QString& path)
{
    // Not const, since `cv::Mat` takes a writable pointer. It uses these bytes without copying
    // them, so they must live until decoding ends.
    QByteArray bytes = readFile(path);
    cv::Mat image;
    try {
        image = cv::imdecode(cv::Mat(1, bytes.size(), CV_8UC1, bytes.data()), cv::IMREAD_UNCHANGED);
    } catch (const cv::Exception&) {
        // An empty file or an absurd size in its header: as unreadable as any other.
    }
    if (image.empty())
        throw Failure(path + " is not a readable image");
    return image;
}

// Never returns, which lets callers read an optional right after the failed check.
[[noreturn]] void failKind(const QString& key, const char* expected)
{
    throw Failure(QString("\"%1\" must be %2").arg(key, expected));
}

int toWholeNumber(const QString& key, const QJsonValue& value)
{
    if (!value.isDouble() || value.toInt() != value.toDouble())
        failKind(key, "a whole number that fits 32 bits");
    return value.toInt();
}

/// The elements of an array of exactly `count` numbers.
template <int count>
std::optional<cv::Vec<double, count>> toNumbers(const QJsonValue& value)
{
    // A value that is no array gives an empty one here and fails on the count.
    const QJsonArray array = value.toArray();
    if (array.size() != count)
        return std::nullopt;
    cv::Vec<double, count> numbers;
    for (int i = 0; i < count; ++i) {
        if (!array[i].isDouble())
            return std::nullopt;
        numbers[i] = array[i].toDouble();
    }
    return numbers;
}

QPointF toPoint(const QString& key, const QJsonValue& value)
{
    const auto numbers = toNumbers<2>(value);
    if (!numbers)
        failKind(key, "a point [x, y]");
    return {(*numbers)[0], (*numbers)[1]};
}

std::vector<cv::Vec3f> toCircles(const QString& key, const QJsonValue& value)
{
    const char* expected = "a list of circles [x, y, radius]";
    // `toArray` would make an empty list of any other kind of value, and an empty list is accepted
    // here as no circles.
    if (!value.isArray())
        failKind(key, expected);
    const QJsonArray items = value.toArray();
    std::vector<cv::Vec3f> circles;
    for (const QJsonValue& item : items) {
        const auto numbers = toNumbers<3>(item);
        if (!numbers)
            failKind(key, expected);
        circles.push_back(*numbers);
    }
    return circles;
}

QVariant toInput(const QString& key, const QJsonValue& value, const ParamSet& params,
                 const cv::Mat& image)
{
    const auto declared = std::find_if(params.inputs.begin(), params.inputs.end(),
                                       [&](const AlgoParamInfo& info) { return info.key == key; });
    // A misspelt key stops the job instead of silently leaving the default in force.
    if (declared == params.inputs.end())
        throw Failure(QString("unknown input \"%1\"; --list-params shows them all").arg(key));

    switch (declared->typeCode) {
    case emParamInt:
        return toWholeNumber(key, value);
    case emParamPointF:
        return toPoint(key, value);
    case emParamRoi:
        return QVariant::fromValue(circlesOn(image, toCircles(key, value)));
    default:
        throw Failure(QString("input \"%1\" has a type that a job cannot give").arg(key));
    }
}

void checkJobKeys(const QString& file, const QJsonObject& job)
{
    for (const QString& key : job.keys()) {
        if (key != "image" && key != "objIndex" && key != "inputs")
            throw Failure(QString("unknown key \"%1\" in %2").arg(key, file));
    }
    // A missing key, a value of another kind and an empty string all read as empty here.
    if (job["image"].toString().isEmpty())
        failKind("image", "the name of an image file");
    if (job.contains("inputs") && !job["inputs"].isObject())
        failKind("inputs", "an object");
}

} // namespace

Job readJob(const QString& file, const ParamSet& params)
{
    const QJsonObject job = readJsonObject(file);
    checkJobKeys(file, job);

    Inspection inspection;
    DetectObject& object = inspection.object;
    object.objName = QFileInfo(file).fileName();
    // An absent index becomes 1, but an explicit null is refused by `toWholeNumber`.
    object.objIndex =
        job.contains("objIndex") ? toWholeNumber("objIndex", job["objIndex"]) : kDefaultObjIndex;
    // A relative name starts from the job's folder, not the working directory: `w.png` in
    // `jobs/a.json` means `jobs/w.png`. An absolute path is used as it is.
    const QString imageFile = QFileInfo(file).dir().filePath(job["image"].toString());
    object.image = readImage(imageFile);

    // The defaults go in first, so an input that the job leaves out keeps its declared value.
    inspection.inputs = params.defaults();
    const QJsonObject inputs = job["inputs"].toObject();
    for (const QString& key : inputs.keys())
        inspection.inputs[key] = toInput(key, inputs[key], params, object.image);
    return {inspection, imageFile};
}

} // namespace standin
