// The recorder against a simulator on 127.0.0.1, sending its players log on to a store of the
// test's own that is stopped and started again under it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "history/LogLine.h"
#include "record/Recorder.h"
#include "store/Migrations.h"
#include "store/Pg.h"
#include "store/StoreFeed.h"
#include "support/RecorderScript.h"
#include "support/SimFixture.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

// A cluster beside the shared one (whose folder the run names), started and stopped by the
// test alone.
class OwnCluster {
  public:
    OwnCluster() {
        const char* shared = std::getenv("TALLYHAWK_TEST_PG");
        if (shared == nullptr) {
            ADD_FAILURE() << "TALLYHAWK_TEST_PG names no cluster (run through ctest)";
            return;
        }
        dir_ = std::filesystem::path(shared).parent_path() /
               ("store-feed-" + std::to_string(::getpid()));
        up_ = Run("start");
        std::ifstream(dir_ / "port") >> port_;
    }
    ~OwnCluster() { Run("stop"); }
    OwnCluster(const OwnCluster&) = delete;
    OwnCluster& operator=(const OwnCluster&) = delete;

    bool Up() const { return up_; }
    bool Run(const std::string& action) const {
        return std::system(
                   ("'" TALLYHAWK_PG_CLUSTER "' " + action + " '" + dir_.string() + "'").c_str()) ==
               0;
    }
    std::string Connection() const {
        return "host=127.0.0.1 port=" + std::to_string(port_) +
               " user=tallyhawk_owner sslmode=disable connect_timeout=5 passfile=" +
               (dir_ / "pgpass").string();
    }

  private:
    std::filesystem::path dir_;
    int port_ = 0;
    bool up_ = false;
};

std::vector<std::string> EventLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        LogColumns columns;
        LogStamp stamp;
        if (SplitLogLine(line, columns) && ParseLogStamp(columns.Text[kTime], stamp)) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> StoredLines(const std::string& conninfo) {
    const PgConnection conn(conninfo);
    const PgResult rows = conn.Exec(
        "SELECT tallyhawk.log_line(stamp, server_name, server, kind, number, name, team, "
        "address, kills, deaths, online, detail) FROM tallyhawk.events ORDER BY id");
    std::vector<std::string> lines;
    for (int i = 0; rows.Ok() && i < rows.Rows(); ++i) {
        lines.push_back(rows.Text(i, 0));
    }
    return lines;
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(StoreFeed, TheStoreGoneAndBackGetsEveryLineOfTheLogOnceInOrder) {
    const OwnCluster cluster;
    ASSERT_TRUE(cluster.Up());
    {
        const PgConnection owner(cluster.Connection() + " dbname=postgres");
        ASSERT_TRUE(owner.Exec("CREATE DATABASE feed").Ok()) << owner.Error();
    }
    const std::string conninfo = cluster.Connection() + " dbname=feed";
    {
        const PgConnection conn(conninfo);
        ASSERT_TRUE(MigrateStore(conn, StoreMigrations()).Ok);
    }
    const TempDir dir;
    WriteRawBytes(dir / "store.cfg", conninfo + "\n");
    std::filesystem::permissions(dir / "store.cfg", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write);
    sim::SimOptions options;
    options.Players = 2;
    SimFixture sim(options);
    WriteRawBytes(dir / "config.cfg", "sim\r\n127.0.0.1\r\n" + std::to_string(sim.Port()) + "\r\n");
    const auto log = [&] {
        return std::filesystem::exists(dir / "players.log") ? ReadRawBytes(dir / "players.log")
                                                            : std::string();
    };
    std::ostringstream out;
    RecorderScript script({
        [&] { return StoredLines(conninfo).size() >= 2; },  // the first poll's `seen` lines
        [&] { return cluster.Run("halt"); },
        [&] {
            sim.Server().Join("Ann", "192.0.2.1:1000", 0);
            sim.Server().Join("Bob", "192.0.2.2:1000", 1);
            return true;
        },
        [&] { return Holds(log(), "\tjoin\t") && Holds(out.str(), "store unreachable since "); },
        [&] {
            sim.Server().Leave("Ann");
            return Holds(log(), "\tleave\t") && cluster.Run("resume");
        },
        [&] { return Holds(out.str(), "store reachable again: "); },
        [&] {
            sim.Server().Join("Cid", "192.0.2.3:1000", 0);
            return true;
        },
        [&] { return Holds(log(), "\tCid\t"); },
    });
    RecordOptions record;
    record.ConfigFile = dir / "config.cfg";
    record.Period = 300ms;
    ASSERT_EQ(RunRecorder(record, out, [&] { return script.Done(); }), 0) << out.str();
    const std::string text = log();
    const std::vector<std::string> expected = EventLines(text);
    EXPECT_EQ(StoredLines(conninfo), expected) << out.str();
    EXPECT_EQ(expected.size(), 7U);  // two seen, two joins, a leave, a join, the gap at the end
    EXPECT_EQ(ReadRawBytes(StoreOffsetFile(dir / "players.log")),
              std::to_string(text.size()) + "\n");
    EXPECT_TRUE(Holds(out.str(), "store reachable again: ")) << out.str();
}

// A store that takes the connection and never says a word (a listening socket on 127.0.0.1
// nobody accepts from: the connection waits in its backlog) holds no poll and not the end.
TEST(StoreFeed, AStoreThatNeverAnswersHoldsNeitherThePollsNorTheEnd) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const TempDir dir;
    WriteRawBytes(dir / "store.cfg",
                  "host=127.0.0.1 port=" + std::to_string(ntohs(address.sin_port)) +
                      " user=nobody dbname=none sslmode=disable\n");
    std::filesystem::permissions(dir / "store.cfg", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write);
    sim::SimOptions options;
    options.Players = 2;
    SimFixture sim(options);
    WriteRawBytes(dir / "config.cfg", "sim\r\n127.0.0.1\r\n" + std::to_string(sim.Port()) + "\r\n");
    const auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point stopped;
    RecorderScript script({
        [&] {
            return std::filesystem::exists(dir / "players.log") &&
                   Holds(ReadRawBytes(dir / "players.log"), "\tseen\t");
        },
        // past the feed's first round, which then waits on the silent store
        [&] { return std::chrono::steady_clock::now() - started > 1500ms; },
        [&] {
            stopped = std::chrono::steady_clock::now();
            return true;
        },
    });
    std::ostringstream out;
    RecordOptions record;
    record.ConfigFile = dir / "config.cfg";
    record.Period = 300ms;
    ASSERT_EQ(RunRecorder(record, out, [&] { return script.Done(); }), 0) << out.str();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 2s) << out.str();
    EXPECT_TRUE(Holds(out.str(), "the store did not answer in time")) << out.str();
    EXPECT_TRUE(Holds(ReadRawBytes(dir / "players.log"), "\trecorder stopped"));
    ::close(listener);
}

}  // namespace
}  // namespace tallyhawk
