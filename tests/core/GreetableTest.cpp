// Which names the greeting may carry in its announcement, and the announcement itself.
#include <gtest/gtest.h>

#include "console/Greeting.h"

namespace tallyhawk {
namespace {

TEST(Greeting, OnlyNamesThatCannotBreakTheAnnouncementAreGreetable) {
    const struct {
        const char* name;
        bool greetable;
    } cases[] = {
        {"Ok Name", true},    {"Jos\xE9", true},   {"  ", true},           {"x\x7F", true},
        {"", false},          {" ", false},        {"Back\\slash", false}, {"Say \"hi\"", false},
        {"Tab\tName", false}, {"Bell\x07", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Greetable(c.name), c.greetable) << c.name;
    }
    EXPECT_EQ(GreetingCommand("Ann"), "/lo announce (\"Hello Ann !!\")");
}

}  // namespace
}  // namespace tallyhawk
