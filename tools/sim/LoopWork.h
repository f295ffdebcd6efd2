#pragma once
// Work that other threads hand to the receive loop: the loop does it between two receive
// slices, so no caller waits for a lock held across a wait and none is passed over by an
// unfair mutex. While no loop serves, the caller does the work itself.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>

namespace tallyhawk::sim {

class LoopWork {
  public:
    // Does work on the loop's thread (or at once when no loop serves) and returns when it is
    // done, rethrowing what it threw. Never called from the loop itself, which would wait for
    // itself.
    void Do(std::function<void()> work);

    // The loop's side: serving starts with Open, ends with Close (which does what is left).
    void Open();
    void Close();
    void Serve();  // does every piece handed over so far
    // Waits until work comes or the deadline passes, for a loop with nothing to receive on.
    void WaitUntil(std::chrono::steady_clock::time_point deadline);

  private:
    std::deque<std::packaged_task<void()>> Take();

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::packaged_task<void()>> queue_;
    bool serving_ = false;
};

}  // namespace tallyhawk::sim
