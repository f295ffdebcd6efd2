/*
 * Brings a store's schema up to date under a lock that lets one copy of the program work at a
 * time. MigrateStore makes the version table if needed, reads the highest number with
 * CurrentVersion and hands each later step to Apply, stopping at the first that fails. Steps
 * applied before that one stay, and To names the last of them.
 */
#include "store/Migrations.h"

#include <cstdlib>

namespace tallyhawk {

namespace {

// Any number of its own for pg_advisory_lock, the same in every copy of the program.
constexpr const char* kMigrationLock = "495925346162";

constexpr std::string_view kVersionTable = R"sql(
CREATE SCHEMA IF NOT EXISTS tallyhawk;
CREATE TABLE IF NOT EXISTS tallyhawk.schema_version (
    version integer PRIMARY KEY,
    applied timestamptz NOT NULL DEFAULT now()
);
)sql";

// An empty table gives 0, so a step numbered 1 is due; -1 marks a failed query.
int CurrentVersion(const PgConnection& conn, std::string& problem) {
    const PgResult found =
        conn.Exec("SELECT coalesce(max(version), 0) FROM tallyhawk.schema_version");
    if (!found.Ok()) {
        problem = found.Error();
        return -1;
    }
    return std::atoi(found.Text(0, 0).c_str());
}

// One step and its number, or neither.
bool Apply(const PgConnection& conn, const Migration& step, std::string& problem) {
    const auto fail = [&](const PgResult& result) {
        problem = "step " + std::to_string(step.Version) + ": " + result.Error();
        conn.Exec("ROLLBACK");
        return false;
    };
    if (const PgResult begun = conn.Exec("BEGIN"); !begun.Ok()) {
        return fail(begun);
    }
    if (const PgResult done = conn.Exec(step.Sql); !done.Ok()) {
        return fail(done);
    }
    const PgResult noted = conn.Exec("INSERT INTO tallyhawk.schema_version (version) VALUES ($1)",
                                     {std::to_string(step.Version)});
    if (!noted.Ok()) {
        return fail(noted);
    }
    if (const PgResult committed = conn.Exec("COMMIT"); !committed.Ok()) {
        return fail(committed);
    }
    return true;
}

}  // namespace

MigrationOutcome MigrateStore(const PgConnection& conn, std::span<const Migration> steps) {
    MigrationOutcome outcome;
    // A session lock outlasts the commits and rollbacks of the steps. It is taken before the
    // version is read, or two copies could find the same version and both run the next step.
    const PgResult locked = conn.Exec("SELECT pg_advisory_lock($1::bigint)", {kMigrationLock});
    if (!locked.Ok()) {
        outcome.Problem = locked.Error();
        return outcome;
    }
    if (const PgResult made = conn.Exec(kVersionTable); !made.Ok()) {
        outcome.Problem = made.Error();
    } else if ((outcome.From = CurrentVersion(conn, outcome.Problem)) >= 0) {
        outcome.To = outcome.From;
        outcome.Ok = true;
        for (const Migration& step : steps) {
            // Steps must come in rising order. At version 1, step 1 is skipped, then 2 and 3 run;
            // if 3 fails, To stays 2.
            if (step.Version <= outcome.To) {
                continue;
            }
            if (!Apply(conn, step, outcome.Problem)) {
                outcome.Ok = false;
                break;
            }
            outcome.To = step.Version;
        }
    }
    conn.Exec("SELECT pg_advisory_unlock($1::bigint)", {kMigrationLock});
    return outcome;
}

}  // namespace tallyhawk
