#pragma once
// `tallyhawk --import FILE`: an existing players log loaded into the store's events. A line
// already there is left alone (its identity, store/EventRows.h), so a second import adds
// nothing and an import after the recorder adds only what it did not write.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "store/Pg.h"

namespace tallyhawk {

struct ImportOutcome {
    bool Ok = false;
    std::uint64_t Lines = 0;     // every line read
    std::uint64_t NoEvents = 0;  // lines that are no event (torn, hand-made)
    std::uint64_t Added = 0;     // events the store did not hold yet
    std::string Problem;
};

class EventRows;

// The rows in one transaction: copied into a scratch table, then those the store lacks added in
// the rows' order; added grows by how many.
bool SendEventRows(const PgConnection& conn, const EventRows& rows, std::uint64_t& added,
                   std::string& problem);

// Called after each batch with the bytes read and the file's size.
using ImportProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

ImportOutcome ImportPlayersLog(const PgConnection& conn, const std::filesystem::path& log,
                               const ImportProgress& progress = {});

// The command: the store of storeFile, the log, a summary line on out, the progress on err
// when showProgress (a terminal). Returns the exit status (0 done, 1 not).
int RunImportCommand(const std::filesystem::path& storeFile, const std::filesystem::path& log,
                     bool showProgress, std::ostream& out, std::ostream& err);

}  // namespace tallyhawk
