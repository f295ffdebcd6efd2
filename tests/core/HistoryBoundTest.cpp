// The history's memory follows what it is asked: --history's two readings behind the byte
// prefilter answer exactly as the whole history does, and a history bounded to the most
// recently seen players answers for each of them as the whole one would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "history/Fold.h"
#include "history/HistoryCommand.h"
#include "history/HistoryFile.h"
#include "history/LogLine.h"
#include "history/LogPrefilter.h"
#include "history/PlayerHistory.h"
#include "history/RecentPlayers.h"
#include "support/HistoryReport.h"
#include "support/RandomPlayersLog.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

// The names of the players' lines with a time, the latest first, each once.
std::vector<std::string> NamesLatestFirst(const std::string& log) {
    std::vector<std::string> names;
    std::set<std::string> met;
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < log.size();) {
        const std::size_t end = std::min(log.find('\n', at), log.size());
        lines.push_back(std::string_view(log).substr(at, end - at));
        at = end + 1;
    }
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        LogColumns c;
        LogStamp stamp;
        if (SplitLogLine(*line, c) && ParseLogStamp(c.Text[kTime], stamp) &&
            (c.Text[kEvent] == "join" || c.Text[kEvent] == "leave" || c.Text[kEvent] == "seen") &&
            met.insert(std::string(c.Text[kName])).second) {
            names.push_back(UnescapeLogText(c.Text[kName]));
        }
    }
    return names;
}

PlayerHistory Whole(const std::string& log) {
    PlayerHistory history;
    history.Feed(log);
    return history;
}

// Texts of every kind the prefilter tells apart: runs of digits and signs, letters only,
// accents and capitals to fold, letters folded from two, escapes, and what it cannot narrow.
const std::vector<std::string> kTexts = {
    "renee", "RENÉE", "Renée_1333", "_1333", "angel", "ANGÉLICA", "strasse", "ss",  "aesir",
    "ae",    "omega", "Ωmega",      "ono",   "zoe_1", "kite_7",   "night o", "2.1", "192.0.2.",
    "tab",   "\\",    "name_3",     "a",     "…",     "cut",      "_2",      "x4",  "e_1"};

TEST(HistoryBoundTest, TwoReadingsAnswerAsTheWholeHistory) {
    TempDir dir;
    const auto file = dir / "players.log";
    for (unsigned seed = 1; seed <= 8; ++seed) {
        const std::string log = RandomPlayersLog(seed, {1500, 60, seed % 3 == 0});
        WriteRawBytes(file, log);
        const PlayerHistory whole = Whole(log);
        for (const std::string& text : kTexts) {
            const PlayerHistory read = ReadHistoryFor(file, text);
            ASSERT_EQ(Report(read, text), Report(whole, text))
                << "seed " << seed << ", text \"" << text << '"';
            EXPECT_LE(read.KeptPlayers(), whole.KeptPlayers());
        }
    }
}

// Many names and addresses, so that a player is on seldom and most lines are left out of the
// second reading: gaps, new stretches of `seen` lines and bursts past the open sessions' cap
// close sessions in lines that hold no kept player, and players found by an address alone
// bring their other names and addresses.
TEST(HistoryBoundTest, LeavingLinesOutAnswersAsTheWholeHistory) {
    struct Case {
        RandomLogShape Shape;
        std::vector<std::string> Texts;
    };
    // Addresses shared by many, and addresses so many that one is seldom seen twice (a player
    // found by one then has a few names and addresses to look for).
    const std::vector<Case> cases = {
        {{8000, 400, false, 800},
         {"kite_7_61", "zoë_12_60", "night owl_62", "_1333", "192.0.3.17", "0.4.2", "192.0.2.9",
          "renee"}},
        {{8000, 1000, false, 20000},
         {"192.0.40.199", "192.0.41.200", "192.0.42.201", "192.0.43.202", "192.0.30.210",
          "192.0.31.211", "kite_7_125", "192.0.7"}},
    };
    TempDir dir;
    const auto file = dir / "players.log";
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            const std::string log = RandomPlayersLog(seed, c.Shape);
            WriteRawBytes(file, log);
            const PlayerHistory whole = Whole(log);
            for (const std::string& text : c.Texts) {
                const PlayerHistory read = ReadHistoryFor(file, text);
                ASSERT_EQ(Report(read, text), Report(whole, text))
                    << "seed " << seed << ", text \"" << text << '"';
            }
        }
    }
}

// Every line that holds the text, folded, must pass; a byte search alone would miss each.
TEST(HistoryBoundTest, ThePrefilterMissesNoLine) {
    struct Case {
        std::string Text;
        std::string Line;
    };
    const std::vector<Case> cases = {
        {"renee", "Renée"},
        {"renee", "RENÉE"},
        {"strasse", "Straße"},
        {"aesir", "Æsir"},
        {"ae", "æ"},
        {"sa", "ßa"},
        {"angel", "\\x41ngel"},
        {"_7", "\\x5F7"},
        {"kite_7", "KITE_7"},
        {"renee_1333", "Rènéé_1333"},
        {"o o", "Ö Ő"},
        {"th", "þ"},
    };
    for (const Case& c : cases) {
        const LinePrefilter prefilter(FoldForSearch(c.Text));
        const std::string block = "x\tzzz\n2026\t" + c.Line + "\tend\nlast\n";
        const std::vector<std::string_view> lines = prefilter.Candidates(block);
        ASSERT_EQ(lines.size(), 1u) << c.Text << " in " << c.Line;
        EXPECT_EQ(lines[0], "2026\t" + c.Line + "\tend\n");
    }
    EXPECT_FALSE(LinePrefilter(FoldForSearch("ω")).Narrows());
    EXPECT_FALSE(LinePrefilter(FoldForSearch("a\\b")).Narrows());
    EXPECT_TRUE(LinePrefilter(FoldForSearch("angel")).Narrows());
}

TEST(HistoryBoundTest, FindBytesWithAndWithoutCase) {
    const std::string text = std::string(40, '-') + "Renee_1333" + std::string(40, '-');
    EXPECT_EQ(FindBytes(text, "renee_1333", true), 40u);
    EXPECT_EQ(FindBytes(text, "renee_1333", false), std::string_view::npos);
    EXPECT_EQ(FindBytes(text, "_1333", false), 45u);
    EXPECT_EQ(FindBytes(text, "_1333", false, 46), std::string_view::npos);
    EXPECT_EQ(FindBytes("ab", "abc", false), std::string_view::npos);
}

// Against a plain search from every place, on bytes of few kinds so that the pattern's first
// and last bytes stand often, texts longer and shorter than one step of the wide search.
TEST(HistoryBoundTest, FindBytesAgreesWithAPlainSearch) {
    auto plain = [](std::string_view bytes, std::string_view pattern, bool anyCase,
                    std::size_t from) {
        for (std::size_t at = from; at + pattern.size() <= bytes.size(); ++at) {
            std::size_t i = 0;
            while (i < pattern.size() &&
                   (anyCase ? std::tolower(static_cast<unsigned char>(bytes[at + i]))
                            : bytes[at + i]) == pattern[i]) {
                ++i;
            }
            if (i == pattern.size()) {
                return at;
            }
        }
        return std::string_view::npos;
    };
    std::mt19937 random(11);
    const std::string kinds = "aAb1._";
    for (int n = 0; n < 300; ++n) {
        std::string bytes(random() % 100, ' ');
        for (char& c : bytes) {
            c = kinds[random() % kinds.size()];
        }
        std::string pattern(1 + random() % 40, ' ');
        for (char& c : pattern) {
            c = kinds[random() % 4 == 0 ? 3 : random() % kinds.size()];
        }
        const bool anyCase = n % 2 == 0;
        if (anyCase) {
            std::transform(pattern.begin(), pattern.end(), pattern.begin(),
                           [](char c) { return static_cast<char>(std::tolower(c)); });
        }
        if (n % 3 == 0 && bytes.size() > pattern.size()) {
            bytes.replace(random() % (bytes.size() - pattern.size()), pattern.size(), pattern);
        }
        for (std::size_t from = 0; from < bytes.size(); from += 1 + random() % 7) {
            ASSERT_EQ(FindBytes(bytes, pattern, anyCase, from),
                      plain(bytes, pattern, anyCase, from))
                << '"' << bytes << "\", \"" << pattern << "\" from " << from;
        }
    }
}

// Many names (a server that renames its players): kept to the 50 seen last, each whole.
TEST(HistoryBoundTest, BoundedToTheMostRecentlySeenEachWhole) {
    const std::string log = RandomPlayersLog(7, {20000, 0, true});
    const PlayerHistory whole = Whole(log);
    HistoryBounds bounds;
    bounds.MostPlayers = 50;
    RecentPlayers recent(bounds);
    recent.Feed(log);
    ASSERT_TRUE(recent.LetSomeGo());
    PlayerHistory bounded(recent.Keep());
    for (std::size_t at = 0; at < log.size(); at += 4096) {
        bounded.Feed(std::string_view(log).substr(at, 4096));
    }
    EXPECT_TRUE(bounded.LetSomeGo());
    EXPECT_EQ(bounded.KeptPlayers(), 50u);
    EXPECT_LT(bounded.MemoryBytes() * 10, whole.MemoryBytes());

    const std::vector<PlayerSummary> kept = bounded.Search("", SIZE_MAX);
    ASSERT_FALSE(kept.empty());
    const std::vector<PlayerSummary> everyone = whole.Search("", SIZE_MAX);
    ASSERT_GT(everyone.size(), kept.size());
    for (const PlayerSummary& player : kept) {
        const std::vector<PlayerSummary> same = whole.Search(player.Name, SIZE_MAX);
        const auto match = std::find_if(same.begin(), same.end(), [&](const PlayerSummary& p) {
            return p.Name == player.Name;
        });
        ASSERT_NE(match, same.end()) << player.Name;
        EXPECT_EQ(match->Sessions, player.Sessions) << player.Name;
        EXPECT_EQ(match->OnlineSeconds, player.OnlineSeconds) << player.Name;
        EXPECT_EQ(match->Addresses, player.Addresses) << player.Name;
        EXPECT_EQ(match->Last, player.Last) << player.Name;
        EXPECT_EQ(whole.AlsoSeenAs(player.Name), bounded.AlsoSeenAs(player.Name)) << player.Name;
        EXPECT_EQ(whole.Sessions(player.Name).size(), bounded.Sessions(player.Name).size());
    }
    // Those kept are the 50 seen last.
    std::vector<std::string> latest = NamesLatestFirst(log);
    latest.resize(50);
    std::vector<std::string> keptNames;
    for (const PlayerSummary& player : kept) {
        keptNames.push_back(player.Name);
    }
    std::sort(latest.begin(), latest.end());
    std::sort(keptNames.begin(), keptNames.end());
    EXPECT_EQ(keptNames, latest);
}

// A history that is only bounded lets the players seen longest ago go as the log grows.
TEST(HistoryBoundTest, GrowingPastTheBoundLetsTheOldestGo) {
    const std::string log = RandomPlayersLog(3, {20000, 0, true});
    HistoryKeep keep;
    keep.MostPlayers = 200;
    PlayerHistory bounded(std::move(keep));
    bounded.Feed(log);
    EXPECT_TRUE(bounded.LetSomeGo());
    EXPECT_LE(bounded.KeptPlayers(), 200u);
    const PlayerHistory whole = Whole(log);
    const std::string last = NamesLatestFirst(log).front();
    EXPECT_EQ(bounded.Sessions(last).size(), whole.Sessions(last).size()) << last;
    EXPECT_LT(bounded.MemoryBytes() * 5, whole.MemoryBytes());
}

// The command's own reading of a log of many names keeps little beside the answer.
TEST(HistoryBoundTest, TheCommandKeepsTheAnswerOnly) {
    TempDir dir;
    const auto file = dir / "players.log";
    const std::string log = RandomPlayersLog(5, {20000, 0, true});
    WriteRawBytes(file, log);
    const PlayerHistory whole = Whole(log);
    const PlayerHistory read = ReadHistoryFor(file, "Kite~1");
    EXPECT_EQ(Report(read, "Kite~1"), Report(whole, "Kite~1"));
    EXPECT_LT(read.MemoryBytes() * 10, whole.MemoryBytes());
}

}  // namespace
}  // namespace tallyhawk
