// The status line of the real window (offscreen) polling the simulator: its place, the stale
// mark that greys the status out until the next reply, the console's refusal, the repetition,
// the quiet probe while polling is paused, and its refresh held like the program's timers.
#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <cmath>

#include "SimFormFixture.h"
#include "app/Guard.h"
#include "app/HeldEvents.h"
#include "app/StatusLine.h"
#include "program/Handlers.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

class StatusLineTest : public SimFormTest {
  protected:
    // The probe period is static and thus shared by the tests of this process. Resetting it in the
    // destructor also covers a test that left early through an ASSERT.
    ~StatusLineTest() override { QuietProbe::SetPeriod(kProbePeriod); }

    // Polling runs, but only the test ticks it.
    void PollNow() {
        form->Timer1Timer();
        Timer("Timer1").SetPeriod(3'600'000);
        Timer("Timer1").SetEnabled(true);
        form->Status().Refresh();
    }
    QString Part(const char* name) const { return Find<QLabel>(name).text(); }
    QColor TextColour(const char* name) const {
        return Find<QWidget>(name).palette().color(QPalette::Active, QPalette::Text);
    }
    // Polling runs and its last reply is three periods old, as far as the next review can tell.
    HealthState& SilentForThreePeriods() {
        PollNow();
        HealthState& health = form->State().Shown().Health;
        EXPECT_EQ(health.Notified, Alarm::None);
        health.LastReply->Steady -= 10s;
        health.RunningSince -= 10s;
        return health;
    }
    QStringList Row(const char* grid, int row) const {
        QStringList cells;
        for (int col = 0; col < kTeamColumns; ++col) {
            cells << Cell(grid, col, row);
        }
        return cells;
    }
};

TEST_F(StatusLineTest, SitsBelowTheControlsAndLeavesItsRightEndFree) {
    Open();
    // The layout is drawn for 106 pixels per inch. At 96, for example, f is about 0.906: the bar
    // starts at 416 (459 scaled), is 20 high (22 scaled), and the window is 436 high (481 scaled).
    const double f = form->screen()->logicalDotsPerInch() / 106.0;
    auto scaled = [f](int v) { return static_cast<int>(std::lround(v * f)); };
    QStatusBar& bar = form->StatusBar();
    EXPECT_EQ(bar.geometry(), QRect(0, scaled(459), scaled(1086), scaled(22)));
    EXPECT_EQ(form->height(), scaled(481));
    auto* box = new QCheckBox(QStringLiteral("Notify"));
    // The status bar becomes the parent of the box and deletes it, so the bare new needs no delete
    // here.
    bar.addPermanentWidget(box);
    // The new widget gets its place only when the event loop runs the layout.
    QTest::qWait(50);
    EXPECT_GT(box->geometry().left(), Find<QLabel>("StatusGreeting").geometry().right());
    EXPECT_LE(box->geometry().right(), bar.width());
}

TEST_F(StatusLineTest, StaleStatusIsGreyedUntilTheFirstReplyWithEverythingKept) {
    TForm1& f = OpenOnSim();
    const QColor normal = TextColour("t");
    PollNow();
    EXPECT_TRUE(Part("StatusReply").startsWith("Last reply ")) << Part("StatusReply").toStdString();
    EXPECT_EQ(Part("StatusPlayers"), QString("Players: %1/32").arg(Server().Players().size()));
    const QStringList memo = MemoLines("Memo1");
    const QStringList row = Row("t", 1);
    ASSERT_FALSE(row[1].isEmpty());

    f.State().Shown().Health.LastReply->Steady -= 10s;  // three periods without a reply
    f.Status().Refresh();
    EXPECT_TRUE(Part("StatusReply").startsWith("No reply since "))
        << Part("StatusReply").toStdString();
    EXPECT_EQ(Find<QLabel>("StatusReply").grab().toImage().pixelColor(1, 1),
              StatusLine::WarningColour());
    for (const char* name : {"t", "t2", "Memo1"}) {
        EXPECT_NE(TextColour(name), normal) << name;
        EXPECT_TRUE(Find<QWidget>(name).isEnabled()) << name;
    }
    EXPECT_EQ(MemoLines("Memo1"), memo);
    EXPECT_EQ(Row("t", 1), row);

    PollNow();
    EXPECT_TRUE(Part("StatusReply").startsWith("Last reply ")) << Part("StatusReply").toStdString();
    EXPECT_NE(Find<QLabel>("StatusReply").grab().toImage().pixelColor(1, 1),
              StatusLine::WarningColour());
    for (const char* name : {"t", "t2", "Memo1"}) {
        EXPECT_EQ(TextColour(name), normal) << name;
    }
}

TEST_F(StatusLineTest, ConsoleRefusalAndRepetitionShow) {
    TForm1& f = OpenLoggedIn();
    PollNow();
    EXPECT_EQ(Part("StatusConsole"), "Console: logged in");
    EXPECT_EQ(Part("StatusGreeting"), "Greeting: on");
    EXPECT_EQ(Part("StatusRepeat"), "Repeat: off");
    Find<QPlainTextEdit>("Memo3").setPlainText("say one\nsay two");
    f.Button8Click();
    f.Status().Refresh();
    EXPECT_TRUE(Part("StatusRepeat").startsWith("Repeat: 2 commands every 30 s, next at "))
        << Part("StatusRepeat").toStdString();

    // A wrong password while logged in: the server logs us out and refuses the next listing.
    Find<QLineEdit>("Edit6").setText("wrong");
    f.Button5Click();
    EXPECT_TRUE(f.State().Shown().LoggedIn);
    PollNow();
    EXPECT_EQ(Part("StatusConsole"), "Console: the server refuses commands");
}

TEST_F(StatusLineTest, WhilePausedTheQuietProbeNoticesTheServerAndChangesNothing) {
    // Set before the window opens, so that the probe works with the short period from its first
    // start.
    QuietProbe::SetPeriod(100ms);
    TForm1& f = OpenOnSim();
    PollNow();
    f.Button2Click();
    ASSERT_EQ(Find<QPushButton>("Button2").text(), "Start");
    const QStringList memo = MemoLines("Memo1");
    const QStringList row = Row("t", 1);
    // Taken after the pause and before Refresh() starts the probe, so any increase later on comes
    // from the probe and not from polling.
    const std::size_t queries = Server().StatusQueries();
    f.Status().Refresh();
    EXPECT_TRUE(Part("StatusReply").startsWith("No reply since "));
    EXPECT_TRUE(f.Status().Probe().Running());
    // The event loop runs during this wait, so the probe can send and receive; 4000 ms leaves room
    // for about 40 probe periods.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Part("StatusReply").contains("answers again"); }, 4000));
    EXPECT_TRUE(Part("StatusReply").endsWith(" - press Start to resume"))
        << Part("StatusReply").toStdString();
    EXPECT_GT(Server().StatusQueries(), queries);
    EXPECT_EQ(MemoLines("Memo1"), memo);
    EXPECT_EQ(Row("t", 1), row);
    EXPECT_FALSE(Timer("Timer1").Enabled());
    EXPECT_EQ(Find<QPushButton>("Button2").text(), "Start");

    f.Button2Click();  // Start works as ever, and the probe stops
    f.Status().Refresh();
    EXPECT_TRUE(Timer("Timer1").Enabled());
    EXPECT_FALSE(f.Status().Probe().Running());
    // Paused once more so that the probe is running when the window closes; otherwise the last
    // check would prove nothing.
    f.Button2Click();
    f.Status().Refresh();
    EXPECT_TRUE(f.Status().Probe().Running());
    f.close();
    EXPECT_FALSE(f.Status().Probe().Running());
}

// The refresh reviews the health and may notify: while a handler waits its tick is held, and
// it runs once the handler returns.
TEST_F(StatusLineTest, RefreshIsHeldWhileAHandlerWaits) {
    const struct {
        const char* what;
        bool silentServer;
    } cases[] = {{"a pause", false}, {"receives from a silent server", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1& f = OpenOnSim();
        HealthState& health = SilentForThreePeriods();
        Server().SetSilent(c.silentServer);
        const QString shown = Part("StatusReply");
        Alarm toldDuring = Alarm::Silent;
        QString shownDuring;
        RunGuarded(&f, [&] {
            if (c.silentServer) {
                // The poll's receives, 2.1 s, below the failures' pause; the handler's own
                // refresh after its poll is no wait's.
                for (int poll = 0; poll < 3; ++poll) {
                    PollTick(f.State(), f);
                }
            } else {
                held::Pause(2000);
            }
            toldDuring = health.Notified;
            shownDuring = Part("StatusReply");
        });
        EXPECT_EQ(toldDuring, Alarm::None);
        EXPECT_EQ(shownDuring, shown);
        EXPECT_TRUE(QTest::qWaitFor([&] { return health.Notified == Alarm::Silent; }, 2000));
        EXPECT_TRUE(Part("StatusReply").startsWith("No reply since "))
            << Part("StatusReply").toStdString();
    }
}

// Behind a message box that a handler opened, held ticks go on, the refresh's among them.
TEST_F(StatusLineTest, RefreshGoesOnBehindABox) {
    TForm1& f = OpenOnSim();
    HealthState& health = SilentForThreePeriods();
    SetDialogs(nullptr);
    QObject context;
    bool closedByRefresh = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &context, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            closedByRefresh = health.Notified == Alarm::Silent;
            if (closedByRefresh) {
                box->close();
            }
        }
    });
    watch.start(20);
    QTimer::singleShot(4000, &context, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    RunGuarded(&f,
               [&] { CurrentDialogs().Message(&f, "Behind this box the status line goes on"); });
    EXPECT_TRUE(closedByRefresh);
}

}  // namespace
}  // namespace tallyhawk
