// The longest time the main window goes without painting while the Players window reads a
// large players.log (TALLYHAWK_BENCH_PLAYERS_LOG, copied beside the window's config.cfg) and
// answers a search in it: the reading and the search run off the window's thread.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ProcMemory.h"
#include "SimWindow.h"
#include "app/PlayersWindow.h"
#include "support/PaintProbe.h"

namespace tallyhawk {
namespace {

constexpr qint64 kLoadDeadlineMs = 180000;

// The log TALLYHAWK_BENCH_PLAYERS_LOG names; nothing, and the benchmark skipped, without one.
const char* BenchLog(benchmark::State& state) {
    const char* log = std::getenv("TALLYHAWK_BENCH_PLAYERS_LOG");
    if (log == nullptr) {
        state.SkipWithError("TALLYHAWK_BENCH_PLAYERS_LOG names no players.log");
    }
    return log;
}

void BM_PlayersWindowStall(benchmark::State& state) {
    const char* log = BenchLog(state);
    if (log == nullptr) {
        return;
    }
    SimWindow window;
    std::filesystem::copy_file(log, window.Folder() / "players.log");
    TForm1& form = window.Form();
    QCoreApplication::processEvents();
    qint64 longest = 0;
    qint64 loaded = 0;
    for (auto _ : state) {
        PaintProbe probe(*form.findChild<QLabel*>(QStringLiteral("Label1")));
        QElapsedTimer clock;
        clock.start();
        PlayersWindow players(
            window.Folder() / "config.cfg", form, [] {}, &form);
        players.show();
        players.SearchFor(QStringLiteral("renee_1333"));
        const auto* status = players.findChild<QLabel*>(QStringLiteral("Status"));
        const auto* found = players.findChild<QTableWidget*>(QStringLiteral("Players"));
        while ((status->text().startsWith(QStringLiteral("Reading")) || found->rowCount() == 0) &&
               clock.elapsed() < kLoadDeadlineMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        loaded = found->rowCount() > 0 ? clock.elapsed() : -1;
        longest = probe.LongestGapMs();
    }
    if (loaded < 0) {
        state.SkipWithError("the search found nobody before the deadline");
    }
    state.counters["stall_ms"] = static_cast<double>(longest);
    state.counters["load_ms"] = static_cast<double>(loaded);
}
BENCHMARK(BM_PlayersWindowStall)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Players window's load of a large log (TALLYHAWK_BENCH_PLAYERS_LOG, copied beside the
// window's config.cfg), both readings, and the process's resident peak and size once loaded.
void BM_PlayersWindowLoad(benchmark::State& state) {
    const char* log = BenchLog(state);
    if (log == nullptr) {
        return;
    }
    SimWindow window;
    std::filesystem::copy_file(log, window.Folder() / "players.log");
    TForm1& form = window.Form();
    QCoreApplication::processEvents();
    qint64 loaded = -1;
    MemoryUse after;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        PlayersWindow players(
            window.Folder() / "config.cfg", form, [] {}, &form);
        players.show();
        const auto* status = players.findChild<QLabel*>(QStringLiteral("Status"));
        while (status->text().startsWith(QStringLiteral("Reading")) || status->text().isEmpty()) {
            if (clock.elapsed() > kLoadDeadlineMs) {
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        loaded = clock.elapsed() < kLoadDeadlineMs ? clock.elapsed() : -1;
        after = ReadMemoryUse();
        std::fprintf(stderr, "%s after %lld ms\n", status->text().toUtf8().constData(),
                     static_cast<long long>(clock.elapsed()));
    }
    if (loaded < 0) {
        state.SkipWithError("the window did not load the log before the deadline");
    }
    state.counters["load_ms"] = static_cast<double>(loaded);
    state.counters["peak_kB"] = static_cast<double>(after.PeakKb);
    state.counters["kept_kB"] = static_cast<double>(after.ResidentKb);
}
BENCHMARK(BM_PlayersWindowLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tallyhawk
