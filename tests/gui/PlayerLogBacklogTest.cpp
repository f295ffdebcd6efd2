// A backlog of megabytes in the players log's queue, as a file that could not be written for
// long leaves it: the real window writes it a slice per poll and keeps painting through each.
#include <QElapsedTimer>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "HeldFixture.h"
#include "playerlog/LogFile.h"
#include "playerlog/LogLimits.h"
#include "playerlog/PlayerLog.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

class PlayerLogBacklogTest : public HeldEventsTest {};

// 64 players seen on a server of its own: lines as long as a hostile server makes them.
ServerReply LongLines(int server) {
    ServerReply reply{std::string(4500, '\x01'), "192.0.2.1:" + std::to_string(server), {}};
    for (int n = 0; n < 64; ++n) {
        reply.Players.push_back({std::to_string(n), std::to_string(n) + std::string(200, '\x01'),
                                 "0", "0", "0", "IGI"});
    }
    return reply;
}

TEST_F(PlayerLogBacklogTest, BacklogGoesInSlicesWhileTheWindowPaints) {
    TForm1& f = OpenOnSim();
    PlayerLog& log = f.State().Shown().PlayersLog.Log;
    for (int server = 0; log.WaitingBytes() < 3 * 1024 * 1024; ++server) {
        log.Reply(LongLines(server), nullptr, Moment::Now());
    }
    const std::size_t backlog = log.WaitingBytes();
    const fs::path file = PlayerLogFile(ConfigFile());

    qint64 longest = 0;
    int ticks = 0;
    for (; ticks < 40 && log.WaitingBytes() > 0; ++ticks) {
        const std::uintmax_t before = fs::exists(file) ? fs::file_size(file) : 0;
        longest = std::max(longest, StallDuring([&] { Tick("Timer1"); }));
        EXPECT_LE(fs::file_size(file) - before, kSliceBytes + std::string(kPlayerLogHeader).size());
    }
    EXPECT_EQ(log.WaitingBytes(), 0u);
    EXPECT_GE(ticks, static_cast<int>(backlog / kSliceBytes));
    EXPECT_LT(longest, kStallBudgetMs);

    // For comparison: the same backlog in one write, as before.
    for (int server = 0; log.WaitingBytes() < backlog; ++server) {
        log.Reply(LongLines(server), nullptr, Moment::Now());
    }
    QElapsedTimer whole;
    whole.start();
    AppendLogLines(dir / "whole.log", log.Waiting());
    std::cout << "backlog of " << backlog << " bytes: " << ticks << " slices, longest stall "
              << longest << " ms; in one write " << whole.elapsed() << " ms\n";
}

}  // namespace
}  // namespace tallyhawk
