// Filling the admin's command templates: what is sent for a player, and what is refused.
#include "actions/ActionTemplate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/ListingAddress.h"

namespace tallyhawk {
namespace {

using namespace std::string_literals;

// TemplateError gives nothing for a template that can be saved, otherwise the reason. Placeholder
// names must match exactly, case included, and text without any placeholder is a valid command.
TEST(ActionTemplateTest, TemplatesThatCannotBeSavedSayWhy) {
    // Characters are counted from 1: in "sv kick {number" the brace is the ninth. A second opening
    // brace before the first is closed leaves the first one open, so nesting is reported at
    // character 9 as well.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"sv kick {number}", std::nullopt},
        {"say {name} banned {minutes} min: {reason} ({ip})", std::nullopt},
        {"plain command", std::nullopt},
        {"sv kick {player}",
         "{player} is not a placeholder; use {number}, {name}, {ip}, {reason} "
         "or {minutes}"},
        {"sv kick {Number}",
         "{Number} is not a placeholder; use {number}, {name}, {ip}, {reason} "
         "or {minutes}"},
        {"sv kick {number", "the brace at character 9 is left open"},
        {"sv kick {num{number}}", "the brace at character 9 is left open"},
        {"sv kick number}", "a closing brace at character 15 has no opening brace"},
        {"{}", "{} is not a placeholder; use {number}, {name}, {ip}, {reason} or {minutes}"},
        {"", "the command is empty"},
        {"   ", "the command is empty"},
    };
    for (const auto& [text, error] : cases) {
        EXPECT_EQ(TemplateError(text), error) << text;
    }
}

// Filling is all or nothing: one value that is missing or would break the command leaves Command
// empty and puts the reason in Refusal.
TEST(ActionTemplateTest, FillsEachPlaceholderOrRefusesTheWholeCommand) {
    const ActionTarget rusty{"7", "Rusty Nail", "192.0.2.14"};
    struct Case {
        std::string Template;
        ActionTarget Target;
        ActionInputs Inputs;
        std::string Command;
        std::string Refusal;
    };
    // Only the placeholders a template uses are checked, so a name with a quote does no harm to
    // "kick {number}". An empty reason is allowed and gives "say ", but an empty number or address
    // is refused. Bytes such as \xE9 pass through unchanged; the literals are split after them
    // because a following 'e' would be read as another hex digit.
    const std::vector<Case> cases = {
        {"sv kick {number}", rusty, {}, "sv kick 7", ""},
        {"sv ban \"{name}\" {minutes} {reason}",
         rusty,
         {"teamkills", 30},
         "sv ban \"Rusty Nail\" 30 teamkills",
         ""},
        {"ban {ip} {ip}", rusty, {}, "ban 192.0.2.14 192.0.2.14", ""},
        {"say {name}: \xE9t\xE9",
         {"3",
          "Ren\xE9"
          "e",
          ""},
         {},
         "say Ren\xE9"
         "e: \xE9t\xE9",
         ""},
        {"say {reason}", rusty, {"", std::nullopt}, "say ", ""},
        {"kick \"{name}\"",
         {"7", "a\"b", ""},
         {},
         "",
         "The player's name holds a double quote, which would break the command."},
        {"kick {name}",
         {"7", "a\\b", ""},
         {},
         "",
         "The player's name holds a backslash, which would break the command."},
        {"kick {name}",
         {"7", "a\x1f", ""},
         {},
         "",
         "The player's name holds a control character, which would break the command."},
        {"kick {number}", {"7", "a\"b", ""}, {}, "kick 7", ""},  // the name is not used
        {"say {reason}",
         rusty,
         {"x\ny", std::nullopt},
         "",
         "The reason holds a control character, which would break the command."},
        {"ban {ip}",
         {"7", "Rusty", ""},
         {},
         "",
         "No address is known for this player (log in to list addresses)."},
        {"kick {number}", {"", "Rusty", "192.0.2.14"}, {}, "", "The player's number is not known."},
        {"ban {minutes}",
         rusty,
         {"", 0},
         "",
         "The minutes must be a whole number from 1 to 525600."},
        {"ban {minutes}",
         rusty,
         {"", 525601},
         "",
         "The minutes must be a whole number from 1 to 525600."},
        {"ban {minutes}", rusty, {"", 525600}, "ban 525600", ""},
        {"ban {minutes}",
         rusty,
         {"", std::nullopt},
         "",
         "The minutes must be a whole number from 1 to 525600."},
        {"kick {nmuber}",
         rusty,
         {},
         "",
         "The command cannot be used: {nmuber} is not a placeholder; use {number}, {name}, {ip}, "
         "{reason} or {minutes}."},
    };
    for (const Case& c : cases) {
        // Template errors are found here as well, not just on saving: {nmuber} is refused with
        // TemplateError's wording inside a longer sentence.
        const FilledCommand filled = FillTemplate(c.Template, c.Target, c.Inputs);
        EXPECT_EQ(filled.Command, c.Command) << c.Template;
        EXPECT_EQ(filled.Refusal, c.Refusal) << c.Template;
    }
}

// Lets a caller ask only for the inputs a template needs. A word counts only inside braces, so
// "say number minutes" uses no placeholder.
TEST(ActionTemplateTest, UsesTellsWhichInputsToAskFor) {
    const std::string text = "ban {ip} {minutes}";
    EXPECT_TRUE(Uses(text, Placeholder::Ip));
    EXPECT_TRUE(Uses(text, Placeholder::Minutes));
    EXPECT_FALSE(Uses(text, Placeholder::Number));
    EXPECT_FALSE(Uses(text, Placeholder::Reason));
    EXPECT_FALSE(Uses("say number minutes", Placeholder::Minutes));
}

// ListingIpv4 takes the first complete address in a line and drops the number before it and any
// port after it. It gives an empty string when there is none, which FillTemplate reports as an
// address that is not known.
TEST(ActionTemplateTest, ListingLinesGiveTheBareAddress) {
    // An unbroken run of digits and dots is judged as a whole. That is why "1.2.3.4.5" and
    // "..1.2.3.4" give nothing instead of the valid address inside them, while the colon before a
    // port ends the run.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"#03 192.0.2.14:26001", "192.0.2.14"},
        {"#12 10.0.0.255", "10.0.0.255"},
        {"  #1  127.0.0.1:1 x", "127.0.0.1"},
        {"#03 1.2.3:26001", ""},         // three parts
        {"#03 1.2.3.4.5:26001", ""},     // five
        {"#03 256.1.1.1:26001", ""},     // a part above 255
        {"#03 01.2.3.4:26001", ""},      // a leading zero
        {"#03 bot 1.2.3.4", "1.2.3.4"},  // the first address, wherever it stands
        {"#03 ..1.2.3.4", ""},           // part of a longer run
        {"", ""},
    };
    for (const auto& [line, address] : cases) {
        EXPECT_EQ(ListingIpv4(line), address) << line;
    }
}

}  // namespace
}  // namespace tallyhawk
