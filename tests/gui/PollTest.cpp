// Polling through the window against the simulated server on loopback.
#include <QTest>

#include "SimFormFixture.h"
#include "app/Bytes.h"
#include "program/Handlers.h"
#include "status/DecodeStatus.h"
#include "status/PollCycle.h"

namespace tallyhawk {
namespace {

using sim::SimPlayer;

// The first igi players get team 0, the rest team 1, and i runs on across both. Player 1, for
// example, has number 3 and shows 1, 2 and 41 in columns 2 to 4.
std::vector<SimPlayer> Roster(int igi, int consp) {
    std::vector<SimPlayer> players;
    for (int i = 0; i < igi + consp; ++i) {
        // Numbers are not positions.
        players.push_back({1 + 2 * i, "Player " + std::to_string(i), i, 2 * i, 40 + i,
                           i < igi ? 0 : 1, "192.0.2." + std::to_string(i + 1) + ":2000 "});
    }
    return players;
}

// n is the failure count before the failure being reported, so the first one in a row shows (0)
// and leaves the count at 1.
QString WaitLine(int n) {
    return QString("Wait..............................(%1)").arg(n);
}

TEST_F(SimFormTest, AcceptedReplyFillsInformationTeamsAndRounds) {
    TForm1& f = OpenOnSim();
    Server().SetRoster(Roster(2, 1));
    // The poll is run by hand, so the reply has been handled when the call returns and no waiting
    // is needed.
    f.Timer1Timer();
    EXPECT_EQ(Timer("Timer1").Period(), 3000);
    const QStringList info = MemoLines("Memo1");
    ASSERT_EQ(info.size(), 11) << info.join('|').toStdString();
    EXPECT_EQ(info[0], "Info of server :");
    EXPECT_EQ(info[1], "");
    EXPECT_EQ(info[2], "Name : Tallyhawk sim | IGI-2 objective");
    EXPECT_EQ(info[3], "Port: " + QString::number(sim->Port()));
    EXPECT_TRUE(info[4].startsWith("Map  Name : ")) << info[4].toStdString();
    EXPECT_EQ(info[6], "Players Number:3/32");
    EXPECT_TRUE(info[7].startsWith("Time  Left :   "));
    EXPECT_TRUE(info[8].startsWith("Auto Balance  Is  On :    "));
    EXPECT_TRUE(info[10].startsWith("Password  Is On : "));

    // Cell takes the column first and then the row, with rows counted from 1. With two IGI players
    // and one of the other team, the third player, number 5, is in row 1 of t2 and row 2 there
    // stays empty.
    EXPECT_EQ(Cell("t", 0, 1), "1");
    EXPECT_EQ(Cell("t", 1, 1), "Player 0");
    EXPECT_EQ(Cell("t", 2, 2), "1");
    EXPECT_EQ(Cell("t", 3, 2), "2");
    EXPECT_EQ(Cell("t", 4, 2), "41");
    EXPECT_EQ(Cell("t", 5, 2), "IGI");
    EXPECT_EQ(Cell("t2", 0, 1), "5");
    EXPECT_EQ(Cell("t2", 5, 1), "Consp");
    EXPECT_EQ(Cell("t2", 0, 2), "");
    EXPECT_TRUE(Find<QLabel>("Label1").text().startsWith("IGI - Number  Of   Rounds  : "));
    EXPECT_TRUE(Find<QLabel>("Label2").text().startsWith("Conspiracy - Number Of Rounds: "));
}

// The IP column waits for the next listing: a row keeps its address while its player stays, and
// loses it when another player, or nobody, takes the row.
TEST_F(SimFormTest, NewReplyReplacesRowsAndKeepsTheAddressesOfPlayersWhoStayed) {
    TForm1& f = OpenOnSim();
    Server().SetRoster(Roster(3, 0));
    f.Timer1Timer();
    // These stand in for a listing. They differ from the simulator's own 192.0.2 addresses, so
    // finding one after the poll shows that it was kept and not filled in anew.
    f.SetCell(Control::t, kIpColumn, 1, "198.51.100.1:1");
    f.SetCell(Control::t, kIpColumn, 3, "198.51.100.9:1");
    Server().SetRoster(Roster(1, 0));
    f.Timer1Timer();
    EXPECT_EQ(Cell("t", 0, 1), "1");
    EXPECT_EQ(Cell("t", 6, 1), "198.51.100.1:1");
    EXPECT_EQ(Cell("t", 0, 3), "");
    EXPECT_EQ(Cell("t", 6, 3), "");
}

TEST_F(SimFormTest, TeamOfMoreThanTwentyNinePlayersShowsTheFirstTwentyNine) {
    TForm1& f = OpenOnSim();
    Server().SetRoster(Roster(35, 2));
    f.Timer1Timer();
    // Players 0 to 34 are IGI. The table ends with Player 28, and the six beyond it are dropped
    // rather than moved to t2, which starts at Player 35.
    EXPECT_EQ(Cell("t", 1, 29), "Player 28");
    EXPECT_EQ(Cell("t2", 1, 1), "Player 35");
    EXPECT_EQ(Cell("t2", 1, 2), "Player 36");
    EXPECT_EQ(Find<QTableWidget>("t").rowCount(), 29);
}

TEST_F(SimFormTest, RepliesOfTenBytesAreIgnoredAndOfElevenDecoded) {
    TForm1& f = OpenOnSim();
    f.Timer1Timer();
    const QStringList shown = MemoLines("Memo1");
    // A starting value other than 0 or 1 tells the outcomes apart: the 10-byte reply leaves it at
    // 3, while the 11-byte one first resets it to 0 and then counts itself, giving 1 and the line
    // with (0).
    f.State().Shown().FailCount = 3;
    Server().SetStatusOverride(std::string("\\hostname\\"));  // 10 bytes
    f.Timer1Timer();
    EXPECT_EQ(MemoLines("Memo1"), shown);
    EXPECT_EQ(f.State().Shown().FailCount, 3);
    Server().SetStatusOverride(std::string("\\hostname\\x"));  // 11 bytes, too few items
    f.Timer1Timer();
    EXPECT_EQ(MemoLines("Memo1"), QStringList{WaitLine(0)});
    EXPECT_EQ(f.State().Shown().FailCount, 1);
}

TEST_F(SimFormTest, UndecodableRepliesNeverPausePolling) {
    TForm1& f = OpenOnSim();
    Server().SetRoster(Roster(2, 2));
    f.Timer1Timer();
    f.SetCell(Control::t2, kIpColumn, 1, "kept");
    const QString igiRounds = Find<QLabel>("Label1").text();
    // Nineteen bytes, so long enough to be decoded, but the decoding fails.
    Server().SetStatusOverride(std::string("\\a\\b\\c\\d\\e\\f\\g\\h\\i\\"));
    Timer("Timer1").SetEnabled(true);
    // Eight is more than the six failures that pause polling. As a reply resets the count before
    // its own failure is added, the count is back at 1 after each round and the memo holds the (0)
    // line alone.
    for (int i = 0; i < 8; ++i) {
        f.Timer1Timer();
        ASSERT_EQ(MemoLines("Memo1"), QStringList{WaitLine(0)});
    }
    EXPECT_TRUE(Timer("Timer1").Enabled());
    // A failed decode empties the player rows but leaves the IP column and the round labels alone.
    EXPECT_EQ(Cell("t", 0, 1), "");
    EXPECT_EQ(Cell("t2", 1, 1), "");
    EXPECT_EQ(Cell("t2", 6, 1), "kept");
    EXPECT_EQ(Find<QLabel>("Label1").text(), igiRounds);
    Timer("Timer1").SetEnabled(false);
}

TEST_F(SimFormTest, SixFailedReceivesInARowPausePolling) {
    TForm1& f = OpenOnSim();
    Timer("Timer1").SetEnabled(true);
    // A closed port refuses the query, which the next receive reports as a failure. That differs
    // from SetSilent, where no answer of any kind comes.
    Server().ClosePort();
    for (int i = 0; i < 3; ++i) {
        f.Timer1Timer();
    }
    Server().ReopenPort();
    Server().SetStatusOverride(std::string("\\short\\"));  // 10 bytes or fewer: not a break
    f.Timer1Timer();
    Server().SetSilent(true);  // nothing at all: not a break either
    f.Timer1Timer();
    Server().SetSilent(false);
    Server().ClosePort();
    // Failures four and five: the short reply and the silence in between neither added to the
    // three before nor reset them. The sixth, below, pauses.
    f.Timer1Timer();
    f.Timer1Timer();
    EXPECT_TRUE(Timer("Timer1").Enabled());
    f.Timer1Timer();
    EXPECT_FALSE(Timer("Timer1").Enabled());
    EXPECT_EQ(Find<QPushButton>("Button2").text(), "Start");
    QStringList expected;
    for (int i = 0; i <= 5; ++i) {
        expected << WaitLine(i);
    }
    expected << "Wait.......Server is Not Online....  ";
    // Failed receives add lines to the memo instead of replacing it, so the last seven are
    // compared: (0) to (5) and the closing line.
    EXPECT_EQ(MemoLines("Memo1").mid(MemoLines("Memo1").size() - 7), expected);

    // Resumed, the next failure pauses at once; a real reply resets the count first.
    f.Button2Click();
    f.Timer1Timer();
    EXPECT_FALSE(Timer("Timer1").Enabled());
    f.Button2Click();
    Server().ReopenPort();
    Server().SetStatusOverride(std::nullopt);
    f.Timer1Timer();
    EXPECT_EQ(f.State().Shown().FailCount, 0);
    Server().ClosePort();
    f.Timer1Timer();
    // The real reply brought the count to 0, so this failure is the first of a new row and polling
    // goes on.
    EXPECT_TRUE(Timer("Timer1").Enabled());
    Timer("Timer1").SetEnabled(false);
}

TEST_F(SimFormTest, BadPortTextPausesAndShowsTheConnectionMessage) {
    TForm1& f = OpenOnSim();
    Timer("Timer1").SetEnabled(true);
    // Text that is no port number makes the send fail. That pauses at once, whatever the count,
    // and adds nothing to it.
    Find<QLineEdit>("Edit2").setText("26x");
    f.Timer1Timer();
    EXPECT_FALSE(Timer("Timer1").Enabled());
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromLatin1(kConnectionMessage.data())});
    EXPECT_EQ(f.State().Shown().FailCount, 0);
}

TEST_F(SimFormTest, SendAndReceiveFailingTogetherLeavePollingRunning) {
    TForm1& f = OpenOnSim();
    f.Timer1Timer();
    Timer("Timer1").SetEnabled(true);
    Server().ClosePort();
    // With five already counted, the refusal is the sixth failure and would pause by itself, as
    // the bad port text would. The test pins down that both in one poll leave the timer running.
    f.State().Shown().FailCount = 5;
    f.State().Shown().u.Send(kStatusQuery);  // its refusal waits for the next receive
    // Gives the refusal time to arrive, so that the poll's receive finds it waiting.
    QTest::qWait(50);
    Find<QLineEdit>("Edit2").setText("port");
    f.Timer1Timer();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(Timer("Timer1").Enabled());
    EXPECT_EQ(Find<QPushButton>("Button2").text(), "Pause");
    EXPECT_EQ(MemoLines("Memo1").last(), "Wait.......Server is Not Online....  ");
    Timer("Timer1").SetEnabled(false);
}

TEST_F(SimFormTest, SilentServerLeavesTheDisplaysAsTheyWere) {
    TForm1& f = OpenOnSim();
    f.Timer1Timer();
    const QStringList shown = MemoLines("Memo1");
    Server().SetSilent(true);
    f.Timer1Timer();
    EXPECT_EQ(MemoLines("Memo1"), shown);
    EXPECT_EQ(f.State().Shown().FailCount, 0);
}

TEST_F(SimFormTest, TypingCompletesToAServerAndChangesTheTarget) {
    TForm1& f = OpenOnSim();
    f.Timer1Timer();
    // Both values are set so that a change of server is seen to clear them; on a fresh form a
    // reset would not show.
    f.State().Shown().LoggedIn = true;
    f.State().Shown().FailCount = 4;
    auto& combo = Find<QComboBox>("combo");
    combo.lineEdit()->clear();
    QTest::keyClicks(combo.lineEdit(), "loc");
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), "Local sim");
    EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "localhost");
    EXPECT_FALSE(f.State().Shown().LoggedIn);
    EXPECT_EQ(f.State().Shown().FailCount, 0);
    // The stored players are cleared at once, while the tables still show the old ones.
    for (const PlayerSlot& slot : f.State().Shown().Players) {
        EXPECT_TRUE(slot.Id.empty() && slot.Name.empty() && slot.Team.empty());
    }
    EXPECT_FALSE(Cell("t", 1, 1).isEmpty());  // the displays wait for the next reply
    EXPECT_FALSE(Timer("Timer1").Enabled());  // a pause stays a pause

    // A deletion chooses no server: the one chosen last is still polled.
    QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
    // No entry is selected now, but polling goes by the host and port boxes, which still hold the
    // last server, so the poll below works without a message.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "localhost");
    Timer("Timer1").SetEnabled(true);
    f.Timer1Timer();
    EXPECT_TRUE(Timer("Timer1").Enabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    Timer("Timer1").SetEnabled(false);
}

TEST_F(SimFormTest, TimerPollsOnItsOwnAndFollowsChurn) {
    sim::SimOptions options;
    options.Players = 6;
    OpenOnSim(options);
    Timer("Timer1").SetEnabled(true);
    // Here the timer itself does the polling. The memo must fill within 2000 ms, so the first poll
    // cannot be a full 3000 ms period away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return MemoLines("Memo1").size() == 11; }, 2000));
    for (int i = 0; i < 3; ++i) {
        Server().ChurnStep();
    }
    // Taken after the churn, when the roster is final. Both lists are sorted because the tables
    // split the players by team and need not follow the server's order.
    QStringList expected;
    for (const SimPlayer& player : Server().Players()) {
        expected << ToQ(player.Name);
    }
    expected.sort();
    auto shownNames = [&] {
        QStringList names;
        for (const char* grid : {"t", "t2"}) {
            for (int row = 1; row <= 29; ++row) {
                if (!Cell(grid, 1, row).isEmpty()) {
                    names << Cell(grid, 1, row);
                }
            }
        }
        names.sort();
        return names;
    };
    // 4000 ms is longer than the 3000 ms period, so at least one poll falls after the last churn
    // step. The tables are read anew at each try.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownNames() == expected; }, 4000))
        << shownNames().join('|').toStdString() << " vs " << expected.join('|').toStdString();
    Timer("Timer1").SetEnabled(false);
}

}  // namespace
}  // namespace tallyhawk
