#include "history/HistoryFile.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "files/UserFile.h"
#include "os/FileSize.h"
#include "os/LastErrno.h"

namespace tallyhawk {

std::uint64_t ReadPlayersLog(const std::filesystem::path& file, PlayerHistory& history,
                             std::uint64_t from) {
    UserStream in = OpenUserFile(file, FilePolicy::OwnFile, FileAccess::Read, FileOpen::Existing,
                                 "for reading");
    std::FILE* stream = in.stream.get();
    const std::string what = "Cannot read " + QuotedPath(in.path);
    const std::uint64_t size = SizeOf(stream, what);
    if (size < from) {
        return size;
    }
    std::setvbuf(stream, nullptr, _IONBF, 0);  // the chunks are the buffer
    std::error_code ec;
    SeekFile(stream, from, ec);
    if (ec) {
        Fail(what, ec);
    }
    std::string chunk(kHistoryChunk, '\0');
    std::uint64_t reached = from;
    errno = 0;
    while (true) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream);
        history.Feed(std::string_view(chunk.data(), got));
        reached += got;
        if (got < chunk.size()) {
            break;
        }
    }
    if (std::ferror(stream) != 0) {
        Fail(what, LastErrno());
    }
    Close(in.stream, what);
    return reached;
}

}  // namespace tallyhawk
