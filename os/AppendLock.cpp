/*
 * Turns TryLock's refusal without an error, when another holds the file, into an error for the
 * caller.
 */
#include "os/AppendLock.h"

namespace tallyhawk {

AppendLock::AppendLock(const std::filesystem::path& file, std::error_code& ec) {
    ec.clear();
    if (!lock_.TryLock(file, LockFileKind::UsersFile, ec) && !ec) {
        ec = std::make_error_code(std::errc::resource_unavailable_try_again);
    }
}

}  // namespace tallyhawk
