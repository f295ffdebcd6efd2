// Two timers that came due in a known order tick in that order, whichever way their ticks came:
// held behind a wait, coming due while held input runs, or behind a timer's own tick, where a
// timer is due only once its tick has ended.
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <ostream>
#include <string>
#include <vector>

#include "HeldFixture.h"
#include "app/Guard.h"

namespace tallyhawk {
namespace {

struct OrderCase {
    const char* how;
    int holdMs;       // a handler that waits this long first; 0: none
    int busyInputMs;  // a click during that wait, whose handler runs this long without waiting
    int periodA;      // each timer is enabled at the start and ticks once (B twice if it waits)
    int periodB;
    int bWaitsMs;       // B's first tick waits this long; 0: B stops at its first tick
    const char* ticks;  // the order expected
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.how;
}

class TickOrderTest : public HeldEventsTest, public testing::WithParamInterface<OrderCase> {
  protected:
    TickOrderTest() { held::Install(); }

    void OnTick(IntervalTimer& timer, std::function<void()> work) {
        QObject::connect(&timer, &IntervalTimer::Tick, &context_,
                         [this, work] { RunGuarded(&window_, work); });
    }

    QPushButton window_;
    std::string order_;
};

TEST_P(TickOrderTest, DueTimersTickInTheOrderTheyCameDue) {
    const OrderCase& c = GetParam();
    window_.show();
    IntervalTimer a("A", c.periodA, false, nullptr);
    IntervalTimer b("B", c.periodB, false, nullptr);
    OnTick(a, [&] {
        order_ += 'A';
        a.SetEnabled(false);
    });
    OnTick(b, [&] {
        order_ += 'B';
        if (c.bWaitsMs > 0 && order_.find('B') == order_.size() - 1) {
            held::Pause(c.bWaitsMs);
        } else {
            b.SetEnabled(false);
        }
    });
    QObject::connect(&window_, &QPushButton::clicked, &context_, [&] {
        RunGuarded(&window_, [&] { QThread::msleep(static_cast<unsigned long>(c.busyInputMs)); });
    });
    a.SetEnabled(true);
    b.SetEnabled(true);
    if (c.holdMs > 0) {
        if (c.busyInputMs > 0) {
            ClickLater(c.holdMs / 2, window_);
        }
        RunGuarded(&window_, [&] { held::Pause(c.holdMs); });
    }
    const std::size_t expected = std::string(c.ticks).size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return order_.size() >= expected; }, 5000)) << order_;
    QTest::qWait(100);
    EXPECT_EQ(order_, c.ticks) << c.how;
}

// Times in ms from enabling both timers. A due moment is where its period elapsed, so the
// order holds however late a loaded machine delivers the toolkit's timeouts.
INSTANTIATE_TEST_SUITE_P(
    Ways, TickOrderTest,
    testing::Values(
        OrderCase{"both held by a wait, A due at 200, B at 300", 500, 0, 200, 300, 0, "AB"},
        OrderCase{"both held by a wait, B due at 200, A at 300", 500, 0, 300, 200, 0, "BA"},
        OrderCase{"A held by a wait; B due at 550 while held input runs until about 800", 400, 400,
                  200, 550, 0, "AB"},
        OrderCase{"B ticks at 200 and waits until 800; A due at 300", 0, 0, 300, 200, 600, "BAB"},
        OrderCase{"B ticks at 200 and waits until 800, its period elapsing at 400; A due at 500: "
                  "B is due only once its tick ended",
                  0, 0, 500, 200, 600, "BAB"},
        OrderCase{"B ticks at 200 and waits until 800; A due at 1000", 0, 0, 1000, 200, 600, "BBA"},
        OrderCase{"B held until 300, then waits until 900, its period elapsing at 500; A due at "
                  "600",
                  300, 0, 600, 250, 600, "BAB"},
        OrderCase{"B held until 300, then waits until 900; A due at 1100", 300, 0, 1100, 250, 600,
                  "BBA"}),
    [](const testing::TestParamInfo<OrderCase>& info) {
        return "Case" + std::to_string(info.index);
    });

}  // namespace
}  // namespace tallyhawk
