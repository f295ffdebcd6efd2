/*
 * Counts unreadable lines while storing only the first few numbers, and words the count as a short
 * text.
 */
#include "files/LineTally.h"

namespace tallyhawk {

void LineTally::Add(int number, const std::string& why) {
    // Total is still 0 only on the first call, so later reasons never replace the first, even an
    // empty one.
    if (Total == 0) {
        FirstWhy = why;
    }
    if (First.size() < kLinesNamed) {
        First.push_back(number);
    }
    ++Total;
}

std::string WhichLines(const LineTally& tally) {
    if (tally.Total == 1) {
        return "line " + std::to_string(tally.First.front());
    }
    std::string text = std::to_string(tally.Total) + " lines (";
    for (std::size_t i = 0; i < tally.First.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(tally.First[i]);
    }
    // After 12 calls First holds 10 numbers and Total is 12, which gives "and 2 more".
    if (tally.Total > tally.First.size()) {
        text += " and " + std::to_string(tally.Total - tally.First.size()) + " more";
    }
    return text + ")";
}

}  // namespace tallyhawk
