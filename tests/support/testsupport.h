#pragma once

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using Reports = std::vector<std::string>;

/// The texts of the checks that fail while `action` runs.
Reports reportsOf(const std::function<void()>& action);

/// Succeeds when exactly one check fails while `action` runs, whatever its text.
testing::AssertionResult reportsOnce(const std::function<void()>& action);

/// Succeeds for the same size and type and elements within `tolerance`. NaN matches nothing.
testing::AssertionResult matches(const cv::Mat& actual, const cv::Mat& expected,
                                 double tolerance = 0);

/// Succeeds when `actual` is not empty and every channel of every element is near `value`.
testing::AssertionResult isUniform(const cv::Mat& actual, double value, double tolerance = 0);

/// The same random values in [0, 256) on every call.
cv::Mat noise(int rows, int cols, int type = CV_8UC1);

/// A copy of `image` as a view into a larger matrix, surrounded by other values.
cv::Mat asView(const cv::Mat& image);

/// A matrix written out row by row.
template <typename T>
cv::Mat matrix(std::initializer_list<std::initializer_list<T>> rows)
{
    cv::Mat result;
    for (const auto& values : rows)
        result.push_back(cv::Mat(std::vector<T>(values), true).reshape(0, 1));
    return result;
}

template <typename T>
cv::Mat row(std::initializer_list<T> values)
{
    return matrix<T>({values});
}

inline cv::Mat filled(int rows, int cols, double value, int type = CV_8UC1)
{
    return {rows, cols, type, cv::Scalar::all(value)};
}

/// A matrix of three dimensions.
inline cv::Mat cube(int type)
{
    return {std::vector{2, 2, 2}, type, cv::Scalar::all(1)};
}

/// One 8-bit row made of runs.
struct LevelRun {
    int level;
    int count;
};
cv::Mat runsOf(std::initializer_list<LevelRun> runs);
