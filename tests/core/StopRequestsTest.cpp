// The system's requests to end are noted where the program's loop can take them, each once.
#include "os/StopRequests.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <poll.h>

#include <csignal>
#endif

namespace tallyhawk {
namespace {

#ifndef _WIN32

// The zero time-out makes this a look without waiting; nothing to read and a failed poll both give
// false.
bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1;
}

TEST(StopRequestsTest, EachSignalIsNotedAndTakenOnce) {
    const StopHandle handle = WatchStopRequests();
    ASSERT_GE(handle, 0);
    EXPECT_EQ(WatchStopRequests(), handle) << "installed once";
    EXPECT_FALSE(TakeStopRequests());
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // From the second signal on, this also shows that the take before it left the handle
        // empty, so a loop waiting on it would not wake again for a request already taken.
        EXPECT_FALSE(Readable(handle));
        ASSERT_EQ(std::raise(signal), 0);  // the process goes on
        EXPECT_TRUE(Readable(handle));
        EXPECT_TRUE(TakeStopRequests());
        EXPECT_FALSE(TakeStopRequests());
    }
    // Both signals arrive before anything is taken, and a single take must clear them together.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(TakeStopRequests()) << "two requests are taken as one";
    EXPECT_FALSE(Readable(handle));
}

#else

TEST(StopRequestsTest, EachConsoleEventIsNotedAndTakenOnce) {
    ASSERT_NE(WatchStopRequests(), nullptr);
    EXPECT_FALSE(TakeStopRequests());
    for (const unsigned long type : {0UL, 1UL, 2UL, 5UL, 6UL}) {  // Ctrl+C to shutdown
        SCOPED_TRACE(type);
        EXPECT_TRUE(NoteConsoleEvent(type, false));
        EXPECT_TRUE(TakeStopRequests());
        EXPECT_FALSE(TakeStopRequests());
    }
    // A type outside the five above is turned down with false and leaves no request to take.
    EXPECT_FALSE(NoteConsoleEvent(77, false));
    EXPECT_FALSE(TakeStopRequests());
}

#endif

}  // namespace
}  // namespace tallyhawk
