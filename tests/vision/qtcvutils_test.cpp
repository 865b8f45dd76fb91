/*
 * Checks the conversion from cv::Mat to QImage. The first flag asks for a copy of the pixels and
 * the second swaps red and blue. Overwriting the matrix after the conversion shows whether the
 * image shares its memory, which matters because a shared image must not outlive the matrix. Float
 * data is stretched to gray levels, and unsupported types end in a null image and a warning.
 */
#include "qtcvutils.h"

#include "support/logcapture.h"
#include "support/testsupport.h"

namespace {

const auto convert = xj::QtCVUtils::cvMatToQImage;

} // namespace

TEST(CvMatToQImage, SharesOrCopiesThePixelsAsAsked)
{
    const struct {
        int type;
        QImage::Format format;
    } cases[] = {{CV_8UC1, QImage::Format_Indexed8},
                 {CV_8UC3, QImage::Format_RGB888},
                 {CV_8UC4, QImage::Format_RGBA8888}};
    for (const auto& c : cases) {
        // At its parent's bottom right, where a whole last row would run off the buffer.
        cv::Mat view = filled(20, 101, 128, c.type)(cv::Rect(98, 18, 3, 2));
        // Both images keep the row stride of the parent matrix. Once the view is overwritten, the
        // shared image shows 7 and the copy still 128.
        const QImage shared = convert(view, false, false), copied = convert(view, true, false);
        view.setTo(7);
        for (const QImage& image : {shared, copied}) {
            EXPECT_EQ(image.format(), c.format);
            EXPECT_EQ(image.size(), QSize(3, 2));
            EXPECT_EQ(image.bytesPerLine(), int(view.step));
        }
        EXPECT_EQ(qGreen(shared.pixel(2, 1)), 7);
        EXPECT_EQ(qGreen(copied.pixel(2, 1)), 128);
    }
}

TEST(CvMatToQImage, SwapsRedAndBlueIntoPixelsOfItsOwn)
{
    for (const int type : {CV_8UC3, CV_8UC4}) {
        cv::Mat bgr = asView(cv::Mat(2, 3, type, cv::Scalar(10, 20, 30, 255)));
        // Without a swap channel 0 is taken as red. The swapped image owns its pixels even though
        // no copy was asked for, so neither the source nor the later clearing affects the other.
        EXPECT_EQ(convert(bgr, false, false).pixel(2, 1), qRgb(10, 20, 30));
        const QImage swapped = convert(bgr, false, true);
        EXPECT_EQ(bgr.data[0], 10);
        bgr.setTo(0);
        EXPECT_EQ(swapped.pixel(2, 1), qRgb(30, 20, 10));
    }
}

TEST(CvMatToQImage, StretchesFloatsAndMakesAFlatMatrixBlack)
{
    // The middle value maps to 1 / 5 * 255 = 51. Near 1e7 a float just resolves steps of 1, so the
    // minimum has to be subtracted before precision is lost in scaling.
    for (const float offset : {0.0f, 1e7f}) {
        const QImage image = convert(row<float>({offset, offset + 1, offset + 5}), false, false);
        EXPECT_EQ(image.colorCount(), 256);
        EXPECT_EQ((std::vector{image.pixel(0, 0), image.pixel(1, 0), image.pixel(2, 0)}),
                  (std::vector{qRgb(0, 0, 0), qRgb(51, 51, 51), qRgb(255, 255, 255)}));
    }
    // 7 / 14 * 255 = 127.5 rounds up to 128. The flat matrix below has a range of 0, which must
    // not be divided by.
    EXPECT_EQ(qGray(convert(row<float>({0, 7, 14}), false, false).pixel(1, 0)), 128);
    EXPECT_EQ(convert(filled(2, 2, 9, CV_32FC1), false, false).pixel(1, 1), qRgb(0, 0, 0));
}

TEST(CvMatToQImage, GivesANullImageForNothingAndWarnsOfOtherTypes)
{
    LogCapture log;
    EXPECT_TRUE(convert(cv::Mat(), true, true).isNull());
    EXPECT_TRUE(convert(cv::Mat(0, 0, CV_8UC3), false, true).isNull());
    EXPECT_TRUE(convert(noise(2, 2, CV_16UC1), true, true).isNull());
    // Type 2 is CV_16UC1. The empty matrices before it add no line to the log.
    EXPECT_EQ(
        log.lines,
        LogLines{"warning: KVT::cvMatToQImage() - cv::Mat image type not handled in switch: 2"});
}
