#pragma once
// A seam for tests: the next flush or rename of a replaced file fails with a chosen error.
// Linux tests can make these steps fail for real (a full device, a file size limit, an
// immutable file); Windows offers no such tricks.
#include <system_error>

namespace tallyhawk {

enum class FileStep { Flush, Rename };

// The next run of step fails with error, once. An empty error withdraws the failure.
void FailNextFileStep(FileStep step, std::error_code error);

// Called by the step itself: true, with ec set, when a failure is due.
bool TakeFileFault(FileStep step, std::error_code& ec);

}  // namespace tallyhawk
