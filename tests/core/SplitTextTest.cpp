/*
 * Checks SplitText through a table of texts with the exact items each must give, and by reusing
 * one list to show that a call replaces what the list held.
 */
#include "status/SplitText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyhawk {
namespace {

struct SplitCase {
    std::string Text;
    std::string Separator;
    std::vector<std::string> Expected;
};

TEST(SplitTextTest, CutsAtEverySeparator) {
    // An empty text gives no items, and an empty separator leaves the text whole. One separator
    // after word adds an empty last item, and a second one adds no more.
    const std::vector<SplitCase> cases = {
        {"\\one\\two\\", "\\", {"", "one", "two", ""}},
        {"no separator", "\\", {"no separator"}},
        {"", "\\", {}},
        {"\\", "\\", {""}},
        {"\\\\", "\\", {"", ""}},
        {"\\\\\\", "\\", {"", "", ""}},
        {"word\\", "\\", {"word", ""}},
        {"word\\\\", "\\", {"word", ""}},
        {"a\\b", "\\", {"a", "b"}},
        {"a\\\\b", "\\", {"a", "", "b"}},
        {"\\a", "\\", {"", "a"}},
        {"a::b::", "::", {"a", "b", ""}},
        {"a:b", "::", {"a:b"}},
        {"a\\b", "", {"a\\b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text) + " by " + testing::PrintToString(c.Separator));
        std::vector<std::string> list;
        SplitText(c.Text, c.Separator, list);
        EXPECT_EQ(list, c.Expected);
    }
}

TEST(SplitTextTest, EmptiesTheListFirst) {
    std::vector<std::string> list = {"old", "items"};
    SplitText("new", "\\", list);
    EXPECT_EQ(list, std::vector<std::string>{"new"});
    // Even with no items to store, the call must clear what the call before left.
    SplitText("", "\\", list);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace tallyhawk
