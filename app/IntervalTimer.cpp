#include "app/IntervalTimer.h"

#include <algorithm>

#include "app/HeldEvents.h"

namespace tallyhawk {

IntervalTimer::IntervalTimer(const QString& name, int periodMs, bool enabled, QObject* parent)
    : QObject(parent), period_(periodMs), enabled_(enabled) {
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &IntervalTimer::OnTimeout);
    Restart();
}

void IntervalTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    Restart();
}

void IntervalTimer::SetPeriod(int ms) {
    if (ms == period_) {
        return;
    }
    period_ = ms;
    Restart();
}

void IntervalTimer::Restart() {
    held::Forget(this);  // a stopped or restarted timer owes nothing
    timer_.stop();
    if (enabled_ && period_ > 0) {
        timer_.start(period_);
        nextDue_ = Clock::now() + std::chrono::milliseconds(period_);
    }
}

// The moment its period elapsed, which may be a little before the toolkit got round to telling;
// the next one follows the toolkit's own rule, one period on unless that has passed already.
void IntervalTimer::OnTimeout() {
    const Clock::time_point now = Clock::now();
    const Clock::time_point due = std::min(nextDue_, now);
    const std::chrono::milliseconds period(period_);
    nextDue_ = nextDue_ + period < now ? now + period : nextDue_ + period;
    if (!held::Closing()) {
        held::Due(this, due);
    }
}

// The toolkit never runs a timer inside its own tick: one that outlasted its period starts its
// period anew and owes one tick, due from the end of the one that ran.
void IntervalTimer::GiveTick() {
    if (!Running() || held::Closing()) {
        return;
    }
    const Clock::time_point started = Clock::now();
    emit Tick();  // its handler runs guarded: nothing is thrown through here
    const std::chrono::milliseconds period(period_);
    if (Running() && Clock::now() - started >= period) {
        timer_.start(period_);
        nextDue_ = Clock::now() + period;
        held::Due(this, Clock::now());
    }
}

}  // namespace tallyhawk
