#pragma once

#include <QImage>
#include <opencv2/core.hpp>

namespace xj {

/// The vision library's bridge to Qt, in the target Torvik::qtcvutils.
class QtCVUtils
{
public:
    /// Turns a matrix into a Qt image.
    ///
    /// CV_8UC1 gives Format_Indexed8 with a gray table, CV_8UC3 Format_RGB888 and CV_8UC4
    /// Format_RGBA8888, each with the matrix's row stride. With `copyData` the image owns a copy of
    /// the pixels; without, it shares them and is valid only while the matrix's buffer lives.
    /// `swapRedBlue` turns OpenCV's colour order into Qt's, and always gives a colour image pixels
    /// of its own, with Qt's stride.
    ///
    /// CV_32FC1 is stretched from its minimum and maximum to 0..255 and always copied; a flat one
    /// comes out black. Any other type logs a warning and gives a null image. An empty matrix gives
    /// a null image too.
    static QImage cvMatToQImage(const cv::Mat& mat, bool copyData, bool swapRedBlue);
};

} // namespace xj
