/*
 * Checks how a server list is parsed from lines, three per entry (name, host, port), and how one
 * entry is cut out by its index. The parsing tests write config.cfg in a temporary folder, read it
 * back as lines, parse them and compare the result as tuples. The removal tests work on lines in
 * memory, with no file. The last test joins both halves: write, read, remove, replace, then read
 * and parse again.
 */
#include "serverlist/ServerTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "serverlist/TextFile.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using Lines = std::vector<std::string>;
using Entry = std::tuple<std::string, std::string, std::string>;

// Joins the three parallel lists into one tuple per entry, so that a single comparison covers
// names, hosts and ports. The sizes are compared first because the loop stops at Count() and would
// not notice a host or port list that is too long.
std::vector<Entry> Entries(const ServerTable& table) {
    EXPECT_EQ(table.ServerHosts.size(), table.ServerNames.size());
    EXPECT_EQ(table.ServerPorts.size(), table.ServerNames.size());
    std::vector<Entry> entries;
    for (int i = 0; i < table.Count(); ++i) {
        entries.emplace_back(table.ServerNames[i], table.ServerHosts[i], table.ServerPorts[i]);
    }
    return entries;
}

class ServerTableTest : public ::testing::Test {
  protected:
    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::filesystem::path file = dir / "config.cfg";

    // Takes raw bytes rather than lines, so a case can end without a line break or hold nothing at
    // all.
    ServerTable ParseFile(const std::string& bytes) {
        WriteRawBytes(file, bytes);
        return ParseServerTable(ReadLines(file));
    }
};

TEST_F(ServerTableTest, DefaultFileHoldsThreeLoopbackEntries) {
    WriteLines(file, DefaultServerLines());
    EXPECT_EQ(Entries(ParseServerTable(ReadLines(file))),
              (std::vector<Entry>{{"Selection!", "127.0.0.1", "26001"},
                                  {"Local test server", "localhost", "30000"},
                                  {"Loopback spare", "127.0.0.1", "26001"}}));
}

TEST_F(ServerTableTest, ReadsEntriesOfThreeLines) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Entry> entries;
    };
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"two entries", "A\r\nh1\r\n1\r\nB\r\nh2\r\n2\r\n", {{"A", "h1", "1"}, {"B", "h2", "2"}}},
        {"ends after a name", "A\r\nh1\r\n1\r\nB\r\n", {{"A", "h1", "1"}, {"B", "", ""}}},
        {"ends after a host without break", "A\r\nh1", {{"A", "h1", ""}}},
        {"blank lines after the last entry",
         "A\r\nh1\r\n1\r\n\r\n\r\n\r\n\r\n",
         {{"A", "h1", "1"}, {"", "", ""}, {"", "", ""}}},
        {"empty first line", "\r\nh1\r\n1\r\n", {{"", "h1", "1"}}},
        {"empty host kept in place",
         "A\r\n\r\n1\r\nB\r\nh2\r\n2\r\n",
         {{"A", "", "1"}, {"B", "h2", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Entries(ParseFile(c.bytes)), c.entries);
    }
}

TEST_F(ServerTableTest, KeepsEveryEntryOfALongList) {
    Lines lines;
    std::vector<Entry> expected;
    for (int i = 0; i < 40; ++i) {
        const Entry entry{"server " + std::to_string(i), "127.0.0.1", std::to_string(26000 + i)};
        lines.insert(lines.end(), {std::get<0>(entry), std::get<1>(entry), std::get<2>(entry)});
        expected.push_back(entry);
    }
    WriteLines(file, lines);
    EXPECT_EQ(Entries(ParseServerTable(ReadLines(file))), expected);
}

TEST(RemoveServerLinesTest, TakesOutOnlyTheLinesOfOneEntry) {
    const Lines three = {"A", "ha", "1", "B", "hb", "2", "C", "hc", "3"};
    struct Case {
        const char* name;
        Lines lines;
        int k;
        Lines expected;
    };
    // Entry k begins at index 3k and takes up to three lines. With k = 1, nine lines lose indexes
    // 3 to 5, while the four lines A, ha, 1, B lose only index 3.
    const std::vector<Case> cases = {
        {"first", three, 0, {"B", "hb", "2", "C", "hc", "3"}},
        {"middle", three, 1, {"A", "ha", "1", "C", "hc", "3"}},
        {"last", three, 2, {"A", "ha", "1", "B", "hb", "2"}},
        {"only", {"A", "ha", "1"}, 0, {}},
        {"empty lines inside kept entries stay",
         {"A", "", "1", "B", "hb", "2", "", "hc", ""},
         1,
         {"A", "", "1", "", "hc", ""}},
        {"wholly empty entry stays",
         {"A", "ha", "1", "", "", "", "C", "hc", "3"},
         0,
         {"", "", "", "C", "hc", "3"}},
        {"wholly empty entry removed when chosen",
         {"A", "ha", "1", "", "", "", "C", "hc", "3"},
         1,
         {"A", "ha", "1", "C", "hc", "3"}},
        {"empty trailing lines stay",
         {"A", "ha", "1", "B", "hb", "2", "", ""},
         0,
         {"B", "hb", "2", "", ""}},
        {"cut-short last entry kept",
         {"A", "ha", "1", "B", "hb", "2", "C"},
         0,
         {"B", "hb", "2", "C"}},
        {"cut-short last entry removed: its name", {"A", "ha", "1", "B"}, 1, {"A", "ha", "1"}},
        {"cut-short last entry removed: name and host",
         {"A", "ha", "1", "B", "hb"},
         1,
         {"A", "ha", "1"}},
        {"cut-short entry of empty lines removed", {"A", "ha", "1", ""}, 1, {"A", "ha", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoveServerLines(c.lines, c.k), c.expected);
    }
}

TEST(RemoveServerLinesTest, RejectsAnEntryTheLinesDoNotHold) {
    const Lines nine(9, "x");
    const Lines five(5, "x");
    // An entry exists only if its first line does. Nine lines end with entry 2, as entry 3 would
    // begin at index 9; five lines hold a cut-short entry 1, but entry 2 would begin at index 6.
    const std::vector<std::pair<Lines, int>> cases = {
        {nine, -1}, {nine, 3}, {five, 2}, {{}, 0}, {{"A", "ha"}, 1}};
    for (const auto& [lines, k] : cases) {
        SCOPED_TRACE(testing::Message() << lines.size() << " lines, entry " << k);
        EXPECT_THROW(RemoveServerLines(lines, k), std::out_of_range);
    }
}

TEST_F(ServerTableTest, RemovedEntryIsGoneFromTheFile) {
    WriteLines(file, DefaultServerLines());
    // The file is read in full before it is replaced, since the argument is evaluated before the
    // call.
    ReplaceLines(file, RemoveServerLines(ReadLines(file), 1));
    EXPECT_EQ(Entries(ParseServerTable(ReadLines(file))),
              (std::vector<Entry>{{"Selection!", "127.0.0.1", "26001"},
                                  {"Loopback spare", "127.0.0.1", "26001"}}));
}

}  // namespace
}  // namespace tallyhawk
