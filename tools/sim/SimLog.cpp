/*
 * Writes a timestamped line for each datagram or note, appending to a file. Callers' text is
 * masked, then escaped, then handed to Write, which masks the finished line once more and writes
 * it under a lock.
 */
#include "SimLog.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace tallyhawk::sim {

namespace {

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[40];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

}  // namespace

std::string PrintableBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Without the cast a signed char would make 0xE9 negative, and it would not print as the
        // two digits of \xE9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

SimLog::SimLog(const std::string& path, std::string secret) : secret_(std::move(secret)) {
    // file_ stays closed here, and that is what Write tests to drop lines while the log is off.
    if (path.empty()) {
        return;
    }
    file_.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!file_) {
        throw std::runtime_error("cannot open log file " + path);
    }
}

void SimLog::Received(const Ipv4Address& from, std::string_view bytes) {
    // Masking comes before escaping, because a password with bytes outside printable ASCII no
    // longer matches once they are spelled as \xNN.
    Write("recv " + from.ToString() + " " + PrintableBytes(Mask(bytes)));
}

void SimLog::Sent(const Ipv4Address& to, std::string_view bytes) {
    Write("send " + to.ToString() + " " + PrintableBytes(Mask(bytes)));
}

void SimLog::Note(std::string_view text) {
    Write(PrintableBytes(Mask(text)));
}

void SimLog::Write(std::string_view text) {
    // The server thread and a thread calling Misbehave can both log, so the lock keeps their lines
    // whole.
    std::lock_guard lock(mutex_);
    if (!file_.is_open()) {
        return;
    }
    // Masked again as a whole: an escape or an address next to the text could spell it out.
    file_ << Mask(UtcNow() + ' ' + std::string(text)) << '\n';
    file_.flush();
}

// Covers every occurrence with a character the password does not contain, so no cover can
// form the password again together with its neighbours.
std::string SimLog::Mask(std::string_view bytes) const {
    std::string out(bytes);
    // An empty string is found at every position, so the loop below would never end.
    if (secret_.empty()) {
        return out;
    }
    char cover = '\x01';
    for (const char c : std::string_view("*#~?!%")) {
        if (secret_.find(c) == std::string::npos) {
            cover = c;
            break;
        }
    }
    for (auto at = out.find(secret_); at != std::string::npos; at = out.find(secret_, at)) {
        out.replace(at, secret_.size(), std::string(8, cover));
    }
    return out;
}

}  // namespace tallyhawk::sim
