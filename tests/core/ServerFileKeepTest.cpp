// What a rewrite of config.cfg keeps of the old file: its permission bits and owner, a link
// that names it, and a rewrite that works where the folder takes no new file. Tests run as
// root, which permission bits do not stop: the read-only folder is tried by a child process
// running as nobody, and as root through an immutable folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "program/Handlers.h"
#include "serverlist/ServerListActions.h"
#include "support/FakeView.h"
#include "support/FileFaults.h"
#include "support/FileSharing.h"
#include "support/ServerListTexts.h"
#include "support/TempDir.h"

#ifdef __linux__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

const std::string kOld = "A\r\nha\r\n1\r\nB\r\nhb\r\n2\r\nC\r\nhc\r\n3\r\n";
const std::string kWithoutB = "A\r\nha\r\n1\r\nC\r\nhc\r\n3\r\n";

// Button4 on entry B after a start; gives what was shown, or the failure.
std::string RemoveB(const fs::path& file) {
    return ShownByRemoving(file, 1);
}

// Button3 with entry N; gives what was shown, or the failure.
std::string AddN(const fs::path& file) {
    return ShownByAdding(file, {"N", "hn", "9"});
}

TEST(ServerFileKeepTest, PermissionBitsAndOwnerStay) {
#ifdef __linux__
    TempDir dir;
    const fs::path file = dir / "config.cfg";
    const std::vector<unsigned> modes = {0600, 0640, 0604, 0444, 0660, 04750};
    for (const unsigned mode : modes) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        WriteRawBytes(file, kOld);
        const bool given = ::chown(file.c_str(), kNobody, kNobody) == 0;  // root only
        fs::permissions(file, static_cast<fs::perms>(mode));
        EXPECT_EQ(RemoveB(file), kServerRemoved);
        EXPECT_EQ(ReadRawBytes(file), kWithoutB);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        if (given) {
            EXPECT_EQ(info.st_uid, kNobody);
            EXPECT_EQ(info.st_gid, kNobody);
        }
    }
#else
    GTEST_SKIP() << "permission bits and owners as on Linux";
#endif
}

TEST(ServerFileKeepTest, LinkStaysALinkAndTheFileItNamesIsRewritten) {
    TempDir dir;
    const fs::path link = dir / "config.cfg";
    const fs::path real = dir / "real" / "servers.cfg";
    fs::create_directory(dir / "real");
    WriteRawBytes(real, kOld + "\x1a");
    std::error_code noLinks;
    fs::create_symlink("other.cfg", link, noLinks);  // a link to a link
    if (noLinks) {
        GTEST_SKIP() << "no symbolic links here: " << noLinks.message();
    }
    fs::create_symlink("real/servers.cfg", dir / "other.cfg");

    EXPECT_EQ(RemoveB(link), kServerRemoved);
    EXPECT_EQ(AddN(link), kServerAdded);  // through the rewrite too, for the Ctrl-Z
    EXPECT_EQ(fs::read_symlink(link), "other.cfg");
    EXPECT_EQ(fs::read_symlink(dir / "other.cfg"), "real/servers.cfg");
    EXPECT_EQ(ReadRawBytes(real), kWithoutB + "N\r\nhn\r\n9\r\n\x1a");
    EXPECT_EQ(FolderEntries(dir.Path()),
              (Names{"config.cfg", "config.cfg.lock", "other.cfg", "real"}));
    EXPECT_EQ(FolderEntries(dir / "real"), (Names{"servers.cfg"}));
}

// A folder that takes no new file, holding a writable config.cfg. Runs work there and gives
// what it returned; nothing where no such folder can be made.
std::optional<std::string> InClosedFolder(bool asNobody, const TempDir& dir,
                                          const std::function<std::string()>& work) {
#ifdef __linux__
    if (asNobody) {
        if (::chown(dir.Path().c_str(), kNobody, kNobody) != 0 ||
            ::chown((dir / "config.cfg").c_str(), kNobody, kNobody) != 0) {
            return std::nullopt;
        }
        fs::permissions(dir.Path(), static_cast<fs::perms>(0555));
        return RunAsNobody(work);
    }
    if (!SetImmutable(dir.Path(), true)) {
        return std::nullopt;
    }
    const std::string result = work();
    SetImmutable(dir.Path(), false);
    return result;
#else
    (void)asNobody;
    (void)dir;
    (void)work;
    return std::nullopt;
#endif
}

struct ClosedFolderCase {
    const char* name;
    std::string before;
    std::function<std::string(const fs::path&)> action;
    std::string shown;
    std::string after;
};

TEST(ServerFileKeepTest, FolderThatTakesNoNewFileStillGetsTheChange) {
    const std::string ctrlZ = kOld + "\x1a" + "after\r\n";
    const std::vector<ClosedFolderCase> cases = {
        {"removal", kOld + "\r\n\r\n\r\n", RemoveB, kServerRemoved, kWithoutB + "\r\n\r\n\r\n"},
        {"addition before a Ctrl-Z", ctrlZ, AddN, kServerAdded,
         kOld + "N\r\nhn\r\n9\r\n\x1a" + "after\r\n"},
    };
    for (const bool asNobody : {true, false}) {
        for (const ClosedFolderCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (asNobody ? ", as nobody" : ", immutable folder"));
            TempDir dir;
            const fs::path file = dir / "config.cfg";
            WriteRawBytes(file, c.before);
            const auto shown = InClosedFolder(asNobody, dir, [&] { return c.action(file); });
            if (!shown) {
                GTEST_SKIP() << "no folder that takes no new file here";
            }
            EXPECT_EQ(*shown, c.shown);
            EXPECT_EQ(ReadRawBytes(file), c.after);
            EXPECT_EQ(FolderEntries(dir.Path()), Names{"config.cfg"});
        }
    }
}

// The disk fails part-way through rewriting in place: the old bytes are written back.
TEST(ServerFileKeepTest, FailedRewriteInPlaceWritesTheOldBytesBack) {
    const std::string ctrlZ = kOld + "\x1a" + "after\r\n";
    struct Case {
        const char* name;
        std::string before;
        std::function<std::string(const fs::path&)> action;
        std::size_t limit;
    };
    const std::vector<Case> cases = {
        {"removal", kOld, RemoveB, 10},
        {"addition before a Ctrl-Z", ctrlZ, AddN, ctrlZ.size() + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "config.cfg";
        WriteRawBytes(file, c.before);
        const auto shown = InClosedFolder(true, dir, [&] {
#ifdef __linux__
            FileSizeLimit limit(c.limit);
#endif
            return c.action(file);
        });
        if (!shown) {
            GTEST_SKIP() << "no child process as nobody here";
        }
        EXPECT_EQ(*shown, "error: Cannot create a temporary file to replace " + Quoted(file) +
                              " (" + ErrorText(EACCES) + "), and rewriting " + Quoted(file) +
                              " in place failed: " + ErrorText(EFBIG) +
                              "; its old content was written back");
        EXPECT_EQ(ReadRawBytes(file), c.before);
        EXPECT_EQ(FolderEntries(dir.Path()), Names{"config.cfg"});
    }
}

// Neither a temporary file nor the file itself may be written: refused as an addition is.
TEST(ServerFileKeepTest, FolderAndFileThatTakeNoChangeAreReported) {
#ifdef __linux__
    TempDir dir;
    const fs::path file = dir / "config.cfg";
    WriteRawBytes(file, kOld);  // stays root's, 0644
    ASSERT_EQ(::chown(dir.Path().c_str(), kNobody, kNobody), 0);
    fs::permissions(dir.Path(), static_cast<fs::perms>(0555));
    const auto shown = RunAsNobody([&] { return RemoveB(file); });
    if (!shown) {
        GTEST_SKIP() << "no child process as nobody here";
    }
    EXPECT_EQ(*shown, "error: Cannot open " + Quoted(file) + " for writing: " + ErrorText(EACCES));
    EXPECT_EQ(ReadRawBytes(file), kOld);
    EXPECT_EQ(FolderEntries(dir.Path()), Names{"config.cfg"});
#else
    GTEST_SKIP() << "needs a child process as another user";
#endif
}

}  // namespace
}  // namespace tallyhawk
