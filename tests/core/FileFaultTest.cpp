// Replacing a file when its flush or its rename fails, on any system: the failures are injected
// through the seam in os/FileFault.h (ServerListFaultTest makes them real where Linux can).
#include "os/FileFault.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <system_error>
#include <vector>

#include "os/NewFile.h"
#include "serverlist/TextFile.h"
#include "support/TempDir.h"

#ifdef _WIN32
#include "os/WindowsApi.h"
#else
#include <cerrno>
#endif

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// What each system reports for a full disk and for a file it may not replace.
#ifdef _WIN32
const std::error_code kDiskFull(ERROR_DISK_FULL, std::system_category());
const std::error_code kDenied(ERROR_ACCESS_DENIED, std::system_category());
#else
const std::error_code kDiskFull(ENOSPC, std::generic_category());
const std::error_code kDenied(EPERM, std::generic_category());
#endif

const FileStep kSteps[] = {FileStep::Create, FileStep::Flush, FileStep::Rename,
                           FileStep::KeepAttributes};

class FileFaultTest : public ::testing::Test {
  protected:
    ~FileFaultTest() override {
        for (const FileStep step : kSteps) {
            FailNextFileStep(step, {});
        }
    }

    TempDir dir;
    const fs::path file = dir / "config.cfg";
};

TEST_F(FileFaultTest, FailedStepKeepsTheOldFileAndNamesTheCause) {
    struct Case {
        FileStep step;
        std::error_code error;
        std::string message;
    };
    const std::vector<Case> cases = {
        {FileStep::Create, kDiskFull,
         "Cannot create a temporary file to replace " + Quoted(file) + ": " + kDiskFull.message()},
        {FileStep::Flush, kDiskFull,
         "Cannot flush a temporary file to disk to replace " + Quoted(file) + ": " +
             kDiskFull.message()},
        {FileStep::Rename, kDenied,
         "Cannot rename a temporary file over " + Quoted(file) + ": " + kDenied.message()},
    };
    const std::string old = "Alpha\r\n127.0.0.1\r\n26001\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WriteRawBytes(file, old);
        FailNextFileStep(c.step, c.error);
        try {
            ReplaceLines(file, {"Bravo", "127.0.0.1", "26002"});
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(ReadRawBytes(file), old);
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"config.cfg"});
    }
}

TEST_F(FileFaultTest, FaultHitsOnlyTheNextReplace) {
    for (const FileStep step : {FileStep::Create, FileStep::Flush, FileStep::Rename}) {
        WriteRawBytes(file, "old\r\n");
        FailNextFileStep(step, kDiskFull);
        EXPECT_THROW(ReplaceLines(file, {"first"}), FileError);
        ReplaceLines(file, {"second"});
        EXPECT_EQ(ReadRawBytes(file), "second\r\n");
    }
}

TEST_F(FileFaultTest, WithdrawnFaultDoesNotHit) {
    FailNextFileStep(FileStep::Rename, kDenied);
    FailNextFileStep(FileStep::Rename, {});
    ReplaceLines(file, {"new"});
    EXPECT_EQ(ReadRawBytes(file), "new\r\n");
}

// The temporary file's creation never opens what already has its name: a file, or a link to one
// (dangling or not), which it must neither write through nor create at the other end.
TEST_F(FileFaultTest, NewFileNeverOpensAnExistingName) {
    const fs::path taken = dir / "taken.tmp";
    const fs::path victim = dir / "victim.txt";
    WriteRawBytes(taken, "someone else's");
    std::vector<fs::path> names = {taken};
    std::error_code noLinks;
    fs::create_symlink(victim, dir / "dangling.tmp", noLinks);
    if (!noLinks) {
        names.push_back(dir / "dangling.tmp");
    }
    for (const fs::path& name : names) {
        SCOPED_TRACE(name.string());
        std::error_code ec;
        std::FILE* stream = CreateNewFile(name, ec);
        EXPECT_EQ(stream, nullptr);
        if (stream != nullptr) {
            std::fclose(stream);
        }
        EXPECT_EQ(ec, std::errc::file_exists);
    }
    EXPECT_EQ(ReadRawBytes(taken), "someone else's");
    EXPECT_FALSE(fs::exists(victim));

    std::error_code ec;
    std::FILE* fresh = CreateNewFile(dir / "fresh.tmp", ec);
    ASSERT_NE(fresh, nullptr) << ec.message();
    std::fclose(fresh);
}

}  // namespace
}  // namespace tallyhawk
