// The watch's notices under a flood, on a clock of the test's: one per watched entry and player
// in 10 minutes, 5 urgent ones in any minute, one summary a minute beyond them, and every hit
// without a notice in the console box and the status line.
#include "notes/WatchLimit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

WatchHit Hit(const std::string& player, NoteKind kind = NoteKind::Address,
             const std::string& entry = "192.0.2.14") {
    return {{"Watched: " + player + " joined Clan Night", "from 192.0.2.14", true},
            kind,
            entry,
            player,
            true};
}

std::vector<WatchHit> Renamed(int round, int players) {
    std::vector<WatchHit> hits;
    for (int i = 0; i < players; ++i) {
        hits.push_back(Hit("p" + std::to_string(round) + "." + std::to_string(i)));
    }
    return hits;
}

int Urgent(const std::vector<Notice>& notices) {
    int count = 0;
    for (const Notice& notice : notices) {
        count += notice.Urgent ? 1 : 0;
    }
    return count;
}

TEST(WatchLimitTest, ThirtyRenamedPlayersEveryThreeSecondsGiveFiveAndASummaryAMinute) {
    WatchLimit limit;
    const WatchTime start{};
    std::vector<std::pair<int, Notice>> shown;  // second, notice
    int logged = 0;
    std::optional<std::string> status;
    for (int second = 0; second < 180; second += 3) {
        const WatchOutcome outcome =
            limit.Take(Renamed(second, 30), "Clan Night", start + std::chrono::seconds(second));
        for (const Notice& notice : outcome.Shown) {
            shown.emplace_back(second, notice);
        }
        logged += static_cast<int>(outcome.Logged.size());
        status = outcome.Status ? outcome.Status : status;
    }
    // At 0, 60 and 120 s: five urgent ones, then the summary of the rest since the last one.
    ASSERT_EQ(shown.size(), 18u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [second, notice] = shown[i];
        EXPECT_EQ(second, static_cast<int>(i / 6) * 60) << i;
        EXPECT_EQ(notice.Urgent, i % 6 != 5) << i;
    }
    EXPECT_EQ(shown[5].second.Title, "25 more watched players joined Clan Night");
    EXPECT_EQ(shown[5].second.Body,
              "p0.5, p0.6, p0.7, p0.8, p0.9 and 20 more; see the console box.");
    // The 19 replies of a minute but its first: 30 each, and 25 of the first.
    EXPECT_EQ(shown[11].second.Title, "595 more watched players joined Clan Night");
    EXPECT_EQ(logged, 60) << "one line a reply";
    EXPECT_EQ(status,
              "Watched: " + std::to_string(60 * 30 - 15) + " without a notice, last p177.29");
}

TEST(WatchLimitTest, AnEntryTellsOfAPlayerOnceInTenMinutes) {
    WatchLimit limit;
    const WatchTime start{};
    EXPECT_EQ(
        Urgent(limit.Take({Hit("Rusty", NoteKind::Name, "rusty")}, "Clan Night", start).Shown), 1);
    // Out and in again, under the same name in other letters: no notice, a line and the status.
    const WatchOutcome again =
        limit.Take({Hit("RUSTY", NoteKind::Name, "rusty")}, "Clan Night", start + 9min);
    EXPECT_TRUE(again.Shown.empty());
    EXPECT_EQ(again.Logged,
              std::vector<std::string>{
                  "Watched, no notice (told in the last 10 minutes): RUSTY on Clan Night"});
    EXPECT_EQ(again.Status, "Watched: 1 without a notice, last RUSTY");
    // Another entry on the same player is another notice; so is the same one 10 minutes on.
    EXPECT_EQ(Urgent(limit.Take({Hit("Rusty")}, "Clan Night", start + 9min).Shown), 1);
    EXPECT_EQ(
        Urgent(
            limit.Take({Hit("Rusty", NoteKind::Name, "Rusty")}, "Clan Night", start + 10min).Shown),
        1);
}

TEST(WatchLimitTest, TheMinuteIsMeasuredFromEachNotice) {
    WatchLimit limit;
    const WatchTime start{};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(limit.Take({Hit("a" + std::to_string(i))}, "S", start + i * 10s).Shown.size(),
                  1u);
    }
    // The sixth within the minute: held, summed up at once as the first beyond.
    WatchOutcome sixth = limit.Take({Hit("b")}, "S", start + 59s);
    ASSERT_EQ(sixth.Shown.size(), 1u);
    EXPECT_FALSE(sixth.Shown[0].Urgent);
    EXPECT_EQ(sixth.Shown[0].Title, "1 more watched player joined S");
    EXPECT_EQ(sixth.Logged,
              std::vector<std::string>{"Watched, no notice (5 a minute at most): b on S"});
    // The first notice is a minute old: one slot is free, no second summary yet.
    EXPECT_EQ(Urgent(limit.Take({Hit("c"), Hit("d")}, "S", start + 60s).Shown), 1);
    EXPECT_TRUE(limit.Take({Hit("e")}, "S", start + 65s).Shown.empty());
    // A minute after the summary the held ones are summed up, also at a reply without hits.
    EXPECT_TRUE(limit.Take({}, "S", start + 118s).Shown.empty());
    const WatchOutcome later = limit.Take({}, "S", start + 119s);
    ASSERT_EQ(later.Shown.size(), 1u);
    EXPECT_EQ(later.Shown[0].Title, "2 more watched players joined S") << "d and e";
    EXPECT_EQ(Urgent(limit.Take({Hit("f")}, "S", start + 120s).Shown), 1);
}

}  // namespace
}  // namespace tallyhawk
