#pragma once
// The store's schema as numbered steps. Each step runs in one transaction with its number
// written to tallyhawk.schema_version, so a store is at one version or the one before, never
// between; a step once shipped is never changed, a change is a new step.
#include <span>
#include <string>
#include <string_view>

#include "store/Pg.h"

namespace tallyhawk {

struct Migration {
    int Version = 0;
    std::string_view Sql;
};

// The program's steps, in order.
std::span<const Migration> StoreMigrations();

struct MigrationOutcome {
    bool Ok = false;
    int From = 0;  // the version found
    int To = 0;    // the version now
    std::string Problem;
};

// Brings the store up to the last of steps; copies that run it at once wait for each other.
MigrationOutcome MigrateStore(const PgConnection& conn, std::span<const Migration> steps);

}  // namespace tallyhawk
