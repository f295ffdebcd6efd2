/*
 * Opens the store, has MigrateStore bring its schema up to date, and turns the outcome into a
 * message and an exit status; a failed open and a failed migration both give 1.
 */
#include "store/StoreInit.h"

#include "store/Migrations.h"
#include "store/StoreOpen.h"

namespace tallyhawk {

int RunStoreInit(const std::filesystem::path& storeFile, std::ostream& out, std::ostream& err) {
    std::string problem;
    const std::optional<PgConnection> conn = OpenStore(storeFile, problem);
    if (!conn) {
        err << "tallyhawk: " << problem << "\n";
        return 1;
    }
    const MigrationOutcome outcome = MigrateStore(*conn, StoreMigrations());
    if (!outcome.Ok) {
        err << "tallyhawk: the store's schema stays at version " << outcome.To << ": "
            << outcome.Problem << "\n";
        return 1;
    }
    // Equal versions mean nothing had to change, so running the command again still ends with 0.
    if (outcome.From == outcome.To) {
        out << "The store's schema is at version " << outcome.To << " already.\n";
    } else {
        out << "The store's schema went from version " << outcome.From << " to " << outcome.To
            << ".\n";
    }
    return 0;
}

}  // namespace tallyhawk
