#pragma once
// Why polling stopped seeing the server; the players log's gap line says it in its last column.
#include <string_view>

namespace tallyhawk {

enum class StopReason {
    User,
    Failures,
    NoReply,
    ServerChanged,
    ProgramClosed,
    Removed,
    RecorderStopped,
    LeftToRecorder,
};

constexpr std::string_view StopReasonText(StopReason why) {
    switch (why) {
        case StopReason::User:
            return "paused by the user";
        case StopReason::Failures:
            return "paused after failures";
        case StopReason::NoReply:
            return "no reply";
        case StopReason::ServerChanged:
            return "another server picked";
        case StopReason::ProgramClosed:
            return "program closed";
        case StopReason::Removed:
            return "removed from the list";
        case StopReason::RecorderStopped:
            return "recorder stopped";
        case StopReason::LeftToRecorder:
            return "left to the recorder";
    }
    return "";
}

}  // namespace tallyhawk
