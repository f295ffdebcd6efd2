/*
 * Finds the newest log line of each server by walking the end of the log backwards, line by line.
 * The first line met for a target is its newest, so older ones are skipped, and the result is
 * reversed into file order at the end. Lines without a time in the log's form, or with fewer than
 * three tab-separated fields, are passed over.
 */
#include "playerlog/LastLogLine.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include <vector>
#include "files/FileTail.h"
#include "files/UserFile.h"

namespace tallyhawk {

namespace {

// Splits off at most count fields and drops what follows: "a, b, c, d, e" between tabs with count
// 4 gives a to d. The views point into line's text and must not outlive it.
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
    // Only the form is checked, not the ranges: month 99 passes. The sign of the offset may be
    // plus or minus.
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

std::vector<LogLineStart> LastLogLinesOf(const std::string& tail, bool whole) {
    std::string_view text = tail;
    if (!whole) {
        const std::size_t first = text.find('\n');
        // The tail may begin in the middle of a line, so everything up to the first line break
        // goes; without a break nothing is left.
        text.remove_prefix(first == std::string_view::npos ? text.size() : first + 1);
    }
    std::vector<LogLineStart> lines;     // newest first while collected
    std::size_t end = text.rfind('\n');  // an unfinished last line does not count
    while (end != std::string_view::npos && end > 0) {
        // The line lies between two breaks: in "a\nb\nc" the breaks at 1 and 3 give "b", then "a",
        // and "c" is left out. The loop's end > 0 keeps end - 1 from wrapping.
        const std::size_t before = text.rfind('\n', end - 1);
        const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string_view> fields = Fields(line, 4);
        if (fields.size() >= 3 && LooksLikeLogTime(fields[0]) &&
            std::none_of(lines.begin(), lines.end(),
                         [&](const LogLineStart& l) { return l.Target == fields[2]; })) {
            lines.push_back(
                {std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
        }
        end = before;
    }
    std::reverse(lines.begin(), lines.end());
    return lines;
}

std::vector<LogLineStart> ReadLastLogLines(const std::filesystem::path& logFile) {
    constexpr std::size_t kServersTail = std::size_t{1} << 20;
    try {
        if (UserFileMissing(logFile, FilePolicy::OwnFile)) {
            return {};
        }
        const std::string tail = ReadUserFileTail(logFile, FilePolicy::OwnFile, kServersTail);
        // A tail shorter than the 1,048,576 bytes asked for is the whole file; one of exactly that
        // length is treated as cut.
        return LastLogLinesOf(tail, tail.size() < kServersTail);
    } catch (const std::exception&) {
        return {};  // the next append says what is wrong with the file
    }
}

}  // namespace tallyhawk
