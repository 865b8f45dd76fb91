#pragma once

#include <QString>

#include <stdexcept>

namespace standin {

/// A fault in the command line, the job or a file, which ends `teachin` with one line.
struct Failure : std::runtime_error {
    explicit Failure(const QString& line) : std::runtime_error(line.toLocal8Bit().toStdString()) {}
};

} // namespace standin
