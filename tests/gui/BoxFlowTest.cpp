// A box that a click held during a batch's pause opens once the batch ends: behind it the poll
// that was owed runs at once, polls keep coming between batches, and a batch comes every 10 s,
// as in a program that blocks. The simulator's datagram log is the witness.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <ostream>

#include "HeldFixture.h"
#include "support/SimTimeline.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using namespace std::chrono;
using Moments = std::vector<system_clock::time_point>;

// Long enough for two batches of the 10 s repetition behind the box.
constexpr int kBoxOpenMs = 16000;

struct BoxCase {
    const char* box;
    const char* button;
    const char* password;  // typed into Edit6 after the login; nullptr: left as it was
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.box;
}

class BoxFlowTest : public HeldEventsTest, public testing::WithParamInterface<BoxCase> {
  protected:
    ~BoxFlowTest() override { SetDialogs(&dialogs); }

    // Notes when the first real box opens, and answers it (No where it asks) kBoxOpenMs later.
    void AnswerTheBoxLater() {
        QObject::connect(&boxWatch_, &QTimer::timeout, &context_, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || opened_ != system_clock::time_point{}) {
                return;
            }
            opened_ = system_clock::now();
            boxWatch_.stop();
            QTimer::singleShot(kBoxOpenMs, box, [this, box] {
                QAbstractButton* answer = box->button(QMessageBox::No);
                closed_ = system_clock::now();
                (answer != nullptr ? answer : box->button(QMessageBox::Ok))->click();
            });
        });
        boxWatch_.start(5);
    }

    QTimer boxWatch_;
    system_clock::time_point opened_{};
    system_clock::time_point closed_{};
};

std::size_t Between(const Moments& moments, system_clock::time_point from,
                    system_clock::time_point to) {
    return static_cast<std::size_t>(std::count_if(moments.begin(), moments.end(),
                                                  [&](auto at) { return at > from && at < to; }));
}

long long Ms(system_clock::duration d) {
    return duration_cast<milliseconds>(d).count();
}

// What the simulator received, in ms from the box's opening, for a failure's message.
std::string Timeline(const std::vector<TimedDatagram>& received, system_clock::time_point zero) {
    std::string lines;
    for (const TimedDatagram& datagram : received) {
        lines += std::to_string(Ms(datagram.at - zero)) + " " + datagram.text + "\n";
    }
    return lines;
}

TEST_P(BoxFlowTest, PollsAndBatchesGoOnBehindTheBox) {
    const BoxCase& c = GetParam();
    TempDir logs;
    sim::SimOptions options;
    options.LogFile = (logs / "sim.log").string();
    TForm1& f = OpenQuietLoggedIn(options);
    Activate();
    SetDialogs(nullptr);  // real boxes, each with its own event loop
    if (c.password != nullptr) {
        Find<QLineEdit>("Edit6").setText(QString::fromUtf8(c.password));
    }
    SetRepeatBlock(5);
    Find<QLineEdit>("Edit9").setText("10");
    f.Button8Click();
    // Polls every 3 s from half a second on: two come due during the first batch, and behind the
    // box the batch at 10 s comes due while a poll waits for the listing.
    QTimer::singleShot(500, &context_, [&] { Timer("Timer1").SetEnabled(true); });
    When([&] { return SimGot("say 4"); },  // in the pause after the fifth command
         [&] { ClickLater(0, Find<QPushButton>(c.button)); });
    AnswerTheBoxLater();
    Tick("Timer2");  // the first batch at once; the click waits for its end
    const system_clock::time_point batchEnded = system_clock::now();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return closed_ != system_clock::time_point{}; }, kBoxOpenMs + 5000));
    QTest::qWait(50);
    Timer("Timer1").SetEnabled(false);
    Timer("Timer2").SetEnabled(false);

    const auto received = TimedReceivedBySim(options.LogFile);
    const Moments polls = MomentsOf(received, "\\status\\", batchEnded, closed_);
    const Moments batches = MomentsOf(received, "/say 0", batchEnded, closed_);
    SCOPED_TRACE(std::string(c.box) + ", received (ms from the first batch's end; the box open " +
                 std::to_string(Ms(opened_ - batchEnded)) + " to " +
                 std::to_string(Ms(closed_ - batchEnded)) + "):\n" +
                 Timeline(received, batchEnded));
    EXPECT_LT(Ms(opened_ - batchEnded), 1000) << "the held click opens the box";
    ASSERT_FALSE(polls.empty());
    // Timer1 owes one poll; its own next tick is 2 s away.
    EXPECT_LT(Ms(polls.front() - batchEnded), 1000) << "the owed poll waits";
    ASSERT_GE(batches.size(), 2u);
    for (std::size_t i = 1; i < batches.size(); ++i) {
        EXPECT_NEAR(Ms(batches[i] - batches[i - 1]), 10000, 1000);
        EXPECT_GE(Between(polls, batches[i - 1], batches[i]), 1u);
    }
    for (std::size_t i = 1; i < polls.size(); ++i) {
        // At most a batch (7.5 s) and what remained of a period, never a dropped round.
        EXPECT_LT(Ms(polls[i] - polls[i - 1]), 11000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxFlowTest,
    testing::Values(BoxCase{"Help", "Button1", nullptr},
                    BoxCase{"a failed login's error report", "Button5", "pass \u0141"},
                    BoxCase{"Remove's confirmation", "Button4", nullptr}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace tallyhawk
