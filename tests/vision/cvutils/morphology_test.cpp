/*
 * Runs closing, opening and gradients on tiny images, partly in place, where the effect of the
 * kernel and the border can be read off.
 */
#include "cvutils/morphology.h"

#include "support/testsupport.h"

TEST(Morphology, ClosesAndOpensAViewInPlaceWithoutLookingAroundIt)
{
    const cv::Mat profile = row<uchar>({9, 9, 0, 9, 0, 0, 0, 9, 0, 0});
    const cv::Mat closed = asView(profile), opened = asView(profile);
    // These headers share the pixels of closed and opened, so the checks below see only what was
    // written in place.
    cv::Mat closing = closed, opening = opened;
    morphClose(closing, 3);
    morphOpen(opening, 3);
    EXPECT_TRUE(matches(closed, row<uchar>({9, 9, 9, 9, 0, 0, 0, 9, 0, 0})));
    EXPECT_TRUE(matches(opened, row<uchar>({9, 9, 0, 0, 0, 0, 0, 0, 0, 0})));
}

TEST(Morphology, TheGradientFollowsItsKernel)
{
    const cv::Mat image = asView(matrix<uchar>({{1, 5, 5}, {1, 5, 7}}));
    cv::Mat square = image.clone(), vertical;
    morphGradient(square, square, 3);
    morphGradientVertical(image, vertical, 3);
    // The square kernel takes maximum minus minimum over both axes, 7 - 1 = 6 in the middle; the
    // vertical one sees only 7 - 5.
    EXPECT_TRUE(matches(square, matrix<uchar>({{4, 6, 2}, {4, 6, 2}})));
    EXPECT_TRUE(matches(vertical, matrix<uchar>({{0, 0, 2}, {0, 0, 2}})));
}
