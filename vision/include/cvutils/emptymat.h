#pragma once

#include <opencv2/core.hpp>

/// The library's one empty matrix: "no mask" as an argument, "nothing" as a result.
extern const cv::Mat emptyMat;
