#pragma once
#include <string>
#include <vector>

namespace tallyhawk {

// Parallel columns, one entry per three lines of config.cfg, in file order.
struct ServerTable {
    std::vector<std::string> ServerNames;
    std::vector<std::string> ServerHosts;
    std::vector<std::string> ServerPorts;

    int Count() const { return static_cast<int>(ServerNames.size()); }
    // Name, host and port of entry k, which must exist.
    std::vector<std::string> Entry(int k) const;
};

// Reads entries of three lines; the end is tested before each entry only, so a file that ends
// inside an entry gives that entry empty texts for the missing lines.
ServerTable ParseServerTable(const std::vector<std::string>& lines);

// The nine lines written when config.cfg is missing.
std::vector<std::string> DefaultServerLines();

// Which lines stay when entry k goes: all but lines 3k to 3k+2, of which an entry cut short
// at the end of the file has fewer. Throws std::out_of_range when k < 0 or the file has no
// line of entry k.
std::vector<bool> LinesKeptWithout(const std::vector<std::string>& lines, int k);

// The lines without entry k; every other line keeps its order. Throws as LinesKeptWithout.
std::vector<std::string> RemoveServerLines(const std::vector<std::string>& lines, int k);

}  // namespace tallyhawk
