/*
 * Draws a synthetic wheel whose geometry is known exactly. Wheel::draw lays a shading over the
 * background wherever the mask from drawShape has metal, then adds the valve and blurs the whole.
 * The mask and the three circles get their positions from Wheel::at, so what is drawn and what an
 * operator would mark agree.
 */
#include "examples/wheel.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

// As fractions of the wheel's radius.
constexpr double kRimInner = 0.88;
// Halfway between the rim's inner edge at 0.88 and its outer edge at 1.
constexpr double kRimMiddle = 0.94;
constexpr double kBoss = 0.27;
constexpr double kBore = 0.08;
constexpr double kBoltCircle = 0.18;
constexpr double kSpokeWidth = 0.15;
constexpr double kHole = 0.025;

constexpr int kMetal = 255;
constexpr int kSpokeCircleRadius = 60;

cv::Vec3f circleAt(cv::Point center, int radius)
{
    return cv::Vec3i(center.x, center.y, radius);
}

/// 255 where there is metal.
cv::Mat drawShape(const Wheel& wheel)
{
    const auto scaled = [&wheel](double fraction) { return cvRound(fraction * wheel.radius); };
    cv::Mat shape = cv::Mat::zeros(wheel.frame, CV_8UC1);
    const auto disc = [&shape](cv::Point center, int radius, int value) {
        cv::circle(shape, center, radius, value, cv::FILLED);
    };
    const double pitch = 360.0 / wheel.spokes;

    // Each step paints over the earlier ones, so the order matters: the rim is hollowed before the
    // spokes cross it, and the bore and bolt holes are cut after the boss, which would fill them.
    disc(wheel.center, wheel.radius, kMetal);
    disc(wheel.center, scaled(kRimInner), 0);
    for (int i = 0; i < wheel.spokes; ++i) {
        cv::line(shape, wheel.center, wheel.at(wheel.spokeAngle + i * pitch, scaled(kRimInner)),
                 kMetal, scaled(kSpokeWidth));
    }
    // A bar that joins the valve to the rim. With a valve radius of 14 it is 8 pixels thick.
    cv::line(shape, wheel.at(wheel.valveAngle, wheel.valveDistance),
             wheel.at(wheel.valveAngle, scaled(kRimMiddle)), kMetal, wheel.valveRadius / 2 + 1);
    disc(wheel.center, scaled(kBoss), kMetal);
    disc(wheel.center, scaled(kBore), 0);
    // Bolt holes sit midway between spokes: with five spokes from 0 degrees, the first is at 36.
    for (int i = 0; i < wheel.spokes; ++i)
        disc(wheel.at(wheel.spokeAngle + (i + 0.5) * pitch, scaled(kBoltCircle)), scaled(kHole), 0);
    disc(wheel.at(wheel.markAngle, scaled(kRimMiddle)), scaled(kHole) / 2, 0);
    return shape;
}

/// A dished face, brighter towards the light.
cv::Mat drawShading(const Wheel& wheel)
{
    cv::Mat_<uchar> shading(wheel.frame);
    for (int y = 0; y < shading.rows; ++y) {
        for (int x = 0; x < shading.cols; ++x) {
            const cv::Point2d p = cv::Point2d(cv::Point(x, y) - wheel.center) / wheel.radius;
            // Distances are in wheel radii, so this adds 30 at the centre and at the rim, and
            // takes 30 away halfway between.
            const double dish = 30 * std::cos(2 * CV_PI * cv::norm(p));
            // At the rim's upper left, p.x + p.y is about -1.41, which gives 160 + 30 + 35 = 225;
            // at the lower right it gives 155.
            shading(y, x) = cv::saturate_cast<uchar>(160 + dish - 25 * (p.x + p.y));
        }
    }
    return shading;
}

} // namespace

cv::Point Wheel::at(double degrees, double distance) const
{
    const double radians = degrees * CV_PI / 180;
    // The sine is negated because y grows downwards. By default, 90 degrees at distance 340 is
    // (640, 172).
    return center + cv::Point(distance * cv::Point2d(std::cos(radians), -std::sin(radians)));
}

cv::Vec3f Wheel::valveCircle() const
{
    return circleAt(at(valveAngle, valveDistance), valveRadius);
}

cv::Vec3f Wheel::spokeCircle() const
{
    return circleAt(at(spokeAngle, valveDistance), kSpokeCircleRadius);
}

cv::Vec3f Wheel::markCircle() const
{
    return circleAt(at(markAngle, kRimMiddle * radius), valveRadius);
}

cv::Mat Wheel::drawBackground() const
{
    cv::Mat background(frame, CV_8UC1);
    // Falls from 45 in the top row to about 25 in the bottom one.
    for (int y = 0; y < frame.height; ++y)
        background.row(y).setTo(45 - 20.0 * y / frame.height);
    return background;
}

cv::Mat Wheel::draw() const
{
    cv::Mat scene = drawBackground();
    // Copies only where the mask is not zero, so the background shows through the holes.
    drawShading(*this).copyTo(scene, drawShape(*this));
    // Comes after the shading, which would cover it, and before the blur, which softens its edge
    // with the others.
    cv::circle(scene, at(valveAngle, valveDistance), valveRadius * 2 / 3, kValveLevel, cv::FILLED);
    cv::GaussianBlur(scene, scene, {3, 3}, 0);
    return scene;
}
