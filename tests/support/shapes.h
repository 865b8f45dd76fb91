#pragma once

#include <opencv2/core.hpp>

#include <vector>

/// Every border pixel of a rectangle of at least 2 by 2, clockwise from its top left.
inline std::vector<cv::Point> outlineOf(cv::Rect rect)
{
    std::vector<cv::Point> outline;
    cv::Point pt = rect.tl();
    for (const cv::Point step : {cv::Point(1, 0), {0, 1}, {-1, 0}, {0, -1}}) {
        for (; rect.contains(pt + step); pt += step)
            outline.push_back(pt);
    }
    return outline;
}
