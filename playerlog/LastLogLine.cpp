#include "playerlog/LastLogLine.h"

#include <exception>
#include <string_view>

#include <vector>
#include "files/FileTail.h"
#include "files/UserFile.h"
#include "playerlog/LogLimits.h"

namespace tallyhawk {

namespace {

// Two of the longest lines, an action's command included: the last whole line is in it.
constexpr std::size_t kTailBytes = 2 * (kMaxLineBytes + kDetailBytes + 2);

std::vector<std::string_view> Fields(std::string_view line, std::size_t count) {
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < count) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            break;
        }
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    fields.push_back(line.substr(0, line.find('\t')));
    return fields;
}

// 2026-12-15T17:23:27+01:00: digits where the log writes digits.
bool LooksLikeLogTime(std::string_view text) {
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd+dd:dd";
    if (text.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = text[i];
        const bool ok = shape[i] == 'd'
                            ? (c >= '0' && c <= '9')
                            : (shape[i] == '+' ? (c == '+' || c == '-') : c == shape[i]);
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<LogLineStart> LastLogLineOf(const std::string& tail) {
    std::string_view text = tail;
    // A line still being written has no line break yet: only whole lines count.
    const std::size_t end = text.rfind('\n');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(0, end);
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    const std::size_t start = text.rfind('\n');
    if (start == std::string_view::npos && tail.size() >= kTailBytes) {
        return std::nullopt;  // no whole line within the tail
    }
    const std::string_view line = start == std::string_view::npos ? text : text.substr(start + 1);
    const std::vector<std::string_view> fields = Fields(line, 4);
    if (fields.size() < 3 || !LooksLikeLogTime(fields[0])) {
        return std::nullopt;  // the header, or not a line of ours
    }
    return LogLineStart{std::string(fields[0]), std::string(fields[1]), std::string(fields[2])};
}

std::optional<LogLineStart> ReadLastLogLine(const std::filesystem::path& logFile) {
    try {
        if (UserFileMissing(logFile, FilePolicy::OwnFile)) {
            return std::nullopt;
        }
        return LastLogLineOf(ReadUserFileTail(logFile, FilePolicy::OwnFile, kTailBytes));
    } catch (const std::exception&) {
        return std::nullopt;  // the next append says what is wrong with the file
    }
}

}  // namespace tallyhawk
