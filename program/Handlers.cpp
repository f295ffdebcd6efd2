#include "program/Handlers.h"

#include <chrono>

#include "console/CommandRepeat.h"
#include "console/ConsoleActions.h"
#include "console/Greeting.h"
#include "health/HealthTick.h"
#include "notes/NotesFile.h"
#include "notes/WatchPoll.h"
#include "playerlog/LogFile.h"
#include "playerlog/PollLog.h"
#include "serverlist/ServerListActions.h"
#include "status/PauseResume.h"
#include "status/PollCycle.h"

namespace tallyhawk {

void PollTick(ProgramState& state, Controls& view) {
    PollTick(state.Session, state.Session.Events, view);
}

void PauseResume(ProgramState& state, Controls& view, StopReason why) {
    PauseResume(view, state.Session.Events, why);
}

void LoadServerList(ProgramState& state, Controls& view) {
    LoadServerList(state.ConfigFile, state.Servers, view);
}

void AddServer(const ProgramState& state, Controls& view) {
    AddServer(state.ConfigFile, view);
}

void Login(ProgramState& state, Controls& view, bool greetPresent) {
    const bool wasLoggedIn = state.Session.LoggedIn;
    Login(state.Session, state.Session.Health, view);
    if (!wasLoggedIn && state.Session.LoggedIn) {
        GreetAtLogin(state.Session.Greet, greetPresent);
    }
}

void SendCommand(ProgramState& state, Controls& view) {
    SendCommand(state.Session, state.Session.Health, view);
}

void SendConsoleText(ProgramState& state, Controls& view, const std::string& command) {
    SendConsoleText(state.Session, state.Session.Health, view, command);
}

void RepeatTick(ProgramState& state, Controls& view) {
    RepeatTick(state.Session, state.Session.Health, view);
}

void ToggleGreeting(ProgramState& state, Controls& view) {
    ToggleGreeting(state.Session.Greet, view);
}

void GreetTick(ProgramState& state, Controls& view, bool refuseRiskyNames) {
    GreetTick(state.Session, state.Session.Greet, view, refuseRiskyNames,
              std::chrono::steady_clock::now());
}

void LogProgramStart(ProgramState& state, Controls& view) {
    LogProgramStart(state.Session.PlayersLog, PlayerLogFile(state.ConfigFile), view);
}

void LogProgramEnd(ProgramState& state) {
    LogProgramEnd(state.Session.PlayersLog, PlayerLogFile(state.ConfigFile));
}

void LogPollingStopped(ProgramState& state, Controls& view, StopReason why) {
    LogPollingStopped(state.Session.PlayersLog, PlayerLogFile(state.ConfigFile), view, why);
}

void NotesChanged(ProgramState& state, Controls& view) {
    NotesChanged(state.Session.Watch, NotesFileFor(state.ConfigFile), view);
}

void MarkWatchedRows(ProgramState& state, Controls& view) {
    MarkWatchedRows(state.Session.Watch, view);
}

StatusTexts HealthTick(ProgramState& state, Controls& view, StatusFacts facts, const Moment& now) {
    return HealthTick(state.Session.Health, state.Servers, state.Session.LoggedIn, view, facts,
                      now);
}

}  // namespace tallyhawk
