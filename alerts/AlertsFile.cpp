/*
 * Reads the alerts file into outputs and writes an output's settings back as words. ReadAlerts
 * refuses the file as a whole when it cannot be read, while ParseAlerts skips single bad lines,
 * notes why, and keeps the rest. Each line goes through ParseLine, which checks name, kind, URL
 * and events in that order and stops at the first fault. The table kEvents ties event words to
 * kinds for both directions, parsing and display.
 */
#include "alerts/AlertsFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "alerts/AlertUrl.h"
#include "alerts/SafeText.h"
#include "files/FileError.h"
#include "os/SecretFile.h"

namespace tallyhawk {

namespace {

// 1 MiB, 1048576 bytes, the limit handed to ReadSecretFile.
constexpr std::size_t kMostBytes = 1 << 20;
constexpr std::string_view kWithAddress = "+address";

// The order here is the order in which EventsText lists the words. The message in ParseEvents
// names them by hand and has to follow any change.
constexpr std::array<std::pair<const char*, AlertKind>, 5> kEvents{{
    {"watched", AlertKind::Watched},
    {"down", AlertKind::Down},
    {"back", AlertKind::Back},
    {"action", AlertKind::Action},
    {"gap", AlertKind::Gap},
}};

// Gives at least one part, and keeps empty ones: "a,,b" gives three, an empty text gives one empty
// part.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(by, start);
        // At the last part end is npos; the length is then far too large and substr stops at the
        // end of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The events column; an empty string on success, else what is wrong.
std::string ParseEvents(std::string events, AlertOutput& output) {
    // The suffix holds for the whole column, not for the word before it: "watched,down+address"
    // becomes "watched,down" with addresses on for both. It must come off before the split, or
    // "down+address" would be an unknown word.
    if (events.size() >= kWithAddress.size() &&
        events.compare(events.size() - kWithAddress.size(), kWithAddress.size(), kWithAddress) ==
            0) {
        output.WithAddress = true;
        events.resize(events.size() - kWithAddress.size());
    }
    for (const std::string& word : Split(events, ',')) {
        if (word == "all") {
            for (const auto& [name, kind] : kEvents) {
                output.Events.insert(kind);
            }
            continue;
        }
        // An empty word is unknown too, so an empty column or a trailing comma refuses the line.
        // Words taken before the fault stay in output, which ParseAlerts then throws away.
        const auto known = std::find_if(kEvents.begin(), kEvents.end(),
                                        [&](const auto& event) { return word == event.first; });
        if (known == kEvents.end()) {
            return "the event '" + CutChars(SafeText(word), 40) +
                   "' is none of watched, down, back, action, gap, all";
        }
        output.Events.insert(known->second);
    }
    return {};
}

// What is wrong with the line, or nothing.
std::string ParseLine(const std::string& line, const std::vector<AlertOutput>& before,
                      AlertOutput& output) {
    const std::vector<std::string> columns = Split(line, '\t');
    if (columns.size() != 4) {
        return "it is not name, kind, URL and events separated by tabs";
    }
    // Cleaned before the check for empty and for duplicates, so two names that differ only in what
    // SafeText changes count as the same.
    output.Name = SafeText(columns[0]);
    if (output.Name.empty()) {
        return "the name is empty";
    }
    // Names must be unique because AlertCenter finds queues by name. Only accepted lines are in
    // before, so a skipped line does not use up its name.
    for (const AlertOutput& other : before) {
        if (other.Name == output.Name) {
            return "the name '" + CutChars(output.Name, 40) + "' is taken by an earlier line";
        }
    }
    if (columns[1] == "json") {
        output.Kind = OutputKind::Json;
    } else if (columns[1] == "discord") {
        output.Kind = OutputKind::Discord;
    } else {
        return "the kind is neither json nor discord";
    }
    output.Url = columns[2];
    if (std::string why = UrlRefusal(output.Url); !why.empty()) {
        return why;
    }
    return ParseEvents(columns[3], output);
}

}  // namespace

AlertsText ParseAlerts(const std::string& text) {
    AlertsText parsed;
    const std::vector<std::string> lines = Split(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Lines are split at the line feed alone; a file with Windows line ends would otherwise
        // keep a carriage return in the events column.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        AlertOutput output;
        const std::string why = ParseLine(line, parsed.Outputs, output);
        if (why.empty()) {
            parsed.Outputs.push_back(std::move(output));
        } else {
            // Counts from 1 and includes blank and comment lines, so the number matches what an
            // editor shows.
            parsed.Problems.push_back("line " + std::to_string(i + 1) + " is skipped: " + why);
        }
    }
    return parsed;
}

// On failure problem is set and nothing is returned; bad lines are no failure and come back in
// Problems.
std::optional<AlertsText> ReadAlerts(const std::filesystem::path& file, std::string& problem) {
    std::string why;
    const std::optional<std::string> text = ReadSecretFile(file, kMostBytes, why);
    if (!text) {
        problem = "the alerts file " + QuotedPath(file) + " is refused: " + why;
        return std::nullopt;
    }
    return ParseAlerts(*text);
}

bool Wants(const AlertOutput& output, AlertKind kind) {
    return output.Events.count(kind) > 0;
}

const char* KindWord(OutputKind kind) {
    return kind == OutputKind::Discord ? "discord" : "json";
}

// Empty for a kind that is not in the table, such as None.
const char* EventWord(AlertKind kind) {
    for (const auto& [name, known] : kEvents) {
        if (known == kind) {
            return name;
        }
    }
    return "";
}

// The reverse of ParseEvents, in table order: a column "down,watched+address" comes back as
// "watched,down+address", and one naming all five events as "all".
std::string EventsText(const AlertOutput& output) {
    std::string text;
    if (output.Events.size() == kEvents.size()) {
        text = "all";
    } else {
        for (const auto& [name, kind] : kEvents) {
            if (Wants(output, kind)) {
                if (!text.empty()) {
                    text += ',';
                }
                text += name;
            }
        }
    }
    if (output.WithAddress) {
        text += "+address";
    }
    return text;
}

}  // namespace tallyhawk
