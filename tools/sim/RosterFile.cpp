/*
 * Reads a roster file line by line through ParseRosterCommand, all or nothing: the first line that
 * fails discards the changes gathered before it.
 */
#include "RosterFile.h"

#include <fstream>

namespace tallyhawk::sim {

std::optional<std::vector<RosterCommand>> ReadRosterFile(const std::string& path,
                                                         std::string& error) {
    // Binary mode leaves the CR of a CRLF ending in the line on every platform; the blank check
    // and the parser both drop it.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read roster file " + path;
        return std::nullopt;
    }
    std::vector<RosterCommand> commands;
    std::string line;
    // Skipped lines count too, so the number in an error is the one an editor shows.
    for (int number = 1; std::getline(file, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::string why;
        auto command = ParseRosterCommand(line, why);
        if (!command) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        commands.push_back(std::move(*command));
    }
    // getline ends the loop alike at the end of the file and on a failed read; only bad tells them
    // apart.
    if (file.bad()) {
        error = "cannot read roster file " + path;
        return std::nullopt;
    }
    return commands;
}

}  // namespace tallyhawk::sim
