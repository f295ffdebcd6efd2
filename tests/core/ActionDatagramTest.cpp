// What an action's datagram may carry: never a risky name while the admin's setting refuses it,
// never more than a console line holds; and the console's answer that names whom it took.
#include "actions/ActionDatagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ActionAnswer.h"
#include "actions/ActionCheck.h"
#include "model/RiskyName.h"

namespace tallyhawk {
namespace {

// A refusal for a risky name or for length still returns the whole datagram, so it can be shown;
// only a template that cannot be filled leaves it empty.
TEST(ActionDatagramTest, ARiskyNameOrAnOverlongDatagramIsRefusedButShown) {
    const std::string risky = std::string(kRiskyNameRefusal);
    // The 5 bytes of "/say " and 8159 of reason make exactly 8164, the longest allowed; the case
    // with one more byte reaches the 8165 named in tooLong.
    const std::string most(kMostActionDatagramBytes - 5, 'x');  // "/say " and the reason
    const std::string tooLong =
        "The datagram would be 8165 bytes long, more than the 8164 a console line can hold.";
    struct Case {
        const char* name;
        std::string text;
        std::string player;
        std::string reason;
        // The admin's setting: with it off, the same "Bob;quit" that is refused above goes out
        // without a refusal.
        bool refuseRisky;
        std::string datagram;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"a ';' in the name", "say {name}, {reason}", "Bob;quit", "spam", true,
         "/say Bob;quit, spam", risky},
        {"a '/' in front", "say {name}", "/quit", "", true, "/say /quit", risky},
        {"the setting off", "say {name}, {reason}", "Bob;quit", "spam", false,
         "/say Bob;quit, spam", ""},
        {"by number alone", "sv kick {number}", "Bob;quit", "", true, "/sv kick 7", ""},
        {"a ';' in the reason only", "say {name} {reason}", "Bob", "a;b", true, "/say Bob a;b", ""},
        {"as long as a console line holds", "say {reason}", "Bob", most, true, "/say " + most, ""},
        {"one byte more", "say {reason}", "Bob", most + "x", true, "/say " + most + "x", tooLong},
        {"a name that breaks the framing", "say {name}", "Bo\"b", "", true, "",
         "The player's name holds a double quote, which would break the command."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is judged only where the template puts it into the command, so "Bob;quit" can
        // be kicked by number, and a ';' typed into the reason is not held against the player.
        const ActionDatagram made = MakeActionDatagram(c.text, {"7", c.player, "192.0.2.14"},
                                                       {c.reason, {}}, c.refuseRisky);
        EXPECT_EQ(made.Datagram, c.datagram);
        EXPECT_EQ(made.Refusal, c.refusal);
    }
    // Ties the constant to its sum, 8164, because the expected messages spell that number out.
    EXPECT_EQ(kMostActionDatagramBytes, 8192u - 24u - 4u);
}

TEST(ActionDatagramTest, TheCheckSaysNothingWasSentOnce) {
    // The roster holds the very player aimed at, so the refusals below come from the datagram and
    // not from a player who left.
    const std::vector<PlayerSlot> roster = {{"7", "Bob;quit", "0", "0", "50", "IGI"}};
    const ActionCheck risky =
        CheckAction("say {name}", {"7", "Bob;quit", ""}, {}, roster, {}, SteadyTime{}, true);
    EXPECT_EQ(risky.Is, Verdict::Refuse);
    // The risky-name refusal must come through word for word, with no second closing sentence
    // added, unlike the length refusal below.
    EXPECT_EQ(risky.Text, kRiskyNameRefusal);
    // 9000 bytes of reason and 5 of "/say " make 9005. The name is risky here too, but this
    // template does not use it, so length is the reason given.
    const ActionCheck longOne =
        CheckAction("say {reason}", {"7", "Bob;quit", ""}, {std::string(9000, 'x'), {}}, roster, {},
                    SteadyTime{}, true);
    EXPECT_EQ(longOne.Text,
              "The datagram would be 9005 bytes long, more than the 8164 a console line can hold. "
              "Nothing was sent.");
}

// A matching line is one word, a blank, '#', the number, a blank and a name that is not empty.
// More words in front, as in "No player #7" or a chat line quoting a kick, rule it out, so a
// player cannot fake an answer by talking.
TEST(ActionAnswerTest, ALineOfTheFormVerbNumberNameNamesWhomTheCommandTook) {
    struct Case {
        std::vector<std::string> lines;
        std::string number;
        std::optional<std::pair<std::string, std::string>> named;  // verb and name
    };
    // Numbers are compared by value: "#07" answers for 7 and "#17" does not. Blanks inside and
    // after a name belong to it and are kept.
    const std::vector<Case> cases = {
        {{"Kicked #7 Rusty"}, "7", {{"Kicked", "Rusty"}}},
        {{"Kicked #07 Rusty"}, "7", {{"Kicked", "Rusty"}}},
        {{"help", "Banned #12 Name with  blanks "}, "12", {{"Banned", "Name with  blanks "}}},
        {{"Kicked #17 Rusty"}, "7", std::nullopt},
        {{"#07 192.0.2.14:2000 "}, "7", std::nullopt},
        {{"No player #7"}, "7", std::nullopt},
        {{"Server: say Kicked #7 Rusty"}, "7", std::nullopt},
        {{"Kicked #7 "}, "7", std::nullopt},
        {{"Kicked #7 Rusty"}, "-1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back() + " for " + c.number);
        const std::optional<NamedPlayer> named = NamedInAnswer(c.lines, c.number);
        ASSERT_EQ(named.has_value(), c.named.has_value());
        if (named) {
            EXPECT_EQ(named->Verb, c.named->first);
            EXPECT_EQ(named->Name, c.named->second);
            // The number comes back as it was asked for, "7" even where the console wrote "#07",
            // while Line keeps the console's own text.
            EXPECT_EQ(named->Number, c.number);
            EXPECT_EQ(named->Line, c.lines.back());
        }
    }
}

}  // namespace
}  // namespace tallyhawk
