/*
 * Finds the lines of config.cfg as byte ranges and computes edits in entries of three lines.
 * LineSpans is the base: the other functions read text through its spans, count them or copy the
 * ones to keep. Nothing here touches the file; callers write the results.
 */
#include "serverlist/EntryBytes.h"

#include "serverlist/ServerTable.h"

namespace tallyhawk {
namespace {

const std::string kLineBreak = "\r\n";
constexpr std::size_t kEntryLines = 3;

std::string_view BeforeCtrlZ(std::string_view bytes) {
    return bytes.substr(0, bytes.find(kCtrlZ));
}

// Drops CRs anywhere in the span, so "a\rb\r\n" reads as "ab".
std::string LineText(std::string_view span) {
    std::string line;
    for (const char byte : span) {
        if (byte != '\r' && byte != '\n') {
            line += byte;
        }
    }
    return line;
}

std::size_t CoveredEnd(const std::vector<LineSpan>& spans) {
    return spans.empty() ? 0 : spans.back().end;
}

std::vector<std::string> LinesIn(std::string_view bytes, const std::vector<LineSpan>& spans) {
    std::vector<std::string> lines;
    for (const LineSpan& span : spans) {
        lines.push_back(LineText(bytes.substr(span.begin, span.end - span.begin)));
    }
    return lines;
}

}  // namespace

std::vector<LineSpan> LineSpans(std::string_view bytes) {
    const std::string_view text = BeforeCtrlZ(bytes);
    std::vector<LineSpan> spans;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // "a\r\nb" gives {0, 3} here and {3, 4} for the unfinished line below.
            spans.push_back({begin, i + 1});
            begin = i + 1;
        }
    }
    const std::string_view rest = text.substr(begin);
    if (rest.find_first_not_of('\r') != std::string_view::npos) {
        spans.push_back({begin, text.size()});
    }
    return spans;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    return LinesIn(bytes, LineSpans(bytes));
}

// An entry cut short keeps the empty texts the reader gave it, so every entry after it stays
// aligned to three lines.
Insertion EntryInsertion(std::string_view bytes, const std::vector<std::string>& entry) {
    const std::vector<LineSpan> spans = LineSpans(bytes);
    Insertion insertion{BeforeCtrlZ(bytes).size(), ""};
    if (!spans.empty() && bytes[spans.back().end - 1] != '\n') {
        insertion.text += kLineBreak;
    }
    // Four lines leave 4 % 3 = 1, so 2 are missing. The outer modulo turns the 3 that a full count
    // gives into 0.
    const std::size_t missing = (kEntryLines - spans.size() % kEntryLines) % kEntryLines;
    for (std::size_t i = 0; i < missing; ++i) {
        insertion.text += kLineBreak;
    }
    for (const std::string& line : entry) {
        insertion.text += line + kLineBreak;
    }
    return insertion;
}

std::string RemoveEntryBytes(std::string_view bytes, int k) {
    const std::vector<LineSpan> spans = LineSpans(bytes);
    // The lines are built from these same spans, so kept[i] speaks of spans[i].
    const std::vector<bool> kept = LinesKeptWithout(LinesIn(bytes, spans), k);
    std::string result;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (kept[i]) {
            result.append(bytes.substr(spans[i].begin, spans[i].end - spans[i].begin));
        }
    }
    // Carries over what no span covers: loose CRs at the end, and the first Ctrl-Z with everything
    // behind it. Without spans that is the whole input.
    result.append(bytes.substr(CoveredEnd(spans)));
    return result;
}

std::string WithoutLeadingEmptyEntries(std::string bytes) {
    // Split again after each removal, because the entry that moved to the front may have an empty
    // name too.
    for (std::vector<std::string> lines = SplitLines(bytes); !lines.empty() && lines[0].empty();
         lines = SplitLines(bytes)) {
        bytes = RemoveEntryBytes(bytes, 0);
    }
    return bytes;
}

}  // namespace tallyhawk
