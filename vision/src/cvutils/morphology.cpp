/*
 * Runs every operation through one call to OpenCV's morphologyEx, with a single iteration and one
 * shared anchor and border setting. Overloads that take a size build a kernel of ones and pass it
 * to the overload that takes a kernel. Closing and opening overwrite the image, while the
 * gradients write to a separate output.
 */
#include "cvutils/morphology.h"

#include "internal/matrix.h"

#include <opencv2/imgproc.hpp>

namespace {

void applyMorphology(const cv::Mat& src, cv::Mat& dst, cv::MorphTypes operation,
                     const cv::Mat& kernel)
{
    cv::morphologyEx(src, dst, operation, kernel, internal::centerAnchor(), 1,
                     internal::kMorphBorder);
}

cv::Mat squareKernel(int ksize)
{
    return cv::Mat::ones(ksize, ksize, CV_8U);
}

} // namespace

void morphClose(cv::Mat& img, const cv::Mat& kernel)
{
    applyMorphology(img, img, cv::MORPH_CLOSE, kernel);
}

void morphClose(cv::Mat& img, int ksize)
{
    morphClose(img, squareKernel(ksize));
}

void morphOpen(cv::Mat& img, const cv::Mat& kernel)
{
    applyMorphology(img, img, cv::MORPH_OPEN, kernel);
}

void morphOpen(cv::Mat& img, int ksize)
{
    morphOpen(img, squareKernel(ksize));
}

void morphGradient(const cv::Mat& src, cv::Mat& dst, const cv::Mat& kernel)
{
    applyMorphology(internal::detachedFrom(src, dst), dst, cv::MORPH_GRADIENT, kernel);
}

void morphGradient(const cv::Mat& src, cv::Mat& dst, int ksize)
{
    morphGradient(src, dst, squareKernel(ksize));
}

// The kernel has one column, so only pixels above and below count, and horizontal edges stand out.
void morphGradientVertical(const cv::Mat& src, cv::Mat& dst, int len)
{
    morphGradient(src, dst, cv::Mat::ones(len, 1, CV_8U));
}
