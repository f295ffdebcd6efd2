// With few names and addresses to look for, --history finds their lines in the chunks of its
// first reading and then fetches only those: a text learned late is looked for in the log's
// head again, a line carried across a chunk's end is found, and a log that grows or is cut
// before the lines are fetched answers as the whole history of what the first reading met.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "history/HistoryCommand.h"
#include "history/HistoryFile.h"
#include "history/PlayerHistory.h"
#include "history/TextsMet.h"
#include "support/HistoryReport.h"
#include "support/RandomPlayersLog.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

std::string Whole(const std::string& log, const std::string& text) {
    PlayerHistory history;
    history.Feed(log);
    return Report(history, text);
}

std::string Line(const std::string& time, const std::string& event, int number,
                 const std::string& name, const std::string& address,
                 const std::string& server = "Alpha\t127.0.0.1:27001") {
    return "2025-01-01T" + time + "+01:00\t" + server + '\t' + event + '\t' +
           std::to_string(number) + '\t' + name + "\tIGI\t#" + std::to_string(number) + ' ' +
           address + ":2000" + std::to_string(number) + "\t0\t0\t\n";
}

// Puts text in log from byte at on exactly, after a stray line (skipped) up to there.
void PlaceAt(std::string& log, std::size_t at, const std::string& text) {
    const std::size_t start = log.rfind('\n', at - 1) + 1;
    log.insert(start, std::string(at - start, 'z').append(text));
    if (at > start) {
        log[at - 1] = '\n';
    }
}

// A random log past two chunks.
std::string Filler(unsigned seed) {
    std::string log = RandomPlayersLog(seed, {30000, 60, false, 30});
    EXPECT_GT(log.size(), 2 * kHistoryChunk + 100000);
    return log;
}

TEST(HistoryTextsMetTest, FetchedLinesAnswerAsTheWholeHistory) {
    const std::string other = Line("10:00:00", "join", 4, "Other_4", "203.0.113.77") +
                              Line("10:05:00", "leave", 4, "Other_4", "203.0.113.77");
    const std::string keeper = Line("11:00:00", "join", 5, "Keeper_9", "203.0.113.77") +
                               Line("11:07:00", "leave", 5, "Keeper_9", "203.0.113.77");
    struct Case {
        const char* What;
        std::size_t OtherAt;
        std::size_t KeeperAt;
    };
    const std::vector<Case> cases = {
        // The address is learned two chunks on: the head is searched again for it.
        {"learned late", 100, 2 * kHistoryChunk + 5000},
        // Learned at once; the other name's line goes on past the first chunk's end.
        {"across a chunk's end", kHistoryChunk - 40, 200},
        {"learned late, across a chunk's end", kHistoryChunk - 40, kHistoryChunk + 9000},
        {"both in one block", 3000, 200},
    };
    TempDir dir;
    const auto file = dir / "players.log";
    for (const Case& c : cases) {
        std::string log = Filler(5);
        const bool otherFirst = c.OtherAt < c.KeeperAt;
        PlaceAt(log, std::min(c.OtherAt, c.KeeperAt), otherFirst ? other : keeper);
        PlaceAt(log, std::max(c.OtherAt, c.KeeperAt), otherFirst ? keeper : other);
        WriteRawBytes(file, log);
        const std::string report = Whole(log, "keeper");
        ASSERT_NE(report.find("also seen as Other_4"), std::string::npos) << c.What;
        EXPECT_EQ(Report(ReadHistoryFor(file, "keeper"), "keeper"), report) << c.What;
    }
}

// The log changes between the first reading and the fetching of its lines, while a kept
// player is on (on a server of his own) to the end of the log: every line is followed then,
// among others' that stay below the cap of open sessions.
TEST(HistoryTextsMetTest, ALogGrownOrCutMeanwhileAnswersAsWhatWasMet) {
    const std::string lone = "Lone\t127.0.0.1:27099";
    std::string log;
    for (int n = 0; log.size() < 2 * kHistoryChunk + 100000; ++n) {
        const std::string name = "Filler_" + std::to_string(n % 50);
        const std::string address = "192.0.2." + std::to_string(n % 50);
        log += Line("09:00:00", "join", n % 50, name, address) +
               Line("09:00:00", "leave", n % 50, name, address);
    }
    PlaceAt(log, 300, Line("11:00:00", "join", 5, "Keeper_9", "203.0.113.77", lone));
    PlaceAt(log, 2 * kHistoryChunk, Line("12:00:00", "join", 4, "Other_4", "203.0.113.77"));
    const std::string grown = Line("13:00:00", "leave", 5, "Keeper_9", "203.0.113.77", lone);
    const std::size_t cut = log.find("Other_4") + 3;  // inside the other name's line
    TempDir dir;
    const auto file = dir / "players.log";

    WriteRawBytes(file, log);
    const std::string met = Whole(log, "keeper");
    ASSERT_NE(met.find("also seen as Other_4"), std::string::npos);
    ASSERT_NE(met.find("still on"), std::string::npos);
    const PlayerHistory longer =
        ReadHistoryFor(file, "keeper", {}, [&] { WriteRawBytes(file, log + grown); });
    EXPECT_EQ(Report(longer, "keeper"), met);

    WriteRawBytes(file, log);
    const PlayerHistory shorter =
        ReadHistoryFor(file, "keeper", {}, [&] { WriteRawBytes(file, log.substr(0, cut)); });
    const std::string report = Report(shorter, "keeper");
    EXPECT_EQ(report, Whole(log.substr(0, cut), "keeper"));
    EXPECT_EQ(report.find("Other_4"), std::string::npos);
}

// The lines of each text from the block it was learned in on, and of the blocks before for
// a text learned late, each line once.
TEST(HistoryTextsMetTest, EachTextFromWhereItWasLearned) {
    const std::string block = "a 1.2\nb\nc 1.2 x\nd x\n";  // lines at 0, 6, 8 and 16
    TextsMet met(4, 100);
    met.Search(0, block, {}, {});
    met.Search(20, block, {}, {"1.2"});
    met.Search(40, block, {"x"}, {"1.2"});
    met.Search(60, block, {"x"}, {"1.2"});
    met.Search(100, block, {"x"}, {});  // after a line too long to be the log's
    EXPECT_EQ(met.HeadEnd(), 40u);
    met.Before(0, block);
    met.Before(20, block);
    ASSERT_TRUE(met.Usable());
    EXPECT_EQ(met.Lines(), (std::vector<std::uint64_t>{0, 8, 16, 20, 28, 36, 40, 48, 56, 60, 68, 76,
                                                       100, 108, 116}));
    EXPECT_EQ(met.Gaps(), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{80, 100}}));

    TextsMet few(1, 100);
    few.Search(0, block, {"x"}, {"1.2"});
    EXPECT_FALSE(few.Usable());
    TextsMet cramped(4, 3);
    cramped.Search(0, block, {"x"}, {"1.2"});
    EXPECT_FALSE(cramped.Usable());
}

}  // namespace
}  // namespace tallyhawk
