// What a hostile server can make of the players log: fields cut to their limits, a queue bounded
// in bytes that counts what it could not take, and numbers that flap summarised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playerlog/LogLimits.h"
#include "playerlog/LogText.h"
#include "playerlog/PlayerLog.h"
#include "support/LogReplies.h"
#include "support/SplitAt.h"

namespace tallyhawk {
namespace {

TEST(PlayerLogLimitsTest, FieldsAreCutBetweenCharacters) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string field;
    };
    const std::vector<Case> cases = {
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "ab\\..."},
        {"ab\tc", 5, "ab\\tc"},
        {"ab\tcd", 5, "a\\..."},  // the escape is never split
        {"\xE9\xE9\xE9\xE9", 8, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"\xE9\xE9\xE9\xE9", 7, "\xC3\xA9\\..."},  // nor a UTF-8 character
        {"\x01\x01\x01", 10, "\\x01\\..."},
        {"back\\\\slash", 9, "back\\..."},
        {std::string(5000, 'n'), kServerNameBytes,
         std::string(kServerNameBytes - kCutMark.size(), 'n') + "\\..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(LogField(c.text, c.max), c.field);
    }
}

// The longest texts a reply can carry, of the characters that grow most in the file.
TEST(PlayerLogLimitsTest, EveryLineStaysWithinTheLongestLine) {
    const std::string controls(4500, '\x01');
    ServerReply reply{controls, std::string(300, '\x81') + ":26001", {}};  // \x81 each
    PlayerAddresses addresses;
    for (int n = 0; n < 65; ++n) {
        const std::string name = "N" + std::to_string(n) + std::string(8000, '\xE9');
        reply.Players.push_back({std::to_string(n), name, std::string(3000, '9'),
                                 std::string(3000, '\t'), "0", "Consp"});
        if (n < kAddressSlots) {
            addresses[n] = std::string(500, '\x7F');
        }
    }
    PlayerLog log;
    log.Reply(reply, &addresses, MomentAt(0));
    ServerReply renamed = reply;
    for (PlayerSlot& slot : renamed.Players) {
        slot.Name = "R" + slot.Name;
    }
    log.Reply(renamed, &addresses, MomentAt(3));
    log.Gap(MomentAt(360000), StopReason::User);
    ASSERT_GT(log.Waiting().size(), 65u);
    for (const std::string& line : log.Waiting()) {
        ASSERT_LE(line.size(), kMaxLineBytes);
        const std::vector<std::string> f = SplitAt(line, '\t');
        ASSERT_EQ(f.size(), EventOf(line) == "gap" ? 12u : 11u) << line;
        EXPECT_EQ(f[1], LogField(controls, kServerNameBytes));
        EXPECT_TRUE(f[1].ends_with(kCutMark));
        if (EventOf(line) == "join") {
            EXPECT_TRUE(f[5].starts_with("RN")) << f[5];
            EXPECT_TRUE(f[5].ends_with(kCutMark));
            EXPECT_LE(f[7].size(), kAddressBytes);
            EXPECT_LE(f[8].size(), kScoreBytes);
        }
    }
}

// Every 3 s one of twenty numbers gets a new, long name: two lines a poll, and no number flaps.
ServerReply Rotating(int poll) {
    ServerReply reply{"Rotating", "127.0.0.1:26001", {}};
    for (int n = 0; n < 20; ++n) {
        const int renamed = poll - (poll - n + 20) % 20;  // the last poll that renamed n
        reply.Players.push_back(NamedSlot(n, "P" + std::to_string(renamed) + std::string(90, 'x')));
    }
    return reply;
}

TEST(PlayerLogLimitsTest, FullQueueCountsWhatItDroppedInOneLine) {
    const QueueLimits limits{kReservedBytes + 16 * 1024, kMaxWaitingLines};
    PlayerLog bounded(limits);
    PlayerLog unbounded;
    int poll = 0;
    for (; poll < 100; ++poll) {  // the file cannot be written
        bounded.Reply(Rotating(poll), nullptr, MomentAt(3 * poll));
        unbounded.Reply(Rotating(poll), nullptr, MomentAt(3 * poll));
        ASSERT_LE(bounded.WaitingBytes(), limits.Bytes - kReservedBytes);
    }
    const std::vector<std::string>& all = unbounded.Waiting();
    const std::vector<std::string> kept = bounded.Waiting();
    const long long dropped = bounded.Dropped();
    ASSERT_GT(dropped, 0);
    EXPECT_EQ(kept.size() + static_cast<std::size_t>(dropped), all.size());
    EXPECT_EQ(kept, std::vector<std::string>(all.begin(), all.begin() + kept.size()))
        << "what waits is never pushed out";

    // Paused now: the count and the gap go into the places kept for them.
    PlayerLog paused = bounded;
    paused.Gap(MomentAt(3 * poll), StopReason::User);
    ASSERT_EQ(paused.Waiting().size(), kept.size() + 2);
    EXPECT_EQ(EventOf(paused.Waiting()[kept.size()]), "dropped");
    EXPECT_EQ(EventOf(paused.Waiting().back()), "gap");

    // Written at last: the next poll's lines follow one line with the count.
    TakeWaiting(bounded);
    const std::size_t before = unbounded.Waiting().size();
    bounded.Reply(Rotating(poll), nullptr, MomentAt(3 * poll));
    unbounded.Reply(Rotating(poll), nullptr, MomentAt(3 * poll));
    const std::vector<std::string> next(unbounded.Waiting().begin() + before,
                                        unbounded.Waiting().end());
    ASSERT_EQ(bounded.Waiting().size(), next.size() + 1);
    const std::vector<std::string> count = SplitAt(bounded.Waiting()[0], '\t');
    ASSERT_EQ(count.size(), 11u);
    EXPECT_EQ(count[3], "dropped");
    EXPECT_EQ(count[4], "");
    EXPECT_EQ(count[5], std::to_string(dropped));
    EXPECT_EQ(count[1], "Rotating");
    EXPECT_EQ(std::vector<std::string>(bounded.Waiting().begin() + 1, bounded.Waiting().end()),
              next);
    EXPECT_EQ(bounded.Dropped(), 0);
}

// The lines of one number, as "event name" ("flapping count" for a summary).
std::vector<std::string> OfNumber(const std::vector<std::string>& lines, int number) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = SplitAt(line, '\t');
        if (f.size() == 11 && f[4] == std::to_string(number)) {
            out.push_back(f[3] + " " + f[5]);
        }
    }
    return out;
}

// Number 2 changes its name on each of 100 polls, numbers 0, 1 and 3 stay.
ServerReply Flapping(int poll, int flaps) {
    const int name = poll < flaps ? poll : flaps - 1;
    return {"Sim",
            "127.0.0.1:26001",
            {NamedSlot(0, "A"), NamedSlot(1, "B"), NamedSlot(2, "F" + std::to_string(name)),
             NamedSlot(3, "C")}};
}

TEST(PlayerLogLimitsTest, FlappingNumberIsSummarisedWhenItSettles) {
    constexpr int kFlaps = 100;
    const long long settle = kSettleTime.count();
    PlayerLog log;
    std::vector<std::string> lines;
    int joins = 0;
    int poll = 0;
    for (; 3LL * poll < 3LL * kFlaps + settle + 3; ++poll) {
        joins += log.Reply(Flapping(poll, kFlaps), nullptr, MomentAt(3 * poll));
        for (const std::string& line : TakeWaiting(log)) {
            if (!IsStillOn(line)) {  // the numbers that stay are told every ten minutes
                lines.push_back(line);
            }
        }
    }
    const std::vector<std::string> two = OfNumber(lines, 2);
    ASSERT_EQ(two.size(), kFlapLines + 1);
    // A seen, then pairs of leave and join up to the limit; 99 renames are 198 lines.
    EXPECT_EQ(two[0], "seen F0");
    EXPECT_EQ(two[1], "leave F0");
    EXPECT_EQ(two[2], "join F1");
    EXPECT_EQ(two.back(), "flapping " + std::to_string(1 + 2 * (kFlaps - 1) - kFlapLines));
    EXPECT_EQ(joins, static_cast<int>(kFlapLines - 1) / 2) << "a flapping number calls nobody";
    for (int other : {0, 1, 3}) {
        EXPECT_EQ(OfNumber(lines, other).size(), 1u);
    }
    const std::vector<std::string> summary = SplitAt(lines.back(), '\t');
    EXPECT_EQ(summary[3], "flapping");
    const long long lastLeftOut = 3LL * (kFlaps - 1);
    const long long settledAt = (lastLeftOut + settle + 2) / 3 * 3;
    EXPECT_EQ(summary[0], LogTime(ToLocalTime(MomentAt(settledAt).Wall)));

    // Half an hour after its last written line, a change of player is written again.
    const int later = static_cast<int>(kFlapWindow.count() / 3) + poll;
    ServerReply changed = Flapping(0, kFlaps);
    changed.Players[2].Name = "Settled";
    log.Reply(changed, nullptr, MomentAt(3LL * later));
    EXPECT_EQ(OfNumber(TakeWaiting(log), 2),
              (std::vector<std::string>{"leave F99", "join Settled"}));
}

TEST(PlayerLogLimitsTest, FlappingCountGoesWithTheGap) {
    PlayerLog log;
    for (int poll = 0; poll < 40; ++poll) {
        log.Reply(Flapping(poll, 40), nullptr, MomentAt(3 * poll));
    }
    log.Gap(MomentAt(120), StopReason::User);
    const std::vector<std::string> two = OfNumber(log.Waiting(), 2);
    ASSERT_EQ(two.size(), kFlapLines + 1);
    EXPECT_EQ(two.back(), "flapping " + std::to_string(1 + 2 * 39 - kFlapLines));
    EXPECT_EQ(EventOf(log.Waiting().back()), "gap");
    EXPECT_EQ(EventOf(log.Waiting()[log.Waiting().size() - 2]), "flapping");
}

}  // namespace
}  // namespace tallyhawk
