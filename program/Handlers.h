#pragma once
// What each window handler does, on the program's state: the server list and the shown server's
// session (ProgramState::Shown). Each is one call into the module that owns the behaviour.
#include <string>

#include "health/StatusText.h"
#include "model/Controls.h"
#include "model/Moment.h"
#include "model/StopReason.h"
#include "program/ProgramState.h"

namespace tallyhawk {

// Polling (status/PollCycle.h, status/PauseResume.h).
void PollTick(ProgramState& state, Controls& view);
void PauseResume(ProgramState& state, Controls& view, StopReason why = StopReason::User);

// The server list (serverlist/ServerListActions.h).
void LoadServerList(ProgramState& state, Controls& view);
void AddServer(ProgramState& state, Controls& view);

// The console (console/ConsoleActions.h, console/CommandRepeat.h, console/Greeting.h).
// A login that lets the session in greets those already on only when greetPresent.
void Login(ProgramState& state, Controls& view, bool greetPresent = false);
void SendCommand(ProgramState& state, Controls& view);
void SendConsoleText(ProgramState& state, Controls& view, const std::string& command);
void RepeatTick(ProgramState& state, Controls& view);
void ToggleGreeting(ProgramState& state, Controls& view);
void GreetTick(ProgramState& state, Controls& view, bool refuseRiskyNames);

// The players log (playerlog/PollLog.h): the program's start and end.
void LogProgramStart(ProgramState& state, Controls& view);
// why: `program closed` for the window, `recorder stopped` for the recorder; the gaps' alerts
// go to view when it is given.
void LogProgramEnd(ProgramState& state, StopReason why = StopReason::ProgramClosed,
                   Controls* view = nullptr);
void LogPollingStopped(ProgramState& state, Controls& view, StopReason why);

// The watch list (notes/WatchPoll.h): the notes were saved, or the store told of a change.
void NotesChanged(ProgramState& state, Controls& view);
void MarkWatchedRows(ProgramState& state, Controls& view);

// The status line's step (health/HealthTick.h); it says so while the recorder records the
// shown server.
StatusTexts HealthTick(ProgramState& state, Controls& view, StatusFacts facts, const Moment& now);

}  // namespace tallyhawk
