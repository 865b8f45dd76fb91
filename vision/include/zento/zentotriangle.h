#pragma once

/// A process-wide cache of cosine and sine tables, one pair for each number of steps per turn.
///
/// Entry i of the tables of N steps is cos or sin of i * (2 pi / N), in double and not snapped to
/// exact values. The cache owns the tables. They stay until they are released, also past the
/// unloading of the library.
///
/// There is no lock. Registering a new step count, or releasing one, must not overlap with any
/// other use of the cache; registering a known step count and the getters only read.

/// The largest number of step counts that can be registered at the same time.
#define XJ_MAX_TRIG_VALUE_NUM 100

/// Builds the tables of `total` steps unless they exist, and returns true.
///
/// A `total` below 1 or a full cache is reported. The result is then false, except for a step
/// count that the full cache already holds.
bool initTrigTable(int total);

/// The `total` entries of a table, valid until that step count is released.
/// A step count that is not registered is reported and gives null.
const double* getCosTable(int total);
const double* getSinTable(int total);

/// One entry of a table. An index outside [0, total) or a step count that is not registered is
/// reported and gives 0.
double getCosValue(int total, int index);
double getSinValue(int total, int index);

/// Frees the tables of `total` steps; false when there are none. Other tables stay where they are.
bool releaseTrigTable(int total);
