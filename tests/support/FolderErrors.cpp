/*
 * Asks the standard library for the message of the error code, so tests expect the system's own
 * wording.
 */
#include "support/FolderErrors.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include "os/WindowsApi.h"
#endif

namespace tallyhawk {

#ifdef _WIN32

std::string RenameOverFolderErrorText() {
    return std::system_category().message(ERROR_ACCESS_DENIED);
}

#else

std::string RenameOverFolderErrorText() {
    return std::generic_category().message(EISDIR);
}

#endif

}  // namespace tallyhawk
