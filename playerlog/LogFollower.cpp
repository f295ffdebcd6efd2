/*
 * Hands out a growing file in slices, starting each time after the bytes already read. The stream
 * opens once the file exists and stays open between calls, so its position carries over.
 */
#include "playerlog/LogFollower.h"

#include <algorithm>
#include <cstdio>

#include "files/UserFile.h"

namespace tallyhawk {

LogSlice LogFollower::Next(std::size_t most) {
    LogSlice slice;
    const std::string what = "Cannot read " + QuotedPath(file_);
    if (!stream_) {
        if (UserFileMissing(file_, FilePolicy::OwnFile)) {
            return slice;
        }
        stream_ = OpenUserFile(file_, FilePolicy::OwnFile, FileAccess::Read, FileOpen::Existing,
                               "for reading")
                      .stream;
        read_ = 0;
    }
    slice.Size = SizeOf(stream_.get(), what);
    // With 500 bytes read and a size of 120 now, reading starts over at 0.
    if (slice.Size < read_) {
        Rewind(stream_.get(), what);
        read_ = 0;
        slice.Restart = true;
    }
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uintmax_t>(most, slice.Size - read_));
    slice.Bytes.resize(wanted);
    // An end-of-file mark left by an earlier read could make fread return nothing although the
    // file has grown.
    std::clearerr(stream_.get());
    const std::size_t got = std::fread(slice.Bytes.data(), 1, wanted, stream_.get());
    if (got < wanted && std::ferror(stream_.get())) {
        throw FileError(what);
    }
    slice.Bytes.resize(got);
    read_ += got;
    slice.Read = read_;
    return slice;
}

}  // namespace tallyhawk
