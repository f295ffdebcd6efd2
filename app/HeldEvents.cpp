#include "app/HeldEvents.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDialog>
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

// An event loop that runs inside a handler: a modal box's. `base` is how many handlers ran when
// it started; `done` is set once the box has its answer and its loop is about to end.
struct BoxLevel {
    int base = 0;
    bool done = false;
};

bool enabled = true;
int waitDepth = 0;
int handlerDepth = 0;
std::vector<BoxLevel> boxes;
bool releasePosted = false;
bool releasing = false;
bool waited = false;
bool closing = false;
std::vector<QPointer<IntervalTimer>> owed;
std::function<void()> finishClose;

int Base() {
    return boxes.empty() ? 0 : boxes.back().base;
}

// Nothing runs in the innermost event loop: held work may go through.
bool Quiet() {
    return handlerDepth == Base() && waitDepth == 0 && (boxes.empty() || !boxes.back().done);
}

// One slice of a wait: paints and window-system events go through; user input stays queued
// and our timers hold their ticks (IntervalTimer asks Waiting()).
void Pump() {
    waited = true;
    ++waitDepth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --waitDepth;
}

// The event loop hands out held input only after a wake-up: the one that queued it was used
// up while input was excluded.
void WakeForHeldInput() {
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
        loop->wakeUp();
    }
}

// The first held tick that can be given now; a timer whose own tick still runs (behind its
// error report) keeps its place.
IntervalTimer* NextOwed() {
    owed.erase(std::remove(owed.begin(), owed.end(), nullptr), owed.end());
    const auto ready = std::find_if(owed.begin(), owed.end(),
                                    [](const QPointer<IntervalTimer>& t) { return !t->Ticking(); });
    return ready == owed.end() ? nullptr : ready->data();
}

void Release();

void PostRelease() {
    const bool work = closing ? static_cast<bool>(finishClose) : NextOwed() != nullptr;
    if (releasePosted || !work) {
        return;
    }
    releasePosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), &Release);
}

void GiveOneOwedTick() {
    if (IntervalTimer* timer = NextOwed()) {
        owed.erase(std::find(owed.begin(), owed.end(), timer));
        timer->GiveOwedTick();
    }
}

// One step of the queue: the input that waited, then one held tick. Whatever the tick holds in
// turn is let through by the next step, posted when it ends.
void Release() {
    releasePosted = false;
    if (releasing) {
        return;  // the running step posts again when it ends
    }
    if (!Quiet()) {
        if (waitDepth > 0 && handlerDepth == Base()) {
            PostRelease();  // a wait outside any handler: after it
        }
        return;  // otherwise the handler or box that runs posts again when it ends
    }
    if (closing) {
        if (const std::function<void()> finish = std::exchange(finishClose, {})) {
            finish();
        }
        return;
    }
    releasing = true;
    WakeForHeldInput();
    // Input that waited comes first, as the window system hands it out before timer messages;
    // the handlers it runs may switch a timer off, and then its held tick is dropped.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (Quiet() && !closing) {
        GiveOneOwedTick();
    }
    releasing = false;
    PostRelease();
}

}  // namespace

void Install() {
    closing = false;
    finishClose = {};
    owed.clear();
    SetWaitIdle(enabled ? &Pump : nullptr);
}

void SetEnabled(bool on) {
    enabled = on;
    SetWaitIdle(enabled ? &Pump : nullptr);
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

bool Busy() {
    return handlerDepth > Base();
}

HandlerScope::HandlerScope() {
    ++handlerDepth;
}

HandlerScope::~HandlerScope() {
    --handlerDepth;
    // Input held during this handler's waits is handed out now, also inside a box's loop.
    if (std::exchange(waited, false)) {
        WakeForHeldInput();
    }
    if (handlerDepth == Base()) {
        PostRelease();
    }
}

BoxScope::BoxScope(QDialog& box) {
    boxes.push_back({handlerDepth, false});
    const std::size_t level = boxes.size();
    QObject::connect(&box, &QDialog::finished, [level] {
        if (boxes.size() >= level) {
            boxes[level - 1].done = true;
        }
    });
    PostRelease();  // a tick owed before the box opened is given inside its loop
}

BoxScope::~BoxScope() {
    boxes.pop_back();
    PostRelease();
}

void Owe(IntervalTimer* timer) {
    if (closing) {
        return;
    }
    if (std::find(owed.begin(), owed.end(), timer) == owed.end()) {
        owed.emplace_back(timer);
    }
    PostRelease();
}

void Close(std::function<void()> finish) {
    closing = true;
    owed.clear();
    if (finish) {
        finishClose = std::move(finish);
    }
    PostRelease();
}

bool Closing() {
    return closing;
}

}  // namespace tallyhawk::held
