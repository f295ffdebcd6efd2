#include "app/HeldEvents.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "app/IntervalTimer.h"
#include "net/Wait.h"

namespace tallyhawk::held {

namespace {

bool enabled = true;
int waitDepth = 0;
int handlerDepth = 0;
bool releasePosted = false;
bool releasing = false;
bool waited = false;
std::vector<QPointer<IntervalTimer>> owed;
std::vector<std::function<void()>> afterHandlers;

// One slice of a wait: paints and window-system events go through; user input stays queued
// and our timers hold their ticks (IntervalTimer asks Waiting()).
void Pump() {
    waited = true;
    ++waitDepth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --waitDepth;
}

void Release();

// The event loop hands out held input only after a wake-up: the one that queued it was used
// up while input was excluded.
void WakeForHeldInput() {
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
        loop->wakeUp();
    }
}

void PostRelease() {
    if (releasePosted || (owed.empty() && afterHandlers.empty())) {
        return;
    }
    releasePosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), &Release);
}

void Release() {
    releasePosted = false;
    if (handlerDepth > 0 || releasing) {
        return;  // the running handler posts again when it ends
    }
    if (waitDepth > 0) {
        PostRelease();  // a wait outside any handler: after it
        return;
    }
    releasing = true;
    WakeForHeldInput();
    // Input that waited comes first, as the window system hands it out before timer messages;
    // the handlers it runs may switch a timer off, and then its held tick is dropped.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (const QPointer<IntervalTimer>& timer : std::exchange(owed, {})) {
        if (timer) {
            timer->GiveOwedTick();
        }
    }
    for (const std::function<void()>& action : std::exchange(afterHandlers, {})) {
        action();
    }
    releasing = false;
    PostRelease();  // whatever came due while this ran
}

}  // namespace

void Install() {
    SetWaitIdle(enabled ? &Pump : nullptr);
}

void SetEnabled(bool on) {
    enabled = on;
    Install();
}

void Pause(int ms) {
    using Clock = std::chrono::steady_clock;
    if (!enabled) {
        QThread::msleep(static_cast<unsigned long>(std::max(ms, 0)));
        return;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        Pump();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const auto slice = std::min<long long>(left.count(), kWaitSliceMs);
        if (slice > 0) {
            QThread::msleep(static_cast<unsigned long>(slice));
        }
    }
}

bool Waiting() {
    return waitDepth > 0;
}

bool InHandler() {
    return handlerDepth > 0;
}

HandlerScope::HandlerScope() {
    ++handlerDepth;
}

HandlerScope::~HandlerScope() {
    if (--handlerDepth == 0) {
        if (std::exchange(waited, false)) {
            WakeForHeldInput();
        }
        PostRelease();
    }
}

void Owe(IntervalTimer* timer) {
    if (std::find(owed.begin(), owed.end(), timer) == owed.end()) {
        owed.emplace_back(timer);
    }
    if (handlerDepth == 0) {
        PostRelease();
    }
}

void AfterHandlers(std::function<void()> action) {
    afterHandlers.push_back(std::move(action));
    if (handlerDepth == 0) {
        PostRelease();
    }
}

}  // namespace tallyhawk::held
