// igi2-sim: a simulated IGI-2 game server for trying the program without a real one.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

#include "LineInput.h"
#include "SimArgs.h"
#include "SimControl.h"
#include "SimServer.h"

namespace {

// Runs the simulated server from startup to a requested stop. After the arguments parse, main
// starts the server and enters a loop that feeds typed lines to SimControl, then serves pending
// signals, then sleeps. Signal handlers only set the flags and the counter here, so the work they
// ask for is done on the main thread. The exit code is 0 after help or a normal stop, 1 after an
// exception and 2 for bad arguments.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

#ifndef _WIN32
// Set by the handlers, served by the main loop: a handler may do nothing but note the request.
std::atomic<int> nextRequests = 0;
std::atomic<bool> normalRequested = false;
// A lock inside an atomic could deadlock if the handler interrupted the thread holding it.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void RequestNext(int) {
    nextRequests.fetch_add(1);
}

void RequestNormal(int) {
    normalRequested.store(true);
}
#endif

void WatchSignals() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
#ifndef _WIN32
    std::signal(SIGUSR1, RequestNext);
    std::signal(SIGUSR2, RequestNormal);
    // Started in the background of a terminal, a read of standard input must fail, not stop us.
    std::signal(SIGTTIN, SIG_IGN);
#endif
}

void ServeSignals([[maybe_unused]] tallyhawk::sim::SimControl& control) {
#ifndef _WIN32
    // The exchange takes the count and clears it in one step, so a signal arriving during the loop
    // is kept for the next pass. A count of 2 calls Next twice.
    for (int n = nextRequests.exchange(0); n > 0; --n) {
        control.Next();
    }
    if (normalRequested.exchange(false)) {
        control.Normal();
    }
#endif
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tallyhawk::sim;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (AsksForHelp(args)) {
        std::printf("%s\n%s\n%s\n%s", kSimUsage, kMisbehaviourUsage, kRosterUsage, kSimControls);
        return 0;
    }
    std::string error;
    const auto options = ParseSimArgs(args, error);
    if (!options) {
        std::fprintf(stderr, "igi2-sim: %s\n%s", error.c_str(), kSimUsage);
        return 2;
    }
    // Installed before the server starts, so an early SIGINT still leads to Stop: the loop is then
    // skipped.
    WatchSignals();
    try {
        SimServer server(*options);
        server.Start();
        std::printf("igi2-sim listening on %s:%u\n", options->Host.c_str(),
                    static_cast<unsigned>(server.Port()));
        if (options->Misbehave != Misbehaviour{}) {
            std::printf("igi2-sim: now %s\n", DescribeMisbehaviour(options->Misbehave).c_str());
        }
        // Output to a pipe is usually block-buffered; without the flush a reader could wait
        // indefinitely for the port.
        std::fflush(stdout);
        SimControl control(server, stdout, stderr);
        LineInput input;
        while (stopRequested == 0) {
            for (const auto& line : input.Take()) {
                if (!control.Say(line)) {
                    // Lines left in this batch are still passed to Say, as the flag is tested only
                    // by the outer loop.
                    stopRequested = 1;
                }
            }
            ServeSignals(control);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        server.Stop();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "igi2-sim: %s\n", failure.what());
        return 1;
    }
    return 0;
}
