/*
 * Runs tasks one after another on a single thread that lives as long as the object. Start sets
 * busy_ and Run clears it when the task ends; both sides sleep on changed_, and mutex_ guards the
 * fields they share.
 */
#include "history/SideTask.h"

#include <utility>

namespace tallyhawk {

// thread_ is declared last, so everything Run uses exists before it starts.
SideTask::SideTask() : thread_([this] { Run(); }) {}

SideTask::~SideTask() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SideTask::Start(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        task_ = std::move(task);
        busy_ = true;
    }
    changed_.notify_all();
}

void SideTask::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void SideTask::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return busy_ || quit_; });
        if (!busy_) {
            return;
        }
        std::function<void()> task = std::move(task_);
        lock.unlock();
        try {
            task();
        } catch (...) {
            lock.lock();
            // Stored before busy_ clears, so the Wait that sees the task done also sees its
            // failure.
            failure_ = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace tallyhawk
