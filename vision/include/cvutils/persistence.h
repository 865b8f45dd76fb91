#pragma once

#include <opencv2/core.hpp>

#include <string>

/// One matrix in one of OpenCV's storage files. The file's name chooses the format as it does for
/// cv::FileStorage: XML, YAML or JSON, compressed when it ends in ".gz".

/// The matrix under `key`; empty, without a report, when the file or the key is missing.
/// A malformed file raises OpenCV's exception. Its parser is trusted, though on 4.6 it crashes on
/// XML that ends right after an attribute's "=", and can throw other exceptions than its own.
cv::Mat loadMat(std::string file, std::string key);

/// Replaces `file` by one that holds only `m` under `key`; false when it could not be written.
///
/// The new file is completed beside the old one and then moved over it, so the directory must be
/// writable, and a call that fails leaves the old file as it was. That includes a key which OpenCV
/// rejects with an exception. A "?" starts OpenCV's options, so one in the name of a directory on
/// the way can give false.
bool saveMat(const cv::Mat& m, std::string file, std::string key);
