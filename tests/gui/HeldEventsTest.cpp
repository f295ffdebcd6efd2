// The window while a handler waits for the server: it keeps painting, holds the user's input
// and the timers' ticks until the handler returns, then delivers input first.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "HeldFixture.h"
#include "app/HeldEvents.h"
#include "console/ConsoleReply.h"
#include "support/RosterEvents.h"
#include "support/StreamingServer.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

TEST_F(HeldEventsTest, WindowPaintsWhileASilentServerIsPolled) {
    OpenOnSim();
    Server().SetSilent(true);
    EXPECT_LT(StallDuring([&] { Tick("Timer1"); }), kStallBudgetMs);

    // Without holding, the same wait freezes the window for the whole receive time-out.
    held::SetEnabled(false);
    EXPECT_GT(StallDuring([&] { Tick("Timer1"); }), 500);
}

TEST_F(HeldEventsTest, WindowPaintsThroughLoggedInPollsAndBatches) {
    OpenQuietLoggedIn();
    QElapsedTimer took;
    took.start();
    EXPECT_LT(StallDuring([&] { Tick("Timer1"); }), kStallBudgetMs);
    EXPECT_GE(took.elapsed(), 700);  // the listing's drain waits out its silence

    SetRepeatBlock(5);
    Server().ClearRecords();
    took.restart();
    EXPECT_LT(StallDuring([&] { Tick("Timer2"); }), kStallBudgetMs);
    EXPECT_GE(took.elapsed(), 4000);  // the pause after the fifth command
    EXPECT_EQ(Commands().size(), 5u);
}

TEST_F(HeldEventsTest, DrainOfAServerThatNeverStopsTalkingIsBoundedAndPaints) {
    StreamingServer streamer(std::chrono::milliseconds(3));
    WriteRawBytes(ConfigFile(),
                  "Chatty\r\n127.0.0.1\r\n" + std::to_string(streamer.Port()) + "\r\n");
    TForm1& f = Open();
    f.Timer1Timer();  // aims u at the streamer, which starts talking
    Find<QLineEdit>("Edit7").setText("status");
    QElapsedTimer took;
    took.start();
    EXPECT_LT(StallDuring([&] { f.Button6Click(); }), kStallBudgetMs);
    EXPECT_LT(took.elapsed(), kDrainMaxMs + 1500);
    EXPECT_LE(Find<QPlainTextEdit>("Memo2").blockCount(), kDrainMaxDatagrams + 1);
}

TEST_F(HeldEventsTest, KeysTypedDuringAPauseArriveInOrderAfterIt) {
    OpenQuietLoggedIn();
    Activate();
    auto& edit = Find<QLineEdit>("Edit7");
    edit.setFocus();
    SetRepeatBlock(5);
    TypeLater(4500, edit, "kick 7");  // in the pause after the fifth command
    Tick("Timer2");
    EXPECT_EQ(edit.text(), "");  // held while the handler ran
    QTest::qWait(50);
    EXPECT_EQ(edit.text(), "kick 7");
}

TEST_F(HeldEventsTest, ClickDuringAPauseComesBeforeTheOverdueTick) {
    TForm1& f = OpenQuietLoggedIn();
    Activate();
    SetRepeatBlock(5);
    Find<QLineEdit>("Edit9").setText("1");
    f.Button8Click();  // Timer2 every second: overdue during the batch
    auto& repeat = Find<QCheckBox>("CheckBox1");
    int ticks = 0;
    int nested = 0;
    QObject::connect(&Timer("Timer2"), &IntervalTimer::Tick, &context_, [&] {
        ++ticks;
        nested += held::InHandler() ? 1 : 0;
    });
    // The first tick comes after a second; its pause runs from about 3.8 s to 7.8 s.
    ClickLater(5500, repeat);
    QTest::qWait(10000);
    EXPECT_FALSE(repeat.isChecked());
    EXPECT_FALSE(Timer("Timer2").Enabled());
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(nested, 0);
    const auto sent = Commands();
    EXPECT_EQ(sent.size(), 5u) << testing::PrintToString(sent);
}

TEST_F(HeldEventsTest, TimerDueDuringAWaitTicksOnceAfterTheHandler) {
    TForm1& f = OpenQuietLoggedIn();
    Timer("Timer1").SetPeriod(3000);
    Timer("Timer1").SetEnabled(true);
    int ticks = 0;
    int nested = 0;
    QObject::connect(&Timer("Timer1"), &IntervalTimer::Tick, &context_, [&] {
        ++ticks;
        nested += held::InHandler() ? 1 : 0;
    });
    SetRepeatBlock(5);
    const std::size_t queriesBefore = Server().StatusQueries();
    Tick("Timer2");  // about 7.5 s: Timer1 comes due twice
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Server().StatusQueries(), queriesBefore);
    QTest::qWait(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(nested, 0);
    Timer("Timer1").SetEnabled(false);
    (void)f;
}

// The datagrams a scripted session sends, in the order the simulator received them.
TEST_F(HeldEventsTest, HoldingKeepsTheOrderOfDatagrams) {
    std::vector<std::string> runs[2];
    for (const bool holding : {false, true}) {
        held::SetEnabled(holding);
        TempDir logs;
        sim::SimOptions options;
        options.LogFile = (logs / "sim.log").string();
        TForm1& f = OpenQuietLoggedIn(options);
        Tick("Timer1");
        Find<QLineEdit>("Edit7").setText("sv listmaps");
        QTest::mouseClick(&Find<QPushButton>("Button6"), Qt::LeftButton);
        SetRepeatBlock(6);
        Tick("Timer2");
        Tick("Timer1");
        SyncWithSim();
        runs[holding ? 1 : 0] = ReceivedBySim(options.LogFile);
        (void)f;
    }
    EXPECT_GT(runs[0].size(), 10u);
    EXPECT_EQ(runs[1], runs[0]);
}

// An error report that stays open a second, running its own event loop as a real box does.
class LingeringReports : public RecordingDialogs {
  public:
    void ErrorReport(QWidget* owner, const QString& text) override {
        RecordingDialogs::ErrorReport(owner, text);
        const int before = *ticks;
        QTest::qWait(1000);
        behindReport += *ticks - before;
    }
    int* ticks = nullptr;
    int behindReport = 0;
};

TEST_F(HeldEventsTest, TimerDoesNotTickBehindItsOwnErrorReport) {
    TForm1& f = OpenQuietLoggedIn();
    f.SetText(Control::Edit2, "70000");
    Tick("Timer1");  // u keeps a port that no send accepts
    SetRepeatBlock(1);
    int ticks = 0;
    LingeringReports reports;
    reports.ticks = &ticks;
    SetDialogs(&reports);
    QObject::connect(&Timer("Timer2"), &IntervalTimer::Tick, &context_, [&] { ++ticks; });
    Timer("Timer2").SetPeriod(200);
    Timer("Timer2").SetEnabled(true);
    QTest::qWait(2700);
    Timer("Timer2").SetEnabled(false);
    SetDialogs(&dialogs);
    EXPECT_GE(reports.errors.size(), 2);
    EXPECT_EQ(reports.behindReport, 0);
}

TEST_F(HeldEventsTest, ClosingDuringAWaitEndsAfterTheHandler) {
    OpenOnSim();
    Server().SetSilent(true);
    QTimer::singleShot(200, &context_, [&] { form->close(); });
    Tick("Timer1");
    EXPECT_TRUE(form->isVisible());
    QTest::qWait(50);
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace tallyhawk
