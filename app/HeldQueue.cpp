#include "app/HeldQueue.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "app/IntervalTimer.h"

namespace tallyhawk::held {

namespace {

// The event loop hands out held input only after a wake-up: the one that queued it was used
// up while input was excluded.
void WakeForHeldInput() {
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
        loop->wakeUp();
    }
}

// The moment of a timer that came due during its own tick, until that tick ends.
constexpr Clock::time_point kAfterItsTick = Clock::time_point::max();

}  // namespace

HeldQueue& HeldQueue::Instance() {
    static HeldQueue queue;
    return queue;
}

HeldQueue::HeldQueue() : levels_(1) {}

void HeldQueue::Reset() {
    closing_ = false;
    finish_ = {};
    due_.clear();
}

void HeldQueue::EnterHandler() {
    ++handlers_;
}

// Input held during this handler's waits is handed out now, also inside a box's loop.
void HeldQueue::LeaveHandler() {
    --handlers_;
    if (std::exchange(waited_, false)) {
        WakeForHeldInput();
    }
    if (handlers_ == levels_.back().base) {
        Post();
    }
}

void HeldQueue::EnterWait() {
    waited_ = true;
    ++waits_;
}

void HeldQueue::LeaveWait() {
    --waits_;
}

void HeldQueue::PushLevel(QDialog& box) {
    levels_.push_back({handlers_, false, false});
    const std::size_t level = levels_.size();
    QObject::connect(&box, &QDialog::finished, [this, level] {
        if (levels_.size() >= level) {
            levels_[level - 1].done = true;
        }
    });
    Post();  // a tick owed before the box opened is given inside its loop
}

void HeldQueue::PopLevel() {
    levels_.pop_back();
    Post();
}

// A timer that is owed already keeps the moment it first came due. One whose own tick runs
// cannot be due before that tick ends: its moment is set then.
void HeldQueue::Due(IntervalTimer* timer, Clock::time_point at) {
    if (closing_) {
        return;
    }
    const auto owed = std::find_if(due_.begin(), due_.end(),
                                   [timer](const DueTimer& d) { return d.timer == timer; });
    if (owed == due_.end()) {
        due_.push_back({timer, Ticking(timer) ? kAfterItsTick : at});
    }
    Post();
}

void HeldQueue::Forget(IntervalTimer* timer) {
    std::erase_if(due_, [timer](const DueTimer& d) { return d.timer == timer; });
}

void HeldQueue::Close(std::function<void()> finish) {
    closing_ = true;
    due_.clear();
    if (finish) {
        finish_ = std::move(finish);
    }
    Post();
}

bool HeldQueue::Ticking(const IntervalTimer* timer) const {
    return std::find(ticking_.begin(), ticking_.end(), timer) != ticking_.end();
}

// Nothing runs in the innermost event loop and its box is still open.
bool HeldQueue::Quiet() const {
    const Level& top = levels_.back();
    return handlers_ == top.base && waits_ == 0 && !top.done;
}

// The earliest due timer whose own tick is not running (say behind its error report).
std::vector<HeldQueue::DueTimer>::iterator HeldQueue::NextReady() {
    std::erase_if(due_, [](const DueTimer& d) { return d.timer.isNull(); });
    auto ready = due_.end();
    for (auto d = due_.begin(); d != due_.end(); ++d) {
        if (!Ticking(d->timer) && (ready == due_.end() || d->at < ready->at)) {
            ready = d;
        }
    }
    return ready;
}

bool HeldQueue::HasWork() {
    return closing_ ? static_cast<bool>(finish_) : NextReady() != due_.end();
}

void HeldQueue::Post() {
    if (posted_ || !HasWork()) {
        return;
    }
    posted_ = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { Release(); });
}

void HeldQueue::GiveOneTick() {
    const auto next = NextReady();
    if (next == due_.end()) {
        return;
    }
    const QPointer<IntervalTimer> timer = next->timer;
    due_.erase(next);
    ticking_.push_back(timer);
    timer->GiveTick();
    ticking_.erase(std::find(ticking_.begin(), ticking_.end(), timer));
    for (DueTimer& d : due_) {
        if (d.timer == timer && d.at == kAfterItsTick) {
            d.at = Clock::now();
        }
    }
}

// One step of the innermost loop: the input that waited, then one tick, the earliest due.
// Whatever that tick holds in turn goes through in the next step, posted when it ends.
void HeldQueue::Release() {
    posted_ = false;
    const std::size_t level = levels_.size() - 1;
    if (levels_[level].releasing) {
        return;  // its running step posts again when it ends
    }
    if (!Quiet()) {
        if (waits_ > 0 && handlers_ == levels_[level].base) {
            Post();  // a wait outside any handler: after it
        }
        return;  // otherwise the handler or box that runs posts again when it ends
    }
    if (closing_) {
        if (const std::function<void()> finish = std::exchange(finish_, {})) {
            finish();
        }
        return;
    }
    levels_[level].releasing = true;
    WakeForHeldInput();
    // Input first, as the window system hands it out before timer messages; a handler it runs
    // may stop a timer, and then that timer owes nothing. A box it opens is a level of its own.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (Quiet() && !closing_) {
        GiveOneTick();
    }
    levels_[level].releasing = false;
    Post();
}

}  // namespace tallyhawk::held
