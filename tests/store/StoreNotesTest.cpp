// Notes and watch flags in the clan's store: two moderators' notes on one player both kept, in
// order, each with its author; the watch takes the latest flag; a reader is refused in plain words.
#include "store/StoreNotes.h"

#include <gtest/gtest.h>

#include <functional>

#include "ScratchStore.h"
#include "store/Migrations.h"

namespace tallyhawk {
namespace {

// Starts each test on a freshly migrated store. The owner's connection ends with SetUp, so the
// notes are written by logins with a moderator's or a reader's rights and never by the owner.
class StoreNotesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const PgConnection owner(store.OwnerConnection());
        ASSERT_TRUE(MigrateStore(owner, StoreMigrations()).Ok);
    }

    // Roles belong to the whole PostgreSQL cluster, not to one database, so the database name
    // keeps the logins of two scratch stores apart. The tests also expect this full name as a
    // note's author.
    std::string Login(const std::string& who) const { return who + "_" + store.Database(); }
    // A login of group, connected.
    PgConnection As(const std::string& who, const std::string& group) const {
        const std::string user = Login(who);
        return PgConnection(store.ConnectionAs(user, store.MakeLogin(user, group, store.Folder())));
    }

    test::ScratchStore store;
};

TEST_F(StoreNotesTest, TwoModeratorsNotesAreBothKeptInOrder) {
    StoreNotes first(As("m1", "tallyhawk_moderator"));
    StoreNotes second(As("m2", "tallyhawk_moderator"));
    // Handed to SaveEdited as its question about a conflicting note. ADD_FAILURE records the
    // failure without leaving the lambda, which can still return a value.
    const auto never = [](const std::optional<Note>&) -> std::optional<NoteChoice> {
        ADD_FAILURE() << "a store's note replaces none, so nothing is asked";
        return std::nullopt;
    };
    // Both opened the box on no note; neither overwrites the other.
    ASSERT_TRUE(
        first.SaveEdited(std::nullopt, {NoteKind::Name, "Rüsty", false, "teamkills"}, never));
    ASSERT_TRUE(
        second.SaveEdited(std::nullopt, {NoteKind::Name, "rusty", false, "camps; it's"}, never));
    // The quote, tab, newline and SQL would break or change a statement that the text was pasted
    // into. The text has to come back exactly as given.
    first.AddNote(NoteKind::Name, "RUSTY", "banned\tonce\n'; DROP TABLE tallyhawk.notes; --");

    // The notes were written under Rüsty, rusty and RUSTY. All three have to fold to one subject,
    // or the thread would hold fewer than 3.
    const std::vector<NoteEntry> thread = second.Thread(NoteKind::Name, "rusty");
    ASSERT_EQ(thread.size(), 3u);
    const struct {
        std::string author;
        std::string text;
    } expected[] = {{Login("m1"), "teamkills"},
                    {Login("m2"), "camps; it's"},
                    {Login("m1"), "banned\tonce\n'; DROP TABLE tallyhawk.notes; --"}};
    for (std::size_t i = 0; i < thread.size(); ++i) {
        EXPECT_EQ(thread[i].Author, expected[i].author) << i;
        EXPECT_EQ(thread[i].Text, expected[i].text) << i;
        EXPECT_EQ(thread[i].At.size(), 20u) << thread[i].At;
        // Stamps of one length can be compared as text. Equal neighbours pass, and the first entry
        // is compared with an empty string, which sorts before everything.
        EXPECT_LE(i == 0 ? std::string() : thread[i - 1].At, thread[i].At) << i;
    }
    // Find gives the newest note of the thread, here the third, whoever wrote the others.
    const std::optional<Note> found = first.Find(NoteKind::Name, "Rusty");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Text, expected[2].text);
    EXPECT_FALSE(found->Watched);
    EXPECT_FALSE(first.Find(NoteKind::Name, "Nobody").has_value());
}

TEST_F(StoreNotesTest, TheWatchTakesEachSubjectsLatestFlag) {
    StoreNotes first(As("m1", "tallyhawk_moderator"));
    StoreNotes second(As("m2", "tallyhawk_moderator"));
    // Written with a prefix and a port, yet the thread read by the bare address below counts this
    // note, so both are dropped from the subject.
    first.AddNote(NoteKind::Address, "#03 192.0.2.14:26001", "shared flat");
    first.SetWatched(NoteKind::Address, "192.0.2.14", true);
    first.SetWatched(NoteKind::Name, "Rusty", true);
    // The flag belongs to the subject and not to the moderator: this later false overrides the
    // other login's true, and the name leaves the watch.
    second.SetWatched(NoteKind::Name, "rusty", false);
    // A box opened on a watched note and saved with its flag untouched keeps the flag.
    const Note opened{NoteKind::Address, "192.0.2.14", true, "shared flat"};
    ASSERT_TRUE(
        second.SaveEdited(opened, {NoteKind::Address, "192.0.2.14", true, "same PC?"}, nullptr));

    const WatchNotes watch = first.Watch();
    EXPECT_EQ(watch.Index.Name("Rusty"), nullptr);
    // The watch joins the flag with the newest note, so the text is the second moderator's, while
    // the thread keeps both.
    const Note* address = watch.Index.Address("192.0.2.14");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->Text, "same PC?");
    EXPECT_EQ(first.Thread(NoteKind::Address, "192.0.2.14").size(), 2u);

    // A later true brings the name back, and the other spelling shows that flags fold names as
    // notes do.
    second.SetWatched(NoteKind::Name, "RÜSTY", true);
    EXPECT_NE(first.Watch().Index.Name("rusty"), nullptr);
}

TEST_F(StoreNotesTest, AReaderIsRefusedInPlainWords) {
    StoreNotes reader(As("r", "tallyhawk_reader"));
    const struct {
        const char* what;
        std::function<void()> write;
        std::string message;
    } cases[] = {
        {"a note", [&] { reader.AddNote(NoteKind::Name, "Rusty", "teamkills"); },
         "The store refused the note: your role may only read."},
        {"a note from the box",
         [&] {
             // Asks for a note and a flag in one save. The note's refusal is the one reported, and
             // the empty tables checked at the end show that neither half was written.
             reader.SaveEdited(std::nullopt, {NoteKind::Name, "Rusty", true, "x"}, nullptr);
         },
         "The store refused the note: your role may only read."},
        {"a flag", [&] { reader.SetWatched(NoteKind::Name, "Rusty", true); },
         "The store refused the watch flag: your role may only read."},
    };
    for (const auto& c : cases) {
        try {
            c.write();
            // Reached only when the write did not throw. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << c.what << " was not refused";
        } catch (const NotesError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
    // The check needs the owner, because a reader is not allowed to select from the notes.
    const PgConnection owner(store.OwnerConnection());
    EXPECT_EQ(owner.Exec("SELECT * FROM tallyhawk.notes").Rows(), 0);
    EXPECT_EQ(owner.Exec("SELECT * FROM tallyhawk.watch").Rows(), 0);
}

}  // namespace
}  // namespace tallyhawk
