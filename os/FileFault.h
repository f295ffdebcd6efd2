#pragma once
// A seam for tests: the next creation of a temporary file, flush or rename of a replaced file,
// or carrying over of its attributes fails with a chosen error. Linux tests can make most of
// these fail for real (a full device, a file size limit, an immutable file); Windows offers no
// such tricks, and a temporary file under a fresh name cannot be blocked from outside at all.
#include <system_error>

namespace tallyhawk {

enum class FileStep { Create, Flush, Rename, KeepAttributes };

// The next run of step fails with error, once. An empty error withdraws the failure.
void FailNextFileStep(FileStep step, std::error_code error);

// Called by the step itself: true, with ec set, when a failure is due.
bool TakeFileFault(FileStep step, std::error_code& ec);

}  // namespace tallyhawk
