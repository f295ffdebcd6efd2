// The window's notes and watch flags from the clan's store (store.cfg beside config.cfg): a flag
// another moderator sets is heard within 2 s and calls on the player when he joins, a note added
// elsewhere shows in the open note box, and a reader is refused in plain words.
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "ScratchStore.h"
#include "SimFormFixture.h"
#include "app/DesktopNotifier.h"
#include "app/PlayersWindow.h"
#include "store/Migrations.h"
#include "store/StoreNotes.h"

namespace tallyhawk {
namespace {

const sim::SimPlayer kRusty{7, "Rusty", 5, 1, 40, 0, "192.0.2.14:2000"};

const std::string kEarlier =
    "time\tserver\thost:port\tevent\tnumber\tname\tteam\taddress\tkills\tdeaths\tonline\n"
    "2026-12-14T20:00:00+00:00\tClan Night\t127.0.0.1:1\tjoin\t3\tRusty\tIGI\t#03 "
    "192.0.2.14:2000\t0\t0\t\n";

class StoreNotesWindowTest : public SimFormTest {
  protected:
    void SetUp() override {
        const PgConnection owner(store.OwnerConnection());
        ASSERT_TRUE(MigrateStore(owner, StoreMigrations()).Ok);
    }
    std::string As(const std::string& who, const std::string& group) const {
        const std::string user = who + "_" + store.Database();
        return store.ConnectionAs(user, store.MakeLogin(user, group, store.Folder()));
    }
    // The window's store.cfg names its own login, readable by its owner alone.
    TForm1& OpenAs(const std::string& conninfo) {
        WriteRawBytes(dir / "store.cfg", conninfo + "\n");
        ::chmod((dir / "store.cfg").c_str(), 0600);
        WriteRawBytes(dir / "players.log", kEarlier);
        TForm1& f = OpenOnSim();
        Server().SetRoster({});
        f.Timer1Timer();
        EXPECT_TRUE(QTest::qWaitFor([&] { return WindowListens(); }, 10000));
        return f;
    }
    // The window's listener is connected and has said LISTEN, so no notice goes past it.
    bool WindowListens() const {
        const PgConnection owner(store.OwnerConnection());
        const PgResult rows =
            owner.Exec("SELECT 1 FROM pg_stat_activity WHERE datname = $1 AND query = $2",
                       {store.Database(), std::string("LISTEN tallyhawk_notes")});
        return rows.Ok() && rows.Rows() > 0;
    }
    // Opens the note box on Rusty's name from the Players window; during runs inside its loop.
    void InNoteBox(TForm1& f, const std::function<void(QWidget& box)>& during) {
        f.PlayersClick(QStringLiteral("Rusty"));
        auto* window = form->findChild<PlayersWindow*>(QStringLiteral("PlayersWindow"));
        ASSERT_NE(window, nullptr);
        auto* button = window->findChild<QPushButton*>(QStringLiteral("NoteOnName"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }, 5000));
        bool ran = false;
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            during(*box);
            ran = true;
            box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        button->click();
        EXPECT_TRUE(ran) << dialogs.messages.join('\n').toStdString();
    }

    test::ScratchStore store;
};

TEST_F(StoreNotesWindowTest, AFlagSetByAnotherModeratorCallsOnHisJoin) {
    TForm1& f = OpenAs(As("m1", "tallyhawk_moderator"));
    const WatchState& watch = f.State().Shown().Watch;
    auto& notifier = *form->findChild<DesktopNotifier*>();
    const int before = notifier.Handed();

    StoreNotes other{PgConnection(As("m2", "tallyhawk_moderator"))};
    QElapsedTimer flagged;
    flagged.start();
    other.SetWatched(NoteKind::Name, "Rusty", true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return watch.SourceLast && watch.SourceLast->Index.Name("rusty"); }, 5000));
    EXPECT_LT(flagged.elapsed(), 2000);

    Server().SetRoster({kRusty});
    f.Timer1Timer();
    EXPECT_EQ(notifier.Handed(), before + 1);
    EXPECT_TRUE(Find<QTableWidget>("t").item(0, 1)->font().bold());
    EXPECT_FALSE(MemoLines("Memo2").join('\n').contains("unreachable"));
}

TEST_F(StoreNotesWindowTest, ANoteAddedElsewhereShowsInTheOpenBox) {
    TForm1& f = OpenAs(As("m1", "tallyhawk_moderator"));
    StoreNotes other{PgConnection(As("m2", "tallyhawk_moderator"))};
    QString shown;
    InNoteBox(f, [&](QWidget& box) {
        auto* text = box.findChild<QPlainTextEdit*>(QStringLiteral("NoteText"));
        EXPECT_EQ(text->toPlainText(), "");
        other.AddNote(NoteKind::Name, "Rusty", "camps at the bridge");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !text->toPlainText().isEmpty(); }, 5000));
        shown = text->toPlainText();
    });
    EXPECT_EQ(shown, "camps at the bridge");
}

// A reader may not read the notes: the button says so, and no box opens.
TEST_F(StoreNotesWindowTest, AReaderIsRefusedInPlainWords) {
    TForm1& f = OpenAs(As("r1", "tallyhawk_reader"));
    f.PlayersClick(QStringLiteral("Rusty"));
    auto* window = form->findChild<PlayersWindow*>(QStringLiteral("PlayersWindow"));
    ASSERT_NE(window, nullptr);
    auto* button = window->findChild<QPushButton*>(QStringLiteral("NoteOnName"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }, 5000));
    bool boxOpened = false;
    QTimer::singleShot(50, [&] { boxOpened = QApplication::activeModalWidget() != nullptr; });
    button->click();
    QTest::qWait(100);
    EXPECT_FALSE(boxOpened);
    EXPECT_EQ(dialogs.messages,
              QStringList{"The store refused to show the note: your role may only read."});
    EXPECT_TRUE(MemoLines("Memo2").contains(
        "Watch list: The store refused to show the watch list: your role may only read. The "
        "last list read stays in force."))
        << MemoLines("Memo2").join('\n').toStdString();
}

}  // namespace
}  // namespace tallyhawk
