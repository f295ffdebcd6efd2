// --history's second reading fetches only the lines its table of fingerprints names: it must
// answer exactly as the whole history does, on logs of shared and of ever new addresses, with
// lines too long to be the log's across a chunk's end, an unfinished last line, a table made
// once the first reading is under way, and one too small to hold the log (then the whole log
// is followed again).
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "history/HistoryCommand.h"
#include "history/HistoryFile.h"
#include "history/LineTable.h"
#include "history/LogLine.h"
#include "history/PlayerHistory.h"
#include "history/WholeLines.h"
#include "support/HistoryReport.h"
#include "support/RandomPlayersLog.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

// A line of junk longer than any the log writes, ending where the first chunk ends or past it.
void AddLongLine(std::string& log, std::size_t endsAt) {
    const std::size_t at = log.rfind('\n', kHistoryChunk - 1000) + 1;
    log.insert(at, std::string(endsAt - at, 'x') + '\n');
}

TEST(HistoryTableTest, FetchedLinesAnswerAsTheWholeHistory) {
    struct Case {
        const char* What;
        RandomLogShape Shape;
        std::vector<std::string> Texts;
    };
    const std::vector<Case> cases = {
        {"few addresses", {14000, 60, false, 30}, {"renee", "_13", "kite_7", "192.0.2.", "\\"}},
        {"an address a line", {14000, 300, false, 1U << 17}, {"_1333", "198.1", "night o", "e_1"}},
        {"new names", {14000, 0, true, 30}, {"kite~1", "~7", "198.18."}},
    };
    TempDir dir;
    const auto file = dir / "players.log";
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::string log = RandomPlayersLog(seed, c.Shape);
            ASSERT_GT(log.size(), kHistoryChunk + 100000) << c.What;
            if (seed == 2) {
                AddLongLine(log, kHistoryChunk + kLongestLine);  // across the chunk's end
            }
            if (seed == 3) {
                AddLongLine(log, kHistoryChunk - 10);   // long, but within one chunk
                log += log.substr(log.size() / 2, 80);  // an unfinished last line
            }
            WriteRawBytes(file, log);
            PlayerHistory whole;
            whole.Feed(log);
            for (const std::string& text : c.Texts) {
                // The table made as soon as there is a text to look for, as when there are
                // many, or too small for the log.
                const std::vector<HistoryReading> ways = {
                    {}, {HistoryReading{}.MostTableLines, 0}, {4000, 0}};
                for (const HistoryReading& how : ways) {
                    ASSERT_EQ(Report(ReadHistoryFor(file, text, how), text), Report(whole, text))
                        << c.What << ", seed " << seed << ", text \"" << text << "\", table of "
                        << how.MostTableLines << " after " << how.TableAfterTexts;
                }
            }
        }
    }
}

// The table is made on a thread of its own from the chunks the search reads, and the lines
// before it was started by a reading of their own: a kept player's line across a chunk's end,
// carried from one chunk to the next, is in it.
TEST(HistoryTableTest, ALineAcrossAChunksEndIsInTheTable) {
    std::string log = RandomPlayersLog(4, {14000, 60, false, 30});
    const std::size_t at = log.rfind('\n', kHistoryChunk - 30) + 1;
    log.insert(at,
               "2025-01-01T10:00:00+01:00\tAlpha\t127.0.0.1:27001\tjoin\t3\tStraddle_1\tIGI\t"
               "#3 198.51.100.7:20003\t0\t0\t\t" +
                   std::string(300, 'd') + '\n');
    TempDir dir;
    const auto file = dir / "players.log";
    WriteRawBytes(file, log);
    PlayerHistory whole;
    whole.Feed(log);
    const std::string report = Report(whole, "straddle");
    ASSERT_NE(report.find("Straddle_1"), std::string::npos);
    EXPECT_EQ(Report(ReadHistoryFor(file, "straddle"), "straddle"), report);
    EXPECT_EQ(
        Report(ReadHistoryFor(file, "straddle", {HistoryReading{}.MostTableLines, 0}), "straddle"),
        report);
}

// The address of a line as its fingerprint takes it, one load of 16 bytes, against the plain
// test, on texts of digits, dots and a few others, each followed by more bytes.
TEST(HistoryTableTest, WideAddressTestAgreesWithThePlainOne) {
    const std::vector<std::string> cases = {
        "192.0.2.14",  "0.0.0.0",      "255.255.255.255", "256.1.1.1",  "1.2.3.04",
        "1.2.3.",      ".1.2.3",       "1..2.3",          "1.2.3.4.5",  "1234.1.1.1",
        "249.250.199", "199.250.26.9", "300.1.1.1",       "25.260.1.1", "198.19.240.50",
    };
    std::mt19937 random(7);
    std::vector<std::string> texts = cases;
    const std::string bytes = "0123456789....25:a ";
    for (int n = 0; n < 200000; ++n) {
        std::string text(random() % 17, ' ');
        for (char& c : text) {
            c = bytes[random() % bytes.size()];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const std::string padded = text + "9.9.9.9:1234567";  // more digits after: not read
        EXPECT_EQ(IsBareIpv4Wide(padded.data(), text.size()), IsBareIpv4(text)) << text;
    }
    EXPECT_TRUE(IsBareIpv4("198.19.240.50"));
    EXPECT_FALSE(IsBareIpv4("1.2.3.04"));
}

// A line's fingerprints are those of its name and bare address; a line cut short before the end
// of its address is named whatever is kept.
TEST(HistoryTableTest, TheTableNamesTheKeptLines) {
    const std::string head = "2026-12-15T10:00:00+01:00\tAlpha\t127.0.0.1:27001\tjoin\t3\t";
    const std::string log = head + "Kept\tIGI\t#3 198.51.100.7:20003\t0\t0\t\n" +    // 0: by name
                            head + "Other\tIGI\todd 198.51.100.7 field\t0\t0\t\n" +  // 1: address
                            head + "Other\tIGI\t#3 198.51.100.70:20003\t0\t0\t\n" +  // 2: neither
                            head + "Other\tIGI\t\t0\t0\t\n" +                        // 3: none
                            head + "Cut\tIGI\n";                                     // 4: cut short
    std::vector<std::uint64_t> starts;
    for (std::size_t at = 0; at < log.size(); at = log.find('\n', at) + 1) {
        starts.push_back(at);
    }
    LineTable table(100);
    table.Add(0, log);
    ASSERT_TRUE(table.Complete());
    EXPECT_EQ(table.Lines(), 5u);
    KeptPrints kept;
    kept.Names.push_back(TextPrint("Kept"));
    kept.Addresses.push_back(TextPrint("198.51.100.7"));
    EXPECT_EQ(table.Matching(kept), (std::vector<std::uint64_t>{starts[0], starts[1], starts[4]}));
    EXPECT_EQ(table.Matching({}), (std::vector<std::uint64_t>{starts[4]}));
    EXPECT_NE(TextPrint(""), kAnyLine);

    LineTable small(3);
    small.Add(0, log);
    EXPECT_FALSE(small.Complete());
}

// Lines scanned apart (the search's thread takes the end of each chunk) and added in turn make
// the same table as blocks added whole, gaps between blocks included.
TEST(HistoryTableTest, LinesScannedApartMakeTheSameTable) {
    const std::string log = RandomPlayersLog(9, {3000, 300, false, 1U << 17});
    KeptPrints kept;
    for (std::size_t at = 0; at < log.size(); at += 5000) {  // some lines' bare addresses
        const std::size_t listed = log.find("\t#", at);
        if (listed != std::string::npos) {
            const std::size_t from = log.find(' ', listed) + 1;
            kept.Addresses.push_back(
                TextPrint(log.substr(from, log.find_first_of(":\t", from) - from)));
        }
    }
    LineTable whole(1U << 20);
    LineTable parted(1U << 20);
    std::size_t at = 0;
    for (std::size_t n = 0; at < log.size(); ++n) {
        const std::size_t end = std::min(log.rfind('\n', at + 20000) + 1, log.size());
        const std::size_t cut = log.rfind('\n', at + (end - at) * 4 / 5) + 1;
        const std::string_view first = std::string_view(log).substr(at, cut - at);
        const std::string_view second = std::string_view(log).substr(cut, end - cut);
        whole.Add(at, first);
        whole.Add(cut, second);
        parted.Add(at, first);
        parted.Add(ScanForTable(cut, second));
        at = end + (n % 3 == 0 ? log.find('\n', end) + 1 - end : 0);  // a gap now and then
    }
    ASSERT_TRUE(parted.Complete());
    EXPECT_EQ(parted.Lines(), whole.Lines());
    EXPECT_EQ(parted.Gaps(), whole.Gaps());
    EXPECT_FALSE(whole.Gaps().empty());
    const std::vector<std::uint64_t> matching = whole.Matching(kept);
    EXPECT_GT(matching.size(), kept.Addresses.size() / 2);
    EXPECT_EQ(parted.Matching(kept), matching);
}

}  // namespace
}  // namespace tallyhawk
