// Memory of the real window over 1,000 polls of a simulated server whose players come and go,
// painted after every poll as the event loop would. Memory is read at poll 100, when the window
// has warmed up, and at poll 1,000; any difference is growth. Resident size also grows while
// pages of the heap are first touched, so the heap's bytes in use are reported beside it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>

#include "ProcMemory.h"
#include "SimWindow.h"

namespace tallyhawk {
namespace {

constexpr int kTicks = 1000;
constexpr int kWarmTick = 100;
constexpr int kTicksPerChurn = 10;

void PaintAndTidy() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_PollMemory(benchmark::State& state) {
    MemoryUse warm;
    MemoryUse last;
    bool shown = true;
    for (auto _ : state) {
        SimWindow window;
        for (int tick = 1; tick <= kTicks; ++tick) {
            window.Form().Timer1Timer();
            shown = shown && window.ShowsStatus();
            if (tick % kTicksPerChurn == 0) {
                window.Server().ChurnStep();
            }
            PaintAndTidy();
            if (tick == kWarmTick) {
                warm = ReadMemoryUse();
            }
        }
        last = ReadMemoryUse();
    }
    if (!shown) {
        state.SkipWithError("a poll left the window without the server's status");
    }
    state.counters["peak_kB"] = static_cast<double>(last.PeakKb);
    state.counters["steady_kB"] = static_cast<double>(last.ResidentKb);
    state.counters["growth_kB"] = static_cast<double>(last.ResidentKb - warm.ResidentKb);
    state.counters["heap_growth_kB"] = static_cast<double>(last.HeapKb - warm.HeapKb);
}
BENCHMARK(BM_PollMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tallyhawk
