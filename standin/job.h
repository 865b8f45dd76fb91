#pragma once

#include "standin/standinhost.h"

namespace standin {

/// Reads a job file and its image. Inputs are checked against `params`, and those left out take
/// their defaults. Throws a Failure that names the file or key at fault.
Inspection readJob(const QString& file, const ParamSet& params);

} // namespace standin
