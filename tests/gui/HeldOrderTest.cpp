// What goes through after a wait, and in which order: input before the next held tick, nothing
// once the window closes, boxes that answer their keys, name lookups that never freeze the
// window, and a repetition that cannot succeed switching itself off.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <atomic>
#include <chrono>
#include <thread>

#include "HeldFixture.h"
#include "app/Guard.h"
#include "net/HostLookup.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

class HeldOrderTest : public HeldEventsTest {
  protected:
    ~HeldOrderTest() override { SetHostLookup({}); }

    // Repeats `lines` commands every second, as the user sets it up.
    void RepeatEverySecond(TForm1& f, int lines) {
        SetRepeatBlock(lines);
        Find<QLineEdit>("Edit9").setText("1");
        f.Button8Click();
    }
};

std::size_t CountOf(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

// The repeated commands among what the server took (polls add "sv finger").
std::size_t Says(const std::vector<std::string>& texts) {
    return static_cast<std::size_t>(
        std::count_if(texts.begin(), texts.end(),
                      [](const std::string& text) { return text.starts_with("say "); }));
}

TEST_F(HeldOrderTest, ClickDuringAHeldPollComesBeforeTheHeldBatch) {
    TForm1& f = OpenQuietLoggedIn();
    Activate();
    Timer("Timer1").SetPeriod(3000);
    Timer("Timer1").SetEnabled(true);  // due during the batch: held, then given first
    RepeatEverySecond(f, 6);           // the batch outlasts its period: its next tick is held
    // The user unchecks the repetition while that held poll drains the address listing.
    When([&] { return SimGot("say 5") && SimGot("sv finger"); },
         [&] { ClickLater(0, Find<QCheckBox>("CheckBox1")); });
    QTest::qWait(12000);
    Timer("Timer1").SetEnabled(false);
    EXPECT_FALSE(Find<QCheckBox>("CheckBox1").isChecked());
    const auto sent = Commands();
    EXPECT_EQ(CountOf(sent, "say 0"), 1u) << testing::PrintToString(sent);
    EXPECT_EQ(CountOf(sent, "say 5"), 1u) << testing::PrintToString(sent);
}

TEST_F(HeldOrderTest, NothingIsSentAfterTheWindowIsClosedDuringAPause) {
    TForm1& f = OpenQuietLoggedIn();
    Timer("Timer1").SetPeriod(1000);
    Timer("Timer1").SetEnabled(true);
    RepeatEverySecond(f, 5);
    When([&] { return SimGot("say 4"); },  // in the pause after the fifth command
         [&] { QWindowSystemInterface::handleCloseEvent(form->windowHandle()); });
    QElapsedTimer sinceClose;
    ASSERT_TRUE(QTest::qWaitFor([&] { return SimGot("say 4"); }, 8000));
    sinceClose.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 6000));
    const qint64 hiddenAfter = sinceClose.elapsed();
    const std::size_t queries = Server().StatusQueries();
    const auto sent = Commands();
    QTest::qWait(3500);                                // three polls and three batches' worth
    EXPECT_EQ(Server().StatusQueries(), queries + 1);  // Commands()'s own probe only
    EXPECT_EQ(Commands(), sent);
    EXPECT_EQ(Says(sent), 5u) << testing::PrintToString(sent);
    EXPECT_LT(hiddenAfter, 4000 + 700 + 1000);  // the rest of the batch, then at once
}

TEST_F(HeldOrderTest, NothingRunsAfterRemoveAsksToEndDuringARepetition) {
    TForm1& f = OpenQuietLoggedIn();
    Activate();
    Timer("Timer1").SetPeriod(1000);
    Timer("Timer1").SetEnabled(true);
    RepeatEverySecond(f, 5);
    When([&] { return SimGot("say 4"); }, [&] { ClickLater(0, Find<QPushButton>("Button4")); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.TerminationRequested(); }, 10000));
    const std::size_t queries = Server().StatusQueries();
    const auto sent = Commands();
    QTest::qWait(3500);
    EXPECT_EQ(Server().StatusQueries(), queries + 1);
    EXPECT_EQ(Commands(), sent);
    EXPECT_EQ(Says(sent), 5u) << testing::PrintToString(sent);
    EXPECT_TRUE(dialogs.messages.contains(
        "Server has been removed from list, restart the program to apply changes. "));
}

// The real box, answered by a key that the window system queues while a poll waits behind it.
TEST_F(HeldOrderTest, BoxAnswersAKeyPressedDuringAPollBehindIt) {
    TForm1& f = OpenOnSim();
    Server().SetSilent(true);
    SetDialogs(nullptr);
    Timer("Timer1").SetPeriod(1000);
    Timer("Timer1").SetEnabled(true);
    QElapsedTimer sinceKey;
    When([&] { return QApplication::activeModalWidget() != nullptr && held::Waiting(); },
         [&] {
             QWindow* box = QApplication::activeModalWidget()->windowHandle();
             for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                 QWindowSystemInterface::handleKeyEvent<
                     QWindowSystemInterface::AsynchronousDelivery>(box, type, Qt::Key_Return,
                                                                   Qt::NoModifier, "\r");
             }
             sinceKey.start();
         });
    QTimer::singleShot(8000, &context_, [] {  // a box that never answers ends the test
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    QTest::mouseClick(&Find<QPushButton>("Button1"), Qt::LeftButton);  // Help
    Timer("Timer1").SetEnabled(false);
    ASSERT_TRUE(sinceKey.isValid());
    EXPECT_LT(sinceKey.elapsed(), 700 + 400);  // the rest of that wait, not later polls
    (void)f;
}

TEST_F(HeldOrderTest, BoxGivesTheTickOwedBeforeItOpened) {
    OpenOnSim();
    SetDialogs(nullptr);
    int ticks = 0;
    qint64 tickAfter = -1;
    QElapsedTimer sinceBox;
    QObject::connect(&Timer("Timer1"), &IntervalTimer::Tick, &context_, [&] {
        if (ticks++ == 0 && sinceBox.isValid()) {
            tickAfter = sinceBox.elapsed();
        }
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    Timer("Timer1").SetPeriod(1000);
    Timer("Timer1").SetEnabled(true);
    RunGuarded(form.get(), [&] {
        held::Pause(1100);  // Timer1 comes due and is held
        sinceBox.start();
        CurrentDialogs().Message(form.get(), "Behind this box the held poll runs at once");
    });
    Timer("Timer1").SetEnabled(false);
    EXPECT_GE(ticks, 1);
    EXPECT_GE(tickAfter, 0);
    EXPECT_LT(tickAfter, 400);  // not at the timer's next period, 900 ms on
}

// A name server that answers after `delay`, with the simulator's address; it counts the asks.
struct SlowNameServer {
    explicit SlowNameServer(std::chrono::milliseconds delay) {
        SetHostLookup([this, delay](const std::string&) -> std::uint32_t {
            ++asked;
            std::this_thread::sleep_for(delay);
            return 0x7F000001;  // 127.0.0.1
        });
    }
    ~SlowNameServer() { SetHostLookup({}); }
    std::atomic<int> asked{0};
};

TEST_F(HeldOrderTest, SlowNameLookupKeepsTheWindowAliveAndPollsStillWork) {
    SlowNameServer names(std::chrono::milliseconds(1500));
    sim = std::make_unique<SimFixture>();
    WriteRawBytes(ConfigFile(), "Named\r\ngame.example\r\n" + std::to_string(sim->Port()) + "\r\n");
    TForm1& f = Open();
    Activate();
    auto& edit = Find<QLineEdit>("Edit7");
    edit.setEnabled(true);
    edit.setFocus();
    TypeLater(500, edit, "hi");
    EXPECT_LT(StallDuring([&] { Tick("Timer1"); }), kStallBudgetMs);
    EXPECT_EQ(edit.text(), "");  // held during the lookup
    QTest::qWait(50);
    EXPECT_EQ(edit.text(), "hi");
    EXPECT_TRUE(MemoLines("Memo1").contains("Info of server :"));
    Tick("Timer1");
    EXPECT_EQ(names.asked, 1);  // the second poll reuses the answer
    (void)f;
}

TEST_F(HeldOrderTest, NameServerThatNeverAnswersFailsTheSendInBoundedTime) {
    SlowNameServer names(std::chrono::milliseconds(20000));
    WriteRawBytes(ConfigFile(), "Named\r\nnever.example\r\n26001\r\n");
    TForm1& f = Open();
    QElapsedTimer took;
    took.start();
    EXPECT_LT(StallDuring([&] { Tick("Timer1"); }), kStallBudgetMs);
    EXPECT_GE(took.elapsed(), kLookupTimeoutMs);
    EXPECT_LT(took.elapsed(), kLookupTimeoutMs + 2000);
    EXPECT_EQ(dialogs.messages,
              QStringList{"Check the internet connection, Ip addresse & port, then try again  "
                          "***Tov*** (name server did not answer in 5 s)"});
    (void)f;
}

TEST_F(HeldOrderTest, RepetitionOfATextTheCodePageCannotCarryStopsAfterOneReport) {
    TForm1& f = OpenQuietLoggedIn();
    Find<QPlainTextEdit>("Memo3").setPlainText(QStringLiteral("say price 5 z\u0142"));
    Find<QLineEdit>("Edit9").setText("1");
    f.Button8Click();
    QTest::qWait(3500);
    EXPECT_EQ(dialogs.errors.size(), 1) << dialogs.errors.join('\n').toStdString();
    EXPECT_FALSE(Find<QCheckBox>("CheckBox1").isChecked());
    EXPECT_FALSE(Timer("Timer2").Enabled());
    EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace tallyhawk
