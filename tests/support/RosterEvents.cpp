/*
 * Reads the simulator's log and the players log back from disk and reduces both to lists of joins
 * and leaves that can be compared directly. Both readers start from Lines, which hides the
 * difference in line ends. The simulator's names are first turned back into raw bytes and then
 * passed through LogField, so that they match the form in the players log.
 */
#include "support/RosterEvents.h"

#include <cstdlib>
#include <sstream>

#include "playerlog/LogText.h"
#include "support/SplitAt.h"
#include "support/TempDir.h"

namespace tallyhawk {

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(ReadRawBytes(file));
    for (std::string line; std::getline(in, line);) {
        // Drops the carriage return of a CRLF line end. Blank lines are kept as empty entries, so
        // row positions match the file.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The simulator's log shows bytes outside printable ASCII as \xNN; its names hold no backslash.
std::string Unescaped(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test makes sure two characters follow the "\x"; a sequence cut off at the end
        // is copied as it stands. For "\xE9" one byte is added, and i moves by 3 here and by 1 in
        // the loop header.
        if (text.compare(i, 2, "\\x") == 0 && i + 3 < text.size()) {
            bytes += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

}  // namespace

std::vector<std::string> ReceivedBySim(const std::filesystem::path& simLog) {
    std::vector<std::string> received;
    for (const std::string& line : Lines(simLog)) {
        std::istringstream fields(line);
        std::string day, time, what, from, rest;
        fields >> day >> time >> what >> from;
        // Takes the remainder in one piece, since a datagram's text may itself contain blanks.
        std::getline(fields, rest);
        if (what == "recv") {
            received.push_back(rest);
        }
    }
    return received;
}

std::vector<std::string> SimRosterEvents(const std::filesystem::path& simLog) {
    std::vector<std::string> events;
    for (const std::string& line : Lines(simLog)) {
        // The first "Z " ends the time stamp; a line without one is passed over.
        const auto at = line.find("Z ");
        if (at == std::string::npos) {
            continue;
        }
        const std::string text = line.substr(at + 2);
        for (const char* kind : {"join ", "leave "}) {
            if (text.starts_with(kind)) {
                // The search starts behind the kind, so it finds the blank after the player
                // number. In "join 5 Big Joe" that is position 6, which leaves "Big Joe" whole as
                // the name.
                const auto space = text.find(' ', std::string(kind).size());
                events.push_back(text.substr(0, space + 1) +
                                 LogField(Unescaped(text.substr(space + 1))));
            }
        }
    }
    return events;
}

std::vector<std::vector<std::string>> PlayerLogRows(const std::filesystem::path& playersLog) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(playersLog)) {
        rows.push_back(SplitAt(line, '\t'));
    }
    return rows;
}

std::vector<std::string> LoggedRosterEvents(const std::filesystem::path& playersLog) {
    std::vector<std::string> events;
    for (const auto& row : PlayerLogRows(playersLog)) {
        // The size test comes first because columns up to 5 are read; shorter rows and other kinds
        // of events are passed over.
        if (row.size() > 5 && (row[3] == "join" || row[3] == "leave")) {
            events.push_back(row[3] + " " + row[4] + " " + row[5]);
        }
    }
    return events;
}

}  // namespace tallyhawk
