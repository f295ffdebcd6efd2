// The program's status decoding against its plain first version (support/ReferenceDecode):
// every prefix and many damaged copies of real replies, each decoded into a table left by the
// input before.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "status/DecodeStatus.h"
#include "support/ReferenceDecode.h"
#include "support/StatusReplyBuilder.h"

namespace tallyhawk {
namespace {

// Decodes reply with both into tables that carry the same history; both must agree.
class BothDecoders {
  public:
    void Decode(std::string_view reply) {
        const std::string outcome = reference::Outcome(&DecodeStatus, reply, players_);
        ASSERT_EQ(outcome, reference::Outcome(&reference::DecodeStatus, reply, expected_))
            << testing::PrintToString(std::string(reply));
        ASSERT_TRUE(reference::SameTable(players_, expected_))
            << testing::PrintToString(std::string(reply));
        outcomes_.push_back(outcome);
    }
    // The outcomes seen, so a test can tell that its inputs reached the cases it aims at.
    bool Saw(std::string_view start) const {
        for (const std::string& outcome : outcomes_) {
            if (outcome.rfind(start, 0) == 0) {
                return true;
            }
        }
        return false;
    }

  private:
    PlayerTable players_;
    PlayerTable expected_;
    std::vector<std::string> outcomes_;
};

std::string ReplyWithPlayers(int count) {
    StatusReplyBuilder builder;
    builder.Players = NumberedPlayers(count);
    return builder.Build();
}

// Every cut of a reply: each item missing in turn, and texts ending in a separator or two.
TEST(ReferenceDecodeTest, DecodeStatusAgreesOnEveryPrefix) {
    BothDecoders both;
    for (const std::string& reply : {ReplyWithPlayers(3), ReplyWithPlayers(3) + "\\\\"}) {
        for (std::size_t length = 0; length <= reply.size(); ++length) {
            ASSERT_NO_FATAL_FAILURE(both.Decode(std::string_view(reply).substr(0, length)));
        }
    }
    EXPECT_TRUE(both.Saw("decoded"));
    EXPECT_TRUE(both.Saw("DecodeError"));
    EXPECT_TRUE(both.Saw("ConvertError"));  // item 16 cut before its digit
}

// Replies with bytes swapped for separators, digits, signs and hexadecimal marks: player
// counts, numbers, flags and teams of every kind, and items shifted by a separator.
TEST(ReferenceDecodeTest, DecodeStatusAgreesOnDamagedReplies) {
    std::mt19937 random(22);  // fixed: a failure comes back on every run
    const std::string marks = "\\\\\\0123456789-$x ";
    const std::vector<std::string> replies = {ReplyWithPlayers(0), ReplyWithPlayers(4),
                                              ReplyWithPlayers(64), ReplyWithPlayers(70)};
    BothDecoders both;
    for (int round = 0; round < 3000; ++round) {
        std::string reply = replies[random() % replies.size()];
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int c = 0; c < changes; ++c) {
            reply[random() % reply.size()] = marks[random() % marks.size()];
        }
        ASSERT_NO_FATAL_FAILURE(both.Decode(reply));
    }
    EXPECT_TRUE(both.Saw("decoded"));
    EXPECT_TRUE(both.Saw("DecodeError"));
    EXPECT_TRUE(both.Saw("ConvertError"));
}

}  // namespace
}  // namespace tallyhawk
