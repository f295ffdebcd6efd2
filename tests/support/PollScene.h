#pragma once
// Whole polls against the simulated server: the program's state and a fake window aimed at a
// simulator on 127.0.0.1, and what the window should show for a roster.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "program/ProgramState.h"
#include "support/FakeView.h"
#include "support/SimFixture.h"
#include "support/TempDir.h"
#include "tools/sim/SimPlayer.h"

namespace tallyhawk {

struct PollScene {
    explicit PollScene(sim::SimOptions options = {});

    // One PollTick, and how long it took in milliseconds.
    long long TimedTick();

    TempDir dir;  // beside its config.cfg, where the players log goes
    SimFixture sim;
    ProgramState state;
    FakeView view;
};

// "Wait..............................(n)"
std::string WaitLine(int n);
inline const std::string kNotOnlineLine = "Wait.......Server is Not Online....  ";

// Both team tables as a poll of this roster leaves them: players in the order the server lists
// them, columns 0 to 5; column 6 holds the player's address line when withAddresses is set.
struct TeamGrids {
    FakeView::Grid t{};
    FakeView::Grid t2{};
};
TeamGrids ExpectedTeams(const std::vector<sim::SimPlayer>& players, bool withAddresses);

// The first difference between the fake window's tables and the expected ones, "" when none.
std::string TeamDifference(const FakeView& view, const TeamGrids& expected);

// The "sv finger" answer of the simulator for this roster, ended by an empty datagram so that
// the address refresh stops at once instead of waiting out the receive time-out.
std::vector<std::string> FingerDatagramsEndedAtOnce(const std::vector<sim::SimPlayer>& players);

// Resident memory of this process from /proc/self/status, nothing where there is no /proc.
std::optional<long long> ResidentKiB();
// Heap bytes in use as the address sanitizer counts them (freed blocks waiting in its
// quarantine excluded), nothing in a build without it.
std::optional<std::size_t> LiveHeapBytes();
// Runs LeakSanitizer now: true when it found leaks (they are printed), false when none were
// found or the build has no leak checker.
bool LeaksFoundNow();

}  // namespace tallyhawk
