#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "history/HashTables.h"

namespace tallyhawk {
namespace {

// The hash reads a text's bytes and no others: the same text amid other bytes hashes alike,
// and a text one byte or one length away hashes otherwise, at every length and place.
TEST(HashBytesTest, ReadsTheTextsBytesAndNoOthers) {
    const std::string text = "198.51.100.7:26001 [SAS]Renee_1333 and some more bytes";
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string_view alone(text.data(), length);
        const std::uint64_t hash = HashBytes(alone);
        for (const char around : {'\0', 'x', '\xFF'}) {
            for (std::size_t before = 0; before < 9; ++before) {
                const std::string amid =
                    std::string(before, around) + std::string(alone) + std::string(9, around);
                EXPECT_EQ(HashBytes(std::string_view(amid).substr(before, length)), hash)
                    << length << " bytes after " << before;
            }
        }
        std::set<std::uint64_t> others{hash, HashBytes(text.substr(0, length + 1))};
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed(alone);
            changed[at] = static_cast<char>(changed[at] ^ 0x01);
            others.insert(HashBytes(changed));
        }
        EXPECT_EQ(others.size(), length + 2) << length << " bytes";
    }
}

}  // namespace
}  // namespace tallyhawk
