// The Players window through the real window against the simulator: opened from a row with the
// player's name and his sessions, and a note saved from it that marks his row.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "SimFormFixture.h"
#include "app/PlayersWindow.h"
#include "notes/NotesFile.h"
#include "os/FileFault.h"
#include "support/FakeView.h"

namespace tallyhawk {
namespace {

using sim::SimPlayer;

// The sixth value is the team: 0 puts Rusty in table t, 1 puts Angel in t2. Rusty has number 7
// here but 3 in kEarlier, so his two sessions belong together by name, not by number.
const SimPlayer kRusty{7, "Rusty", 5, 1, 40, 0, "192.0.2.14:2000"};
const SimPlayer kAngel{3, "Angel", 2, 2, 30, 1, "192.0.2.3:2000"};

// An evening of an earlier run: Rusty ten minutes on, then "Rust" on the same address.
const std::string kEarlier =
    "time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline\n"
    "2026-12-14T20:00:00+00:00\tClan Night\t127.0.0.1:1\tjoin\t3\tRusty\tIGI\t#03 "
    "192.0.2.14:2000\t0\t0\t\n"
    "2026-12-14T20:10:00+00:00\tClan Night\t127.0.0.1:1\tleave\t3\tRusty\tIGI\t#03 "
    "192.0.2.14:2000\t12\t3\t0:10:00\n"
    "2026-12-14T21:00:00+00:00\tClan Night\t127.0.0.1:1\tjoin\t4\tRust\tIGI\t#04 "
    "192.0.2.14:2001\t0\t0\t\n"
    "2026-12-14T21:05:00+00:00\tClan Night\t127.0.0.1:1\tgap\t\t\t\t\t\t\t\n";

class PlayersWindowTest : public SimFormTest {
  protected:
    // players.log is written before the form opens, because writing it later would replace
    // whatever the program had logged by then. The roster is set after the login, and the poll run
    // by hand then brings both players into the tables and, as new sessions, into the log.
    TForm1& OpenWithPlayers() {
        WriteRawBytes(dir / "players.log", kEarlier);
        TForm1& f = OpenLoggedIn();
        Server().SetRoster({kRusty, kAngel});
        f.Timer1Timer();
        return f;
    }

    // "Players…" of the pop-up menu on a row of the IGI table.
    PlayersWindow& OpenFromRow(int row) {
        auto& grid = Find<QTableWidget>("t");
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 1));
        // The signal is emitted directly, with a point in the viewport's coordinates as visualRect
        // gives them. No mouse event is needed, and the menu is hidden again because its action is
        // triggered without it.
        emit grid.customContextMenuRequested(cell.center());
        auto& menu = Find<QMenu>("p");
        menu.hide();
        QAction* players = menu.findChild<QAction*>(QStringLiteral("Players"));
        EXPECT_NE(players, nullptr);
        EXPECT_EQ(players->text(), "Player&s…");
        players->trigger();
        auto* window = form->findChild<PlayersWindow*>(QStringLiteral("PlayersWindow"));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // A cell without an item gives an empty string, so the list has one entry per column and
    // positions in it stay column numbers.
    static QStringList Row(const QTableWidget& table, int row) {
        QStringList cells;
        for (int col = 0; col < table.columnCount(); ++col) {
            const QTableWidgetItem* item = table.item(row, col);
            cells << (item ? item->text() : QString());
        }
        return cells;
    }

    template <typename W>
    static W& In(const QWidget& window, const char* name) {
        W* widget = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
};

TEST_F(PlayersWindowTest, OpenedFromARowItShowsThePlayersSessions) {
    OpenWithPlayers();
    PlayersWindow& window = OpenFromRow(1);
    EXPECT_EQ(In<QLineEdit>(window, "Search").text(), "Rusty");
    auto& sessions = In<QTableWidget>(window, "Sessions");
    // The sessions arrive after the window has opened, so the test waits for them: one from the
    // earlier evening and one begun by the poll in OpenWithPlayers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sessions.rowCount() == 2; }, 5000));
    EXPECT_EQ(Row(sessions, 0), (QStringList{"2026-12-14 20:00:00", "2026-12-14 20:10:00",
                                             "0:10:00", "Clan Night", "192.0.2.14", "12", "3"}));
    // Only column 1, the end of the session, is compared. The start is the time of the test run
    // and has no fixed value.
    EXPECT_EQ(Row(sessions, 1).mid(1, 1), QStringList{"still on"});
    // Rust played from port 2001 and Rusty from 2000, so the match rests on the host part of the
    // address alone.
    EXPECT_EQ(Row(In<QTableWidget>(window, "AlsoSeenAs"), 0), QStringList{"Rust"});
    auto& players = In<QTableWidget>(window, "Players");
    ASSERT_GE(players.rowCount(), 1);
    EXPECT_EQ(players.item(players.currentRow(), 0)->text(), "Rusty");

    // Ctrl+C copies the selected row's cells, tab-separated.
    sessions.setFocus();
    sessions.selectRow(0);
    QTest::keyClick(&sessions, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "2026-12-14 20:00:00\t2026-12-14 20:10:00\t0:10:00\tClan Night\t192.0.2.14\t12\t3");

    // Escape closes it.
    QTest::keyClick(&sessions, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PlayersWindowTest, AWatchedNoteSavedFromTheWindowMarksTheRow) {
    OpenWithPlayers();
    PlayersWindow& window = OpenFromRow(1);
    auto& noteButton = In<QPushButton>(window, "NoteOnName");
    // click() does nothing on a disabled button, so the test must wait until this one is enabled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return noteButton.isEnabled(); }, 5000));
    // The timer has to be set before the click: noteButton.click() returns only once the modal box
    // is closed, and the lambda runs inside the box's own event loop.
    QTimer::singleShot(50, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        box->findChild<QPlainTextEdit*>(QStringLiteral("NoteText"))->setPlainText("teamkills");
        box->findChild<QCheckBox*>(QStringLiteral("Watched"))->setChecked(true);
        // Return is sent to the check box, where it reaches the dialog's default button. In the
        // text field it would add a line break to the note.
        QTest::keyClick(box->findChild<QCheckBox*>(QStringLiteral("Watched")), Qt::Key_Return);
    });
    noteButton.click();
    EXPECT_EQ(ReadRawBytes(dir / "players.notes"),
              "kind\tname or address\twatched\tnote\nname\tRusty\tyes\tteamkills\n");

    auto& grid = Find<QTableWidget>("t");
    EXPECT_EQ(grid.item(0, 1)->text(), "Rusty") << "the cell's text stays the name";
    EXPECT_TRUE(grid.item(0, 1)->font().bold());
    // An empty row may have no item at all, which counts as not bold.
    EXPECT_FALSE(grid.item(1, 1) && grid.item(1, 1)->font().bold());
    EXPECT_FALSE(Find<QTableWidget>("t2").item(0, 1)->font().bold());
}

// A full disk at the save keeps the box open with the admin's text; a note another copy saved
// while the box was open is not overwritten unasked.
TEST_F(PlayersWindowTest, ANoteIsNeitherLostNorOverwrittenUnasked) {
    OpenWithPlayers();
    PlayersWindow& window = OpenFromRow(1);
    auto& noteButton = In<QPushButton>(window, "NoteOnName");
    ASSERT_TRUE(QTest::qWaitFor([&] { return noteButton.isEnabled(); }, 5000));
    const std::filesystem::path notes = dir / "players.notes";
    // Filled inside the nested event loops and compared after the click has returned, so one check
    // covers the order of the events as well.
    QStringList seen;
    QTimer::singleShot(50, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        auto* text = box->findChild<QPlainTextEdit*>(QStringLiteral("NoteText"));
        text->setPlainText("teamkills");
        // This fault is meant for the first OK. It is used up there, so the SaveNote below and the
        // second OK can both write the file.
        FailNextFileStep(FileStep::Rename, std::make_error_code(std::errc::no_space_on_device));
        QPushButton* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok->click();
        seen << (QApplication::activeModalWidget() == box ? "open" : "closed")
             << text->toPlainText();
        // Another copy saves a note on him meanwhile.
        FakeView other;
        SaveNote(notes, {NoteKind::Name, "Rusty", true, "camps"}, other);
        // Set before the second OK for the same reason as the outer timer: that click blocks in
        // the question about the changed note, and this lambda must answer it from within.
        QTimer::singleShot(50, [&] {
            QWidget* question = QApplication::activeModalWidget();
            ASSERT_NE(question, nullptr);
            seen << question->objectName();
            question->findChild<QPushButton*>(QStringLiteral("KeepBoth"))->click();
        });
        ok->click();
    });
    noteButton.click();
    EXPECT_EQ(seen, (QStringList{"open", "teamkills", "NoteChanged"}));
    // The one message comes from the failed first save; the changed note is asked about in a box
    // of its own and adds none.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].endsWith("The note is still in its box."))
        << dialogs.messages[0].toStdString();
    // Keeping both puts the other copy's text first and joins the two with a line break, stored as
    // a backslash and an n so that the note stays on one line of the file. Watched is yes as in
    // the other copy's note, though this test ticks nothing.
    EXPECT_EQ(ReadRawBytes(notes),
              "kind\tname or address\twatched\tnote\nname\tRusty\tyes\tcamps\\nteamkills\n");
}

// Lines the log gains while the window is open show without a new search.
TEST_F(PlayersWindowTest, ItFollowsTheLogAsItGrows) {
    const int before = gPlayersFollowMs;
    // A global that outlives the test, so its old value is put back at the end. It is shortened
    // before the window opens, to be in force from the window's first look at the log.
    gPlayersFollowMs = 20;
    OpenWithPlayers();
    PlayersWindow& window = OpenFromRow(1);
    auto& sessions = In<QTableWidget>(window, "Sessions");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sessions.rowCount() == 2; }, 5000));
    const auto file = dir / "players.log";
    // The new line has another server and an empty address, yet it counts as Rusty's third session
    // because the name matches.
    WriteRawBytes(file, ReadRawBytes(file) +
                            "2026-12-15T09:00:00+00:00\tMorning\t127.0.0.1:2\tjoin\t1\tRusty\tIGI\t"
                            "\t0\t0\t\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return sessions.rowCount() == 3; }, 5000));
    gPlayersFollowMs = before;
}

// Ctrl+Shift+P opens it with an empty search: every player of the log (the two of the earlier
// evening, and those of the polls).
TEST_F(PlayersWindowTest, TheKeyOpensItOnEveryPlayer) {
    OpenWithPlayers();
    auto& key = Find<QAction>("PlayersKey");
    EXPECT_EQ(key.shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    // The action is triggered without a key press, which is why its shortcut is checked separately
    // above.
    key.trigger();
    auto* window = form->findChild<PlayersWindow*>(QStringLiteral("PlayersWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(In<QLineEdit>(*window, "Search").text().isEmpty());
    auto& players = In<QTableWidget>(*window, "Players");
    // Rusty is in both the earlier log and the poll but is one player, so Rusty, Rust and Angel
    // make three. More are allowed, as polls before the roster was set may have logged others.
    ASSERT_TRUE(QTest::qWaitFor([&] { return players.rowCount() >= 3; }, 5000));
    EXPECT_EQ(players.item(0, 1)->text(), "still on") << "the most recently seen first";
}

}  // namespace
}  // namespace tallyhawk
