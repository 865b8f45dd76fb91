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

namespace standin {
namespace {

cv::Mat toBgr(const QImage& image)
{
    if (image.isNull())
        return {};
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    cv::Mat bgr;
    cv::cvtColor(cv::Mat(rgb.height(), rgb.width(), CV_8UC3, rgb.bits(), rgb.bytesPerLine()), bgr,
                 cv::COLOR_RGB2BGR);
    return bgr;
}

/// Returns the name of the file written.
QString writeFile(const cv::Mat& image, const QDir& directory, const QString& key,
                  const char* extension)
{
    QString name = key + extension;
    // The key comes from the plug-in, and must not lead out of the directory.
    if (QFileInfo(name).fileName() != name)
        throw Failure(QString("the result \"%1\" cannot name a file").arg(key));

    QSaveFile file(directory.filePath(name));
    std::vector<uchar> bytes;
    const bool written =
        cv::imencode(extension, image, bytes) && file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) >= 0 &&
        file.commit();
    if (!written)
        throw Failure(QString("cannot write %1: %2").arg(file.fileName(), file.errorString()));
    return name;
}

QJsonValue writeImage(const cv::Mat& image, const QDir& directory, const QString& key)
{
    if (image.empty())
        return QJsonValue::Null;
    if (image.depth() != CV_32F)
        return writeFile(image, directory, key, ".png");

    // Capped first: a float beyond the range of int would otherwise come out black.
    cv::Mat preview = cv::min(image, 255.0);
    preview.convertTo(preview, CV_8U);
    writeFile(preview, directory, key, ".png");
    return writeFile(image, directory, key, ".tiff");
}

QJsonValue writeResult(const QVariant& value, const QDir& directory, const QString& key)
{
    if (value.userType() == qMetaTypeId<cv::Mat>())
        return writeImage(value.value<cv::Mat>(), directory, key);
    if (value.userType() == QMetaType::QImage)
        return writeImage(toBgr(value.value<QImage>()), directory, key);
    if (value.userType() == QMetaType::QPointF)
        return QJsonArray{value.toPointF().x(), value.toPointF().y()};
    return QJsonValue::fromVariant(value);
}

} // namespace

QJsonObject writeResults(const QVariantMap& results, const QString& directory)
{
    if (!QDir().mkpath(directory))
        throw Failure("cannot create the directory " + directory);
    QJsonObject json;
    for (auto result = results.begin(); result != results.end(); ++result)
        json.insert(result.key(), writeResult(result.value(), directory, result.key()));
    return json;
}

} // namespace standin
