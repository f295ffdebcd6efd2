#pragma once
// What the program knows of the polled server's health: when it last answered, why polling is
// paused, what the quiet probe heard and whether the console refuses commands. The status line
// shows it; its changes become desktop notifications, each once.
#include <chrono>
#include <optional>
#include <string>

#include "model/Moment.h"
#include "model/StopReason.h"

namespace tallyhawk {

// The last state of no answer the user was told of.
enum class Alarm { None, Silent, FailurePause };

struct HealthState {
    std::optional<Moment> LastReply;   // the last status reply (over 10 bytes) of this server
    std::optional<Moment> WatchSince;  // start-up or the last change of server
    bool FreshReply = false;           // a reply came since the last review
    int NumPlayers = -1;               // of the last decoded reply; -1 before one
    int MaxPlayers = -1;
    std::optional<StopReason> Paused;   // why polling was paused, while it is
    std::optional<Moment> ProbeAnswer;  // the quiet probe's last answer during this pause
    bool FreshProbeAnswer = false;      // it came since the last review
    bool Polling = false;               // as the last review saw it
    bool PauseTold = false;             // this pause was told, or needed no telling
    std::chrono::steady_clock::time_point RunningSince;  // polling last (re)started
    Alarm Notified = Alarm::None;
    std::string RefusalLine;  // the server's answer to a wrong password, learned at a login
    bool Refused = false;     // the last listing or command was refused while logged in
    bool RefusalNotified = false;
};

}  // namespace tallyhawk
