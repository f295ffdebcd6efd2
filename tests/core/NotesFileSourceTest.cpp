// players.notes through the notes' seam: what the window saves is what it finds again, the
// watch sees the watched notes only, and another copy's change is still the admin's choice.
#include "notes/NotesFileSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/FakeView.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

// Handed in as the question wherever no conflict is expected. ADD_FAILURE does not leave the
// function, so an answer must still be returned.
const auto kNeverAsked = [](const std::optional<Note>&) -> std::optional<NoteChoice> {
    ADD_FAILURE() << "asked without a change by another";
    return std::nullopt;
};

TEST(NotesFileSourceTest, WhatIsSavedIsFoundAndWatched) {
    TempDir dir;
    FakeView view;
    // Held by the base type, so the calls below go through the interface the window uses.
    const std::unique_ptr<NotesSource> notes =
        std::make_unique<NotesFileSource>(dir / "players.notes", view);
    const Note rusty{NoteKind::Name, "Rusty", true, "teamkills\nsame PC?"};
    const Note flat{NoteKind::Address, "192.0.2.14", false, "shared flat"};
    // An empty first argument means that the box opened on no note. The file has none either, so
    // nothing is asked.
    EXPECT_TRUE(notes->SaveEdited(std::nullopt, rusty, kNeverAsked));
    EXPECT_TRUE(notes->SaveEdited(std::nullopt, flat, kNeverAsked));

    // Saved as "Rusty" and found as "RUSTY": case does not count in a name.
    const std::optional<Note> found = notes->Find(NoteKind::Name, "RUSTY");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Text, rusty.Text);
    EXPECT_TRUE(found->Watched);
    const std::vector<NoteEntry> thread = notes->Thread(NoteKind::Address, "192.0.2.14");
    ASSERT_EQ(thread.size(), 1u);
    EXPECT_EQ(thread[0].Text, "shared flat");
    EXPECT_TRUE(notes->Thread(NoteKind::Name, "Nobody").empty());

    const WatchNotes watch = notes->Watch();
    // The watch's index folds more than case: "rüsty" with its umlaut still meets the note on
    // "Rusty".
    EXPECT_NE(watch.Index.Name("rüsty"), nullptr);
    EXPECT_EQ(watch.Index.Address("192.0.2.14"), nullptr);  // noted, not watched
    EXPECT_EQ(watch.Unreadable.Total, 0u);
}

TEST(NotesFileSourceTest, AnotherCopysChangeIsTheAdminsChoice) {
    TempDir dir;
    FakeView view;
    NotesFileSource notes(dir / "players.notes", view);
    const Note opened{NoteKind::Name, "Rusty", false, "camps"};
    ASSERT_TRUE(notes.SaveEdited(std::nullopt, opened, kNeverAsked));
    // This save plays the other copy. It starts from the note the file holds, so it raises no
    // question, but it leaves opened out of date for the save below.
    ASSERT_TRUE(
        notes.SaveEdited(opened, Note{NoteKind::Name, "Rusty", true, "theirs"}, kNeverAsked));
    int asked = 0;
    const auto keepBoth = [&](const std::optional<Note>& theirs) -> std::optional<NoteChoice> {
        ++asked;
        EXPECT_EQ(theirs->Text, "theirs");
        return NoteChoice::Both;
    };
    // The box still believes in "camps" while the file says "theirs", and that difference is what
    // calls keepBoth.
    EXPECT_TRUE(notes.SaveEdited(opened, Note{NoteKind::Name, "Rusty", false, "mine"}, keepBoth));
    EXPECT_EQ(asked, 1);
    // Both texts are kept, the file's first and the box's after a line break.
    EXPECT_EQ(notes.Find(NoteKind::Name, "Rusty")->Text, "theirs\nmine");
}

}  // namespace
}  // namespace tallyhawk
