/*
 * Exits 0 when a uniform image of level 7 still averages 7 after unwrapping, column means and the
 * color view.
 */
#include <circlefit.h>
#include <cvdrawutils.h>
#include <cvutils.h>
#include <zento/zentohit.h>
#include <zento/zentomath.h>
#include <zento/zentothreshold.h>
#include <zento/zentotriangle.h>

int main()
{
    const cv::Mat image(9, 9, CV_8UC1, cv::Scalar(7));
    cv::Mat ring;
    polarUnwrap(image, ring, {4, 4}, 1, 3, 8);
    return cv::mean(makeColorView(calcColMean(ring), 2))[0] == 7 ? 0 : 1;
}
