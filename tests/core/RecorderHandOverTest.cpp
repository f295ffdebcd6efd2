// The recorder and a window in one folder, in process against one simulator on 127.0.0.1: the
// server's lines are written once, by whichever polled it first; the window says that the
// recorder records it, and takes over at its first poll after the recorder stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "os/LocalTime.h"
#include "playerlog/LogFile.h"
#include "program/Handlers.h"
#include "record/Recorder.h"
#include "support/PollScene.h"
#include "support/RecorderScript.h"
#include "support/RosterEvents.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Folder {
    Folder() {
        WriteRawBytes(scene.dir / "config.cfg",
                      "sim\r\n127.0.0.1\r\n" + std::to_string(scene.sim.Port()) + "\r\n");
        options.ConfigFile = scene.state.ConfigFile;
        options.Period = 300ms;
    }
    std::vector<std::vector<std::string>> Rows() const {
        return fs::exists(log) ? PlayerLogRows(log) : std::vector<std::vector<std::string>>{};
    }
    std::size_t Count(const std::string& event, const std::string& detail = "-") const {
        std::size_t n = 0;
        for (const auto& row : Rows()) {
            const bool detailed = detail == "-" || (row.size() == 12 ? row[11] : "") == detail;
            n += row.size() > 3 && row[3] == event && detailed ? 1 : 0;
        }
        return n;
    }
    std::string RecorderPart() {
        return HealthTick(scene.state, scene.view, {}, Moment::Now()).Recorder;
    }

    PollScene scene;
    fs::path log = PlayerLogFile(scene.state.ConfigFile);
    RecordOptions options;
    std::ostringstream out;
};

std::string HourMinute(std::chrono::system_clock::time_point at) {
    const LocalTime t = ToLocalTime(at);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.Hour, t.Minute);
    return text;
}

TEST(RecorderHandOver, AWindowLeavesTheRecordersServerToItAndTakesOverWhenItStops) {
    Folder f;
    const auto started = std::chrono::system_clock::now();
    const std::size_t players = f.scene.sim.Server().Players().size();
    std::string whileRecorded;
    RecorderScript script({
        [&] { return f.Count("seen") == players; },
        [&] {
            LogProgramStart(f.scene.state, f.scene.view);
            PollTick(f.scene.state, f.scene.view);
            whileRecorded = f.RecorderPart();
            f.scene.sim.Server().Join("Kite", "192.0.2.10:1000", 0);
            return true;
        },
        [&] { return f.Count("join") == 1; },
        [&] {
            PollTick(f.scene.state, f.scene.view);
            return true;
        },
    });
    ASSERT_EQ(RunRecorder(f.options, f.out, [&] { return script.Done(); }), 0);
    const auto since = f.scene.state.Shown().PlayersLog.Recorder;
    ASSERT_TRUE(since && since->Since) << "the window left the server to the recorder";
    EXPECT_LE(since->Since->time_since_epoch(), started.time_since_epoch() + 1s);
    EXPECT_EQ(whileRecorded, "Recorded by the recorder since " + HourMinute(*since->Since));
    ASSERT_EQ(f.Rows().back().size(), 12u);
    EXPECT_EQ(f.Rows().back()[3] + " " + f.Rows().back()[11], "gap recorder stopped");
    EXPECT_EQ(f.Count("gap"), 1u) << "no start gap from the window while the recorder ran";

    PollTick(f.scene.state, f.scene.view);
    EXPECT_EQ(f.Count("seen", "taken over from the recorder"), players + 1);
    EXPECT_EQ(f.RecorderPart(), "");
    f.scene.sim.Server().Leave("Kite");
    PollTick(f.scene.state, f.scene.view);
    LogProgramEnd(f.scene.state);
    EXPECT_EQ(f.Count("join"), 1u);
    EXPECT_EQ(f.Count("leave"), 1u);
    EXPECT_EQ(f.Rows().back()[11], "program closed");
    std::set<std::vector<std::string>> once;
    for (const auto& row : f.Rows()) {
        EXPECT_TRUE(once.insert(row).second) << "written twice: " << row[3] << " " << row[5];
    }
}

// The window polled the server first: the recorder leaves it alone until the window, at its
// next poll, sees the recorder run in the folder, ends its stretch with a gap that says so and
// lets go; the recorder's next poll starts its own stretch with everyone seen, and the window
// writes nothing more while the recorder runs.
TEST(RecorderHandOver, AWindowLeavesItsServerToARecorderStartedAfterIt) {
    Folder f;
    PollTick(f.scene.state, f.scene.view);
    const std::size_t players = f.Count("seen");
    ASSERT_GT(players, 0u);
    const auto start = std::chrono::steady_clock::now();
    RecorderScript script({
        [&] { return std::chrono::steady_clock::now() - start > 1s; },  // three of its polls
        [&] {
            EXPECT_EQ(f.Count("seen"), players) << "the window records the server";
            PollTick(f.scene.state, f.scene.view);
            EXPECT_EQ(f.Count("gap", "left to the recorder"), 1u);
            return true;
        },
        [&] { return f.Count("seen") == 2 * players; },
        [&] {
            PollTick(f.scene.state, f.scene.view);
            EXPECT_TRUE(f.scene.state.Shown().PlayersLog.Recorder);
            return true;
        },
    });
    ASSERT_EQ(RunRecorder(f.options, f.out, [&] { return script.Done(); }), 0);
    EXPECT_EQ(f.Count("seen"), 2 * players) << "each of them once after the hand-over";
    EXPECT_EQ(f.Count("gap", "left to the recorder"), 1u);
    EXPECT_EQ(f.Count("gap", "program closed"), 0u);
    EXPECT_EQ(f.Count("gap", "recorder stopped"), 1u);
    EXPECT_EQ(f.Count("seen", "taken over from the recorder"), 0u);
}

}  // namespace
}  // namespace tallyhawk
