#pragma once
// The rules of the server's health: what the poll, the console and the quiet probe note, and
// the changes a review finds, each reported once while its state lasts.
#include <chrono>
#include <string>
#include <vector>

#include "health/HealthState.h"
#include "model/PollTiming.h"

namespace tallyhawk {

// No status reply for three poll periods marks the shown status as stale.
inline constexpr int kStalePolls = 3;
inline constexpr std::chrono::milliseconds kStaleAfter{kStalePolls * kPollPeriodMs};

// A refusal the simulator gives; a real server's is learned from a wrong password's answer.
inline constexpr const char* kKnownRefusal = "Not logged in";

enum class HealthEvent {
    StopsAnswering,           // no reply for kStaleAfter while polling runs
    PausedByFailures,         // the poll's failures paused polling
    AnswersAgain,             // a poll's reply after either of those
    AnswersAgainWhilePaused,  // the quiet probe's answer after either of those
    RefusesCommands,          // a listing or command was refused while logged in
};

void NoteStatusReply(HealthState& health, const Moment& now);
void NotePlayers(HealthState& health, int numPlayers, int maxPlayers);
void NoteServerChange(HealthState& health, const Moment& now);
void NoteProbeAnswer(HealthState& health, const Moment& at);
// A login's answer: accepted, or the line a wrong password gets (the server's refusal).
void NoteLoginReply(HealthState& health, bool accepted, const std::string& line);
// The reply lines of a listing or a command; nothing is learned from none.
void NoteConsoleLines(HealthState& health, bool loggedIn, const std::vector<std::string>& lines);

// The changes since the last review, in the order they are to be told; a server is silent once
// no reply came for staleAfter (a server asked less often than the shown one is given longer).
std::vector<HealthEvent> Review(HealthState& health, bool polling, const Moment& now,
                                std::chrono::milliseconds staleAfter = kStaleAfter);

// The shown status is stale: polling is paused, or no reply came for kStaleAfter.
bool Stale(const HealthState& health, bool polling, const Moment& now);
// The moment the status line's "No reply since" names: the last reply, else start or change.
Moment NoReplySince(const HealthState& health, const Moment& now);

}  // namespace tallyhawk
