#pragma once
// Which lines of players.log may hold a search text, found by a byte search over the raw file
// before any line is parsed. It must never miss a line: the search is without case or accents
// (history/Fold.h), so "renee" is in "Renée" although those bytes are not, and a name is
// escaped in the file. What it can say for sure (folded text, ASCII bytes, line by line):
// - a character other than a letter folds only from itself, so a run of them in the text
//   stands in the raw line as it is (the longest run is the fastest to look for);
// - a letter comes from itself in either case or from a two-byte Latin letter (lead byte C3 to
//   C5), so the whole text stands in the line without regard to case unless such a letter is
//   within reach, where a few bytes are folded and searched;
// - an escape \xNN made by hand may stand for any character: such lines always count.
// A text with anything else (a backslash, a control character, a letter outside ASCII once
// folded) is not narrowed: every line may hold it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {

class LinePrefilter {
  public:
    explicit LinePrefilter(std::string_view folded);  // FoldForSearch of the text

    bool Narrows() const { return mode_ != Mode::Every; }

    // The lines of block (whole lines, each ending in LF) that may hold the text, in order.
    std::vector<std::string_view> Candidates(std::string_view block) const;

  private:
    enum class Mode { Every, Run, Letters };
    void Add(std::string_view block, std::size_t at, std::vector<std::size_t>& starts) const;
    void Accented(std::string_view block, std::vector<std::size_t>& starts) const;

    Mode mode_ = Mode::Every;
    std::string text_;  // folded
    std::string find_;  // what is looked for: the run, or the whole text
};

// Where pattern stands in bytes from from on, ASCII letters of a lower-case pattern in either
// case when anyCase; npos when nowhere.
std::size_t FindBytes(std::string_view bytes, std::string_view pattern, bool anyCase,
                      std::size_t from = 0);

}  // namespace tallyhawk
