#include "model/NoticeFit.h"

#include "os/Utf8.h"

namespace tallyhawk {

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kReplacement = "\xEF\xBF\xBD";

// The length in bytes of the whole character at the front of text, 0 for a byte that is none.
std::size_t CharLength(std::string_view text) {
    return NextUtf8(text).Length;
}

bool IsControl(std::string_view c) {
    const auto first = static_cast<unsigned char>(c[0]);
    const bool c1 = c.size() == 2 && first == 0xC2 && static_cast<unsigned char>(c[1]) < 0xA0;
    return (c.size() == 1 && (first < 0x20 || first == 0x7F)) || c1;
}

// At most `most` characters of text, each well-formed; control characters as blanks unless
// kept. Only the front of the text is looked at, however long it is.
std::string Fit(std::string_view text, std::size_t most, bool blankControls, bool keepLineBreaks) {
    std::string out;
    std::size_t count = 0;
    std::size_t lastEnd = 0;  // of the character before the last one taken
    while (!text.empty()) {
        if (count == most) {
            if (most == 0) {
                return {};
            }
            out.resize(lastEnd);
            return out + kEllipsis;
        }
        const std::size_t length = CharLength(text);
        std::string_view c = length == 0 ? std::string_view(kReplacement) : text.substr(0, length);
        text.remove_prefix(length == 0 ? 1 : length);
        if (blankControls && IsControl(c) && !(keepLineBreaks && c == "\n")) {
            c = " ";
        }
        lastEnd = out.size();
        out += c;
        ++count;
    }
    return out;
}

}  // namespace

std::string FitChars(std::string_view utf8, std::size_t most) {
    return Fit(utf8, most, false, false);
}

Notice FitNotice(const Notice& notice) {
    Notice fitted = notice;
    fitted.Title = Fit(notice.Title, kNoticeTitleChars, true, false);
    fitted.Body = Fit(notice.Body, kNoticeBodyChars, true, true);
    return fitted;
}

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace tallyhawk
