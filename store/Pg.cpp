/*
 * Wraps libpq so that connections and results free themselves and failures come back as text.
 * PgConnection sends statements and hands each libpq result to a PgResult, which judges its status
 * once and keeps the error. A COPY must run CopyStart, then CopyData as often as needed, then
 * CopyEnd, with no other statement between.
 */
#include "store/Pg.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace tallyhawk {

namespace {

std::string Trimmed(const char* message) {
    std::string text = message == nullptr ? "" : message;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// The server's notices ("already a member", "skipping") are no message for the admin.
void IgnoreNotice(void* /*arg*/, const char* /*message*/) {}

}  // namespace

void PgConnCloser::operator()(pg_conn* conn) const {
    PQfinish(conn);
}

void PgResultClearer::operator()(pg_result* result) const {
    PQclear(result);
}

// COPY_IN counts as success because CopyStart's statement ends in that state. A null result reads
// as a fatal error in libpq, so it is not ok and gets a message of its own.
PgResult::PgResult(PgResultPtr result) : result_(std::move(result)) {
    const ExecStatusType status = PQresultStatus(result_.get());
    ok_ = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN;
    if (!ok_) {
        error_ = result_ ? Trimmed(PQresultErrorMessage(result_.get())) : "out of memory";
    }
}

std::string PgResult::State() const {
    const char* state = result_ ? PQresultErrorField(result_.get(), PG_DIAG_SQLSTATE) : nullptr;
    return state == nullptr ? "" : state;
}

int PgResult::Rows() const {
    return result_ ? PQntuples(result_.get()) : 0;
}

int PgResult::Columns() const {
    return result_ ? PQnfields(result_.get()) : 0;
}

bool PgResult::IsNull(int row, int column) const {
    return PQgetisnull(result_.get(), row, column) != 0;
}

// SQL NULL reads as an empty text here, so IsNull must tell the two apart. Row and column must be
// in range.
std::string PgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

long long PgResult::Affected() const {
    const char* count = result_ ? PQcmdTuples(result_.get()) : nullptr;
    // libpq gives the count as text, empty for a statement that has none: three rows inserted give
    // 3, a CREATE TABLE gives 0.
    return count == nullptr || *count == '\0' ? 0 : std::atoll(count);
}

namespace {

// The user's connection string, key=value words or a URI alike, expanded by libpq itself; the
// program's own settings go beside it rather than appended to its text, which a URI would not
// take. A connect_timeout of the user's wins over ours, which keeps an unreachable store from
// holding its caller for the system's minutes.
PGconn* Connect(const std::string& conninfo) {
    // A later key overrides an earlier one, and dbname is expanded in its place: the user's string
    // can change connect_timeout before it, but not application_name or client_encoding after it.
    const char* const keys[] = {"connect_timeout", "dbname", "application_name", "client_encoding",
                                nullptr};
    const char* const values[] = {"5", conninfo.c_str(), "tallyhawk", "UTF8", nullptr};
    return PQconnectdbParams(keys, values, 1);
}

}  // namespace

PgConnection::PgConnection(const std::string& conninfo) : conn_(Connect(conninfo)) {
    if (conn_) {
        PQsetNoticeProcessor(conn_.get(), IgnoreNotice, nullptr);
    }
}

bool PgConnection::Ok() const {
    return conn_ && PQstatus(conn_.get()) == CONNECTION_OK;
}

std::string PgConnection::Error() const {
    return conn_ ? Trimmed(PQerrorMessage(conn_.get())) : "out of memory";
}

PgResult PgConnection::Exec(std::string_view sql, const std::vector<PgParam>& params) const {
    // libpq needs a closing zero, which a string_view need not have.
    const std::string text(sql);
    if (params.empty()) {
        return PgResult(PgResultPtr(PQexec(conn_.get(), text.c_str())));
    }
    // The pointers reach into params, which outlives the call; a null one is sent as SQL NULL.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const PgParam& param : params) {
        values.push_back(param ? param->c_str() : nullptr);
    }
    return PgResult(
        PgResultPtr(PQexecParams(conn_.get(), text.c_str(), static_cast<int>(values.size()),
                                 nullptr, values.data(), nullptr, nullptr, 0)));
}

bool PgConnection::CopyStart(std::string_view sql, std::string& problem) const {
    const PgResult result = Exec(sql);
    if (!result.Ok()) {
        problem = result.Error();
    }
    return result.Ok();
}

bool PgConnection::CopyData(std::string_view rows, std::string& problem) const {
    if (PQputCopyData(conn_.get(), rows.data(), static_cast<int>(rows.size())) == 1) {
        return true;
    }
    problem = Error();
    return false;
}

bool PgConnection::CopyEnd(std::string& problem) const {
    if (PQputCopyEnd(conn_.get(), nullptr) != 1) {
        problem = Error();
        return false;
    }
    bool ok = true;
    // The server's verdict on the copied rows arrives here, so a bad row shows only now. Results
    // must be read until null, or the connection takes no further statement.
    while (PGresult* raw = PQgetResult(conn_.get())) {
        const PgResult result{PgResultPtr(raw)};
        if (!result.Ok()) {
            problem = result.Error();
            ok = false;
        }
    }
    return ok;
}

void AppendCopyField(std::string& rows, std::string_view text) {
    for (const char c : text) {
        // A backslash is doubled so that a field holding \N stays text instead of becoming NULL; a
        // raw tab or LF would end the column or the row.
        switch (c) {
            case '\\':
                rows += "\\\\";
                break;
            case '\t':
                rows += "\\t";
                break;
            case '\n':
                rows += "\\n";
                break;
            case '\r':
                rows += "\\r";
                break;
            default:
                rows += c;
        }
    }
}

}  // namespace tallyhawk
