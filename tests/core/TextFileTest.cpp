/*
 * Checks reading, writing, appending, replacing and deleting text files against real files in a
 * temporary folder. Files are prepared and inspected as raw bytes, so a mistake in the line reader
 * cannot hide one in the writer. Failures are provoked by missing paths, folders, devices, a size
 * limit or an injected fault. They must arrive as a FileError whose whole message is compared, and
 * the replace tests also list the folder to see that no temporary file stays behind.
 */
#include "serverlist/TextFile.h"

#include <gtest/gtest.h>

#include "os/FileFault.h"

#include <cerrno>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "support/FileFaults.h"
#include "support/FolderErrors.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so no test sees another's files. dir must stay
// declared before file, whose path is made from it.
class TextFileTest : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path file = dir / "config.cfg";
};

TEST_F(TextFileTest, ReadsLinesByTheirBreaks) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    // CR characters are dropped and LF ends a line, so a, CR, b reads as ab, and CRs alone after
    // the last break make no line. Ctrl-Z (0x1A) ends the reading: in a, break, b, Ctrl-Z, c the
    // result is a and b. The literals are split after \x1A because a hex escape takes in all hex
    // digits that follow, and a, b and c are such digits.
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"one CR LF line", "a\r\n", {"a"}},
        {"mixed breaks", "a\nb\r\nc\n", {"a", "b", "c"}},
        {"lone CR dropped", "a\rb\r\nc\r", {"ab", "c"}},
        {"CR before CR LF", "a\r\r\nb", {"a", "b"}},
        {"no final break", "a\r\nb", {"a", "b"}},
        {"only CRs after the last break", "a\r\n\r\r", {"a"}},
        {"empty lines kept", "\r\n\na\r\n\r\n", {"", "", "a", ""}},
        {"Ctrl-Z inside a line", std::string("a\r\nb\x1A") + "c\r\nd\r\n", {"a", "b"}},
        {"Ctrl-Z after a break", std::string("a\r\n\x1A") + "b\r\n", {"a"}},
        {"Ctrl-Z first", std::string("\x1A") + "a\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRawBytes(file, c.bytes);
        EXPECT_EQ(ReadLines(file), c.lines);
    }
}

TEST_F(TextFileTest, WritesEveryLineWithCrLfAndTruncates) {
    // The old content is longer than the new, so bytes left over from it would show in the
    // comparison.
    WriteRawBytes(file, "old content that is longer than the new one\r\n");
    WriteLines(file, {"a", "", "b c"});
    EXPECT_EQ(ReadRawBytes(file), "a\r\n\r\nb c\r\n");

    // No lines give an empty file, not a single break.
    WriteLines(file, {});
    EXPECT_EQ(ReadRawBytes(file), "");
}

TEST_F(TextFileTest, KeepsEveryByteButBreaksAndCtrlZ) {
    std::string high;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        high += static_cast<char>(byte);
    }
    std::string low;
    for (int byte = 0x00; byte < 0x80; ++byte) {
        // CR, LF and Ctrl-Z (26) shape how a file is read and cannot come back as content. The
        // other 125 low bytes, NUL among them, must survive the round trip.
        if (byte != '\r' && byte != '\n' && byte != 26) {
            low += static_cast<char>(byte);
        }
    }
    const Lines lines = {high, low, "  blanks kept  "};

    WriteLines(file, lines);
    // The raw check comes before the read, so bytes changed in writing and changed back in reading
    // would still be noticed.
    EXPECT_EQ(ReadRawBytes(file), high + "\r\n" + low + "\r\n" + "  blanks kept  \r\n");
    EXPECT_EQ(ReadLines(file), lines);
}

TEST_F(TextFileTest, AppendAddsTheBytesAtTheEnd) {
    AppendBytes(file, "n\r\n");  // a missing file is created
    AppendBytes(file, "");
    AppendBytes(file, "m");
    AppendBytes(file, "\r\nx\x1a");
    // Nothing is put between the pieces: m gets its break only from the next call, the empty
    // append leaves no trace, and Ctrl-Z is stored like other bytes.
    EXPECT_EQ(ReadRawBytes(file), "n\r\nm\r\nx\x1a");
}

TEST_F(TextFileTest, ReplaceWritesTheNewContentAndLeavesNoTemporaryFile) {
    WriteRawBytes(file, "a\r\nb\r\nc\r\nd\r\n");
    ReplaceLines(file, {"x", "y"});
    EXPECT_EQ(ReadRawBytes(file), "x\r\ny\r\n");
    // With the target as the only entry, the temporary file has been renamed or removed.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"config.cfg"}));
}

TEST_F(TextFileTest, ReplaceCreatesAMissingFile) {
    ReplaceLines(file, {"x"});
    EXPECT_EQ(ReadRawBytes(file), "x\r\n");
}

// Its name is fresh each time, so nothing in the folder can be in its way: the failure is
// injected (os/FileFault.h).
TEST_F(TextFileTest, ReplaceThatCannotCreateItsTemporaryFileLeavesTheOldFile) {
    // The last line has no break, so even reading the old lines and writing them back would change
    // the bytes and fail the test.
    const std::string old = "name\r\nhost\r\n26001\r\nno break at end";
    WriteRawBytes(file, old);
    FailNextFileStep(FileStep::Create, std::make_error_code(std::errc::no_space_on_device));
    try {
        ReplaceLines(file, {"x", "y", "z"});
        FAIL() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create a temporary file to replace " +
                                             Quoted(file) + ": " + ErrorText(ENOSPC));
    }
    EXPECT_EQ(ReadRawBytes(file), old);
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"config.cfg"}));
}

// Names already taken are passed over; a refused one rewrites the file in place.
TEST_F(TextFileTest, ReplaceWhoseTemporaryNameIsTakenOrRefusedStillReplaces) {
    for (const std::errc error : {std::errc::file_exists, std::errc::permission_denied}) {
        SCOPED_TRACE(std::make_error_code(error).message());
        // Longer than the new content, so a rewrite in place has to cut the file short as well.
        WriteRawBytes(file, "old\r\nlonger than the new\r\n");
        FailNextFileStep(FileStep::Create, std::make_error_code(error));
        ReplaceLines(file, {"x"});
        EXPECT_EQ(ReadRawBytes(file), "x\r\n");
        EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"config.cfg"}));
    }
}

TEST_F(TextFileTest, ReplaceThatCannotRenameRemovesItsTemporaryFile) {
    // The target is a folder with content, so the rename over it fails after the write.
    fs::create_directory(file);
    WriteRawBytes(file / "inside", "kept");

    try {
        ReplaceLines(file, {"x"});
        FAIL() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot rename a temporary file over " + Quoted(file) +
                                             ": " + RenameOverFolderErrorText());
    }
    // The one entry left is the folder that stands at the target's name.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"config.cfg"}));
    EXPECT_EQ(ReadRawBytes(file / "inside"), "kept");
}

TEST_F(TextFileTest, FailuresNameTheFileAndTheCause) {
    const fs::path missing = dir / "missing.cfg";
    const fs::path folder = dir / "folder";
    fs::create_directory(folder);
    const fs::path inMissingFolder = dir / "no-such-folder" / "config.cfg";
    struct Case {
        const char* name;
        std::function<void()> action;
        std::string message;
    };
    // The messages tell apart a path that is a folder, refused in plain words when read or
    // appended to, from one the system refused, which ends in the system's error text.
    const std::vector<Case> cases = {
        {"read missing", [&] { ReadLines(missing); },
         "Cannot open " + Quoted(missing) + " for reading: " + ErrorText(ENOENT)},
        {"read folder", [&] { ReadLines(folder); }, Quoted(folder) + " is a folder; not read"},
        {"write in missing folder", [&] { WriteLines(inMissingFolder, {"a"}); },
         "Cannot open " + Quoted(inMissingFolder) + " for writing: " + ErrorText(ENOENT)},
        {"append to folder", [&] { AppendBytes(folder, "a"); },
         Quoted(folder) + " is a folder; not written"},
        {"delete missing", [&] { DeleteTextFile(missing); },
         "Cannot delete " + Quoted(missing) + ": " + ErrorText(ENOENT)},
        {"delete folder", [&] { DeleteTextFile(folder); },
         "Cannot delete " + Quoted(folder) + ": " + ErrorText(EISDIR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.action();
            // ADD_FAILURE records the failure and goes on, so the cases after it still run, where
            // FAIL would leave the test.
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Neither the append nor the delete may have harmed the folder.
    EXPECT_TRUE(fs::is_directory(folder));
}

// A device is never written to; a write that fails part-way names the file and the cause.
TEST_F(TextFileTest, WriteToADeviceIsRefusedAndAFailedWriteNamesTheFile) {
    const fs::path full = "/dev/full";
    // Systems without this device skip the block. On Linux a write to it fails with a full-disk
    // error, so the message about a device shows that the refusal came before any write.
    if (fs::exists(full)) {
        const std::string refused = Quoted(full) + " is a device; not written";
        const std::vector<std::function<void()>> actions = {
            [&] { WriteLines(full, {"a"}); },
            [&] { AppendBytes(full, "a"); },
        };
        for (const auto& action : actions) {
            try {
                action();
                ADD_FAILURE() << "no FileError";
            } catch (const FileError& e) {
                EXPECT_EQ(std::string(e.what()), refused);
            }
        }
    }
#ifdef __linux__
    try {
        // The line with its break is five bytes, over the limit of 2. The limit object lives only
        // inside the try block, so it is gone before the handler runs.
        const FileSizeLimit limit(2);
        WriteLines(file, {"abc"});
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write " + Quoted(file) + ": " + ErrorText(EFBIG));
    }
#endif
}

TEST_F(TextFileTest, ExistsAndDelete) {
    EXPECT_FALSE(FileExists(file));
    WriteLines(file, {"a"});
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.Path())) << "a folder is not a file";

    DeleteTextFile(file);
    // Asks the file system directly, so the check does not lean on FileExists.
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace tallyhawk
