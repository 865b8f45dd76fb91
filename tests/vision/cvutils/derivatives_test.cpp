/*
 * Feeds impulses, steps and short rows to the derivative filters and compares every output value,
 * then checks which misuse is reported. reportsOf collects the conditions that failed during a
 * call; a report does not end the function, so one call can give two of them or still return a
 * result. The filters differ in sign and in border handling, which the shared image in the
 * XDerivatives test makes visible.
 */
#include "cvutils/derivatives.h"

#include "support/testsupport.h"

TEST(Laplacian1D, AnImpulseShowsTheKernelOfEachOrder)
{
    // Each kernel has k + 2 taps that sum to 0, so a flat profile gives no response.
    const std::pair<int, cv::Mat> cases[] = {{1, row<float>({1, -2, 1})},
                                             {3, row<float>({1, 2, -6, 2, 1})},
                                             {5, row<float>({1, 1, 1, -6, 1, 1, 1})},
                                             {7, row<float>({1, 1, 1, 1, -8, 1, 1, 1, 1})},
                                             {9, row<float>({1, 1, 1, 1, 1, -10, 1, 1, 1, 1, 1})}};
    for (const auto& [k, kernel] : cases) {
        // For k = 3 this is 3 zeros, a 1 and 3 zeros; the five middle columns then show the
        // symmetric kernel itself.
        cv::Mat profile = asView(runsOf({{0, k / 2 + 2}, {1, 1}, {0, k / 2 + 2}}));
        laplacian1D(profile, profile, CV_32F, k);
        EXPECT_TRUE(matches(profile.colRange(1, k + 3), kernel)) << k;
    }
    cv::Mat untouched;
    EXPECT_EQ(reportsOf([&] { laplacian1D(noise(2, 5), untouched, CV_32F, 2); }),
              (Reports{"src.rows == 1", "0"}));
    EXPECT_TRUE(untouched.empty());
}

TEST(MakeStepKernel, NeedsAnOddWidth)
{
    EXPECT_TRUE(matches(makeStepKernel(5, CV_32F, 2), row<float>({2, 2, 0, -2, -2})));
    EXPECT_TRUE(matches(makeStepKernel(1, CV_64F, 2), row<double>({0})));
    // In C++ -3 % 2 is -1, so a negative odd width fails the check as well.
    for (const int w : {4, -3})
        EXPECT_EQ(reportsOf([&] { EXPECT_TRUE(makeStepKernel(w, CV_32F, 1).empty()); }),
                  Reports{"w % 2 == 1"});
}

TEST(XDerivatives, HaveTheirOwnSignsAndBorders)
{
    const cv::Mat image = asView(row<uchar>({9, 5, 3, 4, 8}));
    // Left minus right: 9 - 3 = 6, so falling brightness is positive and the border is 0. The
    // forward difference below has the opposite sign, 5 - 9 = -4.
    EXPECT_TRUE(matches(calcXDeri(image, 3), row<float>({0, 6, 1, -5, 0})));
    EXPECT_EQ(reportsOf([&] {
                  EXPECT_TRUE(matches(calcXDeri(image, 4), row<float>({0, 7, 2, -4, 0})));
              }),
              Reports{"w % 2 == 1"});
    EXPECT_TRUE(matches(calcXDeriSign(image), row<float>({0, 1, 1, 0, 0})));
    EXPECT_EQ(reportsOf([] { calcXDeriSign(noise(3, 1)); }), Reports{"img.cols >= 2"});
    EXPECT_TRUE(matches(calcXForwardDiff(image), row<float>({0, -4, -2, 1, 4})));

    const float kernel[] = {1, 10};
    // The second tap sits on the pixel: 9 * 1 + 5 * 10 = 59. Above the first row the image is
    // mirrored, which gives 5 * 1 + 9 * 10 = 95.
    EXPECT_TRUE(matches(filterColumnKernel(asView(image.t()), kernel, 2, CV_16S).t(),
                        row<short>({95, 59, 35, 43, 84})));
}

TEST(CalcDerivative, ScalesIntegerOutputsByTheGainOfTheApertures)
{
    const cv::Mat rise = cv::repeat(row<uchar>({0, 0, 100, 100}), 3, 1);
    const cv::Mat fall = 100 - rise;
    // Float outputs keep the raw response, so the same step gives 100 with aperture 1 and 400 with
    // aperture 3 in magnitude. Integer outputs remove that gain: 100 * 255 / 128 and 400 * 255 /
    // 512 are both 199.2, stored as 199. Negative responses become 0 unless absolute is set, while
    // two directions combine into a magnitude.
    const struct {
        cv::Mat src;
        int along, across;
        bool absolute;
        int ddepth;
        cv::Mat expected;
    } cases[] = {{rise, 1, 0, false, CV_32F, row<float>({0, 0, 100, 0})},
                 {rise, 1, 0, false, -1, row<uchar>({0, 0, 199, 0})},
                 {rise, 1, 0, false, CV_16U, row<ushort>({0, 0, 51199, 0})},
                 {fall, -3, 0, false, CV_64F, row<double>({0, -400, -400, 0})},
                 {rise, 3, 0, false, CV_8U, row<uchar>({0, 199, 199, 0})},
                 {fall, 1, 0, false, CV_8U, row<uchar>({0, 0, 0, 0})},
                 {fall, 1, 0, true, CV_8U, row<uchar>({0, 0, 199, 0})},
                 {fall, 1, 1, false, CV_8U, row<uchar>({0, 0, 141, 0})},
                 {rise, 7, 0, false, CV_32F, row<float>({0, 57600, 57600, 0})},
                 {fall, 7, 7, false, CV_8U, row<uchar>({0, 79, 79, 0})}};
    for (const auto& c : cases) {
        cv::Mat alongX = asView(c.src), alongY;
        calcDerivative(alongX, alongX, c.along, c.across, c.absolute, c.ddepth);
        EXPECT_TRUE(matches(alongX.row(1), c.expected)) << &c - cases;

        cv::Mat color;
        cv::merge(std::vector<cv::Mat>(3, c.src.t()), color);
        // Transposing the image and swapping the apertures must give the transposed result; three
        // equal channels must not change it.
        calcDerivative(color, alongY, c.across, c.along, c.absolute, c.ddepth);
        EXPECT_TRUE(matches(alongY.t(), alongX)) << &c - cases;
    }
}

TEST(CalcDerivative, ReportsWhatItCannotDeliver)
{
    cv::Mat dst;
    // The unsupported depth is reported twice, first by the check on entry and again where no
    // output branch matches.
    EXPECT_EQ(
        reportsOf([&] { calcDerivative(noise(4, 4), dst, 1, 1, false, CV_16S); }),
        (Reports{"ddepth == CV_8U || ddepth == CV_16U || ddepth == CV_32F || ddepth == CV_64F",
                 "false && \"we should never get here\""}));
    EXPECT_EQ(reportsOf([&] { calcDerivative(noise(4, 4), dst, 0, 0, false, -1); }),
              Reports{"dx != 0 || dy != 0"});
    EXPECT_TRUE(reportsOnce([&] { calcDerivative(noise(4, 4, CV_8UC2), dst, 1, 0, false, -1); }));
    EXPECT_TRUE(dst.empty());
}
