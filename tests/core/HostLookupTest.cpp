// Name lookups of the program's sends: a dotted address asks no name server, a name is asked
// anew on its own thread, and a name server that never answers fails the send in bounded time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "net/HostLookup.h"
#include "net/NetError.h"
#include "net/UdpSocket.h"

namespace tallyhawk {
namespace {

using Clock = std::chrono::steady_clock;

// A name server of the test's own: answers after `delay`, or fails; counts the asks. Its state
// is shared with the lookup threads, which may outlive it.
class FakeNameServer {
  public:
    explicit FakeNameServer(std::chrono::milliseconds delay, bool fails = false) {
        SetHostLookup([state = state_, delay, fails](const std::string& host) -> std::uint32_t {
            ++state->asked;
            std::unique_lock lock(state->mutex);
            state->released.wait_for(lock, delay, [&state] { return state->release; });
            if (fails) {
                throw NetError("Cannot resolve host '" + host + "': no such name");
            }
            return 0x7F000002;
        });
    }
    // Lets a lookup still under way end now.
    ~FakeNameServer() {
        SetHostLookup({});
        {
            const std::lock_guard lock(state_->mutex);
            state_->release = true;
        }
        state_->released.notify_all();
    }

    int Asked() const { return state_->asked; }

  private:
    struct State {
        std::atomic<int> asked{0};
        std::mutex mutex;
        std::condition_variable released;
        bool release = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

TEST(HostLookupTest, DottedAddressAsksNoNameServer) {
    FakeNameServer names(std::chrono::milliseconds(0));
    EXPECT_EQ(ResolveIpv4("127.0.0.1", 26001), (Ipv4Address{0x7F000001, 26001}));
    EXPECT_EQ(names.Asked(), 0);
}

TEST(HostLookupTest, NameIsAskedAnewEveryTimeAndItsAnswerOrFailureUsed) {
    {
        FakeNameServer names(std::chrono::milliseconds(100));
        EXPECT_EQ(ResolveIpv4("game.example", 26001), (Ipv4Address{0x7F000002, 26001}));
        EXPECT_EQ(ResolveIpv4("game.example", 26002), (Ipv4Address{0x7F000002, 26002}));
        EXPECT_EQ(names.Asked(), 2);
    }
    FakeNameServer failing(std::chrono::milliseconds(0), true);
    try {
        ResolveIpv4("nowhere.example", 26001);
        ADD_FAILURE() << "no error";
    } catch (const NetError& error) {
        EXPECT_STREQ(error.what(), "Cannot resolve host 'nowhere.example': no such name");
    }
}

TEST(HostLookupTest, NameServerThatNeverAnswersFailsInBoundedTimeWithOneThread) {
    FakeNameServer names(std::chrono::hours(1));
    for (int send = 0; send < 2; ++send) {
        const auto start = Clock::now();
        try {
            ResolveIpv4("silent.example", 26001);
            ADD_FAILURE() << "no error";
        } catch (const NetError& error) {
            EXPECT_NE(std::string(error.what()).find("'silent.example': no answer"),
                      std::string::npos)
                << error.what();
        }
        const auto took = Clock::now() - start;
        EXPECT_GE(took, std::chrono::milliseconds(kLookupTimeoutMs));
        EXPECT_LT(took, std::chrono::milliseconds(kLookupTimeoutMs + 1500));
    }
    EXPECT_EQ(names.Asked(), 1);  // the second send waits for the lookup still under way
}

}  // namespace
}  // namespace tallyhawk
