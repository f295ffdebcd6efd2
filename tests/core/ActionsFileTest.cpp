// actions.cfg on disk: nothing made on its own, edits written back whole with comments and
// unreadable lines kept, and a failed write leaves the old file as it was.
#include "actions/ActionsFile.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "files/FileError.h"
#include "support/FakeView.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// Has \r\n line ends and a third line without a tab, so a rewrite must show that both survive; its
// size also sets the limit in the full disk test.
const std::string kOld =
    "# mine\r\n&Kick\tsv kick {number}\r\nkick them all\r\n&Warn\tsay {name}: {reason}\r\n";

TEST(ActionsFileTest, NoFileNoActionsAndNothingMade) {
    TempDir dir;
    const fs::path file = ActionsFileFor(dir / "config.cfg");
    EXPECT_EQ(file, dir / "actions.cfg");
    EXPECT_TRUE(LoadActions(file).Actions().empty());
    // symlink_status does not follow a link, so even a dangling link at the name would count as
    // something made.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
}

TEST(ActionsFileTest, EditsAreWrittenBackWithEverythingElseInPlace) {
    TempDir dir;
    const fs::path file = dir / "actions.cfg";
    WriteRawBytes(file, kOld);
    ActionsText text = LoadActions(file);
    ASSERT_EQ(text.Unreadable().size(), 1u);
    // Line numbers start at one and count comment lines too: "# mine" is 1, Kick is 2 and "kick
    // them all" is 3.
    EXPECT_EQ(text.Unreadable()[0].Number, 3);
    // Positions count readable actions only, so 1 is Warn although an unreadable line stands
    // between the two. The line added next must end in \r\n like the rest of the file.
    text.Swap(0, 1);
    text.Add({"&Ban", "sv ban {ip} {minutes}"});
    FakeView view;
    SaveActions(file, text, view);
    EXPECT_EQ(ReadRawBytes(file),
              "# mine\r\n&Warn\tsay {name}: {reason}\r\nkick them all\r\n&Kick\tsv kick "
              "{number}\r\n&Ban\tsv ban {ip} {minutes}\r\n");
    EXPECT_EQ(LoadActions(file).Actions(), text.Actions());
}

TEST(ActionsFileTest, ANewFileStartsWithExamplesAndNoAction) {
    TempDir dir;
    const fs::path file = dir / "actions.cfg";
    FakeView view;
    SaveActions(file, ExampleActions(), view);
    const ActionsText read = LoadActions(file);
    EXPECT_TRUE(read.Actions().empty()) << "the examples must be adapted first";
    EXPECT_TRUE(read.Unreadable().empty());
    // The example stands behind "# ", so it is read as a comment and gives neither an action nor
    // an unreadable line.
    EXPECT_NE(ReadRawBytes(file).find("# &Kick\tsv kick {number}\n"), std::string::npos);
#ifndef _WIN32
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
#endif
}

TEST(ActionsFileTest, AFullDiskLeavesTheOldFileWhole) {
#ifdef __linux__
    TempDir dir;
    const fs::path file = dir / "actions.cfg";
    WriteRawBytes(file, kOld);
    ActionsText text = LoadActions(file);
    // The 4096 extra characters push the new text far beyond the limit set below, which allows the
    // old size and ten bytes more, so the save cannot complete.
    text.Add({"&Ban", "sv ban {ip} " + std::string(4096, 'x')});
    FakeView view;
    {
        const FileSizeLimit full(kOld.size() + 10);
        ASSERT_TRUE(full.Active());
        EXPECT_THROW(SaveActions(file, text, view), FileError);
    }
    EXPECT_EQ(ReadRawBytes(file), kOld);
    // The lock file may stay, but no partly written copy may be left beside it.
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::vector<std::string>{"actions.cfg", "actions.cfg.lock"}));
#else
    GTEST_SKIP() << "a file size limit as on Linux";
#endif
}

TEST(ActionsFileTest, APlantedLinkIsNeverReadNorWrittenThrough) {
    TempDir dir;
    const fs::path file = dir / "actions.cfg";
    WriteRawBytes(dir / "elsewhere", "secret\tsay {name}\n");
    std::error_code noLinks;
    // The overload with an error code reports a system that refuses links instead of throwing, so
    // the test can skip there.
    fs::create_symlink(dir / "elsewhere", file, noLinks);
    if (noLinks) {
        GTEST_SKIP() << "no symbolic links here: " << noLinks.message();
    }
    EXPECT_THROW(LoadActions(file), FileError);
    FakeView view;
    EXPECT_THROW(SaveActions(file, ExampleActions(), view), FileError);
    EXPECT_EQ(ReadRawBytes(dir / "elsewhere"), "secret\tsay {name}\n");
}

// A FIFO or a folder at the name: refused at once, never waited on, and nothing made there.
TEST(ActionsFileTest, AFifoOrAFolderIsRefusedWithoutWaiting) {
#ifdef __linux__
    for (const bool fifo : {true, false}) {
        TempDir dir;
        const fs::path file = dir / "actions.cfg";
        if (fifo) {
            // Opening a FIFO for reading normally waits until a writer comes, and none does here,
            // so a plain open would hang the test.
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            fs::create_directory(file);
        }
        const char* what = fifo ? "is a FIFO" : "is a folder";
        // A try block instead of EXPECT_THROW, since the message must also name what stands at the
        // path.
        try {
            LoadActions(file);
            ADD_FAILURE() << "read through " << what;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        }
        FakeView view;
        EXPECT_THROW(SaveActions(file, ExampleActions(), view), FileError);
        EXPECT_EQ(fs::is_fifo(file), fifo);
        EXPECT_EQ(fs::is_directory(file), !fifo);
    }
#else
    GTEST_SKIP() << "FIFOs as on Linux";
#endif
}

}  // namespace
}  // namespace tallyhawk
