#include "history/HistoryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "files/UserFile.h"
#include "history/Fold.h"
#include "history/HistoryState.h"
#include "history/KeptColumns.h"
#include "history/LineTable.h"
#include "history/LogPrefilter.h"
#include "history/LogRegions.h"
#include "history/SideTask.h"
#include "os/FileSize.h"
#include "os/LastErrno.h"

namespace tallyhawk {

namespace {

constexpr std::uint64_t kNoLimit = UINT64_MAX;

// Calls chunk for each slice of the file from byte from on, until one reaches until (which chunk
// may lower); returns the offset reached, or the file's size when it is shorter than from.
std::uint64_t ReadChunks(const std::filesystem::path& file, std::uint64_t from,
                         const std::function<void(std::string_view)>& chunk,
                         const std::uint64_t& until = kNoLimit) {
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
        if (got < buffer.size() || reached >= until) {
            break;
        }
    }
    if (std::ferror(stream) != 0) {
        Fail(what, LastErrno());
    }
    Close(in.stream, what);
    return reached;
}

// Texts to look for beside the search text past which the second reading follows every line
// (a player of hundreds of addresses): so many searches would cost more than the parsing.
constexpr std::size_t kMostTexts = 16;

void AddText(std::vector<std::string>& texts, std::string_view text) {
    if (texts.size() <= kMostTexts && std::find(texts.begin(), texts.end(), text) == texts.end()) {
        texts.emplace_back(text);
    }
}

// ReadLogBlocks, with the offset in the file of each block; until one reaches until, when given
// (block may lower it).
void EachBlock(const std::filesystem::path& file,
               const std::function<void(std::uint64_t at, std::string_view block)>& block,
               const std::uint64_t& until = kNoLimit) {
    std::string carried;
    std::uint64_t carriedAt = 0;
    std::uint64_t chunkAt = 0;
    bool skipping = false;  // inside a line too long to be one of the log's
    ReadChunks(
        file, 0,
        [&](std::string_view bytes) {
            std::uint64_t at = chunkAt;  // where bytes start in the file
            chunkAt += bytes.size();
            if (skipping) {
                const std::size_t end = bytes.find('\n');
                if (end == std::string_view::npos) {
                    return;
                }
                bytes.remove_prefix(end + 1);
                at += end + 1;
                skipping = false;
            }
            const std::size_t last = bytes.rfind('\n');
            if (last == std::string_view::npos) {
                if (carried.empty()) {
                    carriedAt = at;
                }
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
                block(carriedAt, carried);
                carried.clear();
                bytes.remove_prefix(first + 1);
                at += first + 1;
            }
            const std::size_t end = bytes.rfind('\n');
            if (end != std::string_view::npos) {
                block(at, bytes.substr(0, end + 1));
                bytes.remove_prefix(end + 1);
                at += end + 1;
            }
            carried.assign(bytes);
            carriedAt = at;
        },
        until);
}

// Whether a line the prefilter let through holds the text in its name or its address, as the
// history would find it there; then the name is kept, with that address. The kept players' lines
// that need not hold the text are found by their name or address as written, added to names
// and addresses.
void Pick(std::string_view line, const std::string& needle, HistoryKeep& keep, KeptPrints& prints,
          std::vector<std::string>& names, std::vector<std::string>& addresses) {
    LogColumns c;
    SplitNextLine(line, c);
    if (c.Count < kLineColumns) {
        return;
    }
    const LineEvent event = EventOf(c.Text[kEvent]);
    if (!IsPlayerLine(event)) {
        return;
    }
    const std::string bare = BareListedAddress(c.Text[kAddress]);
    const bool byName =
        FoldForSearch(UnescapeLogText(c.Text[kName])).find(needle) != std::string::npos;
    const bool byAddress = !bare.empty() && bare.find(needle) != std::string::npos;
    if (!byName && !byAddress) {
        return;
    }
    const std::uint64_t name = TextKey(c.Text[kName]);
    if (keep.Names.Find(name) == nullptr) {
        keep.Names.Set(name, 0);
        prints.Names.push_back(TextPrint(c.Text[kName]));
    }
    if (!byName) {
        AddText(names, c.Text[kName]);
    }
    if (!bare.empty() && keep.Addresses.Insert(TextKey(bare))) {
        prints.Addresses.push_back(TextPrint(bare));
        if (!byAddress) {
            AddText(addresses, bare);
        }
    }
}

std::size_t LineStart(std::string_view block, std::size_t at) {
    const std::size_t newline = at == 0 ? std::string_view::npos : block.rfind('\n', at - 1);
    return newline == std::string_view::npos ? 0 : newline + 1;
}

// What the second reading looks for: the lines the first one's byte search let through, by
// their offset in the file (unless there were too many to hold: then it searches again), and
// the kept players' names and addresses as written.
struct LinesWanted {
    const LinePrefilter& Prefilter;
    std::vector<std::uint64_t> Found;
    bool AllFound = true;                // Found holds every line the byte search let through
    std::vector<std::string> Names;      // of players kept by an address alone
    std::vector<std::string> Addresses;  // of kept players, without the text
    // Kept players with more names and addresses than are worth searching for (a player behind
    // a new address each time): their lines are told by their columns instead.
    const HistoryKeep* ByColumns = nullptr;
    std::uint64_t End = 0;  // of the first reading's whole lines: what the log gained since waits
};

constexpr std::size_t kMostFound = std::size_t{1} << 18;

// Where the table's reading beside the search hands over to the search's: the table costs
// about twice the search, so the search takes the last part of it besides.
std::uint64_t TableSplit(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size / 4 * 3;
}

// Adds the starts of the lines of block that hold one of texts as written.
void AddLinesHolding(std::string_view block, const std::vector<std::string>& texts,
                     std::vector<std::size_t>& starts) {
    for (const std::string& text : texts) {
        for (std::size_t place = FindBytes(block, text, false); place != std::string_view::npos;) {
            starts.push_back(LineStart(block, place));
            const std::size_t end = block.find('\n', place);
            place = end == std::string_view::npos ? end : FindBytes(block, text, false, end + 1);
        }
    }
}

// Where the lines of the block at offset at that may matter to the kept players start, in
// order; next: the first of wanted.Found not before the block.
std::vector<std::size_t> LinesToFollow(std::string_view block, std::uint64_t at,
                                       const LinesWanted& wanted, std::size_t& next) {
    std::vector<std::size_t> starts;
    if (wanted.AllFound) {
        for (; next < wanted.Found.size() && wanted.Found[next] < at + block.size(); ++next) {
            starts.push_back(static_cast<std::size_t>(wanted.Found[next] - at));
        }
    } else {
        for (const std::string_view line : wanted.Prefilter.Candidates(block)) {
            starts.push_back(static_cast<std::size_t>(line.data() - block.data()));
        }
    }
    const bool manyNames = wanted.Names.size() > kMostTexts;
    if (wanted.ByColumns != nullptr) {
        AddKeptLines(block, *wanted.ByColumns, manyNames, starts);
    } else {
        AddLinesHolding(block, wanted.Addresses, starts);
    }
    if (!manyNames) {
        AddLinesHolding(block, wanted.Names, starts);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// The second reading, exact without parsing every line: while no kept player is on anywhere,
// the lines that name none of them only open and close others' sessions, which are forgotten
// after them; from a kept player's first line on until none is on, every line is followed (any
// line of his server may close his session). False when the open sessions' cap was reached,
// which the lines left out could have reached sooner.
bool FollowKeptLines(const std::filesystem::path& file, const LinesWanted& wanted,
                     PlayerHistory& history) {
    bool leftOut = false;  // lines were left out since the last one followed
    std::size_t next = 0;
    EachBlock(file, [&](std::uint64_t at, std::string_view block) {
        block = block.substr(0, at < wanted.End ? wanted.End - at : 0);
        std::size_t done = 0;  // the lines before it are followed or left out
        if (history.KeptSessionOpen()) {
            done = history.FeedWhileKeptOpen(block);
        }
        for (const std::size_t start : LinesToFollow(block, at, wanted, next)) {
            if (start < done) {
                continue;
            }
            if (leftOut || start > done) {
                history.ForgetOpenSessions();
                leftOut = false;
            }
            done = start + history.FeedWhileKeptOpen(block.substr(start));
        }
        leftOut = leftOut || done < block.size();
    });
    return !history.ReachedOpenCap();
}

}  // namespace

std::uint64_t ReadPlayersLog(const std::filesystem::path& file, PlayerHistory& history,
                             std::uint64_t from) {
    return ReadChunks(file, from, [&history](std::string_view bytes) { history.Feed(bytes); });
}

void ReadLogBlocks(const std::filesystem::path& file,
                   const std::function<void(std::string_view block)>& block) {
    EachBlock(file, [&block](std::uint64_t, std::string_view bytes) { block(bytes); });
}

PlayerHistory ReadHistoryFor(const std::filesystem::path& file, std::string_view text,
                             std::size_t mostTableLines) {
    const std::string needle = FoldForSearch(text);
    if (needle.empty()) {
        PlayerHistory everyone;  // everyone matches: the answer is the whole history
        ReadPlayersLog(file, everyone);
        return everyone;
    }
    const LinePrefilter prefilter(needle);
    HistoryKeep keep;
    keep.All = false;
    LinesWanted wanted{prefilter, {}, true, {}, {}, nullptr, 0};
    KeptPrints prints;
    // The table of the lines before split takes a reading of its own beside this one.
    const std::uint64_t split = TableSplit(file);
    LineTable table(mostTableLines);
    LineTable rest(mostTableLines);
    SideTask side;
    side.Start([&file, &table, split] {
        // A chunk past the split, for the line across it; or sooner, once the table is too
        // small for the log.
        std::uint64_t until = split == 0 ? 0 : split + kHistoryChunk;
        EachBlock(
            file,
            [&table, &until, split](std::uint64_t at, std::string_view block) {
                if (at < split) {
                    table.Add(at, block);
                }
                until = table.Complete() ? until : 0;
            },
            until);
    });
    EachBlock(file, [&](std::uint64_t at, std::string_view block) {
        wanted.End = at + block.size();
        if (at >= split) {
            rest.Add(at, block);
        }
        for (const std::string_view line : prefilter.Candidates(block)) {
            Pick(line, needle, keep, prints, wanted.Names, wanted.Addresses);
            if (wanted.AllFound) {
                wanted.Found.push_back(at + static_cast<std::uint64_t>(line.data() - block.data()));
                wanted.AllFound = wanted.Found.size() <= kMostFound;
            }
        }
    });
    side.Wait();
    table.Append(std::move(rest));
    const bool byTable = table.Complete() && table.End() >= wanted.End;  // the log may have grown
    if (!wanted.AllFound || byTable) {
        wanted.Found = {};
    }
    while (true) {
        PlayerHistory history(keep);
        bool exact = false;
        if (byTable) {
            // Every line's name and address are known by fingerprint: only theirs are fetched.
            exact = FollowLinesAt(file, table.Matching(prints), table.Gaps(), wanted.End, history);
        } else {
            const bool many =
                wanted.Names.size() > kMostTexts || wanted.Addresses.size() > kMostTexts;
            wanted.ByColumns = many ? &keep : nullptr;
            exact = prefilter.Narrows() && FollowKeptLines(file, wanted, history);
        }
        if (!exact) {
            history = PlayerHistory(keep);
            ReadPlayersLog(file, history);
        }
        // A player found by an address may have used others, whose other names are wanted.
        std::vector<std::string> added;
        if (history.AddKeptAddresses(keep.Addresses, &added) == 0) {
            return history;
        }
        for (const std::string& address : added) {
            prints.Addresses.push_back(TextPrint(address));
            if (address.find(needle) == std::string::npos) {
                AddText(wanted.Addresses, address);
            }
        }
    }
}

}  // namespace tallyhawk
