// Following players.log as it grows: only the bytes added since the last slice, in slices of
// at most the size asked for, and all of it again when the file got shorter.
#include "playerlog/LogFollower.h"

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_TRUE(again.Restart);
    EXPECT_EQ(again.Bytes, "xyz");
}

}  // namespace
}  // namespace tallyhawk
