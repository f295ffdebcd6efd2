// A session per entry of the server list, and what a change of server does to the console
// controls, on a fake window.
#include <gtest/gtest.h>

#include "program/ChangeServer.h"
#include "program/ProgramState.h"
#include "support/FakeView.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

// Checks that a ProgramState keeps one session for each row of three parallel lists (names, hosts,
// ports), and that a change of server saves and restores the console controls. Switching builds a
// state with two rows, gives the FakeView the same names and calls FollowServers, which makes the
// sessions. Pick then drives each change through the view's selection and ChangeServer. The tests
// write into the view's maps as a user would, pick another server and read the same maps back.
void AddEntry(ProgramState& state, const std::string& name, const std::string& host,
              const std::string& port) {
    state.Servers.ServerNames.push_back(name);
    state.Servers.ServerHosts.push_back(host);
    state.Servers.ServerPorts.push_back(port);
}

struct Switching {
    // The view's items repeat the entries in the same order, because Pick uses one index for both.
    // FollowServers comes last: it makes sessions for the entries present when it is called.
    Switching() {
        state.ConfigFile = dir / "config.cfg";
        AddEntry(state, "Alpha", "127.0.0.1", "26001");
        AddEntry(state, "Bravo", "localhost", "26002");
        view.items = {"Alpha", "Bravo"};
        state.FollowServers();
    }
    // ChangeServer takes no index, so the selection has to be in the view before it is called.
    void Pick(int k) {
        view.SelectItem(k);
        ChangeServer(state, view);
    }

    // Declared first and so destroyed last: the directory holding ConfigFile outlives the state
    // that points into it.
    TempDir dir;
    ProgramState state;
    FakeView view;
};

TEST(SessionPerServerTest, EachEntryHasASessionAimedAtItFromTheStart) {
    Switching s;
    ASSERT_EQ(s.state.SessionCount(), 2);
    // With -1 shown, Shown() still returns a session, the spare one, so it can be used before a
    // server is picked.
    EXPECT_EQ(s.state.ShownIndex(), -1);
    EXPECT_EQ(s.state.Shown().u.Host(), "") << "the spare aims nowhere";
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(s.state.SessionAt(k).u.Host(), s.state.Servers.ServerHosts[k]);
        EXPECT_EQ(std::to_string(s.state.SessionAt(k).u.Port()), s.state.Servers.ServerPorts[k]);
        EXPECT_FALSE(s.state.SessionAt(k).Shown);
    }
    // The address is kept to prove that adding a row neither rebuilds nor moves the earlier
    // sessions; a reference held across FollowServers would dangle otherwise.
    ServerSession* first = &s.state.SessionAt(0);
    AddEntry(s.state, "Charlie", "127.0.0.1", "26003");
    s.state.FollowServers();
    ASSERT_EQ(s.state.SessionCount(), 3);
    EXPECT_EQ(&s.state.SessionAt(0), first) << "the sessions made stay";
    EXPECT_EQ(s.state.SessionAt(2).u.Port(), 26003);

    s.Pick(1);
    EXPECT_EQ(&s.state.Shown(), &s.state.SessionAt(1));
    EXPECT_TRUE(s.state.SessionAt(1).Shown);
    EXPECT_FALSE(s.state.SessionAt(0).Shown);
    EXPECT_EQ(s.view.texts[Control::Edit1], "localhost");
    EXPECT_EQ(s.view.texts[Control::Edit2], "26002");
}

// What was typed for one server comes back with it and never shows for the other; a server
// shown for the first time starts as the window does, with the block and interval last used.
TEST(SessionPerServerTest, TheConsoleControlsFollowTheServer) {
    Switching s;
    s.Pick(0);
    FakeView& v = s.view;
    v.texts[Control::Edit6] = "alpha-pass";
    v.texts[Control::Edit7] = "say alpha";
    v.memos[Control::Memo3] = {"help", "sv finger"};
    v.texts[Control::Edit9] = "7";
    // Edit9 is in seconds and the timer in milliseconds, so 7 goes with 7000. Both are written
    // here because the test fills the fake's maps directly.
    v.timerPeriod[Control::Timer2] = 7000;
    v.checked[Control::CheckBox1] = false;
    v.checked[Control::CheckBox2] = true;
    v.memos[Control::Memo2] = {"Logged In|", "reply of alpha"};
    // Belongs to Alpha's desk alone: Button6 is disabled while Bravo is shown and enabled again
    // once Alpha is back.
    s.state.ShownDesk().Unlocked = true;

    s.Pick(1);
    EXPECT_EQ(v.texts[Control::Edit6], "");
    EXPECT_EQ(v.texts[Control::Edit7], "");
    EXPECT_EQ(v.memos[Control::Memo3], (std::vector<std::string>{"help", "sv finger"}));
    EXPECT_EQ(v.texts[Control::Edit9], "7");
    EXPECT_EQ(v.timerPeriod[Control::Timer2], 7000);
    // Alpha left this box unchecked, so a checked one shows the window's starting value and not a
    // carried-over one.
    EXPECT_TRUE(v.checked[Control::CheckBox1]);
    EXPECT_TRUE(v.checked[Control::CheckBox2]);
    EXPECT_TRUE(v.memos[Control::Memo2].empty());
    for (Control c : {Control::Edit7, Control::Button6, Control::CheckBox1, Control::Button8}) {
        EXPECT_FALSE(v.enabled[c]) << static_cast<int>(c);
    }
    // Lines of a server that is not shown wait in its session. Showing it again moves them into
    // Memo2 and empties the session's list, as checked further down.
    EXPECT_EQ(s.state.SessionAt(0).ConsoleLines,
              (std::vector<std::string>{"Logged In|", "reply of alpha"}));

    v.texts[Control::Edit6] = "bravo-pass";
    v.memos[Control::Memo3] = {"say bravo"};
    v.texts[Control::Edit9] = "30";
    v.timerPeriod[Control::Timer2] = 30000;
    s.Pick(0);
    EXPECT_EQ(v.texts[Control::Edit6], "alpha-pass");
    EXPECT_EQ(v.texts[Control::Edit7], "say alpha");
    EXPECT_EQ(v.memos[Control::Memo3], (std::vector<std::string>{"help", "sv finger"}));
    EXPECT_EQ(v.texts[Control::Edit9], "7");
    EXPECT_EQ(v.timerPeriod[Control::Timer2], 7000);
    EXPECT_FALSE(v.checked[Control::CheckBox1]);
    EXPECT_EQ(v.memos[Control::Memo2], (std::vector<std::string>{"Logged In|", "reply of alpha"}));
    EXPECT_TRUE(s.state.SessionAt(0).ConsoleLines.empty());
    EXPECT_TRUE(v.enabled[Control::Button6]);
    EXPECT_TRUE(v.questions.empty()) << "nothing was running";

    // Bravo's second showing brings its own block, not the one Alpha used last; carrying over is
    // for a first showing.
    s.Pick(1);
    EXPECT_EQ(v.texts[Control::Edit6], "bravo-pass");
    EXPECT_EQ(v.memos[Control::Memo3], std::vector<std::string>{"say bravo"});
}

// A repetition or a greeting running for a server that is not logged in any more is not
// offered back: it stays off and the console box says so.
TEST(SessionPerServerTest, WhatRanIsOfferedBackOnlyWhileLoggedIn) {
    struct Case {
        const char* what;
        bool loggedInBack;
        bool answer;
        bool running;
    };
    // The last case would answer yes, which proves that the missing login, and not the answer,
    // keeps the timers off.
    const Case cases[] = {{"resumed", true, true, true},
                          {"declined", true, false, false},
                          {"logged out meanwhile", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Switching s;
        s.Pick(0);
        s.state.Shown().LoggedIn = true;
        s.view.checked[Control::CheckBox1] = true;
        s.view.checked[Control::CheckBox2] = true;
        s.view.timerEnabled[Control::Timer2] = true;
        s.view.timerEnabled[Control::Timer3] = true;
        s.Pick(1);
        // Leaving stops both timers, so neither can fire for Alpha while Bravo is shown.
        EXPECT_FALSE(s.view.timerEnabled[Control::Timer2]);
        EXPECT_FALSE(s.view.timerEnabled[Control::Timer3]);
        s.state.SessionAt(0).LoggedIn = c.loggedInBack;
        s.view.answerYes = c.answer;
        s.Pick(0);
        // One question covers both timers, and none is asked when the login is gone.
        EXPECT_EQ(s.view.questions.size(), c.loggedInBack ? 1u : 0u);
        EXPECT_EQ(s.view.timerEnabled[Control::Timer2], c.running);
        EXPECT_EQ(s.view.timerEnabled[Control::Timer3], c.running);
        EXPECT_EQ(s.view.checked[Control::CheckBox1], c.running);
        EXPECT_EQ(s.view.checked[Control::CheckBox2], c.running);
        const auto& box = s.view.memos[Control::Memo2];
        // The two pause lines come first and at least one more line follows in each case; the
        // assertion also guards the indexing below.
        ASSERT_GE(box.size(), 3u);
        EXPECT_EQ(box[0], kRepeatPausedLine);
        EXPECT_EQ(box[1], kGreetPausedLine);
    }
}

}  // namespace
}  // namespace tallyhawk
