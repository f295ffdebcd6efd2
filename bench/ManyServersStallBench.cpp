// The longest time the window goes without painting over 20 s of polling, logged in to the
// shown server, with 30 more servers asked behind it every 5 s, beside the same window alone:
// what the servers behind the shown one cost the window's thread.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <vector>

#include "SimWindow.h"
#include "app/IntervalTimer.h"
#include "app/Settings.h"
#include "support/PaintProbe.h"

namespace tallyhawk {
namespace {

constexpr int kOthers = 30;
constexpr qint64 kRunMs = 20000;

std::vector<std::unique_ptr<sim::SimServer>> StartOthers(int count) {
    std::vector<std::unique_ptr<sim::SimServer>> others;
    for (int i = 0; i < count; ++i) {
        sim::SimOptions options;
        options.Host = "127.0.0.1";
        options.Players = 20;
        options.Seed = static_cast<std::uint32_t>(i + 2);
        others.push_back(std::make_unique<sim::SimServer>(options));
        others.back()->Start();
    }
    return others;
}

void BM_ManyServersStall(benchmark::State& state) {
    settings::kPollOtherServers.Write(true);
    settings::kOtherServersSeconds.Write(5);
    const auto others = StartOthers(static_cast<int>(state.range(0)));
    std::vector<std::uint16_t> ports;
    for (const auto& other : others) {
        ports.push_back(other->Port());
    }
    SimWindow window(kBenchPlayers, "bench", ports);
    TForm1& form = window.Form();
    form.Timer1Timer();
    form.findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(QStringLiteral("bench"));
    form.Button5Click();
    form.SetTimerEnabled(Control::Timer3, false);
    form.findChild<IntervalTimer*>(QStringLiteral("Timer1"))->SetEnabled(true);
    qint64 longest = 0;
    for (auto _ : state) {
        PaintProbe probe(*form.findChild<QLabel*>(QStringLiteral("Label1")));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kRunMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        longest = probe.LongestGapMs();
    }
    state.counters["stall_ms"] = static_cast<double>(longest);
    state.counters["answered"] = 0;
    for (int k = 1; k < form.State().SessionCount(); ++k) {
        state.counters["answered"] += form.State().SessionAt(k).LastSummary ? 1 : 0;
    }
}
BENCHMARK(BM_ManyServersStall)
    ->Arg(0)
    ->Arg(kOthers)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tallyhawk
