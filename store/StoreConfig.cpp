/*
 * Turns the text of the store's file into a connection string that passed the rules here, or into
 * a reason for refusing it. ReadStoreConfig gets the text, ParseStoreConfig picks the one line
 * that counts, and CheckConnection has libpq parse it, then merges it with libpq's defaults to
 * learn where it leads and whether sslmode must be verify-full. The string comes back trimmed but
 * otherwise as written, without the defaults. A refusal travels as an empty optional with its text
 * in problem.
 */
#include "store/StoreConfig.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "files/FileError.h"
#include "os/SecretFile.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kMostBytes = 64 * 1024;

// Frees the whole array libpq allocated, so the early returns in CheckConnection need no cleanup
// of their own.
struct OptionsFree {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using Options = std::unique_ptr<PQconninfoOption, OptionsFree>;

// Strips '\r' too, so a file with CRLF line ends parses like one with LF. A text of blanks alone
// becomes empty.
std::string Trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.back())) {
        text.pop_back();
    }
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    return std::string(first, text.end());
}

// Empty parts are kept, since OnlyLoopback pairs hosts and addresses by position: "a,,b" gives
// "a", "", "b", and an empty text gives one empty part.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// The options as libpq will use them: the string's, else the environment's and libpq's own
// defaults (PGHOST, PGSSLMODE, ...), which could otherwise send it elsewhere.
std::map<std::string, std::string> Effective(const PQconninfoOption* given) {
    std::map<std::string, std::string> values;
    const Options defaults(PQconndefaults());
    // PQconndefaults returns null when memory runs out, hence the test of the pointer besides that
    // of the null keyword ending the array.
    for (const PQconninfoOption* o = defaults.get(); o != nullptr && o->keyword != nullptr; ++o) {
        if (o->val != nullptr) {
            values[o->keyword] = o->val;
        }
    }
    // Goes second so that the string wins: with PGSSLMODE=verify-full and sslmode=disable in the
    // string, the map ends with disable. The caller has already ruled out a null array.
    for (const PQconninfoOption* o = given; o->keyword != nullptr; ++o) {
        if (o->val != nullptr && *o->val != '\0') {
            values[o->keyword] = o->val;
        }
    }
    return values;
}

// Where the connection goes: each hostaddr, else each host; none is libpq's socket folder.
bool OnlyLoopback(const std::map<std::string, std::string>& values) {
    const auto value = [&](const char* key) {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    };
    const std::vector<std::string> hosts = SplitCommas(value("host"));
    const std::vector<std::string> addresses = SplitCommas(value("hostaddr"));
    // Runs to the longer list, so no entry goes unchecked; a single one elsewhere is enough for
    // false, as libpq may try each in turn.
    for (std::size_t i = 0; i < std::max(hosts.size(), addresses.size()); ++i) {
        const std::string address = i < addresses.size() ? addresses[i] : "";
        const std::string host = i < hosts.size() ? hosts[i] : "";
        // libpq connects to hostaddr when both are given, so host=localhost with a remote hostaddr
        // counts as remote.
        const std::string target = !address.empty() ? address : host;
        if (!target.empty() && !IsLoopbackHost(target)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> CheckConnection(const std::string& conninfo, std::string& problem) {
    char* error = nullptr;
    // Holds just what the string itself sets: PQconninfoParse leaves the other values null and
    // adds no defaults.
    const Options given(PQconninfoParse(conninfo.c_str(), &error));
    if (!given) {
        // libpq's message names the faulty keyword, not the values.
        problem = "its connection string cannot be read";
        if (error != nullptr) {
            problem += " (" + Trimmed(error) + ")";
            // The message is libpq's memory, released once its text is copied into problem.
            PQfreemem(error);
        }
        return std::nullopt;
    }
    for (const PQconninfoOption* o = given.get(); o->keyword != nullptr; ++o) {
        const std::string keyword = o->keyword;
        const bool set = o->val != nullptr && *o->val != '\0';
        if (keyword == "service" && set) {
            // A service file could name another host and mode than the ones checked here.
            problem = "it names a service; write the host and sslmode in it instead";
            return std::nullopt;
        }
        if ((keyword == "password" || keyword == "sslpassword") && o->val != nullptr &&
            *o->val != '\0') {
            problem =
                "it holds a password; keep passwords in libpq's password file "
                "(~/.pgpass or PGPASSFILE) instead";
            return std::nullopt;
        }
    }
    const std::map<std::string, std::string> values = Effective(given.get());
    const auto mode = values.find("sslmode");
    // Only the exact word counts: require and verify-ca are refused for a remote host, as is a
    // missing sslmode, while a loopback target passes with whichever mode.
    const bool verified = mode != values.end() && mode->second == "verify-full";
    if (!verified && !OnlyLoopback(values)) {
        problem =
            "it reaches another computer with sslmode below verify-full; the server's "
            "certificate must be checked (sslmode=verify-full)";
        return std::nullopt;
    }
    return conninfo;
}

}  // namespace

std::filesystem::path StoreConfigBeside(const std::filesystem::path& configFile) {
    return configFile.parent_path() / kStoreConfigName;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") {
        return true;
    }
    // Unix socket folders: absolute paths, or libpq's abstract namespace (@name).
    if (!host.empty() && (host.front() == '/' || host.front() == '@')) {
        return true;
    }
    if (host.rfind("127.", 0) != 0) {
        return false;
    }
    int parts = 1;
    int digits = 0;
    int value = 0;
    for (std::size_t i = 4; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '.') {
            if (digits == 0) {
                return false;
            }
            ++parts;
            digits = 0;
            value = 0;
        } else if (c >= '0' && c <= '9' && digits < 3) {
            value = value * 10 + (c - '0');
            ++digits;
            if (value > 255) {
                return false;
            }
        } else {
            return false;
        }
    }
    // The digits test refuses a trailing dot, as in "127.0.0.", where parts is 3 but the last is
    // empty.
    return parts == 3 && digits > 0;
}

std::optional<std::string> ParseStoreConfig(const std::string& text, std::string& problem) {
    std::optional<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a final newline find gives npos, which min turns into the text's end; start then
        // passes the size and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // A second line is refused rather than ignored, so it is never unclear which store is
        // meant.
        if (found) {
            problem = "it holds more than one connection string";
            return std::nullopt;
        }
        found = line;
    }
    if (!found) {
        problem = "it holds no connection string";
        return std::nullopt;
    }
    return CheckConnection(*found, problem);
}

std::optional<std::string> ReadStoreConfig(const std::filesystem::path& file,
                                           std::string& problem) {
    std::string why;
    std::optional<std::string> conninfo;
    if (const std::optional<std::string> text = ReadSecretFile(file, kMostBytes, why)) {
        conninfo = ParseStoreConfig(*text, why);
    }
    // The reason from either step arrives in why; problem is left untouched on success.
    if (!conninfo) {
        problem = "the store's file " + QuotedPath(file) + " is refused: " + why;
    }
    return conninfo;
}

}  // namespace tallyhawk
