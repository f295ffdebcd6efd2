// The timer rules the handlers rely on, on a real event loop.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "app/IntervalTimer.h"

namespace tallyhawk {
namespace {

struct TickLog {
    explicit TickLog(IntervalTimer& timer) {
        clock.start();
        QObject::connect(&timer, &IntervalTimer::Tick,
                         [this] { ticks.push_back(clock.elapsed()); });
    }
    QElapsedTimer clock;
    std::vector<qint64> ticks;
};

TEST(IntervalTimerTest, PeriodZeroNeverTicks) {
    IntervalTimer timer("T", 0, true, nullptr);
    TickLog log(timer);
    QTest::qWait(120);
    EXPECT_TRUE(log.ticks.empty());
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.Running());
}

TEST(IntervalTimerTest, FirstTickComesOnePeriodAfterEnabling) {
    IntervalTimer timer("T", 150, false, nullptr);
    TickLog log(timer);
    QTest::qWait(200);
    EXPECT_TRUE(log.ticks.empty());
    log.clock.restart();
    timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.ticks.empty(); }, 1000));
    EXPECT_GE(log.ticks[0], 140);
}

// Re-applying the same period or enabling again keeps the running interval; a new period starts
// a fresh one.
TEST(IntervalTimerTest, OnlyAChangeRestartsTheInterval) {
    IntervalTimer timer("T", 300, true, nullptr);
    TickLog log(timer);
    QTest::qWait(200);
    timer.SetPeriod(300);
    timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.ticks.empty(); }, 1000));
    EXPECT_LT(log.ticks[0], 400);  // not pushed back to 200 + 300

    log.ticks.clear();
    log.clock.restart();
    QTest::qWait(200);
    timer.SetPeriod(301);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.ticks.empty(); }, 1000));
    EXPECT_GE(log.ticks[0], 490);  // 200 + a fresh 301
}

TEST(IntervalTimerTest, DisablingStopsAndKeepsThePeriod) {
    IntervalTimer timer("T", 20, true, nullptr);
    TickLog log(timer);
    timer.SetEnabled(false);
    QTest::qWait(100);
    EXPECT_TRUE(log.ticks.empty());
    EXPECT_EQ(timer.Period(), 20);
}

}  // namespace
}  // namespace tallyhawk
