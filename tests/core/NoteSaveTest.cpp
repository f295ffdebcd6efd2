// A note saved from its box: written when the file's note is still the one the box opened on,
// else the admin chooses (his, theirs, both); a save that fails writes nothing and says so.
#include <gtest/gtest.h>

#include <string>

#include "files/FileError.h"
#include "notes/NotesFile.h"
#include "os/FileFault.h"
#include "support/FakeView.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

const Note kOpened{NoteKind::Name, "Rusty", true, "teamkills"};
const Note kTheirs{NoteKind::Name, "Rusty", true, "teamkills, camps"};
const Note kMine{NoteKind::Name, "rusty", false, "teamkills; banned once"};

std::optional<Note> InFile(const fs::path& file) {
    return LoadNotes(file).Find(NoteKind::Name, "Rusty");
}

TEST(NoteSaveTest, AChangeSinceTheBoxOpenedIsTheAdminsChoice) {
    const struct {
        const char* what;
        std::optional<NoteChoice> choice;
        bool saved;
        std::optional<Note> kept;
    } cases[] = {
        {"mine", NoteChoice::Mine, true, Note{NoteKind::Name, "Rusty", false, kMine.Text}},
        {"theirs", NoteChoice::Theirs, true, kTheirs},
        {"both", NoteChoice::Both, true,
         Note{NoteKind::Name, "Rusty", true, kTheirs.Text + "\n" + kMine.Text}},
        {"back to the box", std::nullopt, false, kTheirs},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path file = dir / "players.notes";
        FakeView view;
        SaveNote(file, kOpened, view);
        SaveNote(file, kTheirs, view);  // another copy, while the box is open
        std::vector<std::optional<Note>> asked;
        const auto ask = [&](const std::optional<Note>& theirs) {
            asked.push_back(theirs);
            return c.choice;
        };
        EXPECT_EQ(SaveEditedNote(file, kOpened, kMine, view, ask), c.saved) << c.what;
        ASSERT_EQ(asked.size(), 1u) << c.what;
        EXPECT_EQ(asked[0]->Text, kTheirs.Text) << c.what;
        const std::optional<Note> kept = InFile(file);
        ASSERT_TRUE(kept.has_value()) << c.what;
        EXPECT_EQ(kept->Key, c.kept->Key) << c.what;
        EXPECT_EQ(kept->Text, c.kept->Text) << c.what;
        EXPECT_EQ(kept->Watched, c.kept->Watched) << c.what;
    }
}

TEST(NoteSaveTest, AnUnchangedNoteIsSavedWithoutAQuestion) {
    TempDir dir;
    const fs::path file = dir / "players.notes";
    FakeView view;
    int asked = 0;
    const auto ask = [&](const std::optional<Note>&) {
        ++asked;
        return std::optional<NoteChoice>(NoteChoice::Theirs);
    };
    EXPECT_TRUE(SaveEditedNote(file, std::nullopt, kOpened, view, ask)) << "a new note";
    EXPECT_TRUE(SaveEditedNote(file, kOpened, kMine, view, ask));
    EXPECT_EQ(InFile(file)->Text, kMine.Text);
    // Taken away meanwhile by another copy: that is a change too.
    SaveNote(file, {NoteKind::Name, "Rusty", false, ""}, view);
    EXPECT_TRUE(SaveEditedNote(file, kMine, kOpened, view, ask));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(InFile(file).has_value()) << "theirs: taken away";
    // The same edit made by both copies needs no answer.
    SaveNote(file, kTheirs, view);
    EXPECT_TRUE(SaveEditedNote(file, kOpened, kTheirs, view, ask));
    EXPECT_EQ(asked, 1);
}

// A full disk at the rename: nothing changes in the file and the failure leaves with its cause.
TEST(NoteSaveTest, AFailedSaveWritesNothing) {
    TempDir dir;
    const fs::path file = dir / "players.notes";
    FakeView view;
    SaveNote(file, kOpened, view);
    const std::string before = ReadRawBytes(file);
    FailNextFileStep(FileStep::Rename, std::make_error_code(std::errc::no_space_on_device));
    const auto never = [](const std::optional<Note>&) -> std::optional<NoteChoice> {
        ADD_FAILURE() << "asked";
        return std::nullopt;
    };
    EXPECT_THROW(SaveEditedNote(file, kOpened, kMine, view, never), FileError);
    EXPECT_EQ(ReadRawBytes(file), before);
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::vector<std::string>{"players.notes", "players.notes.lock"}));
    EXPECT_TRUE(SaveEditedNote(file, kOpened, kMine, view, never)) << "the fault was once";
}

}  // namespace
}  // namespace tallyhawk
