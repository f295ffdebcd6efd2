// Two copies of the program in one folder: a copy that starts, or stops, writes no gap for a
// server that the other still polls, whose lines go on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "playerlog/LogFile.h"
#include "playerlog/WatchLock.h"
#include "program/Handlers.h"
#include "status/PollCycle.h"
#include "support/PollScene.h"
#include "support/RosterEvents.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// The gap lines of the log, by their detail.
std::vector<std::string> Gaps(const fs::path& file) {
    std::vector<std::string> gaps;
    for (const std::vector<std::string>& row : PlayerLogRows(file)) {
        if (row.size() == 12 && row[3] == "gap") {
            gaps.push_back(row[11]);
        }
    }
    return gaps;
}

// Another copy of the program in the scene's folder, aimed at the same simulator.
struct OtherCopy {
    explicit OtherCopy(const PollScene& scene) {
        state.ConfigFile = scene.state.ConfigFile;
        view.texts = scene.view.texts;
    }
    ProgramState state;
    FakeView view;
};

TEST(PlayerLogWatchTest, TheLockNamesItsServerByAHash) {
    const fs::path log = fs::path("folder") / "players.log";
    const fs::path a = WatchLockFile(log, "127.0.0.1:26001");
    EXPECT_EQ(a.parent_path(), fs::path("folder"));
    const std::string name = a.filename().string();
    ASSERT_EQ(name.size(), std::string("players.log.").size() + 16 + std::string(".lock").size());
    EXPECT_TRUE(name.starts_with("players.log.") && name.ends_with(".lock")) << name;
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 12), name.size() - 5) << name;
    EXPECT_NE(WatchLockFile(log, "127.0.0.1:26002"), a);
    EXPECT_EQ(WatchLockFile(log, "../../x\\t/y:1").parent_path(), fs::path("folder"));
}

TEST(PlayerLogWatchTest, AWatchIsSeenByOthersUntilReleased) {
    TempDir dir;
    const fs::path log = dir / "players.log";
    WatchLock first;
    WatchLock second;
    EXPECT_FALSE(OthersWatch(log, "127.0.0.1:26001"));
    first.Watch(log, "127.0.0.1:26001");
    second.Watch(log, "127.0.0.1:26001");  // two copies may poll one server
    EXPECT_TRUE(first.Held() && second.Held());
    EXPECT_TRUE(OthersWatch(log, "127.0.0.1:26001"));
    EXPECT_FALSE(OthersWatch(log, "127.0.0.1:26002"));
    first.Release();
    EXPECT_TRUE(OthersWatch(log, "127.0.0.1:26001"));
    second.Watch(log, "127.0.0.1:26002");  // another server: the first one's lock goes
    EXPECT_FALSE(OthersWatch(log, "127.0.0.1:26001"));
    EXPECT_TRUE(OthersWatch(log, "127.0.0.1:26002"));
}

TEST(PlayerLogWatchTest, NoStartOrStopGapForAServerAnotherCopyPolls) {
    PollScene scene;
    const fs::path log = PlayerLogFile(scene.state.ConfigFile);
    PollTick(scene.state, scene.view);  // the first copy polls the simulator
    ASSERT_GT(PlayerLogRows(log).size(), 1u);

    OtherCopy second(scene);
    LogProgramStart(second.state, second.view);
    EXPECT_EQ(Gaps(log), std::vector<std::string>{}) << "the first copy still polls";
    const std::size_t rows = PlayerLogRows(log).size();
    scene.sim.Server().ChurnStep();
    PollTick(second.state, second.view);
    EXPECT_EQ(PlayerLogRows(log).size(), rows) << "the first copy records the server";
    LogProgramEnd(second.state);
    EXPECT_EQ(Gaps(log), std::vector<std::string>{}) << "the first copy still polls";

    PollTick(scene.state, scene.view);
    LogProgramEnd(scene.state);
    EXPECT_EQ(Gaps(log), std::vector<std::string>{"program closed"});

    OtherCopy third(scene);
    LogProgramStart(third.state, third.view);
    const std::vector<std::string> gaps = Gaps(log);
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_TRUE(gaps[1].starts_with("not watching since ")) << gaps[1];
}

// Both copies poll one server: its lines are written once, by the copy that polled it first;
// when that copy ends, the other's next poll takes over with everyone seen.
TEST(PlayerLogWatchTest, TwoCopiesPollingOneServerWriteItsLinesOnce) {
    PollScene scene;
    const fs::path log = PlayerLogFile(scene.state.ConfigFile);
    OtherCopy second(scene);
    PollTick(scene.state, scene.view);
    PollTick(second.state, second.view);
    for (int i = 0; i < 3; ++i) {
        scene.sim.Server().ChurnStep();
        PollTick(scene.state, scene.view);
        PollTick(second.state, second.view);
    }
    const auto count = [&log](const std::string& event) {
        std::size_t n = 0;
        for (const std::vector<std::string>& row : PlayerLogRows(log)) {
            n += row.size() > 3 && row[3] == event ? 1 : 0;
        }
        return n;
    };
    const std::size_t present = scene.state.Shown().LastSummary->NumPlayers;
    EXPECT_EQ(count("seen"), 8u) << "the first reply's players, once";
    EXPECT_GT(count("join") + count("leave"), 0u);

    LogProgramEnd(scene.state);
    PollTick(second.state, second.view);
    EXPECT_EQ(count("seen"), 8u + present);
    EXPECT_EQ(Gaps(log), std::vector<std::string>{"program closed"});
}

}  // namespace
}  // namespace tallyhawk
