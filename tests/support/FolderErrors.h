#pragma once
// What each system reports when a folder stands where a file is expected.
#include <string>

namespace tallyhawk {

// The text of why a file cannot be renamed over a folder: EISDIR, or ERROR_ACCESS_DENIED.
std::string RenameOverFolderErrorText();

}  // namespace tallyhawk
