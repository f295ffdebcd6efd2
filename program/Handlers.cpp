/*
 * Hands each window event to a function of the same name in the owning module, picking out of
 * ProgramState the session parts that function takes. Nearly all of them act on state.Shown() as
 * it stands at the call, so the current selection decides which server a tick or a button touches.
 * A few add a step of their own around the call: the poll is timed, a login unlocks the desk, and
 * a changed list is followed by FollowServers. LogProgramEnd and NotesChanged go through all the
 * sessions, since a program end or a saved note concerns them too.
 */
#include "program/Handlers.h"

#include <chrono>
#include <optional>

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

// The round trip: from the query's send to the reply the health took as the server's answer.
void PollTick(ProgramState& state, Controls& view) {
    ServerSession& session = state.Shown();
    const auto sent = std::chrono::steady_clock::now();
    // A copy, because the poll can overwrite LastReply in place; the reference taken after it sees
    // the new value.
    const std::optional<Moment> before = session.Health.LastReply;
    PollTick(session, session.Events, view);
    const std::optional<Moment>& after = session.Health.LastReply;
    // A changed Steady time means a reply was accepted during this tick. Sent at 1000 ms and
    // answered at 1042 ms gives 42 ms; when LastReply did not move, the earlier RoundTrip stays.
    if (after && (!before || before->Steady != after->Steady)) {
        session.RoundTrip =
            std::chrono::duration_cast<std::chrono::milliseconds>(after->Steady - sent);
    }
}

void PauseResume(ProgramState& state, Controls& view, StopReason why) {
    PauseResume(view, state.Shown().Events, why);
}

void LoadServerList(ProgramState& state, Controls& view) {
    LoadServerList(state.ConfigFile, state.Servers, view);
    // FollowServers works on the table the load has just filled, and Show comes last because it
    // picks an entry of that list by the view's index.
    state.FollowServers();
    state.Show(view.ItemIndex());
}

void AddServer(ProgramState& state, Controls& view) {
    AddServer(state.ConfigFile, view);
    state.FollowServers();
}

void Login(ProgramState& state, Controls& view, bool greetPresent) {
    ServerSession& session = state.Shown();
    // Read before the call, since Login can change LoggedIn and the test below needs the old
    // value.
    const bool wasLoggedIn = session.LoggedIn;
    Login(session, session.Health, view);
    if (session.LoggedIn) {
        // TakeConsoleOut enables the locked console controls from this flag when the server is
        // shown again, so it has to be noted on the desk and not just in the controls.
        state.ShownDesk().Unlocked = true;
    }
    // Only the step from logged out to logged in gets here; a second login on a session already in
    // does not greet again.
    if (!wasLoggedIn && session.LoggedIn) {
        GreetAtLogin(session.Greet, greetPresent);
    }
}

void SendCommand(ProgramState& state, Controls& view) {
    SendCommand(state.Shown(), state.Shown().Health, view);
}

void SendConsoleText(ProgramState& state, Controls& view, const std::string& command) {
    SendConsoleText(state.Shown(), state.Shown().Health, view, command);
}

void RepeatTick(ProgramState& state, Controls& view) {
    RepeatTick(state.Shown(), state.Shown().Health, view);
}

void ToggleGreeting(ProgramState& state, Controls& view) {
    ToggleGreeting(state.Shown().Greet, view);
}

void GreetTick(ProgramState& state, Controls& view, bool refuseRiskyNames) {
    GreetTick(state.Shown(), state.Shown().Greet, view, refuseRiskyNames,
              std::chrono::steady_clock::now());
}

void LogProgramStart(ProgramState& state, Controls& view) {
    LogProgramStart(state.Shown().PlayersLog, PlayerLogFile(state.ConfigFile), view);
}

// Every server's stretch ends with the program, the shown one's last as before.
void LogProgramEnd(ProgramState& state, StopReason why, Controls* view) {
    for (int k = 0; k < state.SessionCount(); ++k) {
        // Compared by address, so the shown session is left out here whatever its index and is
        // ended exactly once, after the loop.
        if (&state.SessionAt(k) != &state.Shown()) {
            LogProgramEnd(state.SessionAt(k).PlayersLog, PlayerLogFile(state.ConfigFile), why,
                          view);
        }
    }
    LogProgramEnd(state.Shown().PlayersLog, PlayerLogFile(state.ConfigFile), why, view);
}

void LogPollingStopped(ProgramState& state, Controls& view, StopReason why) {
    LogPollingStopped(state.Shown().PlayersLog, PlayerLogFile(state.ConfigFile), view, why);
}

void NotesChanged(ProgramState& state, Controls& view) {
    // The servers behind the shown one read the store again at their next reply.
    for (int k = 0; k < state.SessionCount(); ++k) {
        // The shown session is marked as well, before NotesChanged runs on it.
        state.SessionAt(k).Watch.SourceStale = true;
    }
    NotesChanged(state.Shown().Watch, NotesFileFor(state.ConfigFile), view);
}

void MarkWatchedRows(ProgramState& state, Controls& view) {
    MarkWatchedRows(state.Shown().Watch, view);
}

StatusTexts HealthTick(ProgramState& state, Controls& view, StatusFacts facts, const Moment& now) {
    // facts is this function's own copy, so the caller's is untouched. Without a recorder, the
    // values the caller gave go on unchanged.
    if (const auto& recorder = state.Shown().PlayersLog.Recorder) {
        facts.Recorded = true;
        facts.RecorderSince = recorder->Since;
    }
    return HealthTick(state.Shown().Health, state.Servers, state.Shown().LoggedIn, view, facts,
                      now);
}

}  // namespace tallyhawk
