#pragma once
// The one place that knows how the window waits. While a handler waits for a datagram or
// pauses, the window keeps repainting and answering the window system, but user input and the
// program's timer ticks are held: input is delivered after the handler returns, in the order it
// was made, and then each timer that came due ticks once. So no handler ever runs inside
// another, except behind a message box, whose own event loop runs timers as usual.
#include <functional>

namespace tallyhawk {

class IntervalTimer;

namespace held {

// Makes every socket wait of the window thread keep the window alive. Called once the
// application object exists; idempotent.
void Install();
// Off: waits block the window thread as plain waits do (to measure the difference).
void SetEnabled(bool enabled);

// A pause of `ms` that keeps the window alive like a socket wait.
void Pause(int ms);

// True inside a wait; ticks and input that arrive now are held.
bool Waiting();
// True while a handler runs (RunGuarded), also behind its message boxes.
bool InHandler();

// Brackets every handler; when the outermost one ends, what was held is let through.
class HandlerScope {
  public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// A timer that came due while it could not tick; it is given its tick back after the held
// input, once no handler runs.
void Owe(IntervalTimer* timer);
// Runs `action` from the event loop once no handler runs.
void AfterHandlers(std::function<void()> action);

}  // namespace held
}  // namespace tallyhawk
