// A hostile server on 127.0.0.1 polled for real (a fake window, a real players log): its long
// texts are cut, its numbers that flap summarised, the file stops growing; with the file
// unwritable the queue stays within its bytes, and once it can be written again the earlier
// content is kept, the backlog goes in slices, and one line counts what had to be dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "playerlog/LogFile.h"
#include "playerlog/LogLimits.h"
#include "playerlog/LogText.h"
#include "playerlog/PollLog.h"
#include "program/Handlers.h"
#include "status/PollCycle.h"
#include "support/FakeView.h"
#include "support/FileFaults.h"
#include "support/FloodingServer.h"
#include "support/RosterEvents.h"
#include "support/SplitAt.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

const std::string kEarlier = std::string(kPlayerLogHeader) + "\nearlier\tcontent\n";

struct FloodScene {
    explicit FloodScene(QueueLimits limits) {
        state.ConfigFile = dir / "config.cfg";
        state.Shown().PlayersLog.Log = PlayerLog(limits);
        view.texts[Control::Edit1] = "127.0.0.1";
        view.texts[Control::Edit2] = std::to_string(server.Port());
        view.texts[Control::combo] = "Flood";
        WriteRawBytes(File(), kEarlier);
    }
    fs::path File() const { return PlayerLogFile(state.ConfigFile); }
    std::size_t Size() const { return fs::file_size(File()); }
    // Every change the server made, as lines: all seen at first, then a leave and a join each.
    long long Events() const {
        return server.Replies() == 0 ? 0 : server.Players() * (2LL * server.Replies() - 1);
    }

    TempDir dir;
    FloodingServer server{40};
    ProgramState state;
    FakeView view;
};

// What the file says: event lines, lines left out of flapping numbers, dropped lines.
struct Tally {
    long long events = 0;
    long long leftOut = 0;
    long long dropped = 0;
    int droppedLines = 0;
};

Tally Count(const fs::path& file) {
    Tally tally;
    for (const std::vector<std::string>& row : PlayerLogRows(file)) {
        const bool gap = row.size() == 12 && row[3] == "gap";  // with its reason
        EXPECT_TRUE(row.size() == 11 || gap ||
                    row == (std::vector<std::string>{"earlier", "content"}) ||
                    row == SplitAt(kPlayerLogHeader, '\t'));
        const std::string event = row.size() == 11 ? row[3] : "";
        tally.events += event == "seen" || event == "join" || event == "leave" ? 1 : 0;
        tally.leftOut += event == "flapping" ? std::stoll(row[5]) : 0;
        tally.dropped += event == "dropped" ? std::stoll(row[5]) : 0;
        tally.droppedLines += event == "dropped" ? 1 : 0;
    }
    return tally;
}

TEST(PlayerLogFloodTest, WritableLogStopsGrowingOnceEveryNumberFlaps) {
    FloodScene scene({});
    std::vector<std::size_t> sizes;
    for (int poll = 0; poll < 55; ++poll) {
        PollTick(scene.state, scene.view);
        sizes.push_back(scene.Size());
        ASSERT_EQ(scene.state.Shown().PlayersLog.Log.WaitingBytes(), 0u);
    }
    ASSERT_EQ(scene.server.Replies(), 55);
    EXPECT_EQ(sizes[44], sizes.back()) << "100 numbers, 30 lines each, 80 lines a poll";
    EXPECT_LE(sizes.back(), kEarlier.size() + 100 * kFlapLines * (kMaxLineBytes + 1));
    EXPECT_TRUE(ReadRawBytes(scene.File()).starts_with(kEarlier));

    LogPollingStopped(scene.state, scene.view, StopReason::User);
    const Tally tally = Count(scene.File());
    EXPECT_EQ(tally.events, 100 * static_cast<long long>(kFlapLines));
    EXPECT_EQ(tally.events + tally.leftOut, scene.Events()) << "every change written or counted";
    EXPECT_EQ(tally.droppedLines, 0);
    for (const std::vector<std::string>& row : PlayerLogRows(scene.File())) {
        if (row.size() == 11 && row[3] != "event") {
            EXPECT_TRUE(row[1].ends_with(kCutMark));
            EXPECT_EQ(row[1].size(), kServerNameBytes);
        }
    }
}

// The file made unwritable in place (immutable), or, where that cannot be, a folder put there.
class Unwritable {
  public:
    explicit Unwritable(const fs::path& file) : file_(file) {
        immutable_ = SetImmutable(file_, true);
        if (!immutable_) {
            fs::rename(file_, Aside());
            fs::create_directory(file_);
        }
    }
    ~Unwritable() { Restore(); }
    void Restore() {
        if (restored_) {
            return;
        }
        restored_ = true;
        if (immutable_) {
            SetImmutable(file_, false);
        } else {
            fs::remove(file_);
            fs::rename(Aside(), file_);
        }
    }

  private:
    fs::path Aside() const { return file_.string() + ".aside"; }
    fs::path file_;
    bool immutable_ = false;
    bool restored_ = false;
};

TEST(PlayerLogFloodTest, UnwritableLogKeepsTheQueueBoundedAndCountsWhatItDropped) {
    struct Case {
        const char* name;
        QueueLimits limits;
        bool drops;
    };
    // Under the flapping rule one server fills no more than about 1.6 MB of the real queue in
    // half an hour; a small queue shows what a long outage would do.
    const std::vector<Case> cases = {
        {"the real queue", {}, false},
        {"a queue of 64 KB beyond its reserve",
         {kReservedBytes + 64 * 1024, kMaxWaitingLines},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloodScene scene(c.limits);
        const PlayerLog& log = scene.state.Shown().PlayersLog.Log;
        Unwritable unwritable(scene.File());
        std::vector<std::size_t> queued;
        for (int poll = 0; poll < 50; ++poll) {
            PollTick(scene.state, scene.view);
            queued.push_back(log.WaitingBytes());
            ASSERT_LE(log.WaitingBytes(), c.limits.Bytes - kReservedBytes);
        }
        EXPECT_EQ(queued[44], queued.back()) << "the flapping rule holds the queue too";
        EXPECT_EQ(log.Dropped() > 0, c.drops);
        ASSERT_EQ(scene.view.memos[Control::Memo2].size(), 1u);
        EXPECT_TRUE(scene.view.memos[Control::Memo2][0].starts_with(kWaitingNotice));

        unwritable.Restore();
        for (int poll = 0; poll < 20 && log.WaitingBytes() + log.Dropped() > 0; ++poll) {
            const std::size_t before = scene.Size();
            PollTick(scene.state, scene.view);
            EXPECT_LE(scene.Size() - before, kSliceBytes) << "written in slices";
        }
        EXPECT_EQ(log.WaitingBytes(), 0u);
        EXPECT_EQ(log.Dropped(), 0);
        LogPollingStopped(scene.state, scene.view, StopReason::User);
        EXPECT_TRUE(ReadRawBytes(scene.File()).starts_with(kEarlier));
        const Tally tally = Count(scene.File());
        EXPECT_EQ(tally.droppedLines, c.drops ? 1 : 0);
        EXPECT_EQ(tally.events + tally.leftOut + tally.dropped, scene.Events());
    }
}

}  // namespace
}  // namespace tallyhawk
