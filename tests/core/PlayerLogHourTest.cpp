// An hour of polls every 3 s through the players log, on synthetic time: what the worst servers
// can add to the file, and that the real churn of a full server is written whole.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "playerlog/LogLimits.h"
#include "playerlog/PlayerLog.h"
#include "support/LogReplies.h"

namespace tallyhawk {
namespace {

constexpr int kPollsPerHour = 1200;
// The numbers a reply can name: one or two digits after "player_", "-9" to "99".
constexpr int kNumbers = 109;
// Per number and hour: two flap windows' lines, a summary per settle time and one more. Then a
// gap every seventh poll (one reply, six silent ones). Every line as long as a line can be.
// A player who stays on is told every ten minutes.
constexpr std::size_t kLinesPerNumber =
    2 * kFlapLines + static_cast<std::size_t>(3600 / kSettleTime.count()) + 1 +
    static_cast<std::size_t>(std::chrono::hours(1) / kStillOnEvery);
constexpr std::size_t kHourBound =
    (kNumbers * kLinesPerNumber + kPollsPerHour / 7 + 1) * (kMaxLineBytes + 2);
static_assert(kHourBound <= 10'000'000, "about 10 MB an hour at most");

// A reply as long as a hostile server makes it: every text of characters that grow fourfold.
ServerReply Hostile(const std::vector<int>& numbers, int tag) {
    const std::string controls(140, '\x01');  // each longer than its field can be
    ServerReply reply{std::string(4500, '\x01'), "127.0.0.1:26001", {}};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        reply.Players.push_back({std::to_string(numbers[i]),
                                 std::to_string(tag) + "." + std::to_string(i) + controls, controls,
                                 controls, "0", "IGI"});
    }
    return reply;
}

std::vector<int> Range(int from, int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(-9 + (from + i) % kNumbers);
    }
    return numbers;
}

struct Pattern {
    const char* name;
    std::function<std::optional<ServerReply>(int poll)> reply;  // nothing: a silent poll
};

TEST(PlayerLogHourTest, WorstServersAddAtMostTenMegabytesAnHour) {
    const std::vector<Pattern> patterns = {
        {"65 new names on every poll", [](int poll) { return Hostile(Range(9, 65), poll); }},
        {"65 players on one number, renamed on every poll",
         [](int poll) { return Hostile(std::vector<int>(65, 5), poll); }},
        {"numbers move through all 109 on every poll",
         [](int poll) { return Hostile(Range(poll * 65, 65), poll); }},
        {"renames for 48 s, then quiet until it settles",
         [](int poll) {
             const int cycle = 16 + static_cast<int>(kSettleTime.count() / 3);
             const int tag = poll % cycle < 16 ? poll : poll - poll % cycle + 15;
             return Hostile(Range((poll / cycle) * 65, 65), tag);
         }},
        {"one answer, then six silent polls",
         [](int poll) -> std::optional<ServerReply> {
             if (poll % 7 != 0) {
                 return std::nullopt;
             }
             return Hostile(Range(poll * 65, 65), poll);
         }},
    };
    PlayerAddresses addresses;
    addresses.fill(std::string(500, '\x01'));
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.name);
        PlayerLog log;
        std::size_t bytes = 0;
        std::size_t lines = 0;
        for (int poll = 0; poll < kPollsPerHour; ++poll) {
            if (const std::optional<ServerReply> reply = p.reply(poll)) {
                log.Reply(*reply, &addresses, MomentAt(3LL * poll));
            } else {
                log.Miss(MomentAt(3LL * poll));
            }
            lines += TakeWaiting(log, &bytes).size();
        }
        EXPECT_LE(bytes, kHourBound);
        EXPECT_EQ(log.Dropped(), 0);
        EXPECT_GE(lines, kFlapLines) << "the server was heard";
        std::cout << p.name << ": " << lines << " lines, " << bytes << " bytes in an hour\n";
    }
}

// A full server of 64: each player leaves at random, about `rate` times an hour per number; the
// place stays empty up to a minute until someone new joins. Halfway, a map change sends everyone
// out, and back two polls later.
TEST(PlayerLogHourTest, RealChurnOfAFullServerIsNeverCut) {
    for (const int rate : {3, 6}) {
        SCOPED_TRACE(rate);
        std::mt19937 random(static_cast<unsigned>(rate));
        std::uniform_int_distribution<int> chance(0, kPollsPerHour - 1);
        std::uniform_int_distribution<int> empty(1, 20);
        std::vector<std::string> names(64);
        std::vector<int> back(64, 0);  // the poll a new player joins an empty place
        int next = 0;
        for (std::string& name : names) {
            name = "Player " + std::to_string(next++);
        }
        PlayerLog log;
        std::size_t expected = names.size();  // seen
        std::vector<std::string> lines;
        std::size_t stillOn = 0;
        for (int poll = 0; poll < kPollsPerHour; ++poll) {
            ServerReply reply{"Tallyhawk sim", "127.0.0.1:26001", {}};
            for (int n = 0; n < 64; ++n) {
                std::string& name = names[static_cast<std::size_t>(n)];
                int& at = back[static_cast<std::size_t>(n)];
                const bool mapChange = poll == kPollsPerHour / 2;
                if (!name.empty() && (chance(random) < rate || mapChange)) {
                    at = poll + (mapChange ? 2 : empty(random));
                    name = mapChange ? name : "";
                    expected += 2;  // the leave and the join to come
                }
                if (poll < at) {
                    continue;
                }
                if (name.empty()) {
                    name = "Player " + std::to_string(next++);
                }
                reply.Players.push_back(NamedSlot(n, name));
                reply.Players.back().Kills = std::to_string(poll % 17);
            }
            log.Reply(reply, nullptr, MomentAt(3LL * poll));
            for (const std::string& line : TakeWaiting(log)) {
                if (IsStillOn(line)) {
                    ++stillOn;
                } else {
                    lines.push_back(EventOf(line));
                }
            }
        }
        // Those who stay ten minutes are told so, at most six times an hour per number.
        EXPECT_GT(stillOn, 0u);
        EXPECT_LE(stillOn, 64u * 6u);
        for (int n = 0; n < 64; ++n) {  // joins still to come after the hour are not expected
            expected -= back[static_cast<std::size_t>(n)] >= kPollsPerHour ? 1 : 0;
        }
        EXPECT_EQ(lines.size(), expected);
        for (const std::string& event : lines) {
            ASSERT_TRUE(event == "seen" || event == "join" || event == "leave") << event;
        }
    }
}

}  // namespace
}  // namespace tallyhawk
