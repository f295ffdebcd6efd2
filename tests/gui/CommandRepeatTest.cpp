// Command repetition through the window against the simulated server on loopback.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <chrono>
#include <optional>

#include "SimFormFixture.h"
#include "tools/sim/ConsoleFrame.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

// The tests run a batch by calling Timer2Timer themselves instead of waiting for Timer2. The call
// comes back once the batch is done, pauses included, so what follows it can compare the
// simulator's records and Memo2 directly. CheckBox1 has to be checked, or the call sends nothing.
class RepeatTest : public SimFormTest {
  protected:
    // Logged in, every command answered by one line and an empty datagram that ends the
    // replies at once, and no greeting in between.
    TForm1& OpenForRepeat() {
        TForm1& f = OpenLoggedIn();
        // An accepted login enables Timer3. A tick of it during a batch's pauses would put a
        // greeting among the records that the tests compare command by command.
        Timer("Timer3").SetEnabled(false);
        Server().SetConsoleReply(std::vector<std::string>{sim::FrameConsoleLine("ok"), ""});
        // The login has left its own line in Memo2; without this the comparisons with the replies
        // alone would fail.
        f.Clear(Control::Memo2);
        return f;
    }
    void SetMemo3(const QString& text) { Find<QPlainTextEdit>("Memo3").setPlainText(text); }
    // An empty memo reads as one empty line, so zero replies are expected as a list holding one
    // empty string, not as an empty list.
    QStringList Repeated(const QString& line, std::size_t times) const {
        QStringList lines;
        for (std::size_t i = 0; i < times; ++i) {
            lines << line;
        }
        return lines.isEmpty() ? QStringList{""} : lines;
    }
};

struct IntervalCase {
    const char* text;
    std::optional<int> periodMs;  // nothing: refused
};

TEST_F(RepeatTest, OkAppliesWholeSecondsAndRefusesTheRest) {
    TForm1& f = OpenOnSim();
    // The text is in seconds and the period in milliseconds: 2147483 gives 2147483000, which still
    // fits a signed 32-bit int, while 2147484 would not and is refused. A leading blank is
    // accepted, and "$10" is read as hexadecimal, 16 s.
    const IntervalCase cases[] = {
        {"0", 0},    {"45", 45000},       {" 2147483", 2147483000}, {"$10", 16000},
        {"abc", {}}, {"-1", {}},          {"2147484", {}},          {"", {}},
        {"1.5", {}}, {"-2147483648", {}},
    };
    IntervalTimer& timer = Timer("Timer2");
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from a disabled timer with a period of 30 s. A refusal must leave both
        // as they are, and an accepted number must enable the timer by itself.
        timer.SetEnabled(false);
        timer.SetPeriod(30000);
        dialogs.messages.clear();
        Find<QLineEdit>("Edit9").setText(c.text);
        f.Button8Click();
        if (c.periodMs) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_EQ(timer.Period(), *c.periodMs);
            EXPECT_TRUE(timer.Enabled());
            // Enabled and Running part ways at a period of 0: the timer counts as enabled but does
            // not run.
            EXPECT_EQ(timer.Running(), *c.periodMs > 0);
        } else {
            EXPECT_EQ(dialogs.messages, QStringList{"Enter Number"});
            EXPECT_EQ(timer.Period(), 30000);
            EXPECT_FALSE(timer.Enabled());
        }
    }
    // A period of 0 never ticks.
    Find<QLineEdit>("Edit9").setText("0");
    f.Button8Click();
    QSignalSpy ticks(&timer, &IntervalTimer::Tick);
    QTest::qWait(100);
    EXPECT_EQ(ticks.count(), 0);
    timer.SetEnabled(false);
}

TEST_F(RepeatTest, OkWithTheSameNumberDoesNotRestartTheInterval) {
    TForm1& f = OpenOnSim();
    IntervalTimer& timer = Timer("Timer2");
    QElapsedTimer clock;
    std::vector<qint64> ticks;
    QObject scope;  // disconnects when the test ends
    QObject::connect(&timer, &IntervalTimer::Tick, &scope,
                     [&] { ticks.push_back(clock.elapsed()); });
    Find<QLineEdit>("Edit9").setText("1");
    clock.start();
    f.Button8Click();
    // The second press comes about 700 ms into the 1 s period. An undisturbed timer ticks near
    // 1000 ms; one restarted by the press would tick near 1700 ms, which the bound of again + 1000
    // rules out.
    QTest::qWait(700);
    const qint64 again = clock.elapsed();
    f.Button8Click();
    EXPECT_EQ(timer.Period(), 1000);
    EXPECT_TRUE(timer.Running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 3000));
    EXPECT_LT(ticks[0], again + 1000);  // not one period after the second press

    Find<QLineEdit>("Edit9").setText("2");
    const qint64 changed = clock.elapsed();
    f.Button8Click();
    EXPECT_EQ(timer.Period(), 2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 4000));
    // A different number does begin a new interval, counted from the press; 1990 instead of 2000
    // leaves 10 ms of tolerance.
    EXPECT_GE(ticks[1], changed + 1990);
    timer.SetEnabled(false);
}

TEST_F(RepeatTest, CheckBox1StopsAndRestartsWithTheLastPeriod) {
    TForm1& f = OpenForRepeat();
    Find<QLineEdit>("Edit9").setText("7");
    Find<QPushButton>("Button8").click();
    auto& box = Find<QCheckBox>("CheckBox1");
    // A QCheckBox reacts to clicks on its indicator and label, not on its whole area, so the click
    // is aimed near the left edge at half the height.
    const QPoint indicator(4, box.height() / 2);
    QTest::mouseClick(&box, Qt::LeftButton, {}, indicator);
    ASSERT_FALSE(box.isChecked());
    EXPECT_FALSE(Timer("Timer2").Enabled());
    EXPECT_FALSE(Timer("Timer2").Running());

    // A tick that comes anyway sends nothing while the box is unchecked.
    SetMemo3("help");
    f.Timer2Timer();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Find<QPlainTextEdit>("Memo2").toPlainText(), "");

    QTest::mouseClick(&box, Qt::LeftButton, {}, indicator);
    ASSERT_TRUE(box.isChecked());
    EXPECT_TRUE(Timer("Timer2").Enabled());
    // The 7 s set through Button8 outlast the time the timer was disabled.
    EXPECT_EQ(Timer("Timer2").Period(), 7000);
    EXPECT_TRUE(Timer("Timer2").Running());
    Timer("Timer2").SetEnabled(false);
}

TEST_F(RepeatTest, TwelveLinesGoFivePauseFivePauseTwo) {
    TForm1& f = OpenForRepeat();
    QStringList lines;
    std::vector<std::string> expected;
    for (int i = 1; i <= 12; ++i) {
        lines << QString("say %1").arg(i);
        expected.push_back(lines.last().toStdString());
    }
    SetMemo3(lines.join('\n'));
    f.Timer2Timer();
    ASSERT_EQ(Commands(), expected);
    const auto records = Server().ConsoleRecords();
    // The gap at index i lies before command i + 1, so 5 and 10 are the pauses ahead of the sixth
    // and eleventh commands. This holds because the records contain the batch alone, without the
    // login or a greeting.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto gap = records[i].At - records[i - 1].At;
        if (i == 5 || i == 10) {
            EXPECT_GE(gap, 3900ms) << "before command " << i + 1;
        } else {
            EXPECT_LT(gap, 1500ms) << "before command " << i + 1;
        }
    }
    EXPECT_EQ(MemoLines("Memo2"), Repeated("ok", 12));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

struct LinesCase {
    QString memo;
    std::vector<std::string> sent;
};

TEST_F(RepeatTest, EveryTypedLineIsSentButALastEmptyOne) {
    TForm1& f = OpenForRepeat();
    const QString nl(QChar::LineSeparator);  // what Shift+Enter puts in the box
    // An empty line inside the text is a command of its own, and only a last empty one is dropped:
    // "\n" makes two empty lines, so one empty command goes out. A line separator divides commands
    // as a newline does, and the no-break space travels as the single Latin-1 byte A0.
    const LinesCase cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a" + nl + "b\nc", {"a", "b", "c"}},
        {"a" + nl, {"a"}},
        {"say\u00a0 x", {"say\xa0 x"}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.memo.toStdString());
        Server().ClearRecords();
        f.Clear(Control::Memo2);
        SetMemo3(c.memo);
        f.Timer2Timer();
        EXPECT_EQ(Commands(), c.sent);
        // Empty commands are answered too, so the number of "ok" lines equals the number of
        // datagrams sent.
        EXPECT_EQ(MemoLines("Memo2"), Repeated("ok", c.sent.size()));
    }
}

// The box wraps a long command on screen; it goes out whole, one datagram, wherever the font
// and the screen's resolution make it wrap.
TEST_F(RepeatTest, ALineWiderThanTheBoxGoesOutWhole) {
    TForm1& f = OpenForRepeat();
    auto& memo = Find<QPlainTextEdit>("Memo3");
    const QString command =
        "lo announce (\"Welcome to the clan server - no spawn killing, have fun\")";
    memo.clear();
    memo.setFocus();
    // Typing puts a line separator after the command, so "help" belongs to the same text block;
    // the plain Return then starts a new, empty block, which is not sent.
    QTest::keyClicks(&memo, command);
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&memo, "help");
    QTest::keyClick(&memo, Qt::Key_Return);
    memo.viewport()->repaint();  // the box lays out what it shows
    // The first block holds the command and "help". Without wrapping it would take two screen
    // lines, so three or more prove that the command itself is wrapped.
    ASSERT_GE(memo.document()->firstBlock().layout()->lineCount(), 3) << "the box wraps it";
    f.Timer2Timer();
    EXPECT_EQ(Commands(), (std::vector<std::string>{command.toStdString(), "help"}));
    EXPECT_EQ(MemoLines("Memo2"), QStringList{"ok"});  // the simulator answers no announcement
}

TEST_F(RepeatTest, AfterAChangeOfServerEachLineOnlyNotesTheLogout) {
    TForm1& f = OpenForRepeat();
    auto& combo = Find<QComboBox>("combo");
    combo.lineEdit()->clear();
    QTest::keyClicks(combo.lineEdit(), "loc");
    ASSERT_FALSE(f.State().Shown().LoggedIn);
    SetMemo3("a\nb\nc");
    f.Timer2Timer();
    EXPECT_EQ(MemoLines("Memo2"), Repeated("niezalogowany", 3));
    EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace tallyhawk
