// igi2-sim: a simulated IGI-2 game server for trying the program without a real one.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

#include "SimArgs.h"
#include "SimServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tallyhawk::sim;
    std::string error;
    const auto options = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "igi2-sim: %s\n%s", error.c_str(), kSimUsage);
        return 2;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    try {
        SimServer server(*options);
        server.Start();
        std::printf("igi2-sim listening on %s:%u\n", options->Host.c_str(),
                    static_cast<unsigned>(server.Port()));
        std::fflush(stdout);
        while (stopRequested == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        server.Stop();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "igi2-sim: %s\n", failure.what());
        return 1;
    }
    return 0;
}
