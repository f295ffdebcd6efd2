#pragma once
// The one object that owns what the window holds and what it owes; see HeldEvents.h for the
// order in which it lets them through.
#include <QPointer>
#include <chrono>
#include <functional>
#include <vector>

class QDialog;

namespace tallyhawk {

class IntervalTimer;

namespace held {

using Clock = std::chrono::steady_clock;

class HeldQueue {
  public:
    static HeldQueue& Instance();

    // A new window: nothing owed, not closing.
    void Reset();

    void EnterHandler();
    void LeaveHandler();
    void EnterWait();
    void LeaveWait();
    void PushLevel(QDialog& box);
    void PopLevel();

    void Due(IntervalTimer* timer, Clock::time_point at);
    void Forget(IntervalTimer* timer);
    void Close(std::function<void()> finish);

    bool Waiting() const { return waits_ > 0; }
    bool InHandler() const { return handlers_ > 0; }
    bool Busy() const { return handlers_ > levels_.back().base; }
    bool Closing() const { return closing_; }

  private:
    // One event loop: the main one, or a modal box's. `base` is how many handlers ran when it
    // started, `done` is set once its box has an answer, `releasing` while its step runs.
    struct Level {
        int base = 0;
        bool done = false;
        bool releasing = false;
    };
    struct DueTimer {
        QPointer<IntervalTimer> timer;
        Clock::time_point at;
    };

    HeldQueue();
    bool Ticking(const IntervalTimer* timer) const;
    bool Quiet() const;
    bool HasWork();
    void Post();
    void Release();
    std::vector<DueTimer>::iterator NextReady();
    void GiveOneTick();

    std::vector<Level> levels_;
    std::vector<DueTimer> due_;
    std::vector<QPointer<IntervalTimer>> ticking_;
    int handlers_ = 0;
    int waits_ = 0;
    bool posted_ = false;
    bool waited_ = false;
    bool closing_ = false;
    std::function<void()> finish_;
};

}  // namespace held
}  // namespace tallyhawk
