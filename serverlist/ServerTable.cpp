#include "serverlist/ServerTable.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace tallyhawk {
namespace {

constexpr std::size_t kEntryLines = 3;  // name, host, port

std::string LineOrEmpty(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : std::string();
}

}  // namespace

ServerTable ParseServerTable(const std::vector<std::string>& lines) {
    ServerTable table;
    for (std::size_t first = 0; first < lines.size(); first += kEntryLines) {
        table.ServerNames.push_back(lines[first]);
        table.ServerHosts.push_back(LineOrEmpty(lines, first + 1));
        table.ServerPorts.push_back(LineOrEmpty(lines, first + 2));
    }
    return table;
}

// Loopback only, so that a first start contacts nobody.
std::vector<std::string> DefaultServerLines() {
    return {"Selection!",        "127.0.0.1", "26001",  //
            "Local test server", "localhost", "30000",  //
            "Loopback spare",    "127.0.0.1", "26001"};
}

std::vector<std::string> ServerTable::Entry(int k) const {
    const auto at = static_cast<std::size_t>(k);
    return {ServerNames.at(at), ServerHosts.at(at), ServerPorts.at(at)};
}

// Entry k's lines only, as many as the file has of them: empty lines elsewhere are left where
// they are, and every other entry keeps its three lines.
std::vector<bool> LinesKeptWithout(const std::vector<std::string>& lines, int k) {
    if (k < 0 || lines.size() <= static_cast<std::size_t>(k) * kEntryLines) {
        throw std::out_of_range("No server entry " + std::to_string(k) + " in a list of " +
                                std::to_string(lines.size()) + " lines");
    }
    const std::size_t first = static_cast<std::size_t>(k) * kEntryLines;
    const std::size_t end = std::min(first + kEntryLines, lines.size());
    std::vector<bool> kept(lines.size(), true);
    std::fill(kept.begin() + static_cast<std::ptrdiff_t>(first),
              kept.begin() + static_cast<std::ptrdiff_t>(end), false);
    return kept;
}

std::vector<std::string> RemoveServerLines(const std::vector<std::string>& lines, int k) {
    const std::vector<bool> kept = LinesKeptWithout(lines, k);
    std::vector<std::string> result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (kept[i]) {
            result.push_back(lines[i]);
        }
    }
    return result;
}

}  // namespace tallyhawk
