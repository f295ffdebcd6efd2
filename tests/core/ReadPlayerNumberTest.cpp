#include "status/ReadPlayerNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyhawk {
namespace {

using namespace std::string_literals;

struct NumberCase {
    std::string Text;
    int Position;
    int Fallback;
    int Expected;
};

TEST(ReadPlayerNumberTest, ReadsTwoCharactersThenOneThenFallsBack) {
    const std::vector<NumberCase> cases = {
        {"player_7", 8, 99, 7},  // last character of the text
        {"player_12", 8, 99, 12},
        {"player_05", 8, 99, 5},
        {"player_123", 8, 99, 12},  // only two characters are read
        {"player_q1", 8, 99, 99},   // a letter first
        {"player_x1", 8, 99, 1},    // but x introduces a hex number
        {"player_7x", 8, 99, 7},    // two fail, one converts
        {"player_", 8, 99, 99},     // nothing at the position
        {"player_", 8, -4, -4},     // the fallback is the caller's
        {"", 1, 42, 42},
        {"ab", 3, 42, 42},  // beyond the end
        {"9", 1, 0, 9},
        {" 5", 1, 0, 5},       // leading blank is allowed
        {"5 ", 1, 0, 5},       // trailing blank is not: one character
        {"-3", 1, 0, -3},      // lenient conversion takes a sign
        {"$f", 1, 0, 15},      // and a hex number
        {"p_4\0"s, 3, 99, 4},  // a NUL ends the two characters
        {"45", 0, 99, 4},      // only positions inside the text count
        {"45", -5, 99, 99},
        {"player_88", 8, 99, 88},
        {"player_1\\", 8, 99, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text) + " at " + std::to_string(c.Position));
        EXPECT_EQ(ReadPlayerNumber(c.Text, c.Position, c.Fallback), c.Expected);
    }
}

}  // namespace
}  // namespace tallyhawk
