#pragma once
// The lines of a user's file that could not be read, told in one report however many there are:
// a file of a hundred thousand broken lines must not bury the console box.
#include <cstddef>
#include <string>
#include <vector>

namespace tallyhawk {

inline constexpr std::size_t kLinesNamed = 10;

struct LineTally {
    std::vector<int> First;  // the first ten numbers, from 1
    std::size_t Total = 0;
    std::string FirstWhy;  // why the first could not be read, when the reader says
    void Add(int number, const std::string& why = {});
    bool operator==(const LineTally&) const = default;
};

// "line 7", "3 lines (4, 7, 9)", "12 lines (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more)".
std::string WhichLines(const LineTally& tally);

}  // namespace tallyhawk
