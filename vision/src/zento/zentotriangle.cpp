/*
 * Caches cosine and sine values for a full turn split into equal steps, one pair of tables per
 * step count. A step count has to be registered before its lookups can succeed; registration picks
 * a slot, and the map leads later lookups to that same slot in both pointer arrays. Releasing a
 * step count frees its pair and opens the slot for reuse.
 */
#include "zento/zentotriangle.h"

#include "torvikcheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#ifdef TORVIK_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr double kFullTurn = 6.283185307179586;

using TableSlots = std::array<double*, XJ_MAX_TRIG_VALUE_NUM>;

std::vector<int> trigVec;   // step counts in the order of registration
std::map<int, int> trigMap; // step count to slot
TableSlots cosTables{};
TableSlots sinTables{};

// Looks at the cosine array alone, which suffices because both arrays are filled and cleared at
// the same slot. With no free slot it returns the array size, so callers must check capacity
// first.
int firstFreeSlot()
{
    return static_cast<int>(std::find(cosTables.begin(), cosTables.end(), nullptr) -
                            cosTables.begin());
}

/// Tables outlive the library on purpose, which a leak checker has to be told.
double* keepUntilReleased(std::unique_ptr<double[]> table)
{
#ifdef TORVIK_SANITIZE
    __lsan_ignore_object(table.get());
#endif
    return table.release();
}

void registerTables(int total)
{
    // Both allocations come before any change to the shared state, so a throw here leaves the
    // registry as it was.
    auto cosines = std::make_unique<double[]>(total);
    auto sines = std::make_unique<double[]>(total);
    const double step = kFullTurn / total;
    for (int i = 0; i < total; ++i) {
        // Multiplying by the index avoids the rounding drift of a running sum. For total 4 the
        // step is a quarter turn, so index 1 gives a sine of 1.
        cosines[i] = std::cos(step * i);
        sines[i] = std::sin(step * i);
    }

    const int slot = firstFreeSlot();
    trigVec.push_back(total);
    trigMap[total] = slot;
    cosTables[slot] = keepUntilReleased(std::move(cosines));
    sinTables[slot] = keepUntilReleased(std::move(sines));
}

const double* findTable(const TableSlots& tables, int total)
{
    const auto it = trigMap.find(total);
    return TORVIK_CHECK(it != trigMap.end()) ? tables[it->second] : nullptr;
}

double findValue(const TableSlots& tables, int total, int index)
{
    if (!TORVIK_CHECK(total >= 1 && index >= 0 && index < total))
        return 0.0;
    const double* table = findTable(tables, total);
    return table ? table[index] : 0.0;
}

} // namespace

bool initTrigTable(int total)
{
    const bool canRegister = TORVIK_CHECK(total >= 1 && trigVec.size() < XJ_MAX_TRIG_VALUE_NUM);
    if (std::find(trigVec.begin(), trigVec.end(), total) != trigVec.end())
        return true;
    if (canRegister)
        registerTables(total);
    return canRegister;
}

// The pointer covers indices 0 to total - 1 and dangles once that total is released.
const double* getCosTable(int total)
{
    return findTable(cosTables, total);
}

const double* getSinTable(int total)
{
    return findTable(sinTables, total);
}

double getCosValue(int total, int index)
{
    return findValue(cosTables, total, index);
}

double getSinValue(int total, int index)
{
    return findValue(sinTables, total, index);
}

bool releaseTrigTable(int total)
{
    const auto registered = std::find(trigVec.begin(), trigVec.end(), total);
    if (registered == trigVec.end())
        return false;
    const auto it = trigMap.find(total);
    if (!TORVIK_CHECK(it != trigMap.end()))
        return false;

    trigVec.erase(registered);
    delete[] std::exchange(sinTables[it->second], nullptr);
    // Other tables stay put: releasing slot 1 of 0 to 2 makes 1 the next slot used.
    delete[] std::exchange(cosTables[it->second], nullptr);
    trigMap.erase(it);
    return true;
}
