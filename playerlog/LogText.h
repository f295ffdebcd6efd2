#pragma once
// The fields of the players log as text: one event is always one line of UTF-8, tab-separated.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "os/LocalTime.h"

namespace tallyhawk {

// A text of the code page in UTF-8, with a backslash, a tab, CR or LF and any other control
// character written as a visible escape: \\ \t \r \n, else \xNN for the code point NN. A
// text longer than maxBytes is cut after its last whole character that fits with kCutMark.
std::string LogField(std::string_view codePageText, std::size_t maxBytes = std::string::npos);

// Ends a field that was cut; escaping never writes a backslash followed by a dot.
inline constexpr std::string_view kCutMark = "\\...";

// The detail of a `seen` line written for a player who stays on.
inline constexpr std::string_view kStillOnDetail = "still on";
// The detail of a `seen` line written when the address listing first gives a present player's
// address (he was on before the login).
inline constexpr std::string_view kAddressListedDetail = "address listed";
// The detail of the `seen` lines that start a copy's stretch where the recorder stopped
// recording the server: the same players' sessions, seen by another copy from here on.
inline constexpr std::string_view kTakenOverDetail = "taken over from the recorder";
// Whether a `seen` line with this detail goes on with the player's session rather than starting
// one: written for a player already on.
inline bool SeenGoesOn(std::string_view detail) {
    return detail == kStillOnDetail || detail == kAddressListedDetail;
}

// ISO 8601 with the offset from UTC: 2026-12-15T16:48:10+01:00.
std::string LogTime(const LocalTime& time);

// Hours, minutes and seconds: 0:04:05, 27:00:13.
std::string LogDuration(std::chrono::seconds duration);

}  // namespace tallyhawk
