/*
 * Feeds what polling learns into the players log in ProgramState and moves its waiting lines to
 * the log file. During a poll, LogDecodedReply and LogAddressesListed only store what came in.
 * LogPollDone must come after them: it turns what is stored into events or a miss and clears it
 * for the next poll. Gaps and admin actions enter the log directly, and WriteWaiting then appends
 * the front of the queue to the file.
 */
#include "playerlog/PollLog.h"

#include <cstddef>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "common/IntConvert.h"
#include "playerlog/LastLogLine.h"
#include "playerlog/LogFile.h"
#include "playerlog/LogLimits.h"

namespace tallyhawk {

// Ends in a space because the exception's text is joined straight onto it.
const char* const kWaitingNotice =
    "Players log: its lines wait in memory and are written once writing works again. ";

namespace {

// The first lines of the queue within limit bytes in the file, at least one; a line end takes
// two bytes at most (CR LF on Windows).
std::vector<std::string> Slice(const std::vector<std::string>& waiting, std::size_t limit) {
    std::vector<std::string> slice;
    std::size_t bytes = 0;
    for (const std::string& line : waiting) {
        bytes += line.size() + 2;
        // With a limit of 100, lines of 60 and 50 bytes count 62 and then 114, so only the first
        // is taken. The empty check lets an oversized line through alone; without it the slice
        // would stay empty and that line would block the queue.
        if (!slice.empty() && bytes > limit) {
            break;
        }
        slice.push_back(line);
    }
    return slice;
}

// A failure never stops polling: the lines wait, and the user hears of it once per run.
void WriteWaiting(ProgramState& state, View* view, std::size_t limit) {
    PlayersLogState& log = state.PlayersLog;
    if (log.Log.Waiting().empty()) {
        return;
    }
    try {
        const std::vector<std::string> slice = Slice(log.Log.Waiting(), limit);
        AppendLogLines(PlayerLogFile(state.ConfigFile), slice);
        // Reached only when the append did not throw, so after a failure the same lines are still
        // at the front for the next call.
        log.Log.Written(slice.size());
    } catch (const std::exception& e) {
        // Without a view a failure is not shown, and Told stays unset.
        if (view != nullptr && !log.Told) {
            log.Told = true;
            view->AddLine(Control::Memo2, std::string(kWaitingNotice) + e.what());
        }
    }
}

}  // namespace

void LogDecodedReply(ProgramState& state, const StatusSummary& summary) {
    ServerReply reply{summary.HostName, state.u.Host() + ":" + IntToStr(state.u.Port()),
                      ReplyPlayers(state.Players, summary.NumPlayers)};
    state.PlayersLog.Reply = std::move(reply);
}

void LogAddressesListed(ProgramState& state) {
    state.PlayersLog.AddressesListed = true;
}

void LogPollDone(ProgramState& state, View& view) {
    PlayersLogState& log = state.PlayersLog;
    const Moment now = Moment::Now();
    if (log.Reply) {
        // The log gets the address table only if this poll's listing came in and the login still
        // stands, otherwise a null pointer.
        const bool listed = log.AddressesListed && state.LoggedIn;
        if (log.Log.Reply(*log.Reply, listed ? &state.Addresses : nullptr, now) > 0) {
            view.RequestAttention();
        }
    } else {
        log.Log.Miss(now);
    }
    // Left in place, this reply would count again for a next poll that got none, instead of a
    // miss.
    log.Reply.reset();
    log.AddressesListed = false;
    WriteWaiting(state, &view, kSliceBytes);
}

void LogPollingStopped(ProgramState& state, View& view, StopReason why) {
    state.PlayersLog.Log.Gap(Moment::Now(), why);
    WriteWaiting(state, &view, kSliceBytes);
}

void LogPlayerAction(ProgramState& state, View& view, const PlayerSlot& player,
                     const std::string& address, const std::string& command) {
    // The player list stays empty: the action needs only the server's name and host:port here.
    const ServerReply server{
        state.Actions.ServerName, state.u.Host() + ":" + IntToStr(state.u.Port()), {}};
    state.PlayersLog.Log.Action(server, player, address, command, Moment::Now());
    WriteWaiting(state, &view, kSliceBytes);
}

void LogProgramStart(ProgramState& state, View& view) {
    // Must be read before this run writes a line, or the gap would start at the wrong time. The
    // gap carries the server and target of that last line, not those of the current selection.
    const auto last = ReadLastLogLine(PlayerLogFile(state.ConfigFile));
    if (last) {
        state.PlayersLog.Log.NotWatchingSince(last->Server, last->Target, last->Time,
                                              Moment::Now());
        WriteWaiting(state, &view, kSliceBytes);
    }
}

void LogProgramEnd(ProgramState& state) {
    // The window is gone: the whole queue in one write rather than lost.
    state.PlayersLog.Log.Gap(Moment::Now(), StopReason::ProgramClosed);
    // No byte count exceeds this limit, so Slice takes every line.
    WriteWaiting(state, nullptr, std::numeric_limits<std::size_t>::max());
}

}  // namespace tallyhawk
