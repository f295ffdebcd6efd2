#include "playerlog/LogText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "os/CodePageText.h"

namespace tallyhawk {

namespace {

void AppendEscape(std::string& out, unsigned code) {
    switch (code) {
        case '\\':
            out += "\\\\";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\n':
            out += "\\n";
            return;
        default:
            break;
    }
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", code);
    out += text;
}

// The bytes of the UTF-8 character that starts at i; a broken sequence ends where the text does.
std::size_t CharacterLength(const std::string& utf8, std::size_t i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, utf8.size() - i);
}

}  // namespace

// Every character of the code page becomes one unit of the field (itself in UTF-8, or its
// escape), so a cut between units is a cut between characters of the code page text. Each
// unit takes at least one byte: no more of the text than maxBytes is ever converted.
// C1 controls (U+0080 to U+009F) arrive in UTF-8 as C2 80 to C2 9F; a terminal may act on them.
std::string LogField(std::string_view codePageText, std::size_t maxBytes) {
    const std::string utf8 = CodePageToUtf8(codePageText.substr(0, maxBytes));
    const bool longer = codePageText.size() > maxBytes;
    bool cut = false;
    std::string out;
    std::vector<std::size_t> ends;  // where each unit of out ends
    for (std::size_t i = 0; i < utf8.size() && !cut;) {
        const std::size_t before = out.size();
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0U;
        std::size_t used = 1;
        if (byte < 0x20 || byte == 0x7F || byte == '\\') {
            AppendEscape(out, byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            AppendEscape(out, next);
            used = 2;
        } else {
            used = CharacterLength(utf8, i);
            out.append(utf8, i, used);
        }
        i += used;
        cut = out.size() > maxBytes;
        if (cut) {
            out.resize(before);
        } else {
            ends.push_back(out.size());
        }
    }
    if (cut || longer) {
        std::size_t keep = 0;
        for (const std::size_t end : ends) {
            if (end + kCutMark.size() <= maxBytes) {
                keep = end;
            }
        }
        out.resize(keep);
        out += kCutMark;
    }
    return out;
}

std::string LogTime(const LocalTime& t) {
    const int offset = t.OffsetMinutes < 0 ? -t.OffsetMinutes : t.OffsetMinutes;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.Year, t.Month,
                  t.Day, t.Hour, t.Minute, t.Second, t.OffsetMinutes < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return text;
}

std::string LogDuration(std::chrono::seconds duration) {
    const long long total = duration.count() < 0 ? 0 : duration.count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

}  // namespace tallyhawk
