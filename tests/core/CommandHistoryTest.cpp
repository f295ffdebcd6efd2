// Up and Down in the command box walk the commands sent in this run.
#include "console/CommandHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyhawk {
namespace {

// What the box shows after each key of keys ('U' up, 'D' down).
std::vector<std::string> Walk(CommandHistory& history, std::string box, const std::string& keys) {
    std::vector<std::string> shown;
    for (const char key : keys) {
        box = key == 'U' ? history.Older(box) : history.Newer(box);
        shown.push_back(box);
    }
    return shown;
}

TEST(CommandHistoryTest, UpAndDownWalkTheSentCommandsAndComeBackToTheDraft) {
    CommandHistory history;
    EXPECT_EQ(Walk(history, "typed", "UD"), (std::vector<std::string>{"typed", "typed"}));
    for (const char* command : {"sv finger", "say hi", "say hi", "", "sv kick 7"}) {
        history.Sent(command);
    }
    EXPECT_EQ(Walk(history, "half", "UUUUDDDD"),
              (std::vector<std::string>{"sv kick 7", "say hi", "sv finger", "sv finger", "say hi",
                                        "sv kick 7", "half", "half"}));
    history.Sent("say hi");  // a new send starts the walk from the newest again
    EXPECT_EQ(Walk(history, "", "UU"), (std::vector<std::string>{"say hi", "sv kick 7"}));
}

TEST(CommandHistoryTest, KeepsTheNewestCommandsOnly) {
    CommandHistory history;
    for (std::size_t i = 0; i < CommandHistory::kKept + 5; ++i) {
        history.Sent("c" + std::to_string(i));
    }
    std::string box;
    for (std::size_t i = 0; i < CommandHistory::kKept + 5; ++i) {
        box = history.Older(box);
    }
    EXPECT_EQ(box, "c5");
}

}  // namespace
}  // namespace tallyhawk
