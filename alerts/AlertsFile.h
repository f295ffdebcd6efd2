#pragma once
// alerts.cfg beside config.cfg: where the program's alerts go, one output a line,
// "name<TAB>kind<TAB>url<TAB>events". The file holds tokens (in the URLs), so it is read only
// when it is the user's own and nobody else may read it, and a URL is never printed.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/AlertFacts.h"

namespace tallyhawk {

enum class OutputKind { Json, Discord };

struct AlertOutput {
    std::string Name;
    OutputKind Kind = OutputKind::Json;
    std::string Url;
    std::set<AlertKind> Events;
    bool WithAddress = false;  // events ended in "+address": players' addresses go out too
    bool operator==(const AlertOutput&) const = default;
};

struct AlertsText {
    std::vector<AlertOutput> Outputs;
    std::vector<std::string> Problems;  // one a refused line, with its number
};

// "#" comments and blank lines skipped; a line that cannot be used is said and skipped.
AlertsText ParseAlerts(const std::string& text);
// The file as a secret file (os/SecretFile.h); nothing, with problem naming the file and what is
// wrong, when it is refused.
std::optional<AlertsText> ReadAlerts(const std::filesystem::path& file, std::string& problem);

bool Wants(const AlertOutput& output, AlertKind kind);
const char* KindWord(OutputKind kind);
const char* EventWord(AlertKind kind);
// "watched,down" or "all", with "+address" when it applies: what the settings show.
std::string EventsText(const AlertOutput& output);

}  // namespace tallyhawk
