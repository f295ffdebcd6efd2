#include "playerlog/LogText.h"

#include <cstdio>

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

}  // namespace

// C1 controls (U+0080 to U+009F) arrive in UTF-8 as C2 80 to C2 9F; a terminal may act on them.
std::string LogField(std::string_view codePageText) {
    const std::string utf8 = CodePageToUtf8(codePageText);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0U;
        if (byte < 0x20 || byte == 0x7F || byte == '\\') {
            AppendEscape(out, byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            AppendEscape(out, next);
            ++i;
        } else {
            out += utf8[i];
        }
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
