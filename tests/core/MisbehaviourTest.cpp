// The words a user types to make igi2-sim misbehave, as an option and as a line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/sim/Misbehaviour.h"
#include "tools/sim/SimArgs.h"

namespace tallyhawk::sim {
namespace {

using Kind = Misbehaviour::Kind;

// Spaces, tabs and a carriage return around the words are ignored, and a tab separates as well as
// a space. A bare "truncate" means 40. The description is parsed again and compared by value, not
// by wording, so it may spell out a default that the user left out.
TEST(Misbehaviour, ReadsEveryKindAndWritesItBackTheSame) {
    const std::vector<std::pair<std::string, Misbehaviour>> cases = {
        {"normal", {Kind::Normal}},
        {"silent", {Kind::Silent}},
        {"  closed \r", {Kind::Closed}},
        {"late 800", {Kind::Late, 800}},
        {"late\t1", {Kind::Late, 1}},
        {"late 60000", {Kind::Late, 60000}},
        {"double", {Kind::Double}},
        {"oversize", {Kind::Oversize}},
        {"truncate", {Kind::Truncate, 0, 40}},
        {"truncate 0", {Kind::Truncate, 0, 0}},
        {"truncate 11", {Kind::Truncate, 0, 11}},
        {"other-port", {Kind::OtherPort}},
    };
    for (const auto& [words, expected] : cases) {
        std::string error;
        const auto how = ParseMisbehaviour(words, error);
        ASSERT_TRUE(how) << words << ": " << error;
        EXPECT_EQ(*how, expected) << words;
        const auto again = ParseMisbehaviour(DescribeMisbehaviour(*how), error);
        ASSERT_TRUE(again) << DescribeMisbehaviour(*how);
        EXPECT_EQ(*again, expected) << DescribeMisbehaviour(*how);
    }
}

// The numbers sit just outside the accepted ranges: "late" takes 1 to 60000, and "truncate"
// refuses -1 and 65536. Case matters, and extra words are refused instead of ignored. Each refusal
// must also fill in the error text.
TEST(Misbehaviour, RejectsWhatItDoesNotKnow) {
    for (const char* words :
         {"", "   ", "loud", "Silent", "late", "late 0", "late 60001", "late -5", "late 8x",
          "late 800 900", "silent now", "truncate -1", "truncate 65536", "other port"}) {
        std::string error;
        EXPECT_FALSE(ParseMisbehaviour(words, error)) << words;
        EXPECT_FALSE(error.empty()) << words;
    }
}

// Starting from a default value, seven steps must give seven different kinds, none of them Normal.
// The eighth step returns to Silent, so the round does not pass through Normal. A new kind added
// to the round changes both sevens here.
TEST(Misbehaviour, TheSignalsRoundVisitsEveryMisbehaviourOnce) {
    std::set<Kind> seen;
    Misbehaviour how;
    for (int step = 0; step < 7; ++step) {
        how = NextMisbehaviour(how);
        EXPECT_NE(how.What, Kind::Normal);
        EXPECT_TRUE(seen.insert(how.What).second) << DescribeMisbehaviour(how);
        std::string error;
        EXPECT_TRUE(ParseMisbehaviour(DescribeMisbehaviour(how), error)) << error;
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(NextMisbehaviour(how).What, Kind::Silent);
}

// The option's value is a single argument with the space inside it. "later" is refused, so "late"
// is not matched as a prefix, and the option without a value is an error. Help is found behind
// other options as well.
TEST(Misbehaviour, TheOptionTakesTheSameWords) {
    std::string error;
    const auto options = ParseSimArgs({"--misbehave", "late 250", "--port", "0"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->Misbehave, (Misbehaviour{Kind::Late, 250}));
    EXPECT_FALSE(ParseSimArgs({"--misbehave", "later"}, error));
    EXPECT_FALSE(ParseSimArgs({"--misbehave"}, error));
    EXPECT_TRUE(AsksForHelp({"--port", "1", "--help"}));
    EXPECT_FALSE(AsksForHelp({"--password", "x"}));
}

}  // namespace
}  // namespace tallyhawk::sim
