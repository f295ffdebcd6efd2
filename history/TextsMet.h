#pragma once
// The lines that hold the kept players' names and addresses as written, searched for in the
// first reading's own blocks while they are held, each text from the block it was learned in
// on: the second reading then fetches those lines by offset instead of reading the log again.
// A text learned after the first block is looked for in the blocks before it by a reading of
// that head of the log alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyhawk {

// Adds the starts of the lines of block (whole lines) that hold one of texts as written.
void AddLinesHolding(std::string_view block, const std::vector<std::string>& texts,
                     std::vector<std::size_t>& starts);

class TextsMet {
  public:
    // At most this many texts and lines are followed so; past either the second reading reads
    // the whole log again.
    TextsMet(std::size_t mostTexts, std::size_t mostLines);

    // The next block of the first reading (whole lines, at its offset in the file), after its
    // lines taught the texts: each text is looked for from this block on, unless seen before.
    void Search(std::uint64_t at, std::string_view block, const std::vector<std::string>& names,
                const std::vector<std::string>& addresses);

    // Where the blocks the texts learned late were not looked for in end: the head of the log
    // to read again through Before, 0 when there is none.
    std::uint64_t HeadEnd() const;
    // A block of that head, as the first reading cut it.
    void Before(std::uint64_t at, std::string_view block);

    // False past the caps: the lines are not all known.
    bool Usable() const { return usable_; }
    // The starts of the lines found, in order, each once.
    std::vector<std::uint64_t> Lines() const;
    // The stretches between the first reading's blocks (a line too long to be the log's).
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& Gaps() const { return gaps_; }

  private:
    void Add(std::uint64_t at, std::string_view block, const std::vector<std::string>& texts);

    std::size_t mostTexts_;
    std::size_t mostLines_;
    bool usable_ = true;
    std::vector<std::pair<std::string, std::uint64_t>> texts_;  // each with where it is looked for
    std::vector<std::uint64_t> lines_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> gaps_;
    std::uint64_t end_ = 0;  // of the last block
};

}  // namespace tallyhawk
