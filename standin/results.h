#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace standin {

/// Writes the image results into `directory`, which is created if need be, and returns all results
/// by key: numbers, a point as [x, y], an image as its file's name or null when it is empty.
///
/// 8-bit images become `<key>.png`. Float images become `<key>.tiff`, without loss, and a
/// `<key>.png` saturated to 0..255 to look at. Throws a Failure that names what can't be written.
/// When one of the files is `imageFile`, by any path or link, it throws before writing any.
QJsonObject writeResults(const QVariantMap& results, const QString& directory,
                         const QString& imageFile);

} // namespace standin
