#pragma once
// A thin owner of libpq's connection and results. Values always travel as parameters of the
// query, never inside its text. libpq rather than a Qt driver: the core has no Qt, and libpq is
// the one client library to build for Windows beside this program.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tallyhawk {

struct PgConnCloser {
    void operator()(pg_conn* conn) const;
};
struct PgResultClearer {
    void operator()(pg_result* result) const;
};
using PgConnPtr = std::unique_ptr<pg_conn, PgConnCloser>;
using PgResultPtr = std::unique_ptr<pg_result, PgResultClearer>;

// A parameter: text, or SQL NULL.
using PgParam = std::optional<std::string>;

// One result: its rows' texts, or what went wrong.
class PgResult {
  public:
    explicit PgResult(PgResultPtr result);
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    // The server's SQLSTATE, "" when there is none.
    std::string State() const;
    int Rows() const;
    int Columns() const;
    bool IsNull(int row, int column) const;
    std::string Text(int row, int column) const;
    // Rows an INSERT, UPDATE or DELETE touched.
    long long Affected() const;

  private:
    PgResultPtr result_;
    bool ok_ = false;
    std::string error_;
};

class PgConnection {
  public:
    // Connects with the connection string (URI or key=value); Ok() says whether it did.
    explicit PgConnection(const std::string& conninfo);
    bool Ok() const;
    // libpq's last message, trimmed; it names host and port, never the password.
    std::string Error() const;

    // One statement with its parameters as $1, $2, ... Statements without parameters may be
    // several, separated by semicolons.
    PgResult Exec(std::string_view sql, const std::vector<PgParam>& params = {}) const;

    // COPY ... FROM STDIN: sql starts it, then rows in COPY's text form are sent as they come.
    bool CopyStart(std::string_view sql, std::string& problem) const;
    bool CopyData(std::string_view rows, std::string& problem) const;
    bool CopyEnd(std::string& problem) const;

    pg_conn* Raw() const { return conn_.get(); }

  private:
    PgConnPtr conn_;
};

// A text as COPY's text form writes a column: backslash, tab, CR and LF escaped.
void AppendCopyField(std::string& rows, std::string_view text);

}  // namespace tallyhawk
