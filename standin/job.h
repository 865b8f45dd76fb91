#pragma once

#include "standin/standinhost.h"

namespace standin {

struct Job {
    Inspection inspection;
    QString imageFile; ///< where the inspected image was read from
};

/// Reads a job file and its image. Inputs are checked against `params`, and those left out take
/// their defaults. Throws a Failure that names the file or key at fault.
Job readJob(const QString& file, const ParamSet& params);

} // namespace standin
