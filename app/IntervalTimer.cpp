#include "app/IntervalTimer.h"

namespace tallyhawk {

IntervalTimer::IntervalTimer(const QString& name, int periodMs, bool enabled, QObject* parent)
    : QObject(parent), period_(periodMs), enabled_(enabled) {
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &IntervalTimer::Tick);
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
    timer_.stop();
    if (enabled_ && period_ > 0) {
        timer_.start(period_);
    }
}

}  // namespace tallyhawk
