// The server chosen in an earlier run, found again in this start's list.
#include "serverlist/SavedServer.h"

#include <gtest/gtest.h>

namespace tallyhawk {
namespace {

ServerTable Servers() {
    ServerTable servers;
    servers.ServerNames = {"Alpha", "Bravo", "", "Bravo", "Charlie"};
    servers.ServerHosts = {"127.0.0.1", "127.0.0.1", "", "localhost", "127.0.0.1"};
    servers.ServerPorts = {"26001", "26002", "", "26002", "26003"};
    return servers;
}

TEST(SavedServerTest, FindsTheEntryWithTheSameNameHostAndPort) {
    struct Case {
        const char* name;
        const char* host;
        const char* port;
        int index;
    };
    const Case cases[] = {
        {"Charlie", "127.0.0.1", "26003", 4},
        {"Bravo", "127.0.0.1", "26002", 1},
        {"Bravo", "localhost", "26002", 3},  // the name alone is not enough
        {"", "", "", 2},                     // a wholly empty entry is an entry too
        {"Alpha", "127.0.0.1", "26001", 0},
        // Gone or changed: the first.
        {"Delta", "127.0.0.1", "26004", 0},
        {"Charlie", "127.0.0.1", "26004", 0},
        {"Charlie", "localhost", "26003", 0},
        {"charlie", "127.0.0.1", "26003", 0},
        {"Charlie ", "127.0.0.1", "26003", 0},
        {"Charlie", "127.0.0.1", "026003", 0},
    };
    const ServerTable servers = Servers();
    for (const Case& c : cases) {
        EXPECT_EQ(SavedServerIndex(servers, c.name, c.host, c.port), c.index)
            << c.name << "|" << c.host << "|" << c.port;
    }
}

TEST(SavedServerTest, TheFirstOfTwoEqualEntriesAndNoneInAnEmptyList) {
    ServerTable servers = Servers();
    servers.ServerNames.push_back("Charlie");
    servers.ServerHosts.push_back("127.0.0.1");
    servers.ServerPorts.push_back("26003");
    EXPECT_EQ(SavedServerIndex(servers, "Charlie", "127.0.0.1", "26003"), 4);
    EXPECT_EQ(SavedServerIndex(ServerTable{}, "Charlie", "127.0.0.1", "26003"), 0);
}

}  // namespace
}  // namespace tallyhawk
