/*
 * Builds the messages of FileError, so that callers supply the wording and the system's error code
 * supplies the cause.
 */
#include "files/FileError.h"

#include "os/FileRefusal.h"

namespace tallyhawk {

std::string QuotedPath(const std::filesystem::path& file) {
    const std::u8string text = file.u8string();
    std::string quoted = "'";
    // u8string may hold char8_t, which std::string does not take directly, so the bytes are copied
    // one by one.
    quoted.append(text.begin(), text.end());
    quoted += '\'';
    return quoted;
}

void Fail(const std::string& what, const std::error_code& ec) {
    throw FileError(what + ": " + ec.message());
}

void FailToOpen(const std::filesystem::path& file, const std::string& purpose,
                const std::string& done, const std::error_code& ec) {
    // A refusal's message is worded to follow the file's name, and purpose is not used for it.
    if (IsRefusal(ec)) {
        throw FileError(QuotedPath(file) + " " + ec.message() + "; not " + done);
    }
    Fail("Cannot open " + QuotedPath(file) + " " + purpose, ec);
}

}  // namespace tallyhawk
