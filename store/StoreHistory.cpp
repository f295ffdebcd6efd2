#include "store/StoreHistory.h"

#include "history/Fold.h"
#include "history/HistoryCommand.h"
#include "history/HistoryState.h"
#include "store/StoreOpen.h"

namespace tallyhawk {

namespace {

constexpr std::string_view kLine =
    "tallyhawk.log_line(stamp, server_name, server, kind, number, name, team, address, kills, "
    "deaths, online, detail)";

// $1: the LIKE pattern of the folded text. A session of theirs opened by a join or a `seen` ends
// by its own leave or next join, or by its server's next gap, at the latest; the `seen` and `gap`
// lines until then may end it sooner. A join looks back when its name is still open, a `seen`
// when it may start a new stretch: at the server's line before (of the kinds the history
// reads), and at its last join, leave, seen or gap (whether that was a `seen`). A still open
// session ends at its server's last line. Other kinds are skipped by the history.
// $2: the sessions opened after one of theirs, before its gap or its own leave, for which the
// history's cap on a server's open sessions (history/HistoryState.h) may close it: such a
// crowded server (a log that lost its leaves) is read whole.
constexpr std::string_view kPicked = R"sql(
WITH hit AS (
    SELECT folded_name FROM tallyhawk.names WHERE folded_name LIKE $1
    UNION
    SELECT folded_name FROM tallyhawk.events WHERE address = ANY (ARRAY(
        SELECT address FROM tallyhawk.addresses WHERE address LIKE $1))),
mine AS (
    SELECT e.id, e.server, e.kind, e.address, min(CASE WHEN e.kind IN ('join', 'leave')
        THEN e.id END) OVER (PARTITION BY e.server, e.name, e.number ORDER BY e.id
        ROWS BETWEEN 1 FOLLOWING AND UNBOUNDED FOLLOWING) AS closed
    FROM tallyhawk.events e WHERE e.folded_name = ANY (ARRAY(SELECT folded_name FROM hit))),
ips AS (
    SELECT DISTINCT substring(address FROM '\d{1,3}(?:\.\d{1,3}){3}') AS ip
    FROM mine WHERE address <> ''),
shared AS (
    SELECT DISTINCT ON (name, address) id FROM tallyhawk.events
    WHERE address = ANY (ARRAY(
        SELECT a.address FROM ips JOIN tallyhawk.addresses a ON a.address LIKE '%' || ips.ip || '%'
        WHERE ips.ip IS NOT NULL))),
servers AS (
    SELECT DISTINCT server FROM mine),
ends AS (
    SELECT m.id, m.server, coalesce(least(m.closed, g.id), 9223372036854775807) AS until
    FROM mine m LEFT JOIN LATERAL (
        SELECT id FROM tallyhawk.events e
        WHERE e.server = m.server AND e.id > m.id AND e.kind IN ('seen', 'gap')
            AND e.kind = 'gap'
        ORDER BY e.id LIMIT 1) g ON TRUE
    WHERE m.kind IN ('join', 'seen')),
stretch AS (
    SELECT s.id, s.server FROM ends n CROSS JOIN LATERAL (
        SELECT e.id, e.server FROM tallyhawk.events e
        WHERE e.server = n.server AND e.id > n.id AND e.id <= n.until
            AND e.kind IN ('seen', 'gap')) s),
asks AS (
    SELECT id, server FROM mine WHERE kind IN ('join', 'seen')
    UNION SELECT id, server FROM stretch),
before AS (
    SELECT b.id FROM asks a CROSS JOIN LATERAL (
        SELECT id FROM tallyhawk.events e
        WHERE e.server = a.server AND e.id < a.id
            AND e.kind IN ('join', 'leave', 'seen', 'gap', 'action', 'flapping', 'dropped')
        ORDER BY e.id DESC LIMIT 1) b
    UNION
    SELECT b.id FROM asks a CROSS JOIN LATERAL (
        SELECT id FROM tallyhawk.events e
        WHERE e.server = a.server AND e.id < a.id AND e.kind IN ('join', 'leave', 'seen', 'gap')
        ORDER BY e.id DESC LIMIT 1) b),
last AS (
    SELECT b.id FROM servers s CROSS JOIN LATERAL (
        SELECT id FROM tallyhawk.events e
        WHERE e.server = s.server
            AND e.kind IN ('join', 'leave', 'seen', 'gap', 'action', 'flapping', 'dropped')
        ORDER BY e.id DESC LIMIT 1) b),
crowded AS (
    SELECT DISTINCT n.server FROM ends n CROSS JOIN LATERAL (
        SELECT count(*) AS opened FROM (
            SELECT 1 FROM tallyhawk.events e
            WHERE e.server = n.server AND e.id > n.id AND e.id < n.until
                AND e.kind IN ('join', 'seen')
            LIMIT $2) o) c
    WHERE c.opened >= $2),
whole AS (
    SELECT e.id FROM crowded c JOIN tallyhawk.events e ON e.server = c.server),
picked AS (
    SELECT id FROM mine UNION SELECT id FROM shared UNION SELECT id FROM stretch
    UNION SELECT id FROM before UNION SELECT id FROM last UNION SELECT id FROM whole)
SELECT tallyhawk.log_line(stamp, server_name, server, kind, number, name, team, address,
    kills, deaths, online, detail)
FROM tallyhawk.events WHERE id = ANY (ARRAY(SELECT id FROM picked)) ORDER BY id
)sql";

// LIKE's own characters taken literally (its escape is the backslash).
std::string ContainsPattern(std::string_view text) {
    std::string pattern = "%";
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\') {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "%";
}

}  // namespace

std::optional<PlayerHistory> ReadStoreHistory(const PgConnection& conn, std::string_view text,
                                              std::string& problem) {
    const std::string needle = FoldForSearch(text);
    // Compiling the plan would cost more than running it: the lines are fetched by index.
    conn.Exec("SET jit = off");
    // Everyone matches an empty text: the whole log.
    const PgResult rows =
        needle.empty()
            ? conn.Exec("SELECT " + std::string(kLine) + " FROM tallyhawk.events ORDER BY id")
            : conn.Exec(kPicked, {ContainsPattern(needle), std::to_string(kMostOpenPerServer - 1)});
    if (!rows.Ok()) {
        problem = "the store cannot answer: " + rows.Error();
        return std::nullopt;
    }
    std::string lines;
    for (int i = 0; i < rows.Rows(); ++i) {
        lines += rows.Text(i, 0);
        lines += '\n';
    }
    PlayerHistory history;
    history.Feed(lines);
    return history;
}

int RunStoreHistoryCommand(std::string_view text, const std::filesystem::path& storeFile,
                           std::ostream& out, std::ostream& err) {
    std::string problem;
    const std::optional<PgConnection> conn = OpenStore(storeFile, problem);
    std::optional<PlayerHistory> history;
    if (conn) {
        history = ReadStoreHistory(*conn, text, problem);
    }
    if (!history) {
        err << "tallyhawk: " << problem << "\n";
        return kHistoryUnreadable;
    }
    return WriteHistoryReport(*history, text, out) > 0 ? kHistoryFound : kHistoryNothing;
}

}  // namespace tallyhawk
