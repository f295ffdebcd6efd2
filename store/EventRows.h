#pragma once
// Players-log lines as rows for COPY into the store's events, each with its ordinal: how many
// lines just like it came before it in the same second of the same server. A replay of the log
// gives every line the same ordinal again, so it adds nothing; two alike lines stay two.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace tallyhawk {

// The columns of the rows, in order, for "COPY table (...) FROM STDIN".
inline constexpr std::string_view kEventColumns =
    "at, stamp, server_name, server, kind, number, name, folded_name, team, address, kills, "
    "deaths, online, detail, ordinal";

class EventRows {
  public:
    // Appends the line's row (a CR at its end dropped); false for a line that is no event
    // (not 11 or 12 columns, or no time), which adds nothing.
    bool Add(std::string_view line);

    const std::string& Rows() const { return rows_; }
    std::size_t Count() const { return count_; }
    // Empties the rows; the ordinals go on.
    void Clear();

  private:
    struct Second {
        std::string Stamp;
        std::map<std::string, int> Seen;  // line -> how many so far
    };
    int NextOrdinal(const std::string& server, const std::string& stamp, const std::string& line);

    std::map<std::string, Second> servers_;
    std::string rows_;
    std::size_t count_ = 0;
};

}  // namespace tallyhawk
