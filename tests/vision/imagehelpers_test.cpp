/*
 * Exercises image helpers that convert channels, normalize brightness, rotate and take
 * derivatives. Besides pixel values the tests pin down buffer handling: which calls give the
 * destination new memory, which leave it untouched, and which may write over their own source.
 */
#include "circlefit.h"

#include "support/testsupport.h"

TEST(ConvertImage, ConvertsByModeIntoPixelsOfItsOwn)
{
    // Pure red has a gray value of 0.299 * 255, rounded to 76. The later pointer check demands
    // separate pixels even where source and result are equal.
    const cv::Mat gray = row<uchar>({76});
    const cv::Mat red = row<cv::Vec3b>({{0, 0, 255}});
    const cv::Mat redWithAlpha = row<cv::Vec4b>({{0, 0, 255, 9}});
    const struct {
        cv::Mat src;
        int mode;
        cv::Mat expected;
    } cases[] = {{red, 0, filled(1, 1, 7, CV_8UC3)},
                 {gray, 1, gray},
                 {red, 1, gray},
                 {redWithAlpha, 1, gray},
                 {gray, 2, filled(1, 1, 76, CV_8UC3)},
                 {red, 2, red},
                 {redWithAlpha, 2, red},
                 {redWithAlpha, 3, redWithAlpha}};
    for (const auto& c : cases) {
        cv::Mat dst;
        convertImage(c.src, dst, c.mode, {7, 7, 7});
        EXPECT_TRUE(matches(dst, c.expected)) << c.mode;
        EXPECT_NE(dst.data, c.src.data);
    }
}

TEST(ConvertImage, ReplacesTheBufferOnlyInTheAllocatingModes)
{
    // The header copy shares its buffer with old, and the size already fits. A new data pointer
    // therefore proves that these modes allocate instead of writing into memory that others may
    // hold.
    const cv::Mat old = filled(2, 2, 1);
    for (const int mode : {emConvertFilled, emConvertUnset}) {
        cv::Mat dst = old;
        convertImage(noise(2, 2), dst, mode, 7);
        EXPECT_EQ(dst.size(), old.size());
        EXPECT_NE(dst.data, old.data);
    }

    // An empty source, two channels and an unknown mode each leave the destination as it was.
    cv::Mat dst = old;
    convertImage(cv::Mat(), dst, emConvertCopy, 0);
    convertImage(noise(2, 2, CV_8UC2), dst, emConvertCopy, 0);
    convertImage(noise(2, 2), dst, 5, 0);
    EXPECT_TRUE(matches(dst, filled(2, 2, 1)));
}

TEST(NormalizeMeanStd, MeasuresUnderTheMaskAndShiftsOnlyTheFirstChannel)
{
    // The mask leaves 10 and 30, with mean 20 and deviation 10, so the gain is 2. The masked-out
    // 200 is still converted: 100 + 180 * 2 saturates to 255.
    cv::Mat image = row<uchar>({10, 30, 200});
    normalizeMeanStd(image, image, 100, 20, row<uchar>({255, 255, 0}));
    EXPECT_TRUE(matches(image, row<uchar>({80, 120, 255})));

    cv::Mat dst;
    // The gain of 2 applies to both channels, but the shift of 60 only to the first.
    normalizeMeanStd(row<cv::Vec2f>({{10, 1}, {30, 2}}), dst, 100, 20, cv::Mat());
    EXPECT_TRUE(matches(dst, row<cv::Vec2f>({{80, 2}, {120, 4}})));

    // 0.1 has no exact binary form, so the measured deviation may be a tiny nonzero number.
    // Dividing by it would blow up rounding noise.
    normalizeMeanStd(filled(301, 303, 0.1, CV_32FC1), dst, 100, 20, cv::Mat());
    EXPECT_TRUE(isUniform(dst, 100));
}

TEST(RotateImage, TurnsAboutTheMiddleInTheGivenDirection)
{
    const cv::Mat image = noise(5, 5);
    cv::Mat expected;
    cv::rotate(image, expected, cv::ROTATE_90_COUNTERCLOCKWISE);

    // The last argument reverses the sense of the angle, so 90 with 1 and -90 with 0 turn alike.
    // The smaller destination keeps its size and receives the top left part.
    cv::Mat inPlace = image.clone(), small(2, 3, CV_8UC1);
    rotateImage(inPlace, inPlace, 90, {0, 0}, 1);
    rotateImage(image, small, -90, {2, 2}, 0);
    EXPECT_TRUE(matches(inPlace, expected));
    EXPECT_TRUE(matches(small, expected(cv::Rect(0, 0, 3, 2))));
}

TEST(SobelGradient, TheMagnitudeIsTheLargerAbsoluteDerivative)
{
    // In the middle the derivatives are 2 + 4 + 2 = 8 and 16 - 40 = -24, so the magnitude is 24.
    // Mirrored borders cancel the derivative across an edge, which leaves 8 or 24 along the sides
    // and 0 in the corners.
    const cv::Mat ramp = asView(matrix<uchar>({{9, 10, 11}, {6, 7, 8}, {3, 4, 5}}));
    cv::Mat magnitude, gx, gy;
    sobelGradient(ramp, nullptr, &gx, &gy, 3);
    sobelGradient(ramp, &magnitude, nullptr, nullptr, 3);
    EXPECT_EQ(gx.at<float>(1, 1), 8);
    EXPECT_EQ(gy.at<float>(1, 1), -24);
    EXPECT_TRUE(matches(magnitude, matrix<float>({{0, 8, 0}, {24, 24, 24}, {0, 8, 0}})));
}
