#pragma once
// A name server of the test's own in place of the system's, and a clock for the answers it
// keeps. The server's state is shared with the lookup threads, which may outlive it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "net/HostLookup.h"

namespace tallyhawk {

class FakeNameServer {
  public:
    enum class Reply {
        Address,     // the address given, after the delay
        NoSuchName,  // "no such name", after the delay
        Broken,      // a failure of another kind, after the delay
        Never,       // no answer until the server is gone
    };

    // Answers every ask with `reply`; `replies` script the first asks one by one instead.
    explicit FakeNameServer(std::chrono::milliseconds delay, Reply reply = Reply::Address,
                            std::uint32_t address = 0x7F000002, std::vector<Reply> replies = {});
    // Lets a lookup still under way end now, and gives the system's lookup back.
    ~FakeNameServer();
    FakeNameServer(const FakeNameServer&) = delete;
    FakeNameServer& operator=(const FakeNameServer&) = delete;

    int Asked() const { return state_->asked; }
    void SetReply(Reply reply);  // for every later ask

  private:
    struct State {
        std::atomic<int> asked{0};
        std::mutex mutex;
        std::condition_variable released;
        bool release = false;
        Reply reply = Reply::Address;
        std::vector<Reply> script;
    };
    static std::uint32_t Answer(State& state, std::chrono::milliseconds delay,
                                std::uint32_t address, const std::string& host);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The clock that ages kept answers, moved forward by the test instead of by waiting.
class LookupTime {
  public:
    LookupTime();
    ~LookupTime();  // the steady clock again
    LookupTime(const LookupTime&) = delete;
    LookupTime& operator=(const LookupTime&) = delete;

    void Advance(std::chrono::milliseconds by);
    // From now on every reading of the clock is `step` later than the one before.
    void RunFast(std::chrono::milliseconds step);

  private:
    struct State {
        std::atomic<std::chrono::milliseconds::rep> shiftMs{0};
        std::atomic<std::chrono::milliseconds::rep> stepMs{0};
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tallyhawk
