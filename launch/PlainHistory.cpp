#include "launch/PlainHistory.h"

#include <string_view>
#include <system_error>

#include "os/Utf8.h"

namespace tallyhawk {

namespace {

// A value the full program would read as the same bytes: well-formed UTF-8 with no byte order
// mark, not empty and not looking like an option.
bool PlainValue(std::string_view value) {
    return !value.empty() && value.front() != '-' && IsUtf8(value) &&
           value.substr(0, 3) != "\xEF\xBB\xBF";
}

struct Reading {
    std::optional<std::string> Text;
    std::optional<std::string> Log;
};

// Takes the option at argv[k] (and its value); the next index, or 0 when it is not plain.
int TakeOption(int argc, const char* const argv[], int k, Reading& reading) {
    const std::string_view word = argv[k];
    const auto take = [&](std::string_view name, std::optional<std::string>& slot) -> int {
        std::string_view value;
        int next = k + 1;
        if (word == name) {
            if (k + 1 >= argc) {
                return 0;
            }
            value = argv[k + 1];
            next = k + 2;
        } else if (word.size() > name.size() && word.substr(0, name.size()) == name &&
                   word[name.size()] == '=') {
            value = word.substr(name.size() + 1);
        } else {
            return -1;
        }
        if (slot || !PlainValue(value)) {
            return 0;  // given twice, or a value the full program may read otherwise
        }
        slot = std::string(value);
        return next;
    };
    for (const auto& [name, slot] :
         {std::pair<std::string_view, std::optional<std::string>*>{"--history", &reading.Text},
          {"--players-log", &reading.Log}}) {
        const int next = take(name, *slot);
        if (next >= 0) {
            return next;
        }
    }
    return 0;
}

// With a store beside the log, the full program decides where the history comes from.
bool StoreBeside(const std::filesystem::path& log) {
    std::error_code error;
    const std::filesystem::path folder = log.has_parent_path() ? log.parent_path() : ".";
    return std::filesystem::exists(folder / "store.cfg", error) || error;
}

}  // namespace

std::optional<HistoryRequest> PlainHistoryRequest(int argc, const char* const argv[]) {
    Reading reading;
    for (int k = 1; k < argc;) {
        k = TakeOption(argc, argv, k, reading);
        if (k == 0) {
            return std::nullopt;
        }
    }
    if (!reading.Text) {
        return std::nullopt;
    }
    HistoryRequest request;
    request.Text = *reading.Text;
    if (reading.Log) {
        request.Log = std::filesystem::path(*reading.Log);
    }
    if (StoreBeside(request.Log)) {
        return std::nullopt;
    }
    return request;
}

}  // namespace tallyhawk
