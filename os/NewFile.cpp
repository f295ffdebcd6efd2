/*
 * Creates a file through OpenRegularFile and wraps its descriptor in a stream.
 */
#include "os/NewFile.h"

#include "os/FileFault.h"
#include "os/RegularFile.h"

namespace tallyhawk {

std::FILE* CreateNewFile(const std::filesystem::path& file, std::error_code& ec) {
    ec.clear();
    if (TakeFileFault(FileStep::Create, ec)) {
        return nullptr;
    }
    const FileRule rule{FileAccess::Write, FileOpen::CreateNew, true, 0600};
    const OpenedFile opened = OpenRegularFile(file, rule, ec);
    // StreamOf closes the descriptor when it fails, so there is nothing to release here.
    return opened.fd < 0 ? nullptr : StreamOf(opened.fd, FileAccess::Write, ec);
}

}  // namespace tallyhawk
