// One poll of a full simulated server on loopback through the real window: the status query
// sent, the reply received and decoded, the information box and both team tables filled.
// Painting happens afterwards in the event loop and is left out of the time.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "SimWindow.h"

namespace tallyhawk {
namespace {

// churn: players leave and join before every poll, so each tick appends its lines to the
// players log and flushes them to disk.
void Ticks(benchmark::State& state, bool churn) {
    SimWindow window;
    window.Form().Timer1Timer();  // the first reply only sees who is there
    for (auto _ : state) {
        if (churn) {
            state.PauseTiming();
            window.Server().ChurnStep();
            state.ResumeTiming();
        }
        window.Form().Timer1Timer();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!window.ShowsStatus()) {
        state.SkipWithError("the window does not show the server's status");
    }
}

void BM_PollTick(benchmark::State& state) {
    Ticks(state, false);
}
BENCHMARK(BM_PollTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PollTickLogging(benchmark::State& state) {
    Ticks(state, true);
}
BENCHMARK(BM_PollTickLogging)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace tallyhawk
