#pragma once
// A few clients on 127.0.0.1 asking a port for its status without pause, each on a thread of
// its own, until they go out of scope: a simulator kept as busy as a loopback test can make it.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace tallyhawk {

class SimBusyClients {
  public:
    SimBusyClients(std::uint16_t port, int count);
    ~SimBusyClients();
    SimBusyClients(const SimBusyClients&) = delete;
    SimBusyClients& operator=(const SimBusyClients&) = delete;

    long Replies() const { return replies_; }  // datagrams they received so far
    // Whether Replies() grows by `more` within five seconds.
    bool WaitForReplies(long more) const;

  private:
    void Ask(std::uint16_t port);

    std::atomic<bool> stop_ = false;
    std::atomic<long> replies_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace tallyhawk
