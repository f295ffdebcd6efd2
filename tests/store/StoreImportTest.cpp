/*
 * Imports players.log files into a real scratch database and compares what the store gives back
 * with the log text itself. EventLines works out the expected lines from the raw log, and
 * StoredLines has the database rebuild each line from its row, so a column lost or altered on the
 * way in shows up as a difference. The fixture migrates the schema first, since the import needs
 * its tables. The tests then import a file again, as it is or grown, to prove that only new events
 * are added.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "ScratchStore.h"
#include "history/LogLine.h"
#include "store/ImportLog.h"
#include "store/Migrations.h"
#include "support/RandomPlayersLog.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

// The log's event lines as the store must give them back: without CR, in order.
std::vector<std::string> EventLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        LogColumns columns;
        LogStamp stamp;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A line is an event only when it splits into columns and its stamp parses. This has to
        // agree with the importer's own rule, or the counts compared below drift apart.
        if (SplitLogLine(line, columns) && ParseLogStamp(columns.Text[kTime], stamp)) {
            lines.push_back(ValidUtf8(line));
        }
    }
    return lines;
}

std::vector<std::string> StoredLines(const PgConnection& conn) {
    // SQL promises no row order without ORDER BY, and the tests compare the lines by position as
    // well as by content.
    const PgResult rows = conn.Exec(
        "SELECT tallyhawk.log_line(stamp, server_name, server, kind, number, name, team, "
        "address, kills, deaths, online, detail) FROM tallyhawk.events ORDER BY id");
    // EXPECT rather than ASSERT: a fatal assertion returns void and would not compile in a
    // function that returns a value.
    EXPECT_TRUE(rows.Ok()) << rows.Error();
    std::vector<std::string> lines;
    for (int i = 0; i < rows.Rows(); ++i) {
        lines.push_back(rows.Text(i, 0));
    }
    return lines;
}

class StoreImportTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(MigrateStore(conn, StoreMigrations()).Ok); }

    test::ScratchStore store;
    // Declared after store because it is built from it. Members are destroyed in reverse, so the
    // connection closes before the scratch store goes.
    PgConnection conn{store.OwnerConnection()};
    TempDir dir;
};

TEST_F(StoreImportTest, EveryEventOnceInTheLogsOrderAndASecondImportAddsNothing) {
    RandomLogShape shape;
    shape.Lines = 60000;  // more than one batch
    const std::string text = RandomPlayersLog(7, shape);
    WriteRawBytes(dir / "players.log", text);
    const std::vector<std::string> expected = EventLines(text);
    // Lines that are no events bring the 60000 down, so this makes sure that enough events are
    // left.
    ASSERT_GT(expected.size(), 50000U);

    std::vector<std::uint64_t> seen;
    const ImportOutcome first =
        ImportPlayersLog(conn, dir / "players.log",
                         [&seen](std::uint64_t done, std::uint64_t) { seen.push_back(done); });
    ASSERT_TRUE(first.Ok) << first.Problem;
    EXPECT_EQ(first.Added, expected.size());
    EXPECT_EQ(first.Lines - first.NoEvents, expected.size());
    ASSERT_GE(seen.size(), 2U);
    // Progress is counted in bytes, not lines: the last report must equal the size of the file.
    EXPECT_EQ(seen.back(), text.size());
    EXPECT_EQ(StoredLines(conn), expected);

    const ImportOutcome second = ImportPlayersLog(conn, dir / "players.log");
    ASSERT_TRUE(second.Ok) << second.Problem;
    EXPECT_EQ(second.Added, 0U);
    EXPECT_EQ(StoredLines(conn).size(), expected.size());
}

// Two lines alike in one second are two events; the same two read again are still two, and a
// third alike later in the log is a third.
TEST_F(StoreImportTest, LinesAlikeKeepTheirNumberAcrossImports) {
    const std::string join =
        "2026-12-15T10:00:00+01:00\tAlpha\t127.0.0.1:27001\tjoin\t2\tAnn\tIGI\t\t0\t0\t\n";
    const std::string other =
        "2026-12-15T10:00:00+01:00\tBeta\t127.0.0.1:27002\tjoin\t2\tAnn\tIGI\t\t0\t0\t\n";
    WriteRawBytes(dir / "players.log", join + other + join);
    ASSERT_TRUE(ImportPlayersLog(conn, dir / "players.log").Ok);
    EXPECT_EQ(StoredLines(conn).size(), 3U);
    WriteRawBytes(dir / "players.log", join + other + join + "torn\n" + join);
    // Of the three equal joins the first two match stored rows and only the last is new, so 3 rows
    // become 4. The torn line has no columns and goes to NoEvents.
    const ImportOutcome again = ImportPlayersLog(conn, dir / "players.log");
    ASSERT_TRUE(again.Ok) << again.Problem;
    EXPECT_EQ(again.Added, 1U);
    EXPECT_EQ(again.NoEvents, 1U);
    EXPECT_EQ(StoredLines(conn).size(), 4U);
}

TEST_F(StoreImportTest, TheCommandSaysWhatItDidAndWhyNot) {
    WriteRawBytes(dir / "players.log",
                  "2026-12-15T10:00:00+01:00\tAlpha\t127.0.0.1:27001\tjoin\t2\tAnn\tIGI\t\t0\t0\t\n"
                  "not a line\n");
    WriteRawBytes(dir / "store.cfg", store.OwnerConnection() + "\n");
    // Set explicitly, so that the file's mode does not depend on the umask the test runs under.
    std::filesystem::permissions(dir / "store.cfg", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunImportCommand(dir / "store.cfg", dir / "players.log", false, out, err), 0)
        << err.str();
    EXPECT_EQ(out.str(),
              "Read 2 lines: 1 new events, 0 already in the store, 1 lines that are no event.\n");
    EXPECT_EQ(err.str(), "");
    std::ostringstream none;
    // err is used again here. It was just shown to be empty, so the file name found in it comes
    // from this call.
    EXPECT_EQ(RunImportCommand(dir / "store.cfg", dir / "missing.log", false, none, err), 1);
    EXPECT_NE(err.str().find("missing.log"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tallyhawk
