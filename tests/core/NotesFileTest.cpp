// players.notes on disk: made only when a note is saved, readable by its owner only, a note
// saved by another copy kept, and nothing planted at the name is read or written through.
#include "notes/NotesFile.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>

#include "files/FileError.h"
#include "support/FakeView.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

// Loading from a missing file gives no notes and must not create it. The existence check uses
// symlink_status, which does not follow links, so even a dangling link at the name would be
// noticed.
TEST(NotesFileTest, ASavedNoteMakesAPrivateFileBesideTheServerList) {
    TempDir dir;
    const fs::path file = NotesFileFor(dir / "config.cfg");
    EXPECT_EQ(file, dir / "players.notes");
    EXPECT_TRUE(LoadNotes(file).Notes().empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));

    FakeView view;
    SaveNote(file, {NoteKind::Name, "Rusty", true, "teamkills"}, view);
    // Changes the file between two saves. The second save must start from what is on disk now, or
    // this line would be lost.
    WriteRawBytes(file, ReadRawBytes(file) + "# by hand\n");  // another copy's or the admin's
    SaveNote(file, {NoteKind::Address, "192.0.2.14", false, "his brother"}, view);
    EXPECT_EQ(ReadRawBytes(file),
              "kind\tname or address\twatched\tnote\n"
              "name\tRusty\tyes\tteamkills\n"
              "# by hand\n"
              "address\t192.0.2.14\tno\this brother\n");
#ifndef _WIN32
    // The mask leaves only the permission bits for owner, group and others, which must be exactly
    // 0600.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
#endif
}

// The link leads to a file with a valid note, so following it would load without error and show up
// as a missing exception. A FIFO has no writer here, so a plain blocking open for reading would
// wait forever.
TEST(NotesFileTest, NothingPlantedAtTheNameIsReadOrWrittenThrough) {
#ifndef _WIN32
    TempDir dir;
    const fs::path file = dir / "players.notes";
    const fs::path elsewhere = dir / "elsewhere";
    WriteRawBytes(elsewhere, "name\tRusty\tyes\tx\n");
    FakeView view;
    const struct {
        const char* what;
        bool (*plant)(const fs::path& at, const fs::path& to);
    } plants[] = {
        {"link",
         [](const fs::path& at, const fs::path& to) {
             fs::create_symlink(to, at);
             return true;
         }},
        {"FIFO",
         [](const fs::path& at, const fs::path&) { return ::mkfifo(at.c_str(), 0600) == 0; }},
    };
    for (const auto& p : plants) {
        ASSERT_TRUE(p.plant(file, elsewhere)) << p.what;
        try {
            LoadNotes(file);
            ADD_FAILURE() << p.what << " read";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), Quoted(file) + " is a " + p.what + "; not read");
        }
        // Saving must be refused as well, and the link's target must keep its bytes.
        EXPECT_THROW(SaveNote(file, {NoteKind::Name, "Kite", true, ""}, view), FileError);
        EXPECT_EQ(ReadRawBytes(elsewhere), "name\tRusty\tyes\tx\n");
        // Removes the link itself, not its target, so the name is free for the next plant and the
        // target stays for comparison.
        fs::remove(file);
    }
#else
    GTEST_SKIP() << "links and FIFOs as on POSIX systems";
#endif
}

}  // namespace
}  // namespace tallyhawk
