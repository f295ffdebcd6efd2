#include "files/FileStamp.h"

#include <system_error>

namespace tallyhawk {

FileStamp StampOf(const std::filesystem::path& file) {
    std::error_code ec;
    FileStamp stamp;
    stamp.Time = std::filesystem::last_write_time(file, ec);
    if (ec) {
        return {};
    }
    stamp.Exists = true;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    stamp.Size = ec ? 0 : size;  // a FIFO or a folder has none
    return stamp;
}

}  // namespace tallyhawk
