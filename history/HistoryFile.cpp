/*
 * Feeds a log file to a PlayerHistory in chunks of fixed size, so the read buffer stays small for
 * a long log and a line cut between two chunks is left for the history to join.
 */
#include "history/HistoryFile.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "files/UserFile.h"
#include "os/LastErrno.h"

namespace tallyhawk {

void ReadPlayersLog(const std::filesystem::path& file, PlayerHistory& history) {
    UserStream in = OpenUserFile(file, FilePolicy::OwnFile, FileAccess::Read, FileOpen::Existing,
                                 "for reading");
    std::FILE* stream = in.stream.get();
    std::setvbuf(stream, nullptr, _IONBF, 0);  // the chunks are the buffer
    std::string chunk(kHistoryChunk, '\0');
    errno = 0;
    while (true) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream);
        history.Feed(std::string_view(chunk.data(), got));
        // A short read means end of file or an error. ferror tells them apart below, when the
        // bytes before the error are already fed.
        if (got < chunk.size()) {
            break;
        }
    }
    if (std::ferror(stream) != 0) {
        Fail("Cannot read " + QuotedPath(in.path), LastErrno());
    }
    Close(in.stream, "Cannot read " + QuotedPath(in.path));
}

}  // namespace tallyhawk
