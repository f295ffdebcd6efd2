#pragma once
// Rewriting a file where it is, for folders in which no temporary file can be made.
#include <filesystem>
#include <string>
#include <string_view>

#include "files/FilePolicy.h"

namespace tallyhawk {

// Writes bytes over the file from its start and cuts it to their length. A shorter content is
// written followed by a Ctrl-Z, so that between the write and the cut the file already reads
// as the new content. On any failure the old bytes are written back and a FileError tells what
// happened; why is the reason the file is rewritten in place, and starts every message. file
// is a name already resolved (ResolveUserFile).
void RewriteInPlace(const std::filesystem::path& file, FilePolicy policy, std::string_view bytes,
                    const std::string& why);

}  // namespace tallyhawk
