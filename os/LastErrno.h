#pragma once
#include <cerrno>
#include <system_error>

namespace tallyhawk {

// The error of the C library call that just failed. Some fail without setting errno; a failure
// is never reported as success.
inline std::error_code LastErrno() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace tallyhawk
