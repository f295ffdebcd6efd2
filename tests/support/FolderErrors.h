#pragma once
// What each system reports when a folder stands where a file is expected.
#include <string>

namespace tallyhawk {

// Opening a folder as a file. Linux opens it for reading and fails the first read with EISDIR
// (writing fails at the open); the Windows C library fails every such open with EACCES.
int FolderOpenError();
bool FolderOpensForReading();

// The text of why a file cannot be renamed over a folder: EISDIR, or ERROR_ACCESS_DENIED.
std::string RenameOverFolderErrorText();

}  // namespace tallyhawk
