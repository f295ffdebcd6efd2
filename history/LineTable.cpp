/*
 * Turns blocks of log text into a compact table of line starts and fingerprints, and later answers
 * which lines may concern the kept players. ScanLines finds the lines and their prints; they reach
 * the table through Add, or through ScanForTable, which touches no table and so can run apart.
 * Place records where each block lies and Push stores its lines in fixed-size pages. Once Push
 * meets a limit it empties the table for good, and later blocks are ignored.
 */
#include "history/LineTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "history/ByteMarks.h"
#include "history/LogLine.h"
#include "model/ListingAddress.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kPageLines = std::size_t{1} << 16;

// A fingerprint set, with one bit of 65536 per member in front of it: most lines are told
// apart by that bit alone.
class PrintSet {
  public:
    explicit PrintSet(const std::vector<std::uint32_t>& prints) {
        for (const std::uint32_t print : prints) {
            // The low 16 bits of a print pick the bit: for 0x2345 that is word 0x2345 >> 6 = 141,
            // bit 0x2345 & 63 = 5. Prints that share those bits share the bit, so Contains still
            // searches the sorted list.
            bits_[(print & 0xFFFF) >> 6] |= std::uint64_t{1} << (print & 63);
            prints_.push_back(print);
        }
        std::sort(prints_.begin(), prints_.end());
    }

    // Whether print may be one of them: its bit alone, most lines told apart without a branch.
    std::uint64_t MayHold(std::uint32_t print) const {
        return bits_[(print & 0xFFFF) >> 6] >> (print & 63) & 1;
    }

    bool Contains(std::uint32_t print) const {
        return MayHold(print) != 0 && std::binary_search(prints_.begin(), prints_.end(), print);
    }

  private:
    std::array<std::uint64_t, 1024> bits_{};
    std::vector<std::uint32_t> prints_;
};

// The columns of one line as the scan meets its tabs.
struct LineScan {
    std::size_t Start = 0;
    int Tabs = 0;
    std::size_t Name = 0;
    std::size_t NameEnd = 0;
    std::size_t Address = 0;
    // Both prints stay kAnyLine until the tab after the address is met, which is how a line cut
    // short is marked.
    std::uint32_t NamePrint = kAnyLine;
    std::uint32_t AddressPrint = kAnyLine;
};

}  // namespace

struct LineTable::Page {
    std::uint64_t Base = 0;  // the first line's start; the others are less than 4 GB on
    std::array<std::uint32_t, kPageLines> Starts;  // from Base
    std::array<std::uint32_t, kPageLines> Names;
    std::array<std::uint32_t, kPageLines> Addresses;
};

std::uint32_t TextPrint(std::string_view text) {
    const char* at = text.data();
    const std::size_t size = text.size();
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (size >= 8) {
        std::memcpy(&first, at, 8);
        // From 8 to 15 bytes the two reads overlap, so no length needs a loop. Past 16 bytes the
        // middle is ignored: texts of one length with the same ends share a print.
        std::memcpy(&last, at + size - 8, 8);
    } else if (size >= 4) {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        std::memcpy(&a, at, 4);
        std::memcpy(&b, at + size - 4, 4);
        first = a;
        last = b;
    } else if (size > 0) {
        first = static_cast<unsigned char>(at[0]) | static_cast<unsigned char>(at[size / 2]) << 8 |
                static_cast<unsigned char>(at[size - 1]) << 16;
    }
    std::uint64_t h = (first * 0x9E3779B97F4A7C15ULL) ^ (last * 0xBF58476D1CE4E5B9ULL) ^
                      ((size + 1) * 0x94D049BB133111EBULL);
    h = (h ^ h >> 31) * 0xD6E8FEB86659FD93ULL;  // a product's low bits see only the low bytes
    const auto print = static_cast<std::uint32_t>(h >> 32);
    return print == kAnyLine ? print + 1 : print;  // kAnyLine is for lines cut short
}

std::uint32_t AddressPrint(std::string_view field, const char* readable) {
    std::string_view listed = field;
    if (!listed.empty() && listed[0] == '#') {
        // Without a space, find gives npos and npos + 1 wraps to 0, so nothing is removed.
        listed.remove_prefix(std::min(listed.find(' ') + 1, listed.size()));
    }
    listed = listed.substr(0, listed.find(':'));
    // The wide check is used when at least 16 bytes can be read from the address on, even past its
    // column; near the end of the block the plain one takes over.
    const bool wide = readable - listed.data() >= 16;
    if (wide ? IsBareIpv4Wide(listed.data(), listed.size()) : IsBareIpv4(listed)) {
        return TextPrint(listed);
    }
    return TextPrint(field.empty() ? std::string() : ListingIpv4(field));
}

LineTable::LineTable(std::size_t mostLines) : mostLines_(mostLines) {}
LineTable::~LineTable() = default;
LineTable::LineTable(LineTable&&) noexcept = default;
LineTable& LineTable::operator=(LineTable&&) noexcept = default;

void LineTable::Drop() {
    complete_ = false;
    lines_ = 0;
    pages_.clear();
    pages_.shrink_to_fit();
    gaps_ = {};
}

void LineTable::Push(std::uint64_t start, std::uint32_t name, std::uint32_t address) {
    if (!complete_) {
        return;
    }
    const std::size_t i = lines_ % kPageLines;
    // Starts are kept as 32-bit distances from the page's Base, so a line too far from it cannot
    // be stored and the whole table is given up. The first line of a page sets a new Base and
    // needs no such check.
    if (lines_ >= mostLines_ || (i > 0 && start - pages_.back()->Base > UINT32_MAX)) {
        Drop();
        return;
    }
    if (i == 0) {
        pages_.push_back(std::unique_ptr<Page>(new Page));  // no zeroing: each line is written
        pages_.back()->Base = start;
    }
    Page& page = *pages_.back();
    page.Starts[i] = static_cast<std::uint32_t>(start - page.Base);
    page.Names[i] = name;
    page.Addresses[i] = address;
    ++lines_;
}

namespace {

// Calls line(start, name print, address print) for each line of block, in order.
template <class Line>
void ScanLines(std::string_view block, Line&& found) {
    LineScan line;
    auto tab = [&](std::size_t i) {
        // Tab n opens column n, so the name ends at tab kName + 1 and the address at tab kAddress
        // + 1, where both prints are taken. The case labels must differ, so the address cannot
        // directly follow the name.
        switch (++line.Tabs) {
            case kName:
                line.Name = i + 1;
                break;
            case kName + 1:
                line.NameEnd = i;
                break;
            case kAddress:
                line.Address = i + 1;
                break;
            case kAddress + 1:
                line.NamePrint = TextPrint(block.substr(line.Name, line.NameEnd - line.Name));
                line.AddressPrint = AddressPrint(block.substr(line.Address, i - line.Address),
                                                 block.data() + block.size());
                break;
            default:
                break;
        }
    };
    auto end = [&](std::size_t i) {
        found(line.Start, line.NamePrint, line.AddressPrint);
        line = LineScan{};
        line.Start = i + 1;
    };
    EachMark(
        block, [&line] { return line.Tabs <= kAddress; }, tab, end);
    if (line.Start < block.size()) {
        // Even if its address was read, the last line without an LF gets kAnyLine, so Matching
        // lets it through.
        found(line.Start, kAnyLine, kAnyLine);  // no LF: cut short
    }
}

}  // namespace

bool LineTable::Place(std::uint64_t at, std::uint64_t end) {
    if (!complete_) {
        return false;
    }
    if (!started_) {
        started_ = true;
        begin_ = at;
    } else if (at != end_) {
        // Blocks at [0, 100) and [150, 200) leave the gap [100, 150); nothing before the first
        // block counts as one.
        gaps_.emplace_back(end_, at);
    }
    end_ = end;
    return true;
}

void LineTable::Add(std::uint64_t at, std::string_view block) {
    if (Place(at, at + block.size())) {
        ScanLines(block, [this, at](std::size_t start, std::uint32_t name, std::uint32_t address) {
            Push(at + start, name, address);
        });
    }
}

ScannedLines ScanForTable(std::uint64_t at, std::string_view block) {
    ScannedLines lines;
    lines.At = at;
    lines.End = at + block.size();
    ScanLines(block, [&lines](std::size_t start, std::uint32_t name, std::uint32_t address) {
        lines.Starts.push_back(static_cast<std::uint32_t>(start));
        lines.Names.push_back(name);
        lines.Addresses.push_back(address);
    });
    return lines;
}

// Blocks must be added in file order: within a page, a start before Base would wrap to a huge
// distance in Push and drop the table.
void LineTable::Add(const ScannedLines& lines) {
    if (Place(lines.At, lines.End)) {
        for (std::size_t i = 0; i < lines.Starts.size(); ++i) {
            Push(lines.At + lines.Starts[i], lines.Names[i], lines.Addresses[i]);
        }
    }
}

// A dropped table gives an empty result too, so ask Complete() before taking that to mean no line
// matches.
std::vector<std::uint64_t> LineTable::Matching(const KeptPrints& kept) const {
    const PrintSet names(kept.Names);
    const PrintSet addresses(kept.Addresses);
    std::vector<std::uint64_t> starts;
    for (std::size_t first = 0; first < lines_; first += kPageLines) {
        const Page& page = *pages_[first / kPageLines];
        // The last page may be part filled and the rest of it was never written, so reading stops
        // at the lines pushed: 70000 lines give counts of 65536 and 4464.
        const std::size_t count = std::min(kPageLines, lines_ - first);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t name = page.Names[i];
            const std::uint32_t address = page.Addresses[i];
            // Joined with | rather than || so that the usual line costs one branch; the exact
            // searches run for the few that pass.
            const std::uint64_t may = names.MayHold(name) | addresses.MayHold(address) |
                                      std::uint64_t{name == kAnyLine} |
                                      std::uint64_t{address == kAnyLine};
            if (may != 0 && (name == kAnyLine || address == kAnyLine || names.Contains(name) ||
                             addresses.Contains(address))) {
                starts.push_back(page.Base + page.Starts[i]);
            }
        }
    }
    return starts;
}

}  // namespace tallyhawk
