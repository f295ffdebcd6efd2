#pragma once
// A timer that behaves as the program expects: a period of 0 never ticks; setting the period it
// already has does not restart it, a different one does; enabling an enabled timer does not
// restart it; the first tick comes one period after enabling. A tick that comes due while the
// window waits, or while this timer's own tick still runs (say behind its error report), is
// held and given once, in its turn after the running handler returns (see HeldEvents). Once the
// window is closing it never ticks again.
#include <QObject>
#include <QTimer>

namespace tallyhawk {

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

    // The held tick, if any and if the timer still runs.
    void GiveOwedTick();
    // True while its own tick runs, also behind a box that tick opened.
    bool Ticking() const { return inTick_; }

  signals:
    void Tick();

  private:
    void Restart();
    void OnTimeout();
    void Fire();
    void AfterTick(qint64 tookMs);

    QTimer timer_;
    int period_;
    bool enabled_;
    bool owed_ = false;
    bool inTick_ = false;
};

}  // namespace tallyhawk
