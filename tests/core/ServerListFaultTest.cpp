// Removing a server when config.cfg cannot be replaced: a clear error that names the file, and
// the old file byte for byte. The tests run as root, so permission bits would stop nothing;
// the faults are made real by other means.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "serverlist/ServerListActions.h"
#include "serverlist/ServerTable.h"
#include "serverlist/TextFile.h"
#include "support/FakeView.h"
#include "support/FolderErrors.h"
#include "support/TempDir.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// Three entries; the second is removed. A bare LF and a last line without a break would not
// survive a rewrite.
std::string OldFile(std::size_t nameLength) {
    const std::string pad(nameLength, '-');
    return "Alpha" + pad + "\r\n127.0.0.1\r\n26001\r\nBravo\r\n127.0.0.1\r\n26002\r\nCharlie" +
           pad + "\n127.0.0.1\r\n26003";
}

#ifdef __linux__
// Sets or clears the immutable attribute; false where the file system or the process lacks it.
bool SetImmutable(const fs::path& file, bool on) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// While it lives, no file of this process may grow beyond the given size: a write past it
// fails with EFBIG, as a disk that fills up part-way through would fail it.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Active() const { return active_; }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};
#endif

// A server list of three entries on disk, the second selected for removal.
class Removal {
  public:
    explicit Removal(std::size_t nameLength = 0) : old_(OldFile(nameLength)) {
        WriteRawBytes(file, old_);
        state.ConfigFile = file;
        for (const std::string& name : ParseServerTable(ReadLines(file)).ServerNames) {
            view.AddItem(name);
        }
        view.SelectItem(1);
    }

    // The removal must fail; gives its message.
    std::string Fail() {
        try {
            RemoveServer(state, view);
        } catch (const FileError& e) {
            return e.what();
        }
        ADD_FAILURE() << "the removal did not fail";
        return "";
    }

    // The file is untouched; the steps before the rewrite ran, the ones after it did not.
    void ExpectOldFileKept(const std::vector<std::string>& entries = {"config.cfg"}) {
        EXPECT_EQ(ReadRawBytes(file), old_);
        EXPECT_EQ(FolderEntries(dir.Path()), entries);
        ASSERT_EQ(view.items.size(), 2u);
        EXPECT_EQ(view.items[1].substr(0, 7), "Charlie");
        EXPECT_FALSE(view.timerEnabled[Control::Timer1]);
        EXPECT_EQ(view.texts[Control::Button2], "Start");
        EXPECT_TRUE(view.messages.empty());
        EXPECT_FALSE(view.terminationRequested);
    }

    // "Cannot <verb> temporary file '<tmp>'<link>'<file>': <cause>"
    std::string Message(const std::string& verb, const std::string& link, int error) const {
        return "Cannot " + verb + " temporary file " + Quoted(temporary) + link + Quoted(file) +
               ": " + ErrorText(error);
    }

    TempDir dir;
    const fs::path file = dir / "config.cfg";
    const fs::path temporary = dir / "config.cfg.tmp";
    ProgramState state;
    FakeView view;

  private:
    const std::string old_;
};

TEST(ServerListFaultTest, TemporaryFileThatCannotBeCreated) {
    Removal removal;
    fs::create_directory(removal.temporary);
    EXPECT_EQ(removal.Fail(), removal.Message("create", " to replace ", FolderOpenError()));
    removal.ExpectOldFileKept({"config.cfg", "config.cfg.tmp"});
    EXPECT_TRUE(fs::is_empty(removal.temporary));
}

TEST(ServerListFaultTest, FileThatCannotBeReplaced) {
#ifdef __linux__
    Removal removal;
    if (!SetImmutable(removal.file, true)) {
        GTEST_SKIP() << "cannot make a file immutable here";
    }
    const std::string message = removal.Fail();
    ASSERT_TRUE(SetImmutable(removal.file, false));
    EXPECT_EQ(message, removal.Message("rename", " over ", EPERM));
    removal.ExpectOldFileKept();
#else
    GTEST_SKIP() << "needs the Linux immutable attribute";
#endif
}

// The temporary file is the full device: a short list fails when flushed, a long one (beyond
// the stream's buffer) already while written.
TEST(ServerListFaultTest, FullDiskWhileWritingTheTemporaryFile) {
    const fs::path full = "/dev/full";
    if (!fs::is_character_file(full)) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, "flush"},
        {8192, "write"},
    };
    for (const auto& [nameLength, verb] : cases) {
        SCOPED_TRACE(verb);
        Removal removal(nameLength);
        fs::create_symlink(full, removal.temporary);
        const std::string link = verb == "flush" ? " to disk to replace " : " to replace ";
        EXPECT_EQ(removal.Fail(), removal.Message(verb, link, ENOSPC));
        removal.ExpectOldFileKept();
        EXPECT_TRUE(fs::is_character_file(full));
    }
}

// A real file on the disk that stops growing part-way through the new content.
TEST(ServerListFaultTest, DiskFailingPartWayThroughTheTemporaryFile) {
#ifdef __linux__
    Removal removal;
    std::string message;
    {
        FileSizeLimit limit(16);
        ASSERT_TRUE(limit.Active());
        message = removal.Fail();
    }
    EXPECT_EQ(message, removal.Message("flush", " to disk to replace ", EFBIG));
    removal.ExpectOldFileKept();
#else
    GTEST_SKIP() << "needs a file size limit";
#endif
}

}  // namespace
}  // namespace tallyhawk
