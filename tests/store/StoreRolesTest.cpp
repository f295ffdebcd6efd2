/*
 * Sends plain SQL under reader, moderator and admin logins, so the limits under test are those the
 * database itself enforces. SetUp migrates the schema and stores a note of the owner's, which
 * gives the moderators a row that is not theirs. A forbidden statement shows up in two ways: as an
 * error state when the right is missing, or as zero affected rows when the statement is allowed
 * but the rows belong to another.
 */
#include <gtest/gtest.h>

#include "ScratchStore.h"
#include "store/Migrations.h"

namespace tallyhawk {
namespace {

// PostgreSQL's SQLSTATE for insufficient privilege. Unlike the message text, it does not change
// with the server's language.
constexpr const char* kDenied = "42501";

class StoreRolesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const PgConnection owner(store.OwnerConnection());
        ASSERT_TRUE(MigrateStore(owner, StoreMigrations()).Ok);
        ASSERT_TRUE(owner
                        .Exec("INSERT INTO tallyhawk.notes (subject_kind, subject, "
                              "folded_subject, body) VALUES ('name', 'Ann', 'ann', 'owner')")
                        .Ok());
    }

    // A login of group, connected.
    PgConnection As(const std::string& who, const std::string& group) const {
        // Logins are shared by the whole cluster, so the database name keeps those of different
        // scratch stores apart.
        const std::string user = who + "_" + store.Database();
        return PgConnection(store.ConnectionAs(user, store.MakeLogin(user, group, store.Folder())));
    }

    test::ScratchStore store;
};

TEST_F(StoreRolesTest, ReadersSeeTheHistoryOnly) {
    const PgConnection reader = As("r", "tallyhawk_reader");
    ASSERT_TRUE(reader.Ok()) << reader.Error();
    EXPECT_TRUE(reader.Exec("SELECT count(*) FROM tallyhawk.events").Ok());
    // The admin inserts the same row below, which proves the row valid and the reader's refusal a
    // matter of rights.
    const std::string row =
        "INSERT INTO tallyhawk.events (at, stamp, server_name, server, kind, "
        "number, name, folded_name, team, address, kills, deaths, online, "
        "ordinal) VALUES (now(), 's', 'n', 'h:1', 'join', '1', 'A', 'a', "
        "'IGI', '', '0', '0', '', 0)";
    EXPECT_EQ(reader.Exec(row).State(), kDenied);
    EXPECT_EQ(reader.Exec("SELECT * FROM tallyhawk.notes").State(), kDenied);
    EXPECT_EQ(reader.Exec("SELECT * FROM tallyhawk.actions").State(), kDenied);
    const PgConnection admin = As("a", "tallyhawk_admin");
    EXPECT_TRUE(admin.Exec(row).Ok()) << admin.Exec(row).Error();
}

TEST_F(StoreRolesTest, ModeratorsAddAndChangeOnlyTheirOwn) {
    const PgConnection first = As("m1", "tallyhawk_moderator");
    const PgConnection second = As("m2", "tallyhawk_moderator");
    ASSERT_TRUE(first.Ok()) << first.Error();
    const char* note =
        "INSERT INTO tallyhawk.notes (subject_kind, subject, folded_subject, "
        "body) VALUES ('name', 'Ann', 'ann', $1)";
    ASSERT_TRUE(first.Exec(note, {"first's"}).Ok());
    // The insert named no author, so the login found here was filled in by the database.
    const PgResult author =
        first.Exec("SELECT author FROM tallyhawk.notes WHERE body = $1", {"first's"});
    ASSERT_EQ(author.Rows(), 1);
    EXPECT_EQ(author.Text(0, 0), "m1_" + store.Database());
    // Nobody writes as another.
    EXPECT_EQ(first
                  .Exec("INSERT INTO tallyhawk.notes (subject_kind, subject, folded_subject, "
                        "body, author) VALUES ('name', 'Ann', 'ann', 'x', 'someone')")
                  .State(),
              kDenied);
    // No error but no row either: the owner's and the first moderator's notes both exist, and
    // neither is open to the second.
    EXPECT_EQ(second.Exec("UPDATE tallyhawk.notes SET body = 'changed'").Affected(), 0);
    EXPECT_EQ(second.Exec("DELETE FROM tallyhawk.notes").Affected(), 0);
    // Without a WHERE this still changes just 1 of the 2 notes, the login's own.
    EXPECT_EQ(first.Exec("UPDATE tallyhawk.notes SET body = 'mine, changed'").Affected(), 1);
    // Reading is wider than writing: a moderator sees both notes.
    EXPECT_EQ(second.Exec("SELECT * FROM tallyhawk.notes").Rows(), 2);

    const char* action =
        "INSERT INTO tallyhawk.actions (server, player, command, answer) "
        "VALUES ('127.0.0.1:26001', 'Ann', 'kick 3', 'kicked')";
    ASSERT_TRUE(first.Exec(action).Ok());
    ASSERT_TRUE(first
                    .Exec("INSERT INTO tallyhawk.watch (subject_kind, subject, "
                          "folded_subject, watched) VALUES ('address', '192.0.2.4', "
                          "'192.0.2.4', true)")
                    .Ok());
    // Refused even for rows this login wrote: actions and flags cannot be removed, and a note's
    // author cannot be changed although its body can.
    for (const char* change :
         {"UPDATE tallyhawk.actions SET answer = ''", "DELETE FROM tallyhawk.actions",
          "DELETE FROM tallyhawk.watch", "UPDATE tallyhawk.notes SET author = 'x'"}) {
        EXPECT_EQ(first.Exec(change).State(), kDenied) << change;
    }
    const PgConnection admin = As("a", "tallyhawk_admin");
    // The owner's note and the first moderator's make 2. The single action also shows that the
    // refused statements above left it in place.
    EXPECT_EQ(admin.Exec("DELETE FROM tallyhawk.notes").Affected(), 2);
    EXPECT_EQ(admin.Exec("DELETE FROM tallyhawk.actions").Affected(), 1);
}

}  // namespace
}  // namespace tallyhawk
