#pragma once
// Each line of the log as a first reading met it: where it starts, and a 32-bit fingerprint of
// its name and of its bare address as written. A later reading then fetches only the lines
// that may be the kept players' (and their addresses' other names') without reading the rest.
// A fingerprint only narrows: every line it lets through is parsed, so a collision costs a
// read, never a miss. Twelve bytes a line, so a table holds at most a cap of lines.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyhawk {

// The fingerprints of the kept players' names (as written) and of their bare addresses.
struct KeptPrints {
    std::vector<std::uint32_t> Names;
    std::vector<std::uint32_t> Addresses;
};

// A block's lines as a table takes them, found apart (on another thread) to be added in turn.
struct ScannedLines {
    std::uint64_t At = 0;               // where the block starts
    std::uint64_t End = 0;              // and ends
    std::vector<std::uint32_t> Starts;  // from At; a block is far less than 4 GB
    std::vector<std::uint32_t> Names;
    std::vector<std::uint32_t> Addresses;
};

// The lines of block, starting at byte at of the file, for LineTable::Add.
ScannedLines ScanForTable(std::uint64_t at, std::string_view block);

class LineTable {
  public:
    explicit LineTable(std::size_t mostLines);
    ~LineTable();
    LineTable(LineTable&&) noexcept;
    LineTable& operator=(LineTable&&) noexcept;

    // The next whole lines (each ending in LF), block starting at byte at of the file. Bytes
    // between the last block and this one (a line too long to be one of the log's) are a gap.
    void Add(std::uint64_t at, std::string_view block);
    // The same, of lines scanned apart.
    void Add(const ScannedLines& lines);

    // False once the log had more lines than the cap (or a gap too wide to count): then the
    // table holds nothing.
    bool Complete() const { return complete_; }
    std::size_t Lines() const { return lines_; }
    std::uint64_t Begin() const { return begin_; }  // of the first block
    std::uint64_t End() const { return end_; }      // of the last block
    bool Started() const { return started_; }

    // The starts of the lines, in order, whose name or bare address has one of kept's
    // fingerprints, and of those cut short before the end of their address.
    std::vector<std::uint64_t> Matching(const KeptPrints& kept) const;

    // The stretches left out between blocks, in order: [first, second).
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& Gaps() const { return gaps_; }

  private:
    struct Page;
    // Whether the lines of the block from at to end are to be added; notes its place.
    bool Place(std::uint64_t at, std::uint64_t end);
    void Push(std::uint64_t start, std::uint32_t name, std::uint32_t address);
    void Drop();

    std::size_t mostLines_;
    bool complete_ = true;
    bool started_ = false;     // a block was added
    std::uint64_t begin_ = 0;  // where the first block started
    std::size_t lines_ = 0;
    std::uint64_t end_ = 0;  // where the last block ended
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> gaps_;
};

// The fingerprint of a text (a name as written, a bare address): its length and its first and
// last eight bytes, so it costs two multiplications whatever its length. And that of the
// address BareListedAddress reads from an address column (the empty one's when there is
// none), the bytes up to readable there to be read. A line cut short gets kAnyLine.
std::uint32_t TextPrint(std::string_view text);
std::uint32_t AddressPrint(std::string_view field, const char* readable);
inline constexpr std::uint32_t kAnyLine = 0;

}  // namespace tallyhawk
