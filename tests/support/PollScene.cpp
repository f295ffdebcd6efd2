/*
 * Sets up a program state and a fake window for a simulator, times single polls, and works out the
 * team tables a roster should produce. ExpectedTeams builds the tables and TeamDifference compares
 * them cell by cell with the window. The remaining functions measure memory and leaks, and two of
 * them depend on whether the build has the address sanitizer.
 */
#include "support/PollScene.h"
#include "program/Handlers.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "status/PollCycle.h"
#include "tools/sim/ConsoleCommands.h"
#include "tools/sim/ConsoleFrame.h"

#if defined(__SANITIZE_ADDRESS__)
#define TALLYHAWK_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The test is nested because a preprocessor
// without that macro could not parse the call in the same condition.
#define TALLYHAWK_HAS_ASAN 1
#endif
#endif

#ifdef TALLYHAWK_HAS_ASAN
#include <sanitizer/lsan_interface.h>
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tallyhawk {

namespace {

std::string AddressCell(const sim::SimPlayer& player) {
    // Two digits at least: number 7 gives "#07 " before the address.
    char number[8];
    std::snprintf(number, sizeof number, "#%02d ", player.Number);
    return number + player.Address;
}

void FillRow(FakeView::Grid& grid, int row, const sim::SimPlayer& player, bool withAddresses) {
    grid[row] = {std::to_string(player.Number),
                 player.Name,
                 std::to_string(player.Frags),
                 std::to_string(player.Deaths),
                 std::to_string(player.Ping),
                 player.Team == 0 ? "IGI" : "Consp",
                 withAddresses ? AddressCell(player) : ""};
}

}  // namespace

PollScene::PollScene(sim::SimOptions options) : sim(std::move(options)) {
    // The simulator is already running when this body starts, so its port can go into the window's
    // field below.
    state.ConfigFile = dir / "config.cfg";
    view.texts[Control::Edit1] = "127.0.0.1";
    view.texts[Control::Edit2] = std::to_string(sim.Port());
    view.texts[Control::combo] = "Simulator";
}

long long PollScene::TimedTick() {
    const auto start = std::chrono::steady_clock::now();
    PollTick(state, view);
    const auto took = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
}

std::string WaitLine(int n) {
    return "Wait..............................(" + std::to_string(n) + ")";
}

TeamGrids ExpectedTeams(const std::vector<sim::SimPlayer>& players, bool withAddresses) {
    TeamGrids grids;
    // Row 0 stays empty in both tables and players start at row 1. Teams 0, 1, 0 fill rows 1 and 2
    // of t and row 1 of t2.
    int igiRow = 1;
    int conspRow = 1;
    for (const sim::SimPlayer& player : players) {
        const bool igi = player.Team == 0;
        int& row = igi ? igiRow : conspRow;
        // Players beyond the last row are left out, though their row is still counted.
        if (row < kTeamRows) {
            FillRow(igi ? grids.t : grids.t2, row, player, withAddresses);
        }
        ++row;
    }
    return grids;
}

std::string TeamDifference(const FakeView& view, const TeamGrids& expected) {
    for (const Control grid : {Control::t, Control::t2}) {
        const FakeView::Grid& want = grid == Control::t ? expected.t : expected.t2;
        // Every cell is compared, row 0 and the rows after the last player included, so a row left
        // over from an earlier poll counts as a difference.
        for (int row = 0; row < kTeamRows; ++row) {
            for (int col = 0; col < kTeamColumns; ++col) {
                const std::string& got = view.GridOf(grid)[row][col];
                if (got != want[row][col]) {
                    std::ostringstream out;
                    out << (grid == Control::t ? "t" : "t2") << " row " << row << " col " << col
                        << ": shows '" << got << "', expected '" << want[row][col] << "'";
                    return out.str();
                }
            }
        }
    }
    return "";
}

std::vector<std::string> FingerDatagramsEndedAtOnce(const std::vector<sim::SimPlayer>& players) {
    std::vector<std::string> datagrams;
    for (const std::string& line : sim::FingerListing(players)) {
        datagrams.push_back(sim::FrameConsoleLine(line));
    }
    datagrams.emplace_back();
    return datagrams;
}

std::optional<long long> ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long long kib = 0;
            if (status >> kib) {
                return kib;
            }
            return std::nullopt;
        }
        // Skips the rest of the line, so that the next word read is again a key.
        status.ignore(4096, '\n');
    }
    return std::nullopt;
}

std::optional<std::size_t> LiveHeapBytes() {
#ifdef TALLYHAWK_HAS_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return std::nullopt;
#endif
}

bool LeaksFoundNow() {
#ifdef TALLYHAWK_HAS_ASAN
    // The recoverable check reports and returns, where the plain one would end the process on a
    // leak.
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

}  // namespace tallyhawk
