/*
 * Hands work from other threads to a loop's thread: Do queues a task and blocks on its future
 * until the loop runs it in Serve, or Close runs what is left. Outside Open and Close, Do runs the
 * task itself.
 */
#include "LoopWork.h"

#include <utility>

namespace tallyhawk::sim {

void LoopWork::Do(std::function<void()> work) {
    std::packaged_task<void()> task(std::move(work));
    std::future<void> done = task.get_future();
    {
        std::lock_guard lock(mutex_);
        if (serving_) {
            queue_.push_back(std::move(task));
            arrived_.notify_one();
        } else {
            task();  // under the lock: two callers without a loop still take turns
        }
    }
    // Waits with the mutex released, since Take needs it to reach the task.
    done.get();
}

void LoopWork::Open() {
    std::lock_guard lock(mutex_);
    serving_ = true;
}

void LoopWork::Close() {
    std::lock_guard lock(mutex_);
    serving_ = false;
    // Drained under the lock that cleared serving_, so no Do can queue a task in between and wait
    // forever.
    for (auto& task : queue_) {
        task();
    }
    queue_.clear();
}

void LoopWork::Serve() {
    for (auto& task : Take()) {
        task();
    }
}

void LoopWork::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    arrived_.wait_until(lock, deadline, [this] { return !queue_.empty(); });
}

std::deque<std::packaged_task<void()>> LoopWork::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(queue_, {});
}

}  // namespace tallyhawk::sim
