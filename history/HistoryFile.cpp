#include "history/HistoryFile.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "files/UserFile.h"
#include "history/Fold.h"
#include "history/HistoryState.h"
#include "history/LogPrefilter.h"
#include "os/FileSize.h"
#include "os/LastErrno.h"

namespace tallyhawk {

namespace {

// Calls chunk for each slice of the file from byte from on; returns the offset reached, or the
// file's size when it is shorter than from.
std::uint64_t ReadChunks(const std::filesystem::path& file, std::uint64_t from,
                         const std::function<void(std::string_view)>& chunk) {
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
    std::string buffer(kHistoryChunk, '\0');
    std::uint64_t reached = from;
    errno = 0;
    while (true) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stream);
        chunk(std::string_view(buffer.data(), got));
        reached += got;
        if (got < buffer.size()) {
            break;
        }
    }
    if (std::ferror(stream) != 0) {
        Fail(what, LastErrno());
    }
    Close(in.stream, what);
    return reached;
}

// Whether a line the prefilter let through holds the text in its name or its address, as the
// history would find it there; then the name is kept, with that address.
void Pick(std::string_view line, const std::string& needle, HistoryKeep& keep) {
    LogColumns c;
    SplitNextLine(line, c);
    if (c.Count < kLineColumns) {
        return;
    }
    const LineEvent event = EventOf(c.Text[kEvent]);
    if (event != LineEvent::Join && event != LineEvent::Leave && event != LineEvent::Seen &&
        event != LineEvent::Action) {
        return;
    }
    const std::string bare = BareListedAddress(c.Text[kAddress]);
    if (FoldForSearch(UnescapeLogText(c.Text[kName])).find(needle) != std::string::npos ||
        (!bare.empty() && bare.find(needle) != std::string::npos)) {
        keep.Names.Set(TextKey(c.Text[kName]), 0);
        if (!bare.empty()) {
            keep.Addresses.Insert(TextKey(bare));
        }
    }
}

}  // namespace

std::uint64_t ReadPlayersLog(const std::filesystem::path& file, PlayerHistory& history,
                             std::uint64_t from) {
    return ReadChunks(file, from, [&history](std::string_view bytes) { history.Feed(bytes); });
}

void ReadLogBlocks(const std::filesystem::path& file,
                   const std::function<void(std::string_view block)>& block) {
    std::string carried;
    bool skipping = false;  // inside a line too long to be one of the log's
    ReadChunks(file, 0, [&](std::string_view bytes) {
        if (skipping) {
            const std::size_t end = bytes.find('\n');
            if (end == std::string_view::npos) {
                return;
            }
            bytes.remove_prefix(end + 1);
            skipping = false;
        }
        const std::size_t last = bytes.rfind('\n');
        if (last == std::string_view::npos) {
            carried.append(bytes);
            if (carried.size() > kLongestLine) {
                carried.clear();
                skipping = true;
            }
            return;
        }
        if (!carried.empty()) {
            const std::size_t first = bytes.find('\n');
            carried.append(bytes.substr(0, first + 1));
            block(carried);
            carried.clear();
            bytes.remove_prefix(first + 1);
        }
        const std::size_t end = bytes.rfind('\n');
        if (end != std::string_view::npos) {
            block(bytes.substr(0, end + 1));
            bytes.remove_prefix(end + 1);
        }
        carried.assign(bytes);
    });
}

PlayerHistory ReadHistoryFor(const std::filesystem::path& file, std::string_view text) {
    const std::string needle = FoldForSearch(text);
    if (needle.empty()) {
        PlayerHistory everyone;  // everyone matches: the answer is the whole history
        ReadPlayersLog(file, everyone);
        return everyone;
    }
    const LinePrefilter prefilter(needle);
    HistoryKeep keep;
    keep.All = false;
    ReadLogBlocks(file, [&](std::string_view block) {
        for (const std::string_view line : prefilter.Candidates(block)) {
            Pick(line, needle, keep);
        }
    });
    while (true) {
        PlayerHistory history(keep);
        ReadPlayersLog(file, history);
        // A player found by an address may have used others, whose other names are wanted.
        if (history.AddKeptAddresses(keep.Addresses) == 0) {
            return history;
        }
    }
}

}  // namespace tallyhawk
