/*
 * Moves a stream to an absolute offset and reports the outcome through the return value; ec is
 * written on failure only.
 */
#include "os/FileSeek.h"

#include <sys/types.h>
#include <cerrno>
#include <limits>

#include "os/LastErrno.h"

namespace tallyhawk {

bool SeekFile(std::FILE* stream, std::uintmax_t offset, std::error_code& ec) {
    // A larger offset would turn negative in the signed casts below.
    if (offset > static_cast<std::uintmax_t>(std::numeric_limits<std::int64_t>::max())) {
        ec = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    errno = 0;
#ifdef _WIN32
    const int result = ::_fseeki64(stream, static_cast<__int64>(offset), SEEK_SET);
#else
    const int result = ::fseeko(stream, static_cast<off_t>(offset), SEEK_SET);
#endif
    if (result != 0) {
        ec = LastErrno();
        return false;
    }
    return true;
}

}  // namespace tallyhawk
