/*
 * Converts a cv::Mat to a QImage, choosing the route by the matrix type. 8-bit pixels are wrapped
 * in place or copied into a buffer that the image frees itself, while a red-blue swap writes to a
 * new image whatever copyData says. Float pixels are first stretched to 8 bits and then shown as
 * gray. An image made without a copy points into the matrix's pixels, so these must outlive it.
 */
#include "qtcvutils.h"

#include <QDebug>
#include <QVector>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWhite = 255;

const QVector<QRgb>& grayColorTable()
{
    static const QVector<QRgb> table = [] {
        QVector<QRgb> colors;
        for (int level = 0; level <= kWhite; ++level)
            colors.append(qRgb(level, level, level));
        return colors;
    }();
    return table;
}

// Qt calls this once the last image sharing the buffer is gone. It has to match the new[] in
// wrapPixels.
void deleteImageBuffer(void* buffer)
{
    delete[] static_cast<uchar*>(buffer);
}

QImage wrapPixels(const cv::Mat& mat, QImage::Format format, bool copyData)
{
    if (mat.empty())
        return {};
    const auto stride = static_cast<int>(mat.step[0]);
    if (!copyData)
        return {mat.data, mat.cols, mat.rows, stride, format};

    // The last row of a view can end with its parent's buffer, short of a whole stride.
    const std::size_t existing = (mat.rows - 1) * mat.step[0] + mat.cols * mat.elemSize();
    // Zeroed at full stride, because the copy below may stop short of the last row's padding.
    auto* buffer = new uchar[mat.rows * mat.step[0]]();
    std::memcpy(buffer, mat.data, existing);
    QImage image(buffer, mat.cols, mat.rows, stride, format, deleteImageBuffer, buffer);
    // A null image has not taken the buffer over, so it is freed here.
    if (image.isNull())
        deleteImageBuffer(buffer);
    return image;
}

QImage grayImage(const cv::Mat& mat, bool copyData)
{
    QImage image = wrapPixels(mat, QImage::Format_Indexed8, copyData);
    image.setColorTable(grayColorTable());
    return image;
}

/// Swaps straight into the image's own buffer: one pass, and no frame in between.
QImage swappedImage(const cv::Mat& mat, QImage::Format format, int conversion)
{
    QImage image(mat.cols, mat.rows, format);
    if (!image.isNull()) {
        // A header over the image's own rows, with Qt's row padding as its step. Size and type
        // already fit, so cvtColor writes in place.
        cv::Mat pixels(mat.size(), mat.type(), image.bits(), image.bytesPerLine());
        cv::cvtColor(mat, pixels, conversion);
    }
    return image;
}

cv::Mat stretchTo8Bit(const cv::Mat& mat)
{
    if (mat.empty())
        return {};
    double minVal = 0, maxVal = 0;
    cv::minMaxLoc(mat, &minVal, &maxVal);

    // A flat image stays black, which also avoids dividing by 0. With a range of 0 to 2, the value
    // 1 gives 127.5 and becomes 128.
    cv::Mat stretched = cv::Mat::zeros(mat.size(), CV_8UC1);
    if (maxVal > minVal) {
        // A true division: a precomputed factor would push exact halves to the wrong level.
        std::transform(mat.begin<float>(), mat.end<float>(), stretched.data, [&](float value) {
            return cv::saturate_cast<uchar>((value - minVal) / (maxVal - minVal) * kWhite);
        });
    }
    return stretched;
}

} // namespace

QImage xj::QtCVUtils::cvMatToQImage(const cv::Mat& mat, bool copyData, bool swapRedBlue)
{
    switch (mat.type()) {
    case CV_8UC1:
        return grayImage(mat, copyData);
    case CV_8UC3:
        return swapRedBlue ? swappedImage(mat, QImage::Format_RGB888, cv::COLOR_BGR2RGB)
                           : wrapPixels(mat, QImage::Format_RGB888, copyData);
    case CV_8UC4:
        return swapRedBlue ? swappedImage(mat, QImage::Format_RGBA8888, cv::COLOR_BGRA2RGBA)
                           : wrapPixels(mat, QImage::Format_RGBA8888, copyData);
    case CV_32FC1:
        // The stretched matrix is a temporary, so it is copied even when copyData is false.
        return grayImage(stretchTo8Bit(mat), true);
    default:
        qWarning() << "KVT::cvMatToQImage() - cv::Mat image type not handled in switch:"
                   << mat.type();
        return {};
    }
}
