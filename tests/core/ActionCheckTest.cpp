// The last look before an action goes out: the player picked from the menu is the one hit, or
// nothing is sent; players who just left can still be acted on by name or address.
#include "actions/ActionCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

// Only the number and name matter to these tests; the other columns are fixed filler.
PlayerSlot Slot(std::string id, std::string name) {
    return {std::move(id), std::move(name), "0", "0", "50", "IGI"};
}

// Addresses are indexed by player number, and each entry holds the raw listing line, number and
// port included.
PlayerAddresses Listing(int number, const std::string& line) {
    PlayerAddresses addresses;
    addresses[static_cast<std::size_t>(number)] = line;
    return addresses;
}

// A fixed origin instead of the real clock, so every time below is an exact offset and no test has
// to wait.
const SteadyTime kStart{};

// RecentlyLeft learns of a departure by comparing replies: whoever was in the last roster and is
// missing from the new one left at the new reply's time.
TEST(RecentlyLeftTest, ListsWhoLeftNewestFirstForHalfAnHour) {
    RecentlyLeft left;
    left.Reply({Slot("7", "Rusty"), Slot("3", "Angel")}, Listing(7, "#07 192.0.2.14:2000"), kStart);
    // This reply brings no listing, so the address expected for Rusty below can only come from the
    // one before.
    left.Reply({Slot("3", "Angel")}, {}, kStart + 10s);  // Rusty goes, his address is kept
    left.Reply({}, {}, kStart + 72s);                    // then Angel
    std::vector<LeftPlayer> recent = left.Within(kStart + 72s);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].Player.Name, "Angel");
    EXPECT_EQ(recent[1].Player.Name, "Rusty");
    EXPECT_EQ(recent[1].Player.Ip, "192.0.2.14");
    EXPECT_EQ(recent[1].Player.Number, "7");

    // The half hour is inclusive. Rusty left at 10 s, so he is still listed exactly 30 minutes
    // later and gone one second after that, while Angel, who left at 72 s, remains.
    EXPECT_EQ(left.Within(kStart + 10s + 30min).size(), 2u);
    EXPECT_EQ(left.Within(kStart + 10s + 30min + 1s).size(), 1u) << "Rusty is too long gone";

    // A player seen in the roster again is no longer one who left, so only Angel stays listed.
    left.Reply({Slot("7", "Rusty")}, {}, kStart + 80s);  // back again
    recent = left.Within(kStart + 80s);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].Player.Name, "Angel");

    left.Clear();
    EXPECT_TRUE(left.Within(kStart + 80s).empty());
}

// A new name holds number 1 at each poll, so 999 players leave, 3 s apart. By age alone the 600
// who left from 1200 s to 2997 s would be listed at 3000 s; the result must be kMostRecentlyLeft.
TEST(RecentlyLeftTest, AServerThatChurnsEveryPollKeepsTheListBounded) {
    RecentlyLeft left;
    for (int poll = 0; poll < 1000; ++poll) {
        left.Reply({Slot("1", "flap" + std::to_string(poll))}, {}, kStart + poll * 3s);
    }
    EXPECT_EQ(left.Within(kStart + 3000s).size(), kMostRecentlyLeft);
}

// What the template uses decides the verdict. A number may have passed to someone else, so it
// needs the same player still in the roster; an address still points at the one who left, so the
// admin is asked instead.
TEST(ActionCheckTest, ThePlayerPickedIsTheOneHitOrNothingIsSent) {
    const ActionTarget rusty{"7", "Rusty", "192.0.2.14"};
    RecentlyLeft left;
    left.Reply({Slot("7", "Rusty")}, {}, kStart);
    left.Reply({}, {}, kStart + 1s);  // Rusty left at 1 s
    // 72 s after Rusty left, which the messages show as 0:01:12.
    const SteadyTime now = kStart + 73s;
    struct Case {
        const char* name;
        std::string text;
        std::vector<PlayerSlot> roster;
        Verdict is;
        std::string command;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"still there", "sv kick {number}", {Slot("7", "Rusty")}, Verdict::Send, "sv kick 7", ""},
        {"another player took the number",
         "sv kick {number}",
         {Slot("7", "Delta")},
         Verdict::Refuse,
         "",
         "Rusty left 0:01:12 ago. Number 7 is now held by Delta. Nothing was sent."},
        {"nobody holds it",
         "sv kick {number}",
         {},
         Verdict::Refuse,
         "",
         "Rusty left 0:01:12 ago. Nobody holds number 7 now. Nothing was sent."},
        {"by address after he left",
         "ban {ip}",
         {Slot("7", "Delta")},
         Verdict::AskLeft,
         "ban 192.0.2.14",
         "Rusty left 0:01:12 ago. Send the command all the same?"},
        {"by name, still there",
         "say {name} behave",
         {Slot("7", "Rusty")},
         Verdict::Send,
         "say Rusty behave",
         ""},
        {"a template that cannot be filled",
         "ban {minutes}",
         {Slot("7", "Rusty")},
         Verdict::Refuse,
         "",
         "The minutes must be a whole number from 1 to 525600. Nothing was sent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ActionCheck check = CheckAction(c.text, rusty, {}, c.roster, left, now, true);
        EXPECT_EQ(check.Is, c.is);
        // AskLeft already carries the filled command, ready to go if the admin agrees, while a
        // refusal leaves it empty.
        EXPECT_EQ(check.Command, c.command);
        EXPECT_EQ(check.Text, c.shown);
    }
    // Ghost is in neither the roster nor the list of those who left, so the question cannot say
    // how long ago he went.
    const ActionCheck stranger =
        CheckAction("ban {ip}", {"9", "Ghost", "198.51.100.9"}, {}, {}, left, now, true);
    EXPECT_EQ(stranger.Is, Verdict::AskLeft);
    EXPECT_EQ(stranger.Text, "Ghost is no longer on the server. Send the command all the same?");
}

}  // namespace
}  // namespace tallyhawk
