// actions.cfg read and written again: comments and lines the program cannot read stay where they
// were, byte for byte, whatever the admin edits around them.
#include "actions/ActionsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyhawk {
namespace {

const std::string kFile =
    "# Player actions: a label, a tab, the command\n"
    "\n"
    "&Kick\tsv kick {number}\n"
    "no tab here\n"
    "Ban \xC3\xA9t\xC3\xA9\tsv ban {ip} {minutes}\n"
    "Broken\tsv kick {player}\n"
    "Latin-1 \xE9\tsay x\n"
    "&Warn\tsay {name}: {reason}\n";

TEST(ActionsTextTest, ReadsActionsAndReportsEachUnreadableLineOnce) {
    const ActionsText text = ActionsText::Parse(kFile);
    EXPECT_EQ(text.Actions(), (std::vector<PlayerAction>{
                                  {"&Kick", "sv kick {number}"},
                                  {"Ban \xC3\xA9t\xC3\xA9", "sv ban {ip} {minutes}"},
                                  {"&Warn", "say {name}: {reason}"},
                              }));
    const std::vector<UnreadableLine> unreadable = text.Unreadable();
    ASSERT_EQ(unreadable.size(), 3u);
    EXPECT_EQ(unreadable[0].Number, 4);
    EXPECT_EQ(unreadable[0].Why, "it has no tab between the label and the command");
    EXPECT_EQ(unreadable[1].Number, 6);
    EXPECT_EQ(unreadable[1].Why,
              "{player} is not a placeholder; use {number}, {name}, {ip}, {reason} or {minutes}");
    EXPECT_EQ(unreadable[2].Number, 7);
    EXPECT_EQ(unreadable[2].Why, "it is not UTF-8 text");
}

TEST(ActionsTextTest, WritesBackWhatItReadByteForByte) {
    for (const std::string& bytes :
         {kFile, std::string("a\tb\r\n# c\r\n\r\n"), std::string(), std::string("x\ty")}) {
        // Only a missing final line break is added: "x\ty" comes back as "x\ty\n", while empty
        // input stays empty and \r\n stays \r\n.
        const std::string expected =
            bytes.empty() || bytes.back() == '\n' ? bytes : bytes + "\n";  // a last line break
        EXPECT_EQ(ActionsText::Parse(bytes).Bytes(), expected);
    }
}

TEST(ActionsTextTest, EditsMoveOnlyActionsAndKeepEverythingElseInPlace) {
    ActionsText text = ActionsText::Parse(kFile);
    text.Swap(0, 2);                              // Warn first, Kick last
    text.Replace(1, {"&Ban", "sv ban {ip} 60"});  // the Ban entry
    text.Remove(2);                               // Kick goes
    text.Add({"&Slap", "sv slap {number}"});      // at the end
    EXPECT_EQ(text.Bytes(),
              "# Player actions: a label, a tab, the command\n"
              "\n"
              "&Warn\tsay {name}: {reason}\n"
              "no tab here\n"
              "&Ban\tsv ban {ip} 60\n"
              "Broken\tsv kick {player}\n"
              "Latin-1 \xE9\tsay x\n"
              "&Slap\tsv slap {number}\n");
    // Warn, Ban and Slap remain, so 2 is the last valid index.
    EXPECT_THROW(text.Remove(3), std::out_of_range);
}

// Here an empty string means that the action can be stored. A label of blanks counts as empty, and
// a faulty command is reported with the template's own error, counted from the start of the
// command.
TEST(ActionsTextTest, ActionsThatCannotBeStoredSayWhy) {
    EXPECT_EQ(ActionError({"Kick", "sv kick {number}"}), "");
    EXPECT_EQ(ActionError({" ", "sv kick {number}"}), "the label is empty");
    EXPECT_EQ(ActionError({"Ki\tck", "x"}),
              "it holds a tab, a line break or another control character");
    EXPECT_EQ(ActionError({"Kick", "x\ny"}),
              "it holds a tab, a line break or another control character");
    EXPECT_EQ(ActionError({"Kick", "sv kick {number"}), "the brace at character 9 is left open");
}

}  // namespace
}  // namespace tallyhawk
