/*
 * Keeps the window alive during waits and passes the rest on to the one HeldQueue. Install and
 * SetEnabled hand Pump to SetWaitIdle as the idle step of other waits, and Pause runs the same
 * Pump in its own loop. The scope classes pair each enter or push with its leave or pop.
 */
#include "app/HeldEvents.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <utility>

#include "app/HeldQueue.h"
#include "net/Wait.h"

namespace tallyhawk::held {

namespace {

bool enabled = true;

HeldQueue& Queue() {
    return HeldQueue::Instance();
}

// One slice of a wait: paints and window-system events go through, user input stays queued,
// and timers that come due are noted.
void Pump() {
    // The bracket keeps Quiet() false while events are processed, so a Release fired from here
    // gives no tick.
    Queue().EnterWait();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Queue().LeaveWait();
}

}  // namespace

void Install() {
    Queue().Reset();
    SetWaitIdle(enabled ? &Pump : nullptr);
}

void SetEnabled(bool on) {
    enabled = on;
    SetWaitIdle(enabled ? &Pump : nullptr);
}

void Pause(int ms) {
    if (!enabled) {
        // A negative pause would become a huge unsigned number, hence the clamp to 0.
        QThread::msleep(static_cast<unsigned long>(std::max(ms, 0)));
        return;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        Pump();
        // Rounding up makes a remainder of 0.3 ms sleep 1 ms instead of spinning; if Pump overran
        // the deadline, nothing is slept.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const auto slice = std::min<long long>(left.count(), kWaitSliceMs);
        if (slice > 0) {
            QThread::msleep(static_cast<unsigned long>(slice));
        }
    }
}

bool Waiting() {
    return Queue().Waiting();
}

bool InHandler() {
    return Queue().InHandler();
}

bool Busy() {
    return Queue().Busy();
}

HandlerScope::HandlerScope() {
    Queue().EnterHandler();
}

HandlerScope::~HandlerScope() {
    Queue().LeaveHandler();
}

BoxScope::BoxScope(QDialog& box) {
    Queue().PushLevel(box);
}

BoxScope::~BoxScope() {
    Queue().PopLevel();
}

void Due(IntervalTimer* timer, Clock::time_point at) {
    Queue().Due(timer, at);
}

void Forget(IntervalTimer* timer) {
    Queue().Forget(timer);
}

void Close(std::function<void()> finish) {
    Queue().Close(std::move(finish));
}

bool Closing() {
    return Queue().Closing();
}

}  // namespace tallyhawk::held
