// The players log as polling feeds it: real polls of the simulator, a fake window, a real file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "playerlog/LogFile.h"
#include "playerlog/PollLog.h"
#include "program/ChangeServer.h"
#include "program/Handlers.h"
#include "status/PollCycle.h"
#include "support/PollScene.h"
#include "support/RosterEvents.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

sim::SimOptions Logged(const TempDir& dir) {
    sim::SimOptions options;
    options.LogFile = (dir / "sim.log").string();
    return options;
}

std::vector<std::string> Column(const fs::path& file, std::size_t col) {
    std::vector<std::string> values;
    for (const auto& row : PlayerLogRows(file)) {
        values.push_back(row.size() > col ? row[col] : "?");
    }
    return values;
}

// A file that cannot be written (here a folder in its place) holds nothing back from polling:
// the lines wait, the console box says so once, and all of them follow once it can be written.
TEST(PlayerLogPollTest, LinesWaitWhileTheFileFailsAndNoneIsLost) {
    TempDir logs;
    PollScene scene(Logged(logs));
    const fs::path file = PlayerLogFile(scene.state.ConfigFile);
    PollTick(scene.state, scene.view);
    ASSERT_EQ(PlayerLogRows(file).size(), 1u + scene.sim.Server().Players().size());

    fs::remove(file);
    fs::create_directory(file);
    for (int i = 0; i < 4; ++i) {
        scene.sim.Server().ChurnStep();
        const long long ms = scene.TimedTick();
        EXPECT_LT(ms, 700) << "a failing write must not hold up the poll";
    }
    const std::vector<std::string>& console = scene.view.memos[Control::Memo2];
    ASSERT_EQ(console.size(), 1u);
    EXPECT_TRUE(console[0].starts_with(kWaitingNotice)) << console[0];
    EXPECT_EQ(scene.view.attentionCalls, 4);  // every churn step brings someone new

    fs::remove(file);
    scene.sim.Server().ChurnStep();
    PollTick(scene.state, scene.view);
    EXPECT_EQ(LoggedRosterEvents(file), SimRosterEvents(logs / "sim.log"));
    EXPECT_EQ(Column(file, 3).front(), "event");  // a header again in the new file
    EXPECT_EQ(scene.view.memos[Control::Memo2].size(), 1u) << "told once per run";
}

// Without the console's listing the address column stays empty; a change of server ends the
// stretch with a gap, and the next reply only sees who is there.
TEST(PlayerLogPollTest, ServerChangeEndsTheStretch) {
    PollScene scene;
    const fs::path file = PlayerLogFile(scene.state.ConfigFile);
    PollTick(scene.state, scene.view);
    scene.view.texts[Control::Edit1] = "localhost";
    scene.view.itemIndex = -1;
    ChangeServer(scene.state, scene.view);
    scene.view.texts[Control::Edit1] = "localhost";
    scene.view.texts[Control::Edit2] = std::to_string(scene.sim.Port());
    PollTick(scene.state, scene.view);

    const std::size_t players = scene.sim.Server().Players().size();
    std::vector<std::string> expected(1, "event");
    expected.insert(expected.end(), players, "seen");
    expected.push_back("gap");
    expected.insert(expected.end(), players, "seen");
    EXPECT_EQ(Column(file, 3), expected);
    const std::vector<std::string> targets = Column(file, 2);
    const std::string port = ":" + std::to_string(scene.sim.Port());
    EXPECT_EQ(targets[players + 1], "127.0.0.1" + port);
    EXPECT_EQ(targets.back(), "localhost" + port);
    for (const std::string& address : Column(file, 7)) {
        EXPECT_TRUE(address.empty() || address == "address");
    }
    EXPECT_EQ(scene.view.attentionCalls, 0) << "nothing for seen";
}

}  // namespace
}  // namespace tallyhawk
