#pragma once
// One task at a time on a thread of its own, beside what the caller does meanwhile: the
// first reading of --history takes each block's line table there while it searches the block.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace tallyhawk {

class SideTask {
  public:
    SideTask();
    ~SideTask();  // waits for the task, then ends the thread
    SideTask(const SideTask&) = delete;
    SideTask& operator=(const SideTask&) = delete;

    // Runs task beside the caller; the one before must have been waited for.
    void Start(std::function<void()> task);
    // Until the task is done; what it threw is thrown here.
    void Wait();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> task_;
    bool busy_ = false;
    bool quit_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace tallyhawk
