/*
 * Writes a small player log into a temporary folder, runs the history command on it with different
 * search texts, and compares its status, output and error text byte for byte. A found player gives
 * one summary line followed by that player's session lines. A search without a match prints
 * nothing, and an unreadable log is reported on the error stream alone.
 */
#include "history/HistoryCommand.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tallyhawk {
namespace {

// Renée's first line is "seen", not "join", so her start is unknown and the results say "at
// least". Tab\tName joins at 10:05 and has no "leave", so that session counts as still on at the
// last logged time, 10:30. The name holds a backslash and a "t", the log's escaped tab.
const std::string kLog =
    "time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline\n"
    "2026-12-15T10:00:00+01:00\tAlpha\t127.0.0.1:27001\tseen\t1\tRenée\tIGI\t\t0\t0\t\n"
    "2026-12-15T10:05:00+01:00\tAlpha\t127.0.0.1:27001\tjoin\t2\tTab\\tName\tIGI\t#02 "
    "192.0.2.7:1\t0\t0\t\n"
    "2026-12-15T10:30:00+01:00\tAlpha\t127.0.0.1:27001\tleave\t1\tRenée\tIGI\t#01 "
    "192.0.2.7:9\t4\t2\t\n";

struct CommandCase {
    std::string Text;
    int Status;
    std::string Out;
};

TEST(HistoryCommandTest, PrintsPlayersThenTheirSessions) {
    TempDir dir;
    WriteRawBytes(dir / "players.log", kLog);
    const std::vector<CommandCase> cases = {
        {"RENEE", kHistoryFound,
         "player\tRenée\t1 session\tonline at least 0:30:00\tfirst 2026-12-15T10:00:00+01:00\t"
         "last 2026-12-15T10:30:00+01:00\taddresses 192.0.2.7\tservers Alpha (127.0.0.1:27001)\t"
         "also seen as Tab\\tName\n"
         "session\tRenée\tsince at least 2026-12-15T10:00:00+01:00\tuntil "
         "2026-12-15T10:30:00+01:00\tat least 0:30:00\t192.0.2.7\tkills 4 deaths 2\t"
         "127.0.0.1:27001\tAlpha\n"},
        {"b\tn", kHistoryFound,
         "player\tTab\\tName\t1 session\tonline at least 0:25:00\tfirst "
         "2026-12-15T10:05:00+01:00\tlast 2026-12-15T10:30:00+01:00 (still on)\taddresses "
         "192.0.2.7\tservers Alpha (127.0.0.1:27001)\talso seen as Renée\n"
         "session\tTab\\tName\tsince 2026-12-15T10:05:00+01:00\tstill on at "
         "2026-12-15T10:30:00+01:00\tat least 0:25:00\t192.0.2.7\tkills 0 deaths 0\t"
         "127.0.0.1:27001\tAlpha\n"},
        {"nobody", kHistoryNothing, ""},
    };
    for (const CommandCase& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHistoryCommand(c.Text, dir / "players.log", out, err), c.Status) << c.Text;
        EXPECT_EQ(out.str(), c.Out) << c.Text;
        EXPECT_EQ(err.str(), "") << c.Text;
    }
}

// No log is written into the folder, so opening it fails with ENOENT.
TEST(HistoryCommandTest, AFileThatCannotBeReadIsNamed) {
    TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunHistoryCommand("x", dir / "players.log", out, err), kHistoryUnreadable);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "tallyhawk: Cannot open " + Quoted(dir / "players.log") +
                             " for reading: " + ErrorText(ENOENT) + "\n");
}

}  // namespace
}  // namespace tallyhawk
