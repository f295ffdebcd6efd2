// What another user of a shared folder may plant where the program keeps a file of the user's:
// a link (dangling, or to a file of someone else's), a FIFO, a folder, a socket, a device. None
// is ever written through or blocks the program, and the refusal says what stands there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "playerlog/LogFile.h"
#include "playerlog/PollLog.h"
#include "program/Handlers.h"
#include "serverlist/ServerListActions.h"
#include "serverlist/TextFile.h"
#include "status/PollCycle.h"
#include "support/FakeView.h"
#include "support/FileFaults.h"
#include "support/PollScene.h"
#include "support/TempDir.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

#ifdef __linux__

// Runs work on a thread of its own and gives what it returned, or "hung" once the deadline
// passes: a blocked open fails the test instead of stalling it. A hung thread is left behind.
std::string WithinDeadline(std::function<std::string()> work) {
    auto result = std::make_shared<std::promise<std::string>>();
    std::future<std::string> done = result->get_future();
    std::thread([result, work = std::move(work)] {
        try {
            result->set_value(work());
        } catch (const std::exception& e) {
            result->set_value(std::string("exception: ") + e.what());
        }
    }).detach();
    return done.wait_for(5s) == std::future_status::ready ? done.get() : "hung";
}

const std::string kVictimBytes = "the victim's own\n";

// A folder with a file only its owner, another user, may write, and a name for a file that is
// not there.
struct Scene {
    explicit Scene(const fs::path& folder) : victim(folder / "victim.txt") {
        WriteRawBytes(victim, kVictimBytes);
        EXPECT_EQ(::chown(victim.c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(::chmod(victim.c_str(), 0600), 0);
    }
    fs::path victim;
    fs::path nowhere = victim.parent_path() / "nowhere.txt";
};

struct Plant {
    const char* name;
    std::function<bool(const fs::path& at, const Scene& scene)> make;  // false: cannot here
    std::string what;  // for a file of the program's own
};

// A link another user made: lchown gives it to them.
bool OthersLink(const fs::path& to, const fs::path& at) {
    std::error_code ec;
    fs::create_symlink(to, at, ec);
    return !ec && ::lchown(at.c_str(), kNobody, kNobody) == 0;
}

bool Socket(const fs::path& at) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (at.native().size() >= sizeof address.sun_path) {
        return false;
    }
    at.native().copy(address.sun_path, at.native().size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd);  // the name stays
    }
    return bound;
}

const std::vector<Plant>& Plants() {
    static const std::vector<Plant> plants = {
        {"dangling link",
         [](const fs::path& at, const Scene& s) { return OthersLink(s.nowhere, at); }, "is a link"},
        {"link to another user's file",
         [](const fs::path& at, const Scene& s) { return OthersLink(s.victim, at); }, "is a link"},
        {"FIFO", [](const fs::path& at, const Scene&) { return ::mkfifo(at.c_str(), 0666) == 0; },
         "is a FIFO"},
        {"folder", [](const fs::path& at, const Scene&) { return fs::create_directory(at); },
         "is a folder"},
        {"socket", [](const fs::path& at, const Scene&) { return Socket(at); }, "is a socket"},
        {"device",
         [](const fs::path& at, const Scene&) {
             return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // as /dev/null
         },
         "is a device"},
    };
    return plants;
}

// What was planted is still there, as it was, and nothing it points at was made or changed.
void ExpectUntouched(const fs::path& at, const Scene& scene, fs::file_type type) {
    EXPECT_EQ(fs::symlink_status(at).type(), type);
    EXPECT_EQ(ReadRawBytes(scene.victim), kVictimBytes);
    EXPECT_FALSE(fs::exists(scene.nowhere)) << "a dangling link's target was made";
}

#endif

TEST(PlantedFileTest, PlayersLogIsNeverWrittenThroughAndPollingGoesOn) {
#ifdef __linux__
    for (const Plant& plant : Plants()) {
        SCOPED_TRACE(plant.name);
        PollScene scene;
        const Scene files(scene.dir.Path());
        const fs::path log = PlayerLogFile(scene.state.ConfigFile);
        if (!plant.make(log, files)) {
            ADD_FAILURE() << "cannot plant a " << plant.name << " here";
            continue;
        }
        const fs::file_type type = fs::symlink_status(log).type();
        const std::string shown = WithinDeadline([&] {
            for (int i = 0; i < 3; ++i) {
                scene.sim.Server().ChurnStep();
                PollTick(scene.state, scene.view);
            }
            return std::string("polled");
        });
        ASSERT_EQ(shown, "polled");
        EXPECT_EQ(scene.view.memos[Control::Memo2],
                  std::vector<std::string>{std::string(kWaitingNotice) + Quoted(log) + " " +
                                           plant.what + "; not written"})
            << "told once, and what stands there";
        EXPECT_TRUE(scene.view.TimerEnabled(Control::Timer1)) << "polling goes on";
        ExpectUntouched(log, files, type);
    }
#else
    GTEST_SKIP() << "links, FIFOs, sockets and devices made as on Linux";
#endif
}

// The program's own file is the user's own too: one of another user's is left alone.
TEST(PlantedFileTest, PlayersLogOfAnotherUserIsRefused) {
#ifdef __linux__
    TempDir dir;
    const fs::path log = PlayerLogFile(dir / "config.cfg");
    WriteRawBytes(log, kVictimBytes);
    ASSERT_EQ(::chown(log.c_str(), kNobody, kNobody), 0);
    try {
        AppendLogLines(log, {"a"});
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), Quoted(log) + " belongs to another user; not written");
    }
    EXPECT_EQ(ReadRawBytes(log), kVictimBytes);
#else
    GTEST_SKIP() << "owners as on Linux";
#endif
}

// At start-up: the load fails as for any unreadable file, at once, and the read says why.
TEST(PlantedFileTest, ConfigFileNeverHangsTheStartAndIsNeverWritten) {
#ifdef __linux__
    for (const Plant& plant : Plants()) {
        SCOPED_TRACE(plant.name);
        TempDir dir;
        const Scene files(dir.Path());
        const fs::path config = dir / "config.cfg";
        if (!plant.make(config, files)) {
            ADD_FAILURE() << "cannot plant a " << plant.name << " here";
            continue;
        }
        const fs::file_type type = fs::symlink_status(config).type();
        FakeView view;
        const std::string shown = WithinDeadline([&] {
            ProgramState state;
            state.ConfigFile = config;
            LoadServerList(state, view);
            return view.messages.empty() ? std::string("nothing") : view.messages.back();
        });
        EXPECT_EQ(shown, kServerFileFailed);
        EXPECT_TRUE(view.terminationRequested);
        EXPECT_TRUE(view.items.empty());

        const bool link = type == fs::file_type::symlink;
        const std::string what = link ? "is a link made by another user" : plant.what;
        const std::string read = WithinDeadline([&] { return ReadBytes(config); });
        EXPECT_EQ(read, "exception: " + Quoted(config) + " " + what + "; not read");
        const std::string added = WithinDeadline([&] {
            AppendBytes(config, "N\r\nhn\r\n9\r\n");
            return std::string("appended");
        });
        EXPECT_EQ(added, "exception: " + Quoted(config) + " " + what + "; not written");
        ExpectUntouched(config, files, type);
    }
#else
    GTEST_SKIP() << "links, FIFOs, sockets and devices made as on Linux";
#endif
}

}  // namespace
}  // namespace tallyhawk
