#pragma once

#include "examples/wheel.h"
#include "standin/standinhost.h"

#include <memory>
#include <string>

/// The frame of the camera that the limits were set for.
inline const cv::Size kCameraFrame(2448, 2048);
inline const cv::Size kOneMegapixel(1120, 896);
inline const cv::Size kTwentyMegapixels(5000, 4000);

/// A five-spoked wheel that fills a frame. In the camera's, the valve has radius 30 at distance
/// 800.
Wheel wheelIn(cv::Size frame);

/// The drawn wheel with its three circles, ready for a run without classification.
standin::Inspection inspectionOf(const Wheel& wheel);

/// Puts OpenCV on one thread, silences the log and loads the plug-in. Exits when that fails.
std::unique_ptr<standin::Plugin> startHost();

/// Runs one inspection as a host that has dropped the last one's results. Exits when it fails.
void runOnce(standin::Plugin& plugin, standin::Inspection& inspection);

/// Prints the heading of the table of limits, or one row. A row returns whether its limit is kept.
void printHeading(const char* title);
bool printRow(const char* what, double measured, double limit, const char* unit,
              const std::string& detail);
