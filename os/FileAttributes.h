#pragma once
// What a file carries besides its bytes and mode: extended attributes, and the access control
// list that Linux keeps among them. A file that replaces another must carry them too.
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tallyhawk {

// Gives the file open in stream every extended attribute of from (user.*, and the ACL as
// system.posix_acl_access) that it does not already hold. Sets ec when one cannot be given, so
// that the caller can keep the old file instead. Nothing to do where the file system keeps none.
// On Windows ReplaceFileW (RenameOver) keeps the old file's access list and streams itself.
void CopyExtendedAttributes(const std::filesystem::path& from, std::FILE* stream,
                            std::error_code& ec);

}  // namespace tallyhawk
