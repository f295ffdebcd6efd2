// Up and Down in the command box walk the commands sent in this run.
#include "console/CommandHistory.h"
#include "console/KeptCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyhawk {
namespace {

// What the box shows after each key of keys ('U' up, 'D' down).
std::vector<std::string> Walk(CommandHistory& history, std::string box, const std::string& keys) {
    // The text shown after one key is handed in as the box's text for the next, as it would be in
    // the window.
    std::vector<std::string> shown;
    for (const char key : keys) {
        box = key == 'U' ? history.Older(box) : history.Newer(box);
        shown.push_back(box);
    }
    return shown;
}

TEST(CommandHistoryTest, UpAndDownWalkTheSentCommandsAndComeBackToTheDraft) {
    CommandHistory history;
    // With nothing sent yet, both keys leave the typed text alone.
    EXPECT_EQ(Walk(history, "typed", "UD"), (std::vector<std::string>{"typed", "typed"}));
    for (const char* command : {"sv finger", "say hi", "say hi", "", "sv kick 7"}) {
        history.Sent(command);
    }
    // The repeated "say hi" and the empty command add no entry, so three remain. The fourth Up
    // stays on the oldest, "sv finger"; the third Down brings back the draft "half", and the
    // fourth stays there.
    EXPECT_EQ(Walk(history, "half", "UUUUDDDD"),
              (std::vector<std::string>{"sv kick 7", "say hi", "sv finger", "sv finger", "say hi",
                                        "sv kick 7", "half", "half"}));
    history.Sent("say hi");  // a new send starts the walk from the newest again
    EXPECT_EQ(Walk(history, "", "UU"), (std::vector<std::string>{"say hi", "sv kick 7"}));
}

TEST(CommandHistoryTest, KeepsTheNewestCommandsOnly) {
    CommandHistory history;
    // Five more than fit, so c0 to c4 are dropped and c5 is the oldest left.
    for (std::size_t i = 0; i < CommandHistory::kKept + 5; ++i) {
        history.Sent("c" + std::to_string(i));
    }
    std::string box;
    // More steps than there are entries, so the walk is sure to end at the oldest.
    for (std::size_t i = 0; i < CommandHistory::kKept + 5; ++i) {
        box = history.Older(box);
    }
    EXPECT_EQ(box, "c5");
}

TEST(CommandHistoryTest, RecentGivesTheNewestOldestFirst) {
    CommandHistory history;
    EXPECT_TRUE(history.Recent(3).empty());
    for (const char* command : {"a", "b", "b", "c", "d"}) {
        history.Sent(command);
    }
    // The second b in a row is not stored, which leaves a, b, c, d; the newest three are given in
    // the order sent.
    EXPECT_EQ(history.Recent(3), (std::vector<std::string>{"b", "c", "d"}));
    // Asking for more than there is gives all of it.
    EXPECT_EQ(history.Recent(10), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(history.Recent(0).empty());
}

TEST(CommandHistoryTest, NeverKeepsWhatMayBeAPassword) {
    struct Case {
        const char* command;
        const char* password;
        bool loggedIn;
        bool kept;
    };
    // A command is kept only when logged in and when the password occurs nowhere in it, even
    // inside a longer word. An empty password has to be treated as none, because an empty text is
    // found in every command.
    const Case cases[] = {
        {"sv finger", "rcon-pass", true, true},
        {"sv finger", "", true, true},
        {"sv finger", "rcon-pass", false, false},  // sent as a login would be
        {"rcon-pass", "rcon-pass", true, false},
        {"say rcon-pass!", "rcon-pass", true, false},
        {"say rcon-pas", "rcon-pass", true, true},
        {"say RCON-PASS", "rcon-pass", true, true},  // passwords are case-sensitive bytes
        {"", "rcon-pass", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeptBetweenRuns(c.command, c.password, c.loggedIn), c.kept)
            << c.command << "|" << c.password << "|" << c.loggedIn;
    }
}

}  // namespace
}  // namespace tallyhawk
