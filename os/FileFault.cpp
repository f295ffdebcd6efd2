/*
 * Keeps one pending error for each step under a mutex; taking it clears it, so it strikes once.
 */
#include "os/FileFault.h"

#include <array>
#include <mutex>

namespace tallyhawk {
namespace {

std::mutex faultsMutex;
// Indexed by the value of FileStep, so a further step needs a larger array.
std::array<std::error_code, 4> faults;

std::error_code& FaultOf(FileStep step) {
    return faults[static_cast<std::size_t>(step)];
}

}  // namespace

void FailNextFileStep(FileStep step, std::error_code error) {
    const std::lock_guard lock(faultsMutex);
    FaultOf(step) = error;
}

bool TakeFileFault(FileStep step, std::error_code& ec) {
    const std::lock_guard lock(faultsMutex);
    std::error_code& fault = FaultOf(step);
    if (!fault) {
        return false;
    }
    ec = fault;
    fault.clear();
    return true;
}

}  // namespace tallyhawk
