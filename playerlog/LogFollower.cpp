/*
 * Reads a growing log in slices and notices when it was rewritten or rotated. Each call first
 * checks that the file is no shorter than what was read and still holds the last bytes before the
 * read position; if not, it starts over and tells the caller to reload. Only when the open file is
 * read to its end does it look whether the name now belongs to another file, so a rotated log's
 * last lines are not lost.
 */
#include "playerlog/LogFollower.h"

#include <algorithm>
#include <cstdio>

#include "files/UserFile.h"
#include "os/FileSize.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kKeptBytes = 64;  // enough to tell one log's lines from another's
constexpr int kMostRotated = 99;

std::filesystem::path Rotated(const std::filesystem::path& file, int n) {
    std::filesystem::path rotated = file;
    rotated += ".";
    rotated += std::to_string(n);
    return rotated;
}

}  // namespace

std::vector<std::filesystem::path> RotatedLogs(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    // The first gap ends the search: with .1, .2 and .4 present, the result is .2, .1.
    for (int n = 1; n <= kMostRotated && IdentityAt(Rotated(file, n)).Known; ++n) {
        found.push_back(Rotated(file, n));
    }
    std::reverse(found.begin(), found.end());
    return found;
}

void LogFollower::Open() {
    stream_ = OpenUserFile(file_, FilePolicy::OwnFile, FileAccess::Read, FileOpen::Existing,
                           "for reading")
                  .stream;
    // Unbuffered: a buffer would keep bytes the file no longer holds across a seek.
    std::setvbuf(stream_.get(), nullptr, _IONBF, 0);
    // Taken from the open stream, not the name, which may already belong to another file.
    identity_ = IdentityOf(stream_.get());
    read_ = 0;
    last_.clear();
}

bool LogFollower::StillTheSame() {
    if (last_.empty()) {
        return true;
    }
    std::error_code ec;
    SeekFile(stream_.get(), read_ - last_.size(), ec);
    std::string now(last_.size(), '\0');
    const bool same =
        !ec && std::fread(now.data(), 1, now.size(), stream_.get()) == now.size() && now == last_;
    // Back to the read position, where Next goes on reading.
    SeekFile(stream_.get(), read_, ec);
    return same && !ec;
}

LogSlice LogFollower::Next(std::size_t most) {
    LogSlice slice;
    const std::string what = "Cannot read " + QuotedPath(file_);
    if (!stream_) {
        if (UserFileMissing(file_, FilePolicy::OwnFile)) {
            return slice;
        }
        Open();
    }
    slice.Size = SizeOf(stream_.get(), what);
    if (slice.Size < read_ || !StillTheSame()) {
        Rewind(stream_.get(), what);
        read_ = 0;
        last_.clear();
        slice.Reload = true;
        return slice;
    }
    if (slice.Size == read_) {
        // Caught up: is the file at the name still this one?
        const FileIdentity there = IdentityAt(file_);
        // If the old file is found under a rotated name, reading goes on at the new file's start;
        // otherwise the log was replaced and the caller must reload. While nothing is at the name,
        // the open file is kept.
        if (there.Known && there != identity_) {
            const std::vector<std::filesystem::path> rotated = RotatedLogs(file_);
            slice.Rotated = std::any_of(rotated.begin(), rotated.end(), [this](const auto& f) {
                return IdentityAt(f) == identity_;
            });
            slice.Reload = !slice.Rotated;
            Open();
            slice.Size = SizeOf(stream_.get(), what);
            if (slice.Reload) {
                return slice;
            }
        }
    }
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uintmax_t>(most, slice.Size - read_));
    slice.Bytes.resize(wanted);
    // An end-of-file mark from an earlier read could keep fread from seeing bytes added since.
    std::clearerr(stream_.get());
    const std::size_t got = std::fread(slice.Bytes.data(), 1, wanted, stream_.get());
    if (got < wanted && std::ferror(stream_.get())) {
        throw FileError(what);
    }
    slice.Bytes.resize(got);
    read_ += got;
    // Keeps the last 64 bytes read: 64 kept and 10 new drop the first 10, while 20 and 30 keep all
    // 50.
    last_ = (last_ + slice.Bytes).substr(std::max(last_.size() + got, kKeptBytes) - kKeptBytes);
    slice.Read = read_;
    return slice;
}

}  // namespace tallyhawk
