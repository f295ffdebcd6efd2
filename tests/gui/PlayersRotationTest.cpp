// The Players window over a log that is rotated, replaced or rewritten while it is open, over
// the rotated files already there, and over more players than it may keep.
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <functional>

#include "FormFixture.h"
#include "app/PlayersWindow.h"

namespace tallyhawk {
namespace {

// The longest that one wait may take; a condition met sooner ends its wait at once.
constexpr int kDeadlineMs = 5000;

// Eleven columns parted by tabs; Join() has to fill them in the same order.
std::string Header() {
    return "time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline\n";
}

// Minutes below ten get a leading zero, so Join(7, 3, "Bo") is stamped 20:07:00 and its address
// column starts with "#03". The last column, online, stays empty.
std::string Join(int minute, int number, const std::string& name) {
    return "2026-12-14T20:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) +
           ":00+00:00\tClan Night\t127.0.0.1:1\tjoin\t" + std::to_string(number) + "\t" + name +
           "\tIGI\t#0" + std::to_string(number % 10) + " 192.0.2." + std::to_string(number) +
           ":2000\t0\t0\t\n";
}

// Six characters are the tab, "join" and the tab. The event column comes before the name, so the
// first match is the event even if a name contains the same word.
std::string Leave(int minute, int number, const std::string& name) {
    std::string line = Join(minute, number, name);
    line.replace(line.find("\tjoin\t"), 6, "\tleave\t");
    return line;
}

class PlayersRotationTest : public FormTest {
  protected:
    // The interval is a global that the whole test program shares, so the destructor puts the old
    // value back. It is lowered to 20 before a window opens, to keep the tests short.
    PlayersRotationTest() {
        before_ = gPlayersFollowMs;
        gPlayersFollowMs = 20;
        WriteRawBytes(ConfigFile(), "Sim\r\n127.0.0.1\r\n26001\r\n");
    }
    ~PlayersRotationTest() override { gPlayersFollowMs = before_; }

    PlayersWindow& OpenPlayers() {
        TForm1& f = Open();
        window_ = std::make_unique<PlayersWindow>(
            ConfigFile(), f, [] {}, &f);
        window_->show();
        return *window_;
    }

    // Sorted, so the table's own order does not matter; the lists that tests compare with must be
    // sorted too.
    QStringList Names() const {
        const auto* players = window_->findChild<QTableWidget*>(QStringLiteral("Players"));
        QStringList names;
        for (int row = 0; row < players->rowCount(); ++row) {
            names << players->item(row, 0)->text();
        }
        names.sort();
        return names;
    }

    // The whole list has to match, so a player too many or listed twice fails as much as one
    // missing.
    bool Shows(const QStringList& names) const {
        return QTest::qWaitFor([&] { return Names() == names; }, kDeadlineMs);
    }

    QString Status() const { return window_->findChild<QLabel*>(QStringLiteral("Status"))->text(); }

    // The window is given only the config file's path and has to find the log here by itself.
    std::filesystem::path Log() const { return dir / "players.log"; }

    // Destroyed before the base fixture's members, so the window goes before the form it was
    // given.
    std::unique_ptr<PlayersWindow> window_;
    int before_ = 0;
};

// logrotate's "create" (or by hand): renamed to players.log.1, a new file started.
TEST_F(PlayersRotationTest, ALogRenamedUnderItIsFollowedIntoTheNewOne) {
    WriteRawBytes(Log(), Header() + Join(0, 1, "Rusty"));
    OpenPlayers();
    ASSERT_TRUE(Shows({"Rusty"}));
    // Angel is added right before the rename, so the window may not have read that line yet and
    // may have to get it from players.log.1.
    WriteRawBytes(Log(), ReadRawBytes(Log()) + Join(1, 2, "Angel"));
    std::filesystem::rename(Log(), dir / "players.log.1");
    WriteRawBytes(Log(), Header() + Join(2, 3, "Newcomer"));
    EXPECT_TRUE(Shows({"Angel", "Newcomer", "Rusty"})) << Names().join(",").toStdString();
}

// Cut or rewritten in place (logrotate's "copytruncate", an edit by hand), or replaced by
// another file: read again from the start, with the rotated files.
TEST_F(PlayersRotationTest, ALogCutOrReplacedIsReadAgain) {
    // Change runs while the window is open; Then is the sorted list of names it has to arrive at.
    struct Case {
        const char* What;
        std::function<void()> Change;
        QStringList Then;
    };
    const std::vector<Case> cases = {
        {"copied to .1 and cut",
         [&] {
             // The copy is made before the cut, so Rusty and Angel are now only in players.log.1
             // and Later only in the new content, which has no header line.
             std::filesystem::copy_file(Log(), dir / "players.log.1");
             WriteRawBytes(Log(), Join(5, 4, "Later"));
         },
         {"Angel", "Later", "Rusty"}},
        {"rewritten in place, shorter",
         [&] { WriteRawBytes(Log(), Header() + Join(0, 2, "Angel")); },
         {"Angel"}},
        {"rewritten in place, longer",
         [&] {
             // Three rows replace two, so the file has grown as if lines had been appended; the
             // old names still have to go.
             WriteRawBytes(Log(),
                           Header() + Join(0, 7, "Maël") + Join(9, 8, "Kite") + Join(9, 9, "Bo"));
         },
         {"Bo", "Kite", "Maël"}},
        {"replaced",
         [&] {
             // Written under another name first, so the log's path changes from the old file to
             // the finished new one in a single step.
             WriteRawBytes(dir / "other.log", Header() + Join(0, 5, "Other"));
             std::filesystem::rename(dir / "other.log", Log());
         },
         {"Other"}},
    };
    for (const Case& c : cases) {
        // The first case leaves this file behind, and its players would show up in the later ones.
        // Removing a file that is not there is no error.
        std::filesystem::remove(dir / "players.log.1");
        WriteRawBytes(Log(), Header() + Join(0, 1, "Rusty") + Join(1, 2, "Angel"));
        OpenPlayers();
        // The old content has to be on screen before the change, or the window might read only the
        // new one and prove nothing.
        ASSERT_TRUE(Shows({"Angel", "Rusty"})) << c.What;
        c.Change();
        EXPECT_TRUE(Shows(c.Then)) << c.What << ": " << Names().join(",").toStdString();
        // Closed before the next case rewrites the log, so that each case starts with a window of
        // its own.
        window_.reset();
    }
}

// Rotated files are read as the older part of one log: a session may span two of them.
TEST_F(PlayersRotationTest, RotatedFilesAreReadOldestFirst) {
    WriteRawBytes(dir / "players.log.2", Header() + Join(0, 1, "Rusty"));
    WriteRawBytes(dir / "players.log.1", Header() + Join(1, 2, "Angel"));
    // Angel's join is in players.log.1 and the leave is here, so the two make one session only if
    // the older file is read first.
    WriteRawBytes(Log(), Header() + Leave(9, 2, "Angel"));
    OpenPlayers();
    ASSERT_TRUE(Shows({"Angel", "Rusty"}));
    window_->SearchFor(QStringLiteral("Angel"));
    const auto* sessions = window_->findChild<QTableWidget*>(QStringLiteral("Sessions"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sessions->rowCount() == 1; }, kDeadlineMs));
    // From minute 1 to minute 9. Leave() fills in no online time, so the eight minutes have to
    // come from the two time stamps.
    EXPECT_EQ(sessions->item(0, 2)->text(), "0:08:00");
}

// More players than it may keep: those seen last, and it says so.
TEST_F(PlayersRotationTest, ItSaysWhenItShowsOnlyThePlayersSeenLast) {
    const HistoryBounds before = gPlayersBounds;
    gPlayersBounds.MostPlayers = 3;
    std::string log = Header();
    // The number is also the minute, so P9 is the latest; with room for three, P7, P8 and P9
    // remain.
    for (int i = 1; i <= 9; ++i) {
        log += Join(i, i, "P" + std::to_string(i));
    }
    WriteRawBytes(Log(), log);
    OpenPlayers();
    EXPECT_TRUE(Shows({"P7", "P8", "P9"})) << Names().join(",").toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Status() == "3 players; showing the 3 most recently seen players"; },
        kDeadlineMs))
        << Status().toStdString();
    // The checks above are EXPECTs, which go on after a failure; an ASSERT would return early and
    // leave the limit of three to the tests that follow.
    gPlayersBounds = before;
}

}  // namespace
}  // namespace tallyhawk
