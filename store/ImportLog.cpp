/*
 * Loads a players log into the store in batches. ImportPlayersLog reads the file by chunks, cuts
 * it into lines and gathers their rows; each full batch, and the rest at the end, goes through
 * SendEventRows as a transaction of its own. An import that stops midway therefore keeps the
 * batches already committed, and a later run passes over them by their line_key. RunImportCommand
 * opens the store and reports the outcome.
 */
#include "store/ImportLog.h"

#include <cstdio>
#include <system_error>

#include "files/FileError.h"
#include "os/RegularFile.h"
#include "store/EventRows.h"
#include "store/StoreOpen.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kBatchLines = 50000;
constexpr std::size_t kChunkBytes = 1 << 20;

}  // namespace

// COPY into a scratch table, then the lines the store lacks, in the log's order.
bool SendEventRows(const PgConnection& conn, const EventRows& rows, std::uint64_t& added,
                   std::string& problem) {
    // Rolls back on each failure, so the connection can begin a new transaction and the scratch
    // table is gone.
    const auto failed = [&](const std::string& why) {
        problem = why;
        conn.Exec("ROLLBACK");
        return false;
    };
    // The scratch table takes the column types of events but not its constraints, so repeated
    // lines can be copied in. ON COMMIT DROP frees its name for the next batch, and pos numbers
    // the rows as they arrive.
    const PgResult begun =
        conn.Exec("BEGIN; CREATE TEMP TABLE import_events ON COMMIT DROP AS SELECT " +
                  std::string(kEventColumns) +
                  " FROM tallyhawk.events WITH NO DATA; "
                  "ALTER TABLE import_events ADD pos bigint GENERATED ALWAYS AS IDENTITY");
    if (!begun.Ok()) {
        return failed(begun.Error());
    }
    if (!conn.CopyStart("COPY import_events (" + std::string(kEventColumns) + ") FROM STDIN",
                        problem) ||
        !conn.CopyData(rows.Rows(), problem) || !conn.CopyEnd(problem)) {
        return failed(problem);
    }
    const std::string columns(kEventColumns);
    // Ordering by pos makes the new ids follow the log. A line whose line_key is already there is
    // passed over and not counted by Affected.
    const PgResult inserted =
        conn.Exec("INSERT INTO tallyhawk.events (" + columns + ") SELECT " + columns +
                  " FROM import_events ORDER BY pos "
                  "ON CONFLICT (line_key) DO NOTHING");
    if (!inserted.Ok()) {
        return failed(inserted.Error());
    }
    // The names and addresses met, each once, for the history's search.
    const PgResult met = conn.Exec(
        "INSERT INTO tallyhawk.names SELECT DISTINCT folded_name FROM import_events "
        "ON CONFLICT DO NOTHING; "
        "INSERT INTO tallyhawk.addresses SELECT DISTINCT address FROM import_events "
        "WHERE address <> '' ON CONFLICT DO NOTHING");
    if (!met.Ok()) {
        return failed(met.Error());
    }
    if (const PgResult done = conn.Exec("COMMIT"); !done.Ok()) {
        return failed(done.Error());
    }
    // Counted only after the commit, since a rollback would take the rows back.
    added += static_cast<std::uint64_t>(inserted.Affected());
    return true;
}

ImportOutcome ImportPlayersLog(const PgConnection& conn, const std::filesystem::path& log,
                               const ImportProgress& progress) {
    ImportOutcome outcome;
    std::error_code ec;
    const OpenedFile opened = OpenRegularFile(log, FileRule{}, ec);
    std::FILE* stream = ec ? nullptr : StreamOf(opened.fd, FileAccess::Read, ec);
    if (stream == nullptr) {
        outcome.Problem = QuotedPath(log) + " cannot be read: " + ec.message();
        return outcome;
    }
    const std::uint64_t total = std::filesystem::file_size(log, ec);
    std::uint64_t done = 0;
    EventRows rows;
    std::string pending;
    std::string chunk(kChunkBytes, '\0');
    bool ok = true;
    const auto take = [&](std::string_view line) {
        ++outcome.Lines;
        outcome.NoEvents += rows.Add(line) ? 0 : 1;
        if (rows.Count() >= kBatchLines) {
            ok = SendEventRows(conn, rows, outcome.Added, outcome.Problem);
            rows.Clear();
            if (progress) {
                progress(done, total);
            }
        }
    };
    std::size_t got = 0;
    while (ok && (got = std::fread(chunk.data(), 1, chunk.size(), stream)) > 0) {
        done += got;
        pending.append(chunk.data(), got);
        std::size_t start = 0;
        // Takes each whole line; what follows the last LF waits for the next chunk. With "ab\ncd"
        // pending, "ab" is taken, start becomes 3 and "cd" remains.
        for (std::size_t end; ok && (end = pending.find('\n', start)) != std::string::npos;
             start = end + 1) {
            take(std::string_view(pending).substr(start, end - start));
        }
        pending.erase(0, start);
    }
    // Asked before fclose, after which the stream may not be used.
    const bool unreadable = std::ferror(stream) != 0;
    std::fclose(stream);
    if (ok && !pending.empty()) {
        take(pending);  // a last line without its LF
    }
    if (ok && rows.Count() > 0) {
        ok = SendEventRows(conn, rows, outcome.Added, outcome.Problem);
    }
    if (ok && progress) {
        progress(done, total);
    }
    // What was read before the error has been sent by now and stays in the store.
    if (ok && unreadable) {
        outcome.Problem = QuotedPath(log) + " could not be read to its end";
        ok = false;
    }
    outcome.Ok = ok;
    return outcome;
}

int RunImportCommand(const std::filesystem::path& storeFile, const std::filesystem::path& log,
                     bool showProgress, std::ostream& out, std::ostream& err) {
    std::string problem;
    const std::optional<PgConnection> conn = OpenStore(storeFile, problem);
    if (!conn) {
        err << "tallyhawk: " << problem << "\n";
        return 1;
    }
    ImportProgress progress;
    if (showProgress) {
        progress = [&err](std::uint64_t done, std::uint64_t total) {
            // An empty file counts as 100, which avoids dividing by zero; 512 of 2048 bytes give
            // 25.
            err << "\rimporting: " << (total == 0 ? 100 : done * 100 / total) << " %" << std::flush;
        };
    }
    const ImportOutcome outcome = ImportPlayersLog(*conn, log, progress);
    if (showProgress) {
        err << "\r";
    }
    if (!outcome.Ok) {
        err << "tallyhawk: the import stopped: " << outcome.Problem << "\n";
        return 1;
    }
    // What is neither added nor a line without an event was already there: 100 lines, 3 of them no
    // event and 90 added, leave 7.
    out << "Read " << outcome.Lines << " lines: " << outcome.Added << " new events, "
        << outcome.Lines - outcome.NoEvents - outcome.Added << " already in the store, "
        << outcome.NoEvents << " lines that are no event.\n";
    return 0;
}

}  // namespace tallyhawk
