/*
 * Creates and upgrades the store's schema in a scratch database, then looks at the result with
 * separate queries. Two tests go through RunStoreInit with a settings file and check its exit code
 * and its words. The other two call MigrateStore directly, once with a step that fails and once
 * from several threads. One fetches the single values that most of the checks compare.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <sstream>
#include <thread>

#include "ScratchStore.h"
#include "store/Migrations.h"
#include "store/StoreInit.h"
#include "support/TempDir.h"

namespace tallyhawk {
namespace {

std::filesystem::path WriteStoreFile(const TempDir& dir, const std::string& conninfo) {
    const std::filesystem::path file = dir / "store.cfg";
    // The leading comment line makes the reader of the file skip it before it finds the connection
    // string.
    WriteRawBytes(file, "# the clan's store\n" + conninfo + "\n");
    ::chmod(file.c_str(), 0600);
    return file;
}

// Gives the first cell as text, or "-" for a failed query, no rows or a NULL. to_regclass returns
// NULL for a table that does not exist, so "-" also means that the table is absent.
std::string One(const PgConnection& conn, const std::string& sql) {
    const PgResult result = conn.Exec(sql);
    EXPECT_TRUE(result.Ok()) << sql << ": " << result.Error();
    return result.Ok() && result.Rows() > 0 && !result.IsNull(0, 0) ? result.Text(0, 0) : "-";
}

TEST(StoreSchemaTest, InitCreatesTheSchemaOnceAndThenFindsIt) {
    const test::ScratchStore store;
    const TempDir dir;
    const std::filesystem::path file = WriteStoreFile(dir, store.OwnerConnection());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunStoreInit(file, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "The store's schema went from version 0 to 3.\n");
    std::ostringstream again;
    ASSERT_EQ(RunStoreInit(file, again, err), 0) << err.str();
    EXPECT_EQ(again.str(), "The store's schema is at version 3 already.\n");
    const PgConnection conn(store.OwnerConnection());
    for (const char* table : {"events", "notes", "watch", "actions", "schema_version"}) {
        EXPECT_EQ(One(conn, std::string("SELECT to_regclass('tallyhawk.") + table + "')"),
                  std::string("tallyhawk.") + table);
    }
    // One row for each applied step: 3 after the first run, and still 3 because the second run
    // added none.
    EXPECT_EQ(One(conn, "SELECT count(*) FROM tallyhawk.schema_version"), "3");
}

TEST(StoreSchemaTest, AnUnreachableStoreIsOneLineWithoutTheString) {
    const test::ScratchStore store;
    const TempDir dir;
    // A port nothing listens on: the cluster's own, plus one.
    const std::filesystem::path file = WriteStoreFile(
        dir, "host=127.0.0.1 port=" + std::to_string(store.Port() + 1) + " dbname=secretdb");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunStoreInit(file, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("the store cannot be reached"), std::string::npos) << err.str();
    // The database name serves as a marker: finding it in the message would mean that the
    // connection string had been printed.
    EXPECT_EQ(err.str().find("secretdb"), std::string::npos) << err.str();
}

TEST(StoreSchemaTest, AFailedStepLeavesTheVersionBeforeIt) {
    const test::ScratchStore store;
    const PgConnection conn(store.OwnerConnection());
    ASSERT_TRUE(conn.Ok()) << conn.Error();
    // The real first step, then one that creates a table and fails on its second statement, so
    // there is something to undo.
    const std::array steps{StoreMigrations()[0], Migration{2,
                                                           "CREATE TABLE tallyhawk.half (x int);\n"
                                                           "SELECT * FROM tallyhawk.nowhere;"}};
    const MigrationOutcome outcome = MigrateStore(conn, steps);
    EXPECT_FALSE(outcome.Ok);
    EXPECT_EQ(outcome.From, 0);
    // To names the last step that was completed, not the one that was tried.
    EXPECT_EQ(outcome.To, 1);
    EXPECT_NE(outcome.Problem.find("step 2"), std::string::npos) << outcome.Problem;
    // The table created before the error is gone as well: a step takes effect as a whole or not at
    // all.
    EXPECT_EQ(One(conn, "SELECT to_regclass('tallyhawk.half')"), "-");
    EXPECT_EQ(One(conn, "SELECT max(version) FROM tallyhawk.schema_version"), "1");
}

TEST(StoreSchemaTest, CopiesStartedTogetherMigrateOnce) {
    const test::ScratchStore store;
    // Each thread writes only its own element and the main thread reads after the joins, so no
    // lock is needed.
    std::array<MigrationOutcome, 4> outcomes;
    std::vector<std::thread> copies;
    for (MigrationOutcome& outcome : outcomes) {
        copies.emplace_back([&store, &outcome] {
            // Opened inside the thread, because one PostgreSQL connection must not be used by
            // several threads at the same time.
            const PgConnection conn(store.OwnerConnection());
            outcome = MigrateStore(conn, StoreMigrations());
        });
    }
    for (std::thread& copy : copies) {
        copy.join();
    }
    int migrated = 0;
    for (const MigrationOutcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.Ok) << outcome.Problem;
        EXPECT_EQ(outcome.To, StoreMigrations().back().Version);
        // Only the copy that did the work started from version 0. The others must find the
        // finished schema, so the sum is 1+0+0+0.
        migrated += outcome.From == 0 ? 1 : 0;
    }
    EXPECT_EQ(migrated, 1);
}

}  // namespace
}  // namespace tallyhawk
