// Following players.log as it grows: only the bytes added since the last slice, in slices of
// at most the size asked for; a file rotated away read to its end and the new one from its
// start; everything again when the file was cut, rewritten in place or replaced.
#include "playerlog/LogFollower.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tallyhawk {
namespace {

TEST(LogFollowerTest, ReadsOnlyWhatTheFileGained) {
    TempDir dir;
    const auto file = dir / "players.log";
    LogFollower follower(file);
    EXPECT_TRUE(follower.Next(4).Bytes.empty()) << "no file yet";

    WriteRawBytes(file, "abcdefghij");
    std::string read;
    for (int i = 0; i < 3; ++i) {
        const LogSlice slice = follower.Next(4);
        EXPECT_LE(slice.Bytes.size(), 4u);
        EXPECT_EQ(slice.Size, 10u);
        read += slice.Bytes;
        EXPECT_EQ(slice.Read, read.size());
    }
    EXPECT_EQ(read, "abcdefghij");
    EXPECT_TRUE(follower.Next(4).Bytes.empty());

    WriteRawBytes(file, "abcdefghijKL");
    EXPECT_EQ(follower.Next(100).Bytes, "KL");

    WriteRawBytes(file, "xyz");
    const LogSlice again = follower.Next(100);
    EXPECT_TRUE(again.Reload);
    EXPECT_TRUE(again.Bytes.empty());
    EXPECT_EQ(follower.Next(100).Bytes, "xyz");
}

// logrotate's "create": the old file renamed to players.log.1 and a new one started; lines
// the old one gained before the rename are not lost.
TEST(LogFollowerTest, ARenamedLogIsReadToItsEndThenTheNewOne) {
    TempDir dir;
    const auto file = dir / "players.log";
    WriteRawBytes(file, "one\n");
    LogFollower follower(file);
    EXPECT_EQ(follower.Next(100).Bytes, "one\n");
    WriteRawBytes(file, "one\ntwo\n");
    std::filesystem::rename(file, dir / "players.log.1");
    WriteRawBytes(file, "three\n");
    std::string read;
    bool rotated = false;
    for (int i = 0; i < 4; ++i) {
        const LogSlice slice = follower.Next(100);
        EXPECT_FALSE(slice.Reload);
        rotated = rotated || slice.Rotated;
        read += slice.Bytes;
    }
    EXPECT_TRUE(rotated);
    EXPECT_EQ(read, "two\nthree\n");
}

// Rewritten in place to the same size, or replaced by a file that is no rotated one of it:
// what was read no longer stands.
TEST(LogFollowerTest, ARewrittenOrReplacedLogIsReadAgain) {
    TempDir dir;
    const auto file = dir / "players.log";
    const auto other = dir / "other.log";
    struct Case {
        const char* What;
        std::function<void()> Change;
        std::string Now;
    };
    const std::vector<Case> cases = {
        {"rewritten in place", [&] { WriteRawBytes(file, "bbbb\n"); }, "bbbb\n"},
#ifndef _WIN32  // Windows lets no file be renamed over one the follower holds open
        {"replaced",
         [&] {
             WriteRawBytes(other, "cccc\ndddd\n");
             std::filesystem::rename(other, file);
         },
         "cccc\ndddd\n"},
#endif
    };
    for (const Case& c : cases) {
        WriteRawBytes(file, "aaaa\n");
        LogFollower follower(file);
        EXPECT_EQ(follower.Next(100).Bytes, "aaaa\n");
        c.Change();
        EXPECT_TRUE(follower.Next(100).Reload) << c.What;
        EXPECT_EQ(follower.Next(100).Bytes, c.Now) << c.What;
    }
}

TEST(LogFollowerTest, RotatedLogsOldestFirst) {
    TempDir dir;
    const auto file = dir / "players.log";
    for (const char* name :
         {"players.log.1", "players.log.2", "players.log.3", "players.log.5", "players.log.4.gz"}) {
        WriteRawBytes(dir / name, "x\n");
    }
    EXPECT_EQ(RotatedLogs(file),
              (std::vector<std::filesystem::path>{dir / "players.log.3", dir / "players.log.2",
                                                  dir / "players.log.1"}));
}

}  // namespace
}  // namespace tallyhawk
