// Adding or removing a server when config.cfg cannot be written: a clear error that names the file,
// and the old file byte for byte. The tests run as root, so permission bits would stop nothing; the
// faults are made real by other means.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "os/FileFault.h"
#include "program/Handlers.h"
#include "program/ServerListFlow.h"
#include "serverlist/ServerListActions.h"
#include "serverlist/TextFile.h"
#include "support/FakeView.h"
#include "support/FileFaults.h"
#include "support/FolderErrors.h"
#include "support/TempDir.h"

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

// A server list of three entries on disk, the second selected for removal.
class Removal {
  public:
    explicit Removal(std::size_t nameLength = 0) : old_(OldFile(nameLength)) {
        WriteRawBytes(file, old_);
        state.ConfigFile = file;
        LoadServerList(state, view);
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

    // The file is untouched, and so are the selector and polling.
    void ExpectOldFileKept(const std::vector<std::string>& entries = {"config.cfg",
                                                                      "config.cfg.lock"}) {
        EXPECT_EQ(ReadRawBytes(file), old_);
        EXPECT_EQ(FolderEntries(dir.Path()), entries);
        ASSERT_EQ(view.items.size(), 3u);
        EXPECT_EQ(view.items[1], "Bravo");
        EXPECT_EQ(view.ItemIndex(), 1);
        EXPECT_TRUE(view.timerEnabled[Control::Timer1]);
        EXPECT_EQ(view.texts[Control::Button2], "Pause");
        EXPECT_TRUE(view.messages.empty());
        EXPECT_FALSE(view.terminationRequested);
    }

    // "Cannot <verb> a temporary file<link>'<file>': <cause>"
    std::string Message(const std::string& verb, const std::string& link, int error) const {
        return "Cannot " + verb + " a temporary file" + link + Quoted(file) + ": " +
               ErrorText(error);
    }

    TempDir dir;
    const fs::path file = dir / "config.cfg";
    ProgramState state;
    FakeView view;

  private:
    const std::string old_;
};

#ifdef __linux__
// Adds "NewServer" while no file may grow beyond `limit` bytes; gives the failure's message.
std::string AddFailing(const fs::path& file, std::size_t limit) {
    ProgramState state;
    state.ConfigFile = file;
    FakeView view;
    view.texts[Control::Edit3] = "NewServer";
    view.texts[Control::Edit4] = "127.0.0.1";
    view.texts[Control::Edit5] = "26009";
    FileSizeLimit limited(limit);
    EXPECT_TRUE(limited.Active());
    try {
        AddServer(state, view);
    } catch (const FileError& e) {
        EXPECT_TRUE(view.messages.empty()) << "nothing counts as added";
        return e.what();
    }
    ADD_FAILURE() << "the addition did not fail";
    return "";
}
#endif

// The disk fills up part-way through the new entry: the file is cut back to its old bytes, or
// removed again when the addition created it.
TEST(ServerListFaultTest, AdditionThatFailsPartWayLeavesTheFileAsItWas) {
#ifdef __linux__
    TempDir dir;
    const fs::path file = dir / "config.cfg";
    const std::string old = OldFile(0);
    const std::string cannot = "Cannot append to " + Quoted(file) + ": " + ErrorText(EFBIG);
    const std::vector<std::size_t> limits = {old.size(), old.size() + 2, old.size() + 8};
    for (const std::size_t limit : limits) {
        SCOPED_TRACE(limit);
        WriteRawBytes(file, old);
        EXPECT_EQ(AddFailing(file, limit), cannot);
        EXPECT_EQ(ReadRawBytes(file), old);
    }
    fs::remove(file);
    EXPECT_EQ(AddFailing(file, 6), cannot);
    EXPECT_FALSE(fs::exists(file));
#else
    GTEST_SKIP() << "needs a file size limit";
#endif
}

TEST(ServerListFaultTest, TemporaryFileThatCannotBeCreated) {
    Removal removal;
    FailNextFileStep(FileStep::Create, std::make_error_code(std::errc::no_space_on_device));
    EXPECT_EQ(removal.Fail(), removal.Message("create", " to replace ", ENOSPC));
    removal.ExpectOldFileKept();
}

TEST(ServerListFaultTest, FileThatCannotBeReplaced) {
#ifdef __linux__
    Removal removal;
    if (!SetImmutable(removal.file, true)) {
        GTEST_SKIP() << "cannot make a file immutable here";
    }
    const std::string message = removal.Fail();
    ASSERT_TRUE(SetImmutable(removal.file, false));
    // Refused before anything is written, as an addition is.
    EXPECT_EQ(message, "Cannot open " + Quoted(removal.file) + " for writing: " + ErrorText(EPERM));
    removal.ExpectOldFileKept();
#else
    GTEST_SKIP() << "needs the Linux immutable attribute";
#endif
}

// The disk stops the temporary file part-way: a list longer than the stream's buffer fails
// already while written, a short one when flushed. The old file stays, and nothing is left behind.
TEST(ServerListFaultTest, DiskFullWhileWritingTheTemporaryFile) {
#ifdef __linux__
    struct Case {
        std::size_t nameLength;
        rlim_t limit;
        const char* verb;
        const char* link;
    };
    for (const Case& c : {Case{8192, 4096, "write", " to replace "},
                          Case{0, 16, "flush", " to disk to replace "}}) {
        SCOPED_TRACE(c.verb);
        Removal removal(c.nameLength);
        std::string message;
        {
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.Active());
            message = removal.Fail();
        }
        EXPECT_EQ(message, removal.Message(c.verb, c.link, EFBIG));
        removal.ExpectOldFileKept();
    }
#else
    GTEST_SKIP() << "needs a file size limit";
#endif
}

}  // namespace
}  // namespace tallyhawk
