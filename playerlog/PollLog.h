#pragma once
// The players log's part in polling and in the window's life.
#include <string>

#include "common/ProgramState.h"
#include "common/StopReason.h"
#include "common/View.h"
#include "status/StatusSummary.h"

namespace tallyhawk {

// The console box's line when the file cannot be written, followed by the cause.
extern const char* const kWaitingNotice;

// A poll's status reply decoded: its own players are kept until the poll ends.
void LogDecodedReply(ProgramState& state, const StatusSummary& summary);
// The same poll's address listing came in.
void LogAddressesListed(ProgramState& state);
// The end of every poll: the reply's events (a call for attention on a join), or a miss.
void LogPollDone(ProgramState& state, View& view);
// Polling paused, another server picked, the program ending: the stretch ends with a gap that
// says why.
void LogPollingStopped(ProgramState& state, View& view, StopReason why);
void LogProgramEnd(ProgramState& state);
// The program starts: a log that has lines gets a gap since its last line, written at once.
void LogProgramStart(ProgramState& state, View& view);
// An action the admin sent on a player of the polled server, written at once.
void LogPlayerAction(ProgramState& state, View& view, const PlayerSlot& player,
                     const std::string& address, const std::string& command);

}  // namespace tallyhawk
