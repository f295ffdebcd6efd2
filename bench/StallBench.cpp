// The longest time the window goes without painting while a handler waits for the server: a
// silent server's poll, a logged-in poll, a batch of five repeated commands with its pause, and
// a console drain from a server that never stops talking, and a poll of a server whose name the
// name server answers after 1.5 s. Each runs with the window kept alive
// and, for comparison, with plain blocking waits.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <chrono>
#include <functional>
#include <thread>

#include "SimWindow.h"
#include "app/HeldEvents.h"
#include "net/HostLookup.h"
#include "support/PaintProbe.h"
#include "support/StreamingServer.h"

namespace tallyhawk {
namespace {

enum Scenario { kSilentPoll, kLoggedInPoll, kBatch, kStreamingDrain, kSlowLookup };

void Login(SimWindow& window) {
    TForm1& form = window.Form();
    form.Timer1Timer();
    form.findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(QStringLiteral("bench"));
    form.Button5Click();
    form.SetTimerEnabled(Control::Timer3, false);
}

// Sets the scene and returns the wait to measure.
std::function<void()> Prepare(Scenario scenario, SimWindow& window, StreamingServer& streamer) {
    TForm1& form = window.Form();
    switch (scenario) {
        case kSilentPoll:
            window.Server().SetSilent(true);
            return [&form] { form.Timer1Timer(); };
        case kLoggedInPoll:
            Login(window);
            return [&form] { form.Timer1Timer(); };
        case kBatch:
            Login(window);
            form.findChild<QPlainTextEdit*>(QStringLiteral("Memo3"))
                ->setPlainText(QStringLiteral("say 1\nsay 2\nsay 3\nsay 4\nsay 5"));
            return [&form] { form.Timer2Timer(); };
        case kStreamingDrain:
            form.SetText(Control::Edit2, std::to_string(streamer.Port()));
            form.Timer1Timer();
            form.SetText(Control::Edit7, "status");
            return [&form] { form.Button6Click(); };
        case kSlowLookup:
            SetHostLookup([](const std::string&) -> std::uint32_t {
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                return 0x7F000001;  // the simulator's 127.0.0.1
            });
            form.SetText(Control::Edit1, "game.example");
            return [&form] { form.Timer1Timer(); };
    }
    return [] {};
}

void BM_WindowStall(benchmark::State& state) {
    const auto scenario = static_cast<Scenario>(state.range(0));
    held::SetEnabled(state.range(1) != 0);
    SimWindow window(kBenchPlayers, "bench");
    StreamingServer streamer(std::chrono::milliseconds(3));
    const std::function<void()> wait = Prepare(scenario, window, streamer);
    QCoreApplication::processEvents();
    qint64 longest = 0;
    for (auto _ : state) {
        PaintProbe probe(*window.Form().findChild<QLabel*>(QStringLiteral("Label1")));
        wait();
        longest = std::max(longest, probe.LongestGapMs());
    }
    held::SetEnabled(true);
    SetHostLookup({});
    state.counters["stall_ms"] = static_cast<double>(longest);
}
BENCHMARK(BM_WindowStall)
    ->ArgsProduct({{kSilentPoll, kLoggedInPoll, kBatch, kStreamingDrain, kSlowLookup}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tallyhawk
