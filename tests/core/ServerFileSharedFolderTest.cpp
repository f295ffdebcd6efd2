// config.cfg in a folder other users share, or with more than permission bits on it: nobody
// else can plant a name for a change to write through, a file its user may not write is never
// replaced, and extended attributes and access lists stay with the file. Tests run as root, so
// the users are child processes that drop their privileges.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "os/FileFault.h"
#include "program/Handlers.h"
#include "serverlist/ServerListActions.h"
#include "support/FakeView.h"
#include "support/FileFaults.h"
#include "support/FileSharing.h"
#include "support/ServerListTexts.h"
#include "support/TempDir.h"

#ifdef __linux__
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "A\r\nha\r\n1\r\nB\r\nhb\r\n2\r\nC\r\nhc\r\n3\r\n";

// Button4 on entry B, then Button3 with entry N, each after a start of its own; gives what was
// shown, or the failure, one line each.
std::string RemoveBThenAddN(const fs::path& file) {
    const std::string removed = ShownByRemoving(file, 1);
    return removed + "\n" + ShownByAdding(file, {"N", "hn", "9"}) + "\n";
}

#ifdef __linux__

constexpr unsigned kSharedGroup = 4242;
const User kVictim{4243, 4243, {kSharedGroup}};
const User kOther{kNobody, kNobody, {kSharedGroup}};

struct stat StatOf(const fs::path& file) {
    struct stat info {};
    ::lstat(file.c_str(), &info);
    return info;
}

#endif

// Another member of the shared folder's group plants the names a change might write through,
// as links to a file only the victim may write.
TEST(ServerFileSharedFolderTest, PlantedLinksAreNeverWrittenThrough) {
#ifdef __linux__
    TempDir dir;
    const fs::path shared = dir / "shared";
    const fs::path diary = dir / "diary.txt";
    const fs::path file = shared / "config.cfg";
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), 0, kSharedGroup), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
    WriteRawBytes(diary, "the victim's own\r\n");
    WriteRawBytes(file, kOld + "\x1a" + "notes\r\n");  // the addition is a rewrite too
    for (const fs::path& path : {diary, file}) {
        ASSERT_EQ(::chown(path.c_str(), kVictim.uid, kSharedGroup), 0);
    }
    ASSERT_EQ(::chmod(diary.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);

    const std::vector<std::string> planted = {"config.cfg.tmp", "config.cfg.lock"};
    const auto plant = RunAs(kOther, [&] {
        for (const std::string& name : planted) {
            fs::create_symlink(diary, shared / name);
        }
        return std::string("planted");
    });
    ASSERT_EQ(plant, std::optional<std::string>("planted"));
    const auto shown = RunAs(kVictim, [&] { return RemoveBThenAddN(file); });
    ASSERT_TRUE(shown.has_value());

    EXPECT_EQ(*shown, kServerRemoved + "\n" + kServerAdded + "\n");
    EXPECT_EQ(ReadRawBytes(diary), "the victim's own\r\n");
    EXPECT_EQ(StatOf(diary).st_mode & 07777, 0600u);
    EXPECT_TRUE(S_ISREG(StatOf(file).st_mode)) << "config.cfg is still a file of its own";
    EXPECT_EQ(StatOf(file).st_uid, kVictim.uid);
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0664u);
    EXPECT_EQ(ReadRawBytes(file),
              "A\r\nha\r\n1\r\nC\r\nhc\r\n3\r\nN\r\nhn\r\n9\r\n\x1a"
              "notes\r\n");
    for (const std::string& name : planted) {
        EXPECT_EQ(fs::read_symlink(shared / name), diary) << name;
    }
    EXPECT_EQ(FolderEntries(shared),
              (std::vector<std::string>{"config.cfg", "config.cfg.lock", "config.cfg.tmp"}));
#else
    GTEST_SKIP() << "needs child processes as other users";
#endif
}

// A user who may write the folder but not the file: Remove is refused as Add is, and the file
// keeps its owner. A file the user may write but whose owner a new file cannot keep is
// rewritten in place.
TEST(ServerFileSharedFolderTest, FileItsUserMayNotWriteIsNeverReplaced) {
#ifdef __linux__
    struct Case {
        const char* name;
        unsigned owner;
        unsigned mode;
        std::string shown;
        std::string after;
    };
    TempDir dir;
    const fs::path file = dir / "config.cfg";
    const std::string denied = ErrorText(EACCES);
    const std::vector<Case> cases = {
        {"read-only for its owner", kNobody, 0444,
         "error: Cannot open " + Quoted(file) + " for writing: " + denied +
             "\nerror: Cannot open " + Quoted(file) + " for appending: " + denied + "\n",
         kOld},
        {"another user's, 644", 0, 0644,
         "error: Cannot open " + Quoted(file) + " for writing: " + denied +
             "\nerror: Cannot open " + Quoted(file) + " for appending: " + denied + "\n",
         kOld},
        {"another user's, 666", 0, 0666, kServerRemoved + "\n" + kServerAdded + "\n",
         "A\r\nha\r\n1\r\nC\r\nhc\r\n3\r\nN\r\nhn\r\n9\r\n"},
    };
    ASSERT_EQ(::chown(dir.Path().c_str(), kNobody, kNobody), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        WriteRawBytes(file, kOld);
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        const auto shown = RunAsNobody([&] { return RemoveBThenAddN(file); });
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, c.shown);
        EXPECT_EQ(ReadRawBytes(file), c.after);
        EXPECT_EQ(StatOf(file).st_uid, c.owner);
        EXPECT_EQ(StatOf(file).st_mode & 07777, c.mode);
    }
#else
    GTEST_SKIP() << "needs a child process as another user";
#endif
}

#ifdef __linux__
std::optional<std::string> Attribute(const fs::path& file, const char* name) {
    char value[4096];
    const ssize_t size = ::getxattr(file.c_str(), name, value, sizeof value);
    if (size < 0) {
        return std::nullopt;
    }
    return std::string(value, static_cast<std::size_t>(size));
}
#endif

TEST(ServerFileSharedFolderTest, ExtendedAttributesAndAccessListStay) {
#ifdef __linux__
    TempDir dir;
    const fs::path file = dir / "config.cfg";
    WriteRawBytes(file, kOld);
    const std::string note = "servers of the clan";
    if (::setxattr(file.c_str(), "user.note", note.data(), note.size(), 0) != 0) {
        GTEST_SKIP() << "this file system keeps no user attributes: " << ErrorText(errno);
    }
    const std::string setfacl = "setfacl -m u:" + std::to_string(kNobody) + ":rw " + file.string();
    if (std::system(("command -v setfacl >/dev/null && " + setfacl + " 2>/dev/null").c_str()) !=
        0) {
        GTEST_SKIP() << "no setfacl, or no access lists on this file system";
    }
    const auto acl = Attribute(file, "system.posix_acl_access");
    ASSERT_TRUE(acl.has_value());
    const auto mode = StatOf(file).st_mode & 07777;

    EXPECT_EQ(RemoveBThenAddN(file), kServerRemoved + "\n" + kServerAdded + "\n");
    EXPECT_EQ(ReadRawBytes(file), "A\r\nha\r\n1\r\nC\r\nhc\r\n3\r\nN\r\nhn\r\n9\r\n");
    EXPECT_EQ(Attribute(file, "user.note"), note);
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
    EXPECT_EQ(StatOf(file).st_mode & 07777, mode);
    const auto written = RunAsNobody([&] {
        return RemoveBThenAddN(file);  // the access list lets nobody write it
    });
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, kServerRemoved + "\n" + kServerAdded + "\n");
#else
    GTEST_SKIP() << "extended attributes as on Linux";
#endif
}

// Attributes the new file cannot carry: the file is rewritten in place, so it keeps them (a
// second name of the same file sees the change).
TEST(ServerFileSharedFolderTest, AttributesThatCannotBeCarriedKeepTheFileItself) {
    TempDir dir;
    const fs::path file = dir / "config.cfg";
    WriteRawBytes(file, kOld);
    std::error_code noLinks;
    fs::create_hard_link(file, dir / "same.cfg", noLinks);
    if (noLinks) {
        GTEST_SKIP() << "no hard links here: " << noLinks.message();
    }
    FailNextFileStep(FileStep::KeepAttributes, std::make_error_code(std::errc::not_supported));
    EXPECT_EQ(RemoveBThenAddN(file), kServerRemoved + "\n" + kServerAdded + "\n");
    const std::string now = "A\r\nha\r\n1\r\nC\r\nhc\r\n3\r\nN\r\nhn\r\n9\r\n";
    EXPECT_EQ(ReadRawBytes(file), now);
    EXPECT_EQ(ReadRawBytes(dir / "same.cfg"), now);
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::vector<std::string>{"config.cfg", "config.cfg.lock", "same.cfg"}));
}

}  // namespace
}  // namespace tallyhawk
