#include "status/ByteScan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {
namespace {

std::vector<std::size_t> Found(std::string_view text, char c) {
    ByteFinder finder(text, c);
    std::vector<std::size_t> found;
    for (auto at = finder.Next(); at != std::string_view::npos; at = finder.Next()) {
        found.push_back(at);
    }
    EXPECT_EQ(finder.Next(), std::string_view::npos);  // and stays done
    return found;
}

// Texts of every length up to 40 whose other bytes differ from the one sought in a bit or
// two (0xDC is the backslash with its high bit set), so a word-wide compare that let one byte
// spill into its neighbour, or matched the padding after the text, would show.
TEST(ByteScanTest, FinderHandsOutEveryPositionInOrder) {
    const std::string bytes = {
        '\\', '\\', static_cast<char>(0xDC), ']', '\0', static_cast<char>(0xFF), 'a', '\x7F'};
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        std::string text(static_cast<std::size_t>(round % 41), ' ');
        for (char& c : text) {
            c = bytes[random() % bytes.size()];
        }
        for (const char sought : {'\\', '\0'}) {
            std::vector<std::size_t> expected;
            for (std::size_t at = 0; at < text.size(); ++at) {
                if (text[at] == sought) {
                    expected.push_back(at);
                }
            }
            ASSERT_EQ(Found(text, sought), expected) << testing::PrintToString(text);
        }
    }
}

}  // namespace
}  // namespace tallyhawk
