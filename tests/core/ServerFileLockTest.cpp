// Copies of the program sharing one config.cfg: each change holds the lock from its read to its
// last write, waits a bounded time for another holder with the window alive, and otherwise says
// so and writes nothing. Two copies adding and removing at once lose nothing of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "os/FileLock.h"
#include "program/Handlers.h"
#include "program/ServerListFlow.h"
#include "serverlist/ServerListActions.h"
#include "serverlist/ServerListLock.h"
#include "support/FakeView.h"
#include "support/FileSharing.h"
#include "support/ServerListTexts.h"
#include "support/TempDir.h"

#ifdef __linux__
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#endif

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

const std::string kOld =
    "A\r\nha\r\n1\r\nB\r\nhb\r\n2\r\n\x1a"
    "notes\r\n";

// The waits the lock makes before it gives up: every retry, all through the bound.
std::vector<int> FullWait() {
    return std::vector<int>(kLockWaitMs / kLockRetryMs, kLockRetryMs);
}

class ServerFileLockTest : public ::testing::Test {
  protected:
    void SetUp() override { WriteRawBytes(file, kOld); }

    // Button3 with entry name; the view shows what was said and how long it waited.
    void Add(FakeView& view, const std::string& name) {
        ProgramState state;
        state.ConfigFile = file;
        view.texts[Control::Edit3] = name;
        view.texts[Control::Edit4] = "127.0.0.1";
        view.texts[Control::Edit5] = "26001";
        AddServer(state, view);
    }

    // A start, then Button4 on the item named name; false when it is not listed.
    bool Remove(FakeView& view, const std::string& name) {
        ProgramState state;
        state.ConfigFile = file;
        LoadServerList(state, view);
        const auto at = std::find(view.items.begin(), view.items.end(), name);
        if (at == view.items.end() || view.terminationRequested) {
            return false;
        }
        view.SelectItem(static_cast<int>(at - view.items.begin()));
        RemoveServer(state, view);
        return true;
    }

    std::vector<std::string> Listed() {
        ProgramState state;
        state.ConfigFile = file;
        FakeView view;
        LoadServerList(state, view);
        return view.items;
    }

    TempDir dir;
    const fs::path file = dir / "config.cfg";
};

// Another copy holds the lock (a second open of the lock file, as another process has).
TEST_F(ServerFileLockTest, HeldLockWaitsItsBoundThenSaysSoAndWritesNothing) {
    FileLock other;
    std::error_code ec;
    ASSERT_TRUE(other.TryLock(LockFileFor(file), LockFileKind::OwnFile, ec)) << ec.message();
    const std::string busy = ServerListBusyMessage(file);

    FakeView adding;
    Add(adding, "N");
    EXPECT_EQ(adding.messages, std::vector<std::string>{busy});
    EXPECT_EQ(adding.sleeps, FullWait());

    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing file" : "file there");
        if (missing) {
            fs::remove(file);
        }
        ProgramState state;
        state.ConfigFile = file;
        FakeView starting;
        try {
            LoadServerList(state, starting);  // like a failed default file: the error report
            ADD_FAILURE() << "the start did not wait for the lock";
        } catch (const ServerListBusy& e) {
            EXPECT_EQ(e.what(), busy);
        }
        EXPECT_EQ(starting.sleeps, FullWait());
        EXPECT_TRUE(starting.items.empty());
    }
    EXPECT_FALSE(fs::exists(file))
        << "no default file is written while another copy holds the lock";
    WriteRawBytes(file, kOld);

    other.Unlock();
    FakeView later;
    Add(later, "N");
    EXPECT_EQ(later.messages, std::vector<std::string>{kServerAdded});
    EXPECT_TRUE(later.sleeps.empty());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B", "N"}));
}

TEST_F(ServerFileLockTest, RemovalWhileHeldSaysSoAndKeepsTheItem) {
    ProgramState state;
    state.ConfigFile = file;
    FakeView view;
    LoadServerList(state, view);
    view.SelectItem(1);
    FileLock other;
    std::error_code ec;
    ASSERT_TRUE(other.TryLock(LockFileFor(file), LockFileKind::OwnFile, ec)) << ec.message();
    RemoveServer(state, view);
    EXPECT_EQ(view.messages, std::vector<std::string>{ServerListBusyMessage(file)});
    EXPECT_EQ(view.sleeps, FullWait());
    EXPECT_EQ(view.items, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(view.terminationRequested);
    EXPECT_EQ(ReadRawBytes(file), kOld);
}

// A lock file left behind by a copy that is gone holds nothing; neither does the lock of a
// process that was killed while it held it.
TEST_F(ServerFileLockTest, LockOfAGoneHolderBlocksNothing) {
    WriteRawBytes(LockFileFor(file), "left over");
    FakeView view;
    Add(view, "N");
    EXPECT_EQ(view.messages, std::vector<std::string>{kServerAdded});
    EXPECT_TRUE(view.sleeps.empty());
#ifdef __linux__
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        FileLock lock;
        std::error_code ec;
        const char held = lock.TryLock(LockFileFor(file), LockFileKind::OwnFile, ec) ? 'y' : 'n';
        (void)::write(fds[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(fds[1]);
    char held = 0;
    ASSERT_EQ(::read(fds[0], &held, 1), 1);
    ::close(fds[0]);
    ASSERT_EQ(held, 'y');
    FakeView waiting;
    Add(waiting, "M");
    EXPECT_EQ(waiting.messages, std::vector<std::string>{ServerListBusyMessage(file)});
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    FakeView after;
    Add(after, "M");
    EXPECT_EQ(after.messages, std::vector<std::string>{kServerAdded});
    EXPECT_TRUE(after.sleeps.empty());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B", "N", "M"}));
#endif
}

// Copies that find no lock file at the same moment all open the one that the first made: none
// sees an error (which would send it to a lock of its own on the data file) and one holds it.
// Threads, each with its own open of the file, stand for the copies: the lock is per open.
TEST_F(ServerFileLockTest, CopiesMakingTheLockFileAtOnceShareIt) {
    constexpr int kRounds = 40;
    constexpr int kCopies = 4;
    for (int round = 0; round < kRounds; ++round) {
        const std::filesystem::path lockFile =
            file.parent_path() / ("race-" + std::to_string(round) + ".lock");
        std::vector<FileLock> locks(kCopies);
        std::vector<std::string> answers(kCopies);
        std::atomic<int> ready{0};
        std::vector<std::thread> copies;
        for (int copy = 0; copy < kCopies; ++copy) {
            copies.emplace_back([&, copy] {
                ready.fetch_add(1);
                while (ready.load() < kCopies) {
                }
                std::error_code ec;
                const auto i = static_cast<std::size_t>(copy);
                const bool held = locks[i].TryLock(lockFile, LockFileKind::OwnFile, ec);
                answers[i] = ec ? "error: " + ec.message() : (held ? "held" : "busy");
            });
        }
        for (std::thread& copy : copies) {
            copy.join();
        }
        EXPECT_EQ(std::count(answers.begin(), answers.end(), "held"), 1) << "round " << round;
        EXPECT_EQ(std::count(answers.begin(), answers.end(), "busy"), kCopies - 1)
            << "round " << round << ": " << answers[0] << ", " << answers[1] << ", " << answers[2]
            << ", " << answers[3];
    }
}

// The lock is let go before the message box opens, so the next change does not wait on it.
TEST_F(ServerFileLockTest, LockIsFreeOnceAChangeIsDone) {
    FakeView view;
    Add(view, "N");
    FileLock next;
    std::error_code ec;
    EXPECT_TRUE(next.TryLock(LockFileFor(file), LockFileKind::OwnFile, ec)) << ec.message();
}

// Two copies add and remove at once in a file with a Ctrl-Z (every addition is a rewrite):
// whatever each reported as added is listed at the end, whatever it reported as removed is not.
TEST_F(ServerFileLockTest, TwoCopiesAtOnceLoseNothingOfEachOther) {
    constexpr int kRounds = 30;
    const auto work = [&](int copy) {
        std::ostringstream report;
        std::vector<std::string> mine;
        for (int round = 0; round < kRounds; ++round) {
            const std::string name = "P" + std::to_string(copy) + "-" + std::to_string(round);
            SleepingView adding;
            Add(adding, name);
            if (adding.messages == std::vector<std::string>{kServerAdded}) {
                report << "added " << name << "\n";
                mine.push_back(name);
            }
            if (round % 2 == 1 && !mine.empty()) {
                SleepingView removing;
                if (Remove(removing, mine.front()) && !removing.messages.empty() &&
                    removing.messages.back() == kServerRemoved) {
                    report << "removed " << mine.front() << "\n";
                    mine.erase(mine.begin());
                }
            }
        }
        return report.str();
    };
    const std::vector<std::string> reports = RunSideBySide(2, work);

    std::multiset<std::string> expected = {"A", "B"};
    for (const std::string& report : reports) {
        std::istringstream lines(report);
        std::string verb;
        std::string name;
        while (lines >> verb >> name) {
            if (verb == "added") {
                expected.insert(name);
            } else if (verb == "removed") {
                ASSERT_EQ(expected.count(name), 1u) << name;
                expected.erase(name);
            } else {
                FAIL() << report;
            }
        }
        EXPECT_GE(std::count(report.begin(), report.end(), '\n'), kRounds) << report;
    }
    const std::vector<std::string> listed = Listed();
    EXPECT_EQ(std::multiset<std::string>(listed.begin(), listed.end()), expected);
    const std::string now = ReadRawBytes(file);
    EXPECT_EQ(now.substr(now.find('\x1a')),
              "\x1a"
              "notes\r\n");
}

}  // namespace
}  // namespace tallyhawk
