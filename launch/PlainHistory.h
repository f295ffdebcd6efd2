#pragma once
// The history asked in the plain forms that the front answers itself, without loading the
// window's libraries: `--history TEXT` and `--players-log FILE`, each once, as separate or
// `=` words. Every other command line (and one whose answer may come from the shared store)
// goes to the full program, which reads it as it always has.
#include <filesystem>
#include <optional>
#include <string>

namespace tallyhawk {

struct HistoryRequest {
    std::string Text;
    std::filesystem::path Log{"players.log"};
};

std::optional<HistoryRequest> PlainHistoryRequest(int argc, const char* const argv[]);

}  // namespace tallyhawk
