#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchStore.h"
#include "history/HistoryCommand.h"
#include "history/HistoryFile.h"
#include "store/ImportLog.h"
#include "store/Migrations.h"
#include "store/StoreHistory.h"
#include "support/RandomPlayersLog.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

std::string FileReport(const std::filesystem::path& log, const std::string& text) {
    std::ostringstream out;
    std::ostringstream err;
    RunHistoryCommand(text, log, out, err);
    EXPECT_EQ(err.str(), "");
    return out.str();
}

std::string StoreReport(const PgConnection& conn, const std::string& text) {
    std::string problem;
    const std::optional<PlayerHistory> history = ReadStoreHistory(conn, text, problem);
    EXPECT_TRUE(history.has_value()) << problem;
    std::ostringstream out;
    if (history) {
        WriteHistoryReport(*history, text, out);
    }
    return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first line where two reports part, for a short message; "" when they do not.
std::string FirstDifference(const std::string& got, const std::string& expected) {
    const std::vector<std::string> a = Lines(got);
    const std::vector<std::string> b = Lines(expected);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)";
        const std::string y = i < b.size() ? b[i] : "(none)";
        if (x != y) {
            const std::size_t from =
                std::mismatch(x.begin(), x.end(), y.begin(), y.end()).first - x.begin();
            const std::size_t start = from < 40 ? 0 : from - 40;
            return "line " + std::to_string(i + 1) + ", byte " + std::to_string(from) +
                   ":\n  store: " + x.substr(start, 100) + "\n  file:  " + y.substr(start, 100);
        }
    }
    return "";
}

// Texts to look for in a log: whole names, parts of names, addresses and parts of them, a
// text nobody has, and none (everyone).
std::vector<std::string> Texts(const std::filesystem::path& log) {
    PlayerHistory everyone;
    ReadPlayersLog(log, everyone);
    std::vector<std::string> texts{"", "zzzz-nobody"};
    const std::vector<PlayerSummary> players = everyone.Search("", SIZE_MAX);
    for (std::size_t i = 0; i < players.size(); i += 5) {
        texts.push_back(players[i].Name);
        texts.push_back(players[i].Name.substr(0, 2));
        if (!players[i].Addresses.empty()) {
            texts.push_back(players[i].Addresses.front());
            texts.push_back(players[i].Addresses.front().substr(0, 5));
        }
    }
    return texts;
}

class StoreHistoryTest : public ::testing::TestWithParam<std::pair<unsigned, bool>> {
  protected:
    void SetUp() override { ASSERT_TRUE(MigrateStore(conn, StoreMigrations()).Ok); }

    test::ScratchStore store;
    PgConnection conn{store.OwnerConnection()};
    TempDir dir;
};

// Several servers, gaps, `seen` runs, actions and odd lines, with and without bursts of joins
// nobody leaves (a server read whole, beside the lines picked by index): every text's report
// from the store is the file's, byte for byte.
TEST_P(StoreHistoryTest, TheStoreAnswersAsTheLogDoes) {
    RandomLogShape shape;
    shape.Lines = 5000;
    shape.Bursts = GetParam().second;
    WriteRawBytes(dir / "players.log", RandomPlayersLog(GetParam().first, shape));
    const ImportOutcome imported = ImportPlayersLog(conn, dir / "players.log");
    ASSERT_TRUE(imported.Ok) << imported.Problem;
    std::size_t answered = 0;
    for (const std::string& text : Texts(dir / "players.log")) {
        const std::string expected = FileReport(dir / "players.log", text);
        answered += expected.empty() ? 0 : 1;
        EXPECT_EQ(FirstDifference(StoreReport(conn, text), expected), "") << "text: " << text;
    }
    EXPECT_GT(answered, 10U);
}

INSTANTIATE_TEST_SUITE_P(Logs, StoreHistoryTest,
                         ::testing::Values(std::pair{1U, true}, std::pair{2U, true},
                                           std::pair{3U, false}, std::pair{4U, false},
                                           std::pair{5U, false}));

}  // namespace
}  // namespace tallyhawk
