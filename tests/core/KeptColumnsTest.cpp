#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/KeptColumns.h"

namespace tallyhawk {
namespace {

// A join line of Alpha with this name and address column, padded in its server's name so the
// columns fall at other places of the scan's 64-byte steps.
std::string Line(const std::string& name, const std::string& address, std::size_t pad = 0) {
    return "2026-12-15T10:00:00+01:00\tAlpha" + std::string(pad, ' ') +
           "\t127.0.0.1:27001\tjoin\t3\t" + name + "\tIGI\t" + address + "\t0\t0\t\n";
}

HistoryKeep Kept() {
    HistoryKeep keep;
    keep.All = false;
    keep.Addresses.Insert(TextKey("198.51.100.7"));
    keep.Names.Set(TextKey("Kept\\tOne"), 0);  // as the log writes a tab in a name
    return keep;
}

struct ColumnCase {
    const char* What;
    std::string Line;
    bool ByName;     // kept when names count
    bool ByAddress;  // kept by its address alone
};

TEST(KeptColumnsTest, TellsKeptLinesByTheirColumns) {
    const std::vector<ColumnCase> cases = {
        {"number and port", Line("X", "#3 198.51.100.7:20003"), true, true},
        {"bare address", Line("X", "198.51.100.7"), true, true},
        {"number, no port", Line("X", "#3 198.51.100.7"), true, true},
        {"a longer address", Line("X", "#3 198.51.100.70:20003"), false, false},
        {"a shorter one", Line("X", "#3 198.51.100.:7"), false, false},
        {"leading zero: no address", Line("X", "#3 198.051.100.7:1"), false, false},
        {"no address", Line("X", ""), false, false},
        {"kept address after another", Line("X", "#3 192.0.2.1:5 198.51.100.7"), false, false},
        {"found in the listing", Line("X", "at 198.51.100.7:5"), true, true},
        {"number without a space", Line("X", "#198.51.100.7"), true, true},
        {"kept name, escaped tab", Line("Kept\\tOne", "#3 192.0.2.1:5"), true, false},
        {"a tab itself moves the columns", Line("Kept\tOne", "#3 192.0.2.1:5"), false, false},
        {"cut before the address", "2026-12-15T10:00:00+01:00\tAlpha\tx\tjoin\n", true, true},
        {"cut inside the address", "2026-12-15\ta\tb\tc\td\tX\tIGI\t198.51", true, true},
    };
    const HistoryKeep keep = Kept();
    for (const ColumnCase& c : cases) {
        for (const bool names : {false, true}) {
            std::vector<std::size_t> starts;
            AddKeptLines(c.Line, keep, names, starts);
            const bool kept = names ? c.ByName : c.ByAddress;
            EXPECT_EQ(starts, kept ? std::vector<std::size_t>{0} : std::vector<std::size_t>{})
                << c.What << (names ? ", names counting" : "");
        }
    }
}

// Many lines in one block, their tabs and ends at every place of the scan's steps.
TEST(KeptColumnsTest, FindsEachKeptLineOfABlock) {
    const HistoryKeep keep = Kept();
    std::string block;
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < 200; ++i) {
        if (i % 7 == 3) {
            expected.push_back(block.size());
            block += Line("P" + std::to_string(i), "#3 198.51.100.7:" + std::to_string(i), i % 64);
        } else {
            block += Line("P" + std::to_string(i), "#3 198.51.100." + std::to_string(i + 8) + ":1",
                          i % 64);
        }
    }
    expected.push_back(block.size());
    block += "2026-12-15T10:00";  // an unfinished last line
    std::vector<std::size_t> starts;
    AddKeptLines(block, keep, true, starts);
    EXPECT_EQ(starts, expected);
}

}  // namespace
}  // namespace tallyhawk
