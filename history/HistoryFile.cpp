#include "history/HistoryFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/UserFile.h"
#include "history/BlockCutter.h"
#include "history/Fold.h"
#include "history/HistoryState.h"
#include "history/KeptColumns.h"
#include "history/LineTable.h"
#include "history/LogPrefilter.h"
#include "history/LogRegions.h"
#include "history/SideTask.h"
#include "history/TextsMet.h"
#include "os/FileSize.h"
#include "os/LastErrno.h"

namespace tallyhawk {

namespace {

// Calls chunk for each slice of the file from byte from on, until one reaches until; returns the
// offset reached, or the file's size when it is shorter than from.
std::uint64_t ReadChunks(const std::filesystem::path& file, std::uint64_t from,
                         const std::function<void(std::string_view)>& chunk,
                         std::uint64_t until = UINT64_MAX) {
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

using BlockVisit = std::function<void(std::uint64_t at, std::string_view block)>;

// ReadLogBlocks, with the offset in the file of each block; until a chunk reaches until.
void EachBlock(const std::filesystem::path& file, const BlockVisit& block,
               std::uint64_t until = UINT64_MAX) {
    BlockCutter cutter;
    std::string carry;
    ReadChunks(
        file, 0, [&](std::string_view bytes) { cutter.Cut(bytes, carry, block); }, until);
}

// What is done beside the first reading's search, once Now says so (asked before each chunk).
struct BesideWork {
    BlockVisit Side;             // on a thread of its own, while the search takes the chunk
    BlockVisit Here;             // on the search's thread after it: the end of the chunk's lines
    std::function<void()> Join;  // once both are done with a chunk, before the next is begun
    std::function<bool()> Now;
};

// The share of a chunk's lines, in fifths, left to the search's thread: what balances the
// line table's scan with the search and the reading.
constexpr std::size_t kHereFifths = 1;

// Cuts the last of blocks where kHereFifths of it are left, at a line's start: what goes to
// BesideWork::Here; the rest goes to Side.
using Blocks = std::vector<std::pair<std::uint64_t, std::string_view>>;
std::pair<std::uint64_t, std::string_view> CutForHere(Blocks& blocks) {
    if (blocks.empty()) {
        return {};
    }
    auto& [at, block] = blocks.back();
    const std::size_t newline = block.rfind('\n', block.size() * (5 - kHereFifths) / 5);
    if (newline == std::string_view::npos || newline + 1 >= block.size()) {
        return {};
    }
    const std::pair<std::uint64_t, std::string_view> here{at + newline + 1,
                                                          block.substr(newline + 1)};
    block = block.substr(0, newline + 1);
    return here;
}

// EachBlock to first and, once beside.Now says so, to beside too: it takes each chunk's
// blocks on a thread of its own while first takes them here and the next chunk is read, so
// two chunks are held.
void EachBlockBeside(const std::filesystem::path& file, const BlockVisit& first,
                     const BesideWork& beside) {
    UserStream in = OpenUserFile(file, FilePolicy::OwnFile, FileAccess::Read, FileOpen::Existing,
                                 "for reading");
    std::FILE* stream = in.stream.get();
    const std::string what = "Cannot read " + QuotedPath(in.path);
    std::setvbuf(stream, nullptr, _IONBF, 0);  // the chunks are the buffer
    std::array<std::string, 2> chunks;         // the second one only once beside has begun
    std::array<std::string, 2> carries;
    std::array<Blocks, 2> blocks;
    std::array<Blocks, 2> sides;  // those blocks, up to where here's share begins
    BlockCutter cutter;
    std::optional<SideTask> side;  // after what it views, so it ends first
    bool busy = false;
    std::size_t slot = 0;  // where the next chunk is read: not where beside is busy
    errno = 0;
    while (true) {
        std::string& chunk = chunks[slot];
        chunk.resize(kHistoryChunk);
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream);
        Blocks& mine = blocks[slot];
        mine.clear();
        cutter.Cut(
            std::string_view(chunk.data(), got), carries[slot],
            [&mine](std::uint64_t at, std::string_view block) { mine.emplace_back(at, block); });
        if (busy) {
            side->Wait();  // done with the chunk before, whose place the next one takes
            busy = false;
            beside.Join();
        }
        std::pair<std::uint64_t, std::string_view> here;
        if (beside.Now()) {
            if (!side) {
                side.emplace();
            }
            Blocks& theirs = sides[slot];
            theirs = mine;
            here = CutForHere(theirs);
            side->Start([&beside, &theirs] {
                for (const auto& block : theirs) {
                    beside.Side(block.first, block.second);
                }
            });
            busy = true;
            slot ^= 1;
        }
        for (const auto& block : mine) {
            first(block.first, block.second);
        }
        if (!here.second.empty()) {
            beside.Here(here.first, here.second);
        }
        if (got < kHistoryChunk) {
            break;
        }
    }
    if (busy) {
        side->Wait();
        beside.Join();
    }
    if (std::ferror(stream) != 0) {
        Fail(what, LastErrno());
    }
    Close(in.stream, what);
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

// The lines of both, in order, each once.
std::vector<std::uint64_t> MergedLines(const std::vector<std::uint64_t>& some,
                                       const std::vector<std::uint64_t>& others) {
    std::vector<std::uint64_t> lines;
    lines.reserve(some.size() + others.size());
    std::set_union(some.begin(), some.end(), others.begin(), others.end(),
                   std::back_inserter(lines));
    return lines;
}

// The table of the lines before from, to go before one made from there on.
LineTable TableBefore(const std::filesystem::path& file, std::uint64_t from,
                      std::size_t mostLines) {
    LineTable head(mostLines);
    EachBlock(
        file,
        [&head, from](std::uint64_t at, std::string_view block) {
            if (at < from) {
                head.Add(at, block);
            }
        },
        from + kHistoryChunk);  // a chunk past from, for the line carried across it
    return head;
}

// The lines of head and of tail, which follows it, that kept names, and the gaps of both.
struct TableLines {
    std::vector<std::uint64_t> Starts;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> Gaps;
};

TableLines LinesOf(const LineTable& head, const LineTable& tail, const KeptPrints& kept) {
    TableLines lines{head.Matching(kept), head.Gaps()};
    const std::vector<std::uint64_t> later = tail.Matching(kept);
    lines.Starts.insert(lines.Starts.end(), later.begin(), later.end());
    if (head.Started() && head.End() != tail.Begin()) {
        lines.Gaps.emplace_back(head.End(), tail.Begin());
    }
    lines.Gaps.insert(lines.Gaps.end(), tail.Gaps().begin(), tail.Gaps().end());
    return lines;
}

PlayerHistory ReadHistoryFor(const std::filesystem::path& file, std::string_view text,
                             const HistoryReading& how,
                             const std::function<void()>& afterFirstReading) {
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
    LineTable table(how.MostTableLines);
    std::optional<ScannedLines> scanned;  // the end of a chunk's lines, for the table in turn
    // The table costs more than the search: it is made beside it, from the same chunks, once
    // there are many texts to look for, and the lines before are added after. A log so large
    // that its lines would pass the table's cap is never tabled: the table would cost its
    // memory and then be dropped.
    std::error_code sizeError;
    const std::uintmax_t bytes = std::filesystem::file_size(file, sizeError);
    const bool fits = sizeError || bytes / kTableLineBytes <= how.MostTableLines;
    // Past the table's texts, the table finds their lines: they are not searched for too.
    TextsMet met(fits ? std::min(kMostTexts, how.TableAfterTexts) : kMostTexts, kMostFound);
    auto many = [&wanted, &how, fits] {
        return fits && (wanted.Names.size() > how.TableAfterTexts ||
                        wanted.Addresses.size() > how.TableAfterTexts);
    };
    EachBlockBeside(
        file,
        [&](std::uint64_t at, std::string_view block) {
            wanted.End = at + block.size();
            for (const std::string_view line : prefilter.Candidates(block)) {
                Pick(line, needle, keep, prints, wanted.Names, wanted.Addresses);
                if (wanted.AllFound) {
                    wanted.Found.push_back(at +
                                           static_cast<std::uint64_t>(line.data() - block.data()));
                    wanted.AllFound = wanted.Found.size() <= kMostFound;
                }
            }
            met.Search(at, block, wanted.Names, wanted.Addresses);
        },
        BesideWork{[&table](std::uint64_t at, std::string_view block) { table.Add(at, block); },
                   [&scanned](std::uint64_t at, std::string_view block) {
                       scanned = ScanForTable(at, block);
                   },
                   [&table, &scanned] {
                       if (scanned) {
                           table.Add(*scanned);
                           scanned.reset();
                       }
                   },
                   many});
    if (afterFirstReading) {
        afterFirstReading();
    }
    LineTable head(0);  // the lines before the table was begun
    if (table.Started() && table.Complete() && table.Begin() > 0) {
        head = TableBefore(file, table.Begin(), how.MostTableLines - table.Lines());
    }
    const bool byTable = table.Started() && table.Complete() && head.Complete();
    if (!wanted.AllFound || byTable) {
        wanted.Found = {};
    }
    // The texts' lines were found in the first reading: only theirs are fetched, the first
    // time; once more addresses are learned, the whole log is searched again for them all.
    bool byMet = !byTable && wanted.AllFound && prefilter.Narrows() && met.Usable();
    if (byMet && met.HeadEnd() > 0) {
        EachBlock(
            file, [&met](std::uint64_t at, std::string_view block) { met.Before(at, block); },
            met.HeadEnd());
    }
    while (true) {
        PlayerHistory history(keep);
        bool exact = false;
        if (byMet) {
            exact = FollowLinesAt(file, MergedLines(wanted.Found, met.Lines()), met.Gaps(),
                                  wanted.End, history);
            byMet = false;
        } else if (byTable) {
            // Every line's name and address are known by fingerprint: only theirs are fetched.
            const TableLines lines = LinesOf(head, table, prints);
            exact = FollowLinesAt(file, lines.Starts, lines.Gaps, wanted.End, history);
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
