#pragma once

#include "clamptofloat.h"

#include <opencv2/core.hpp>

#include <cmath>

inline float deg2rad(float deg)
{
    return static_cast<float>(deg * CV_PI / 180);
}

/// Fills the 2 by 3 matrix `M`, row by row, that turns by `angle` degrees about `center`, scales,
/// and then puts the centre AT (tx, ty).
///
/// Unlike cv::getRotationMatrix2D it turns clockwise on the screen, and the centre stays in place
/// only when it is passed as (tx, ty) too.
inline void makeRotationMatrix(float M[6], const cv::Point2f& center, double angle, double scale,
                               double tx, double ty)
{
    const double radians = deg2rad(static_cast<float>(angle));
    const double e = std::cos(radians) * scale;
    const double f = -std::sin(radians) * scale;
    M[0] = clampToFloat(e);
    M[1] = clampToFloat(f);
    M[2] = clampToFloat(-e * center.x - f * center.y + tx);
    M[3] = clampToFloat(-f);
    M[4] = clampToFloat(e);
    M[5] = clampToFloat(f * center.x - e * center.y + ty);
}

/// Maps a point by a 2 by 3 matrix, in single precision.
inline void transformPoint(float& x, float& y, const float M[6])
{
    const float newX = M[0] * x + M[1] * y + M[2];
    y = M[3] * x + M[4] * y + M[5];
    x = newX;
}
