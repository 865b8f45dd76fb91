#pragma once

#include <opencv2/core.hpp>

/// A drawn wheel of known geometry, for the sample, the tests and the benchmarks.
/// Angles are degrees, counter-clockwise on the screen from the right.
struct Wheel {
    cv::Size frame{1280, 1024};
    cv::Point center{640, 512};
    int radius = 440;
    int spokes = 5;
    double spokeAngle = 0; ///< of one of the spokes
    double valveAngle = 36;
    int valveDistance = 340;
    int valveRadius = 14;
    double markAngle = 90; ///< of the reference mark on the rim

    /// The pixel nearest to a polar position about the centre.
    cv::Point at(double degrees, double distance) const;

    /// The three circles (x, y, radius) that an operator would draw.
    cv::Vec3f valveCircle() const;
    cv::Vec3f spokeCircle() const;
    cv::Vec3f markCircle() const;

    /// The empty scene, CV_8UC1, below level 50.
    cv::Mat drawBackground() const;

    /// The scene with the wheel, lit from the upper left. Its metal lies between the levels 90 and
    /// 230, and only the valve is at kValveLevel.
    cv::Mat draw() const;

    static constexpr int kValveLevel = 250;
};
