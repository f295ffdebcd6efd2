#pragma once
// The one place that knows how the window waits.
//
// While a handler waits for a datagram, a name lookup or a pause, the window keeps repainting and
// answering the window system, but user input stays queued. A timer never ticks by itself: when its
// period elapses it tells the queue that moment (IntervalTimer::OnTimeout calls Due); a timer owed
// already keeps its first moment, and one whose own tick is running is due from the moment that
// tick ends. Every event loop, the main one and each modal box's, is a level of the one HeldQueue:
// BoxScope pushes a level when the box opens and pops it when it closes. Held work goes through
// only in the innermost level, and only while no handler runs there, one step at a time
// (HeldQueue::Release): first all the input that waited, as the window system hands out input
// before timer messages, then one tick, that of the owed timer with the earliest moment
// (NextReady). When that tick's handler returns, the next step begins: the input made during the
// tick, then the next tick. Ticks come no other way, so due timers tick in the order they came due.
// A box opened by any handler (a click, held input, a tick) is a new level with steps of its own,
// so held input and owed ticks keep flowing behind it while the step that opened it waits for it to
// close. A close or termination request ends all of it: after the running handler no other handler
// runs.
#include <chrono>
#include <functional>

class QDialog;

namespace tallyhawk {

class IntervalTimer;

namespace held {

// Makes every socket wait of the window thread keep the window alive, and forgets what a previous
// window owed or asked (a new window starts afresh). Called once the application object exists.
void Install();
// Off: waits block the window thread as plain waits do (to measure the difference).
void SetEnabled(bool enabled);

// A pause of `ms` that keeps the window alive like a socket wait.
void Pause(int ms);

// True inside a wait: input is held.
bool Waiting();
// True while any handler runs (RunGuarded), also behind its message boxes.
bool InHandler();
// True while a handler runs in the innermost event loop (the main one, or the open box's).
bool Busy();

// Brackets every handler; when it ends, what was held is let through.
class HandlerScope {
  public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// Brackets the event loop of a modal box: a level of its own, in which held work goes through
// until the box is done.
class BoxScope {
  public:
    explicit BoxScope(QDialog& box);
    ~BoxScope();
    BoxScope(const BoxScope&) = delete;
    BoxScope& operator=(const BoxScope&) = delete;
};

// `timer` came due at `at`; it is given its tick in turn.
void Due(IntervalTimer* timer, std::chrono::steady_clock::time_point at);
// `timer` was stopped or restarted: it owes nothing.
void Forget(IntervalTimer* timer);

// The window is going away: no handler runs any more (RunGuarded asks Closing()), owed ticks are
// dropped, and `finish` runs as soon as no handler runs in the innermost event loop.
void Close(std::function<void()> finish);
bool Closing();

}  // namespace held
}  // namespace tallyhawk
