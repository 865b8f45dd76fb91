/*
 * Turns a map of results into JSON and image files in two phases. The first converts every value:
 * images are gathered in memory under the names they will get, and only those names enter the
 * JSON. The second starts once no name has turned out to be the job's own image, and writes the
 * gathered files one by one. A failure to write one of them therefore leaves the earlier ones in
 * place.
 */
#include "standin/results.h"

#include "host/records.h"
#include "standin/failure.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPointF>
#include <QSaveFile>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>

namespace standin {
namespace {

struct ImageFile {
    QString name;
    const char* extension;
    cv::Mat image;
};

cv::Mat toBgr(const QImage& image)
{
    if (image.isNull())
        return {};
    // This copy has to outlive the conversion, because the Mat below only borrows its pixels. Its
    // rows are padded to four bytes, hence the explicit step: 9 pixels take 27 bytes in a row of
    // 28.
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    cv::Mat bgr;
    cv::cvtColor(cv::Mat(rgb.height(), rgb.width(), CV_8UC3, rgb.bits(), rgb.bytesPerLine()), bgr,
                 cv::COLOR_RGB2BGR);
    return bgr;
}

bool isSameFile(const QString& a, const QString& b)
{
    // With an error code the call returns false instead of throwing, so an output file that does
    // not exist yet counts as a different file.
    std::error_code missing;
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                       QFile::encodeName(b).toStdString(), missing);
}

void writeFile(const cv::Mat& image, const QString& path, const char* extension)
{
    QSaveFile file(path);
    std::vector<uchar> bytes;
    // The chain stops at the first step that fails. Without commit() the QSaveFile drops its
    // temporary file, and an older file of that name keeps its content.
    const bool written =
        cv::imencode(extension, image, bytes) && file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) >= 0 &&
        file.commit();
    if (!written)
        throw Failure(QString("cannot write %1: %2").arg(file.fileName(), file.errorString()));
}

/// Returns the name of the file added.
QString addFile(const cv::Mat& image, std::vector<ImageFile>& files, const QString& key,
                const char* extension)
{
    // The key "a/b" gives "a/b.png" here but "b.png" from fileName(), so the comparison below
    // throws.
    QString name = key + extension;
    // The key comes from the plug-in, and must not lead out of the directory.
    if (QFileInfo(name).fileName() != name)
        throw Failure(QString("the result \"%1\" cannot name a file").arg(key));
    files.push_back({name, extension, image});
    return name;
}

QJsonValue addImage(const cv::Mat& image, std::vector<ImageFile>& files, const QString& key)
{
    if (image.empty())
        return QJsonValue::Null;
    if (image.depth() != CV_32F)
        return addFile(image, files, key, ".png");

    // Capped first: a float beyond the range of int would otherwise come out black.
    cv::Mat preview = cv::min(image, 255.0);
    // The conversion rounds and stops at 0: -3.2 becomes 0 and 99.6 becomes 100.
    preview.convertTo(preview, CV_8U);
    addFile(preview, files, key, ".png");
    // The JSON names the lossless file; the preview is written but not mentioned there.
    return addFile(image, files, key, ".tiff");
}

QJsonValue addResult(const QVariant& value, std::vector<ImageFile>& files, const QString& key)
{
    if (value.userType() == qMetaTypeId<cv::Mat>())
        return addImage(value.value<cv::Mat>(), files, key);
    if (value.userType() == QMetaType::QImage)
        return addImage(toBgr(value.value<QImage>()), files, key);
    if (value.userType() == QMetaType::QPointF)
        return QJsonArray{value.toPointF().x(), value.toPointF().y()};
    return QJsonValue::fromVariant(value);
}

} // namespace

QJsonObject writeResults(const QVariantMap& results, const QString& directory,
                         const QString& imageFile)
{
    if (!QDir().mkpath(directory))
        throw Failure("cannot create the directory " + directory);
    QJsonObject json;
    std::vector<ImageFile> files;
    for (auto result = results.begin(); result != results.end(); ++result)
        json.insert(result.key(), addResult(result.value(), files, result.key()));

    for (const ImageFile& file : files) {
        const QString path = QDir(directory).filePath(file.name);
        if (isSameFile(path, imageFile))
            throw Failure(QString("cannot write %1: it is the job's image").arg(path));
    }
    for (const ImageFile& file : files)
        writeFile(file.image, QDir(directory).filePath(file.name), file.extension);
    return json;
}

} // namespace standin
