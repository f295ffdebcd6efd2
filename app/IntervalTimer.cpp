#include "app/IntervalTimer.h"

#include <QElapsedTimer>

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
    owed_ = false;  // a stopped or restarted timer owes nothing
    timer_.stop();
    if (enabled_ && period_ > 0) {
        timer_.start(period_);
    }
}

void IntervalTimer::OnTimeout() {
    if (held::Closing()) {
        return;
    }
    if (inTick_ || held::Waiting()) {
        owed_ = true;
        held::Owe(this);
        return;
    }
    Fire();
}

void IntervalTimer::GiveOwedTick() {
    if (!owed_ || inTick_ || !Running()) {
        return;
    }
    Fire();
}

void IntervalTimer::Fire() {
    owed_ = false;
    inTick_ = true;
    QElapsedTimer took;
    took.start();
    emit Tick();  // its handler runs guarded: nothing is thrown through here
    inTick_ = false;
    AfterTick(took.elapsed());
    if (owed_) {
        held::Owe(this);  // came due behind its own tick: given in turn from now on
    }
}

// The toolkit never runs a timer inside its own tick; a tick that outlasted its period would
// have it fire at once, ahead of the input that waited. Its tick is held instead, and the
// period starts anew.
void IntervalTimer::AfterTick(qint64 tookMs) {
    if (Running() && tookMs >= period_) {
        timer_.start(period_);
        owed_ = true;
    }
}

}  // namespace tallyhawk
