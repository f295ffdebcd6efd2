// actions.cfg and players.notes within their limits: a file beyond them is refused with a
// message that names the limit and is never rewritten; one at the limit is read in time, and a
// large one off the caller's thread; the lines that cannot be read are told once per change.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "actions/ActionsFile.h"
#include "actions/MenuActions.h"
#include "files/FileError.h"
#include "notes/NotesFile.h"
#include "notes/WatchPoll.h"
#include "support/FakeView.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(5);

std::string Padded(const std::string& head, std::size_t width) {
    return head + std::string(width > head.size() ? width - head.size() : 0, 'x');
}

// count lines of the given width (line break included) starting "name\tpNNN\tyes\t".
std::string NoteLines(std::size_t count, std::size_t width) {
    std::string bytes = "kind\tname or address\twatched\tnote\n";
    for (std::size_t i = 0; i < count; ++i) {
        bytes += Padded("name\tp" + std::to_string(i) + "\tyes\t", width - 1) + "\n";
    }
    return bytes;
}

std::string ActionLines(std::size_t count, std::size_t width) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += Padded("Say " + std::to_string(i) + "\tsay {name} ", width - 1) + "\n";
    }
    return bytes;
}

std::string Refusal(const fs::path& file, const std::string& limit) {
    return Quoted(file) + " " + limit +
           ", the most the program reads; it was not read and is left as it is.";
}

template <typename Load>
std::string Refused(Load load, const fs::path& file) {
    try {
        load(file);
    } catch (const FileError& e) {
        return e.what();
    }
    return "read";
}

TEST(UserFileLimitsTest, FilesBeyondTheLimitsAreRefusedAndLeftAsTheyAre) {
    TempDir dir;
    const fs::path actions = dir / "actions.cfg";
    const fs::path notes = dir / "players.notes";
    FakeView view;
    const auto loadActions = [](const fs::path& f) { LoadActions(f); };
    const auto loadNotes = [](const fs::path& f) { LoadNotes(f); };

    WriteRawBytes(actions, ActionLines(1001, 40));
    EXPECT_EQ(Refused(loadActions, actions), Refusal(actions, "holds more than 1,000 actions"));
    WriteRawBytes(actions, "# " + std::string(kMostActionsBytes, 'x') + "\n");
    EXPECT_EQ(Refused(loadActions, actions), Refusal(actions, "is larger than 1 MB"));

    WriteRawBytes(notes, NoteLines(kMostNotes + 1, 24));
    EXPECT_EQ(Refused(loadNotes, notes), Refusal(notes, "holds more than 100,000 notes"));
    const std::string many = ReadRawBytes(notes);
    EXPECT_THROW(SaveNote(notes, {NoteKind::Name, "Rusty", true, "x"}, view), FileError);
    EXPECT_EQ(ReadRawBytes(notes), many) << "not rewritten";

    // A sparse file of a gigabyte is refused by its size, without reading it.
    fs::resize_file(notes, std::uintmax_t{1} << 30);
    const auto start = Clock::now();
    EXPECT_EQ(Refused(loadNotes, notes), Refusal(notes, "is larger than 16 MB"));
    EXPECT_THROW(SaveNote(notes, {NoteKind::Name, "Rusty", true, "x"}, view), FileError);
    EXPECT_LT(Clock::now() - start, kDeadline);
    EXPECT_EQ(fs::file_size(notes), std::uintmax_t{1} << 30);
}

TEST(UserFileLimitsTest, FilesAtTheLimitsAreReadInTime) {
    TempDir dir;
    const fs::path actions = dir / "actions.cfg";
    const fs::path notes = dir / "players.notes";
    WriteRawBytes(actions, ActionLines(kMostActions, kMostActionsBytes / kMostActions));
    WriteRawBytes(notes, NoteLines(kMostNotes, kMostNotesBytes / kMostNotes - 1));
    ASSERT_LE(fs::file_size(notes), kMostNotesBytes);
    ASSERT_GT(fs::file_size(notes), kMostNotesBytes - kMostNotesBytes / 50);

    const auto start = Clock::now();
    EXPECT_EQ(LoadActions(actions).Actions().size(), kMostActions);
    const NotesText text = LoadNotes(notes);
    EXPECT_EQ(text.Count(), kMostNotes);
    EXPECT_LT(Clock::now() - start, kDeadline);

    // The last note saved fits; one more would go beyond, and nothing is written.
    FakeView view;
    const std::string before = ReadRawBytes(notes);
    try {
        SaveNote(notes, {NoteKind::Name, "Rusty", true, "x"}, view);
        ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), Quoted(notes) +
                                             " would hold more than 100,000 notes, "
                                             "the most the program reads; the note "
                                             "was not saved.");
    }
    EXPECT_EQ(ReadRawBytes(notes), before);
    SaveNote(notes, {NoteKind::Name, "p7", false, ""}, view);  // one taken away
    EXPECT_EQ(LoadNotes(notes).Count(), kMostNotes - 1);
    EXPECT_LT(Clock::now() - start, 3 * kDeadline);
}

// The menu's read of a large actions.cfg: the caller does not wait for it, the menu says that
// it is reading, and 100,000 lines it cannot read are one report per change of the file.
TEST(UserFileLimitsTest, ALargeActionsFileIsReadAsideAndItsBadLinesToldOncePerChange) {
    TempDir dir;
    const fs::path file = dir / "actions.cfg";
    std::string bytes = "&Kick\tsv kick {number}\n";
    for (int i = 0; i < 100000; ++i) {
        bytes += "no tab\n";
    }
    WriteRawBytes(file, bytes);
    MenuActions menu;
    const auto start = Clock::now();
    MenuActionsLook look = menu.Look(file);
    EXPECT_TRUE(look.Actions.empty());
    EXPECT_EQ(look.Waiting, "Reading actions.cfg\u2026");
    EXPECT_TRUE(look.Told.empty());
    menu.Finish();
    look = menu.Look(file);
    EXPECT_LT(Clock::now() - start, kDeadline);
    EXPECT_EQ(look.Actions, (std::vector<PlayerAction>{{"&Kick", "sv kick {number}"}}));
    EXPECT_TRUE(look.Waiting.empty());
    const std::string told =
        "Player actions: 100000 lines (2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and "
        "99990 more) of " +
        Quoted(file) +
        " cannot be read (line 2: it has no tab between the label and the "
        "command); they are kept as they are.";
    EXPECT_EQ(look.Told, std::vector<std::string>{told});
    EXPECT_TRUE(menu.Look(file).Told.empty()) << "unchanged: neither read nor told again";

    // Changed: the last good read is offered while the new one is on its way, then told again.
    WriteRawBytes(file, bytes + "&Warn\tsay {name}\n");
    look = menu.Look(file);
    EXPECT_EQ(look.Actions.size(), 1u);
    EXPECT_TRUE(look.Waiting.empty());
    menu.Finish();
    look = menu.Look(file);
    EXPECT_EQ(look.Actions.size(), 2u);
    EXPECT_EQ(look.Told, std::vector<std::string>{told});

    // Beyond the limit: told once, and the last good read stays.
    WriteRawBytes(file, bytes + std::string(kMostActionsBytes, '#'));
    menu.Look(file);
    menu.Finish();
    look = menu.Look(file);
    EXPECT_EQ(look.Told,
              std::vector<std::string>{"Player actions: " + Refusal(file, "is larger than 1 MB")});
    EXPECT_EQ(look.Actions.size(), 2u);
    EXPECT_TRUE(menu.Look(file).Told.empty());
}

TEST(UserFileLimitsTest, TheWatchTellsOfBadNotesLinesOncePerChange) {
    TempDir dir;
    const fs::path file = dir / "players.notes";
    std::string bytes = "kind\tname or address\twatched\tnote\nname\tRusty\tyes\tx\n";
    for (int i = 0; i < 3; ++i) {
        bytes += "broken\n";
    }
    WriteRawBytes(file, bytes);
    WatchState watch;
    FakeView view;
    const auto poll = [&] {
        WatchReply(watch, file, view, {"Clan Night", "127.0.0.1:26001"}, {}, nullptr);
    };
    poll();
    poll();
    EXPECT_EQ(view.memos[Control::Memo2],
              std::vector<std::string>{"Watch list: 3 lines (3, 4, 5) of " + Quoted(file) +
                                       " cannot be read; they are kept as they are."});
    WriteRawBytes(file, bytes + "broken\n");
    poll();
    poll();
    ASSERT_EQ(view.memos[Control::Memo2].size(), 2u);
    EXPECT_EQ(view.memos[Control::Memo2][1].substr(0, 30), "Watch list: 4 lines (3, 4, 5, ");
}

}  // namespace
}  // namespace tallyhawk
