// One poll of a full simulated server on loopback through the real window: the status query
// sent, the reply received and decoded, the information box and both team tables filled.
// Painting happens afterwards in the event loop and is left out of the time.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "SimWindow.h"

namespace tallyhawk {
namespace {

void BM_PollTick(benchmark::State& state) {
    SimWindow window;
    for (auto _ : state) {
        window.Form().Timer1Timer();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!window.ShowsStatus()) {
        state.SkipWithError("the window does not show the server's status");
    }
}
BENCHMARK(BM_PollTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace tallyhawk
