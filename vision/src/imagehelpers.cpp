// The image functions that circlefit.h declares.
#include "circlefit.h"

#include "internal/matrix.h"

#include <opencv2/imgproc.hpp>

// An empty source, a channel count other than 1, 3 or 4, or an unknown mode leaves dst as it was.
// Asking for the format that the source already has ends in the plain copy.
void convertImage(const cv::Mat& src, cv::Mat& dst, int mode, const cv::Scalar& fill)
{
    const int channels = src.channels();
    if (src.empty() || (channels != 1 && channels != 3 && channels != 4))
        return;

    const cv::Mat source = internal::detachedFrom(src, dst);
    if (mode == emConvertFilled)
        dst = cv::Mat(source.size(), source.type(), fill);
    else if (mode == emConvertUnset)
        dst = cv::Mat(source.size(), source.type());
    else if (mode == emConvertGray && channels != 1)
        cv::cvtColor(source, dst, channels == 3 ? cv::COLOR_BGR2GRAY : cv::COLOR_BGRA2GRAY);
    else if (mode == emConvertColor && channels != 3)
        cv::cvtColor(source, dst, channels == 1 ? cv::COLOR_GRAY2BGR : cv::COLOR_BGRA2BGR);
    else if (mode == emConvertGray || mode == emConvertColor || mode == emConvertCopy)
        source.copyTo(dst);
}

void normalizeMeanStd(const cv::Mat& src, cv::Mat& dst, double mean, double stddev, cv::Mat mask)
{
    cv::Scalar m, s;
    cv::meanStdDev(src, m, s, mask);

    // Plane by plane, because a matrix expression would shift every channel.
    std::vector<cv::Mat> planes;
    cv::split(src, planes);
    const bool flat = s[0] == 0 || internal::isFlat(planes.front(), mask);
    // The first channel sets the scale for all planes, but only that channel is shifted. Going
    // from mean 100, deviation 20 to mean 128, deviation 40 gives scale 2 and shift -72, so 120
    // becomes 168. A flat first channel is filled with mean, and the others with 0.
    const double scale = flat ? 0 : stddev / s[0];
    const double shift = flat ? mean : mean - m[0] * stddev / s[0];
    for (std::size_t c = 0; c < planes.size(); ++c)
        planes[c].convertTo(planes[c], -1, scale, c == 0 ? shift : 0);
    cv::merge(planes, dst);
}

void rotateImage(const cv::Mat& src, cv::Mat& dst, float angle, cv::Point center, int direction)
{
    // A centre of (0, 0) stands for the middle of the image.
    if (center == cv::Point(0, 0))
        center = {src.cols / 2, src.rows / 2};
    // Positive angles turn counter-clockwise when direction is 1, and clockwise otherwise.
    const cv::Mat rotation = cv::getRotationMatrix2D(center, direction == 1 ? angle : -angle, 1);
    // A dst that already has a size keeps it, and so decides the output size.
    cv::warpAffine(internal::detachedFrom(src, dst), dst, rotation,
                   dst.empty() ? src.size() : dst.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
}

void sobelGradient(const cv::Mat& src, cv::Mat* magnitude, cv::Mat* gx, cv::Mat* gy, int ksize)
{
    cv::Mat sobelx, sobely;
    cv::Sobel(src, sobelx, CV_32F, 1, 0, ksize, 1, 0, internal::kReflectBorder);
    cv::Sobel(src, sobely, CV_32F, 0, 1, ksize, 1, 0, internal::kReflectBorder);
    if (gx)
        *gx = sobelx;
    if (gy)
        *gy = sobely;
    // The larger absolute component serves as magnitude: gradients of 3 and 4 give 4, not 5.
    if (magnitude)
        cv::max(cv::Mat(cv::abs(sobelx)), cv::Mat(cv::abs(sobely)), *magnitude);
}
