#pragma once
// A timer that behaves as the program expects: a period of 0 never ticks; setting the period it
// already has does not restart it, a different one does; enabling an enabled timer does not
// restart it; the first tick comes one period after enabling. It never ticks by itself: when its
// period has elapsed it tells the held queue when that was, and the queue gives it its tick in
// turn (see HeldEvents.h). A tick that outlasted its period restarts the period and is owed
// once more. Once the window is closing it never ticks again.
#include <QObject>
#include <QTimer>
#include <chrono>

namespace tallyhawk {

namespace held {
class HeldQueue;
}

class IntervalTimer : public QObject {
    Q_OBJECT
  public:
    IntervalTimer(const QString& name, int periodMs, bool enabled, QObject* parent);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Period() const { return period_; }
    void SetPeriod(int ms);
    // Whether a tick is scheduled (enabled with a period above 0).
    bool Running() const { return timer_.isActive(); }
    // When its period next elapses, while it runs.
    std::chrono::steady_clock::time_point NextDue() const { return nextDue_; }

  signals:
    void Tick();

  private:
    friend class held::HeldQueue;
    using Clock = std::chrono::steady_clock;

    void Restart();
    void OnTimeout();
    // Its turn came: called by the held queue only.
    void GiveTick();

    QTimer timer_;
    int period_;
    bool enabled_;
    Clock::time_point nextDue_;
};

}  // namespace tallyhawk
