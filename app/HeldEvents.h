#pragma once
// The one place that knows how the window waits. While a handler waits for a datagram, a name
// lookup or a pause, the window keeps repainting and answering the window system, but user input
// and the program's timer ticks are held. When the handler returns, held work goes through one
// piece at a time, as a queue of messages would: first the input that waited, then one held
// tick, then input that came during that tick, then the next held tick. A message box runs its
// own event loop, which lets held work through in the same way while the box is open. A close or
// termination request ends all of it: after the running handler no other handler runs.
#include <functional>

class QDialog;

namespace tallyhawk {

class IntervalTimer;

namespace held {

// Makes every socket wait of the window thread keep the window alive, and forgets what a previous
// window held or asked (a new window starts afresh). Called once the application object exists.
void Install();
// Off: waits block the window thread as plain waits do (to measure the difference).
void SetEnabled(bool enabled);

// A pause of `ms` that keeps the window alive like a socket wait.
void Pause(int ms);

// True inside a wait; ticks and input that arrive now are held.
bool Waiting();
// True while a handler runs (RunGuarded), also behind its message boxes.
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

// Brackets the event loop of a modal box: held work goes through inside it, and stops once the
// box is done.
class BoxScope {
  public:
    explicit BoxScope(QDialog& box);
    ~BoxScope();
    BoxScope(const BoxScope&) = delete;
    BoxScope& operator=(const BoxScope&) = delete;
};

// A timer that came due while it could not tick; it is given its tick back in turn.
void Owe(IntervalTimer* timer);

// The window is going away: no handler runs any more (RunGuarded asks Closing()), held ticks are
// dropped, and `finish` runs as soon as no handler runs in the innermost event loop.
void Close(std::function<void()> finish);
bool Closing();

}  // namespace held
}  // namespace tallyhawk
