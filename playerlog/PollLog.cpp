#include "playerlog/PollLog.h"

#include <cstddef>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/IntConvert.h"
#include "os/CodePageText.h"
#include "playerlog/LastLogLine.h"
#include "playerlog/LogFile.h"
#include "playerlog/LogLimits.h"
#include "playerlog/LogText.h"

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
void WriteWaiting(PlayersLogState& log, const std::filesystem::path& logFile, Controls* view,
                  std::size_t limit) {
    if (log.Log.Waiting().empty()) {
        return;
    }
    try {
        const std::vector<std::string> slice = Slice(log.Log.Waiting(), limit);
        AppendLogLines(logFile, slice);
        log.Log.Written(slice.size());
    } catch (const std::exception& e) {
        if (view != nullptr && !log.Told) {
            log.Told = true;
            view->AddLine(Control::Memo2, std::string(kWaitingNotice) + e.what());
        }
    }
}

// Each gap line queued is an alert too, never a desktop notice: the admin closed, paused or
// lost the server, and a chat may want to know nobody watched it for a while.
void TellGaps(PlayersLogState& log, Controls* view) {
    for (const GapSeen& gap : log.Log.TakeGaps()) {
        if (view == nullptr) {
            continue;
        }
        AlertFacts alert;
        alert.Kind = AlertKind::Gap;
        alert.Server = CodePageToUtf8(gap.Server.empty() ? gap.Target : gap.Server);
        alert.Host = gap.Target;
        alert.Text = alert.Server + ": not watched, " + CodePageToUtf8(gap.Detail);
        view->Alert(alert);
    }
}

std::string TargetOf(const ServerLink& link) {
    return link.u.Host() + ":" + IntToStr(link.u.Port());
}

// Polling of the stretch's server stops here: the gap is written unless another copy still
// polls it, whose lines go on.
void StopWatching(PlayersLogState& log, const std::filesystem::path& logFile, StopReason why) {
    log.Watching.Release();
    log.Recorder.reset();
    log.TakingOver = false;
    const bool alone =
        !log.Log.Observing() || !OthersWatch(logFile, LogField(log.Log.Target(), kTargetBytes));
    log.Log.Gap(Moment::Now(), why, alone);
}

// A recorder runs in the folder: the folder's servers are its own to record, so a window that
// was recording this one ends its stretch with a gap that says so and, once the gap is in the
// file, lets go of its lock (LogPollDone), which the recorder takes at its next poll; nor does
// it take the server again meanwhile.
void LeaveToRecorder(PlayersLogState& log, const RecorderSeen& recorder, const Moment& now) {
    if (log.Watching.Held()) {
        if (log.Log.Observing()) {
            log.Log.Gap(now, StopReason::LeftToRecorder, true);
        }
    } else if (log.Log.Observing()) {
        log.Log.Gap(now, StopReason::ServerChanged, false);
    }
    log.Recorder = recorder;
    log.TakingOver = false;
    log.Reply.reset();
    log.AddressesListed = false;
}

// Another running copy already records this server (it holds its lock, and this copy does
// not): its lines are that copy's, so this one ends its own stretch without a line and writes
// none until that copy lets go; then its next reply starts a stretch with everyone seen.
// The recorder's own lock counts too: it lets go of the server only once its gap is written.
bool RecordedElsewhere(PlayersLogState& log, const ServerLink& link,
                       const std::filesystem::path& logFile, const Moment& now) {
    if (!log.AsRecorder) {
        if (const std::optional<RecorderSeen> recorder = RecorderRuns(logFile)) {
            LeaveToRecorder(log, *recorder, now);
            return true;
        }
    }
    if (log.Watching.Held() || log.Watching.RecorderHeld()) {
        return false;
    }
    const std::string target = LogField(TargetOf(link), kTargetBytes);
    std::optional<RecorderSeen> recorder = RecorderRecords(logFile, target);
    if (!recorder && !OthersWatch(logFile, target)) {
        log.TakingOver = log.TakingOver || log.Recorder.has_value();
        log.Recorder.reset();
        return false;
    }
    log.Recorder = recorder;
    log.TakingOver = false;
    if (log.Log.Observing()) {
        log.Log.Gap(now, StopReason::ServerChanged, false);
    }
    log.Reply.reset();
    log.AddressesListed = false;
    return true;
}

}  // namespace

void LogDecodedReply(PlayersLogState& log, const ServerLink& link, const StatusSummary& summary) {
    log.Reply = ServerReply{summary.HostName, TargetOf(link),
                            ReplyPlayers(link.Players, summary.NumPlayers)};
}

void LogAddressesListed(PlayersLogState& log) {
    log.AddressesListed = true;
}

void LogPollDone(PlayersLogState& log, const ServerLink& link, const std::filesystem::path& logFile,
                 Controls& view) {
    const Moment now = Moment::Now();
    if (RecordedElsewhere(log, link, logFile, now)) {
        WriteWaiting(log, logFile, &view, kSliceBytes);
        if (!log.AsRecorder && log.Recorder) {
            log.Watching.Release();
        }
        return;
    }
    if (log.Reply) {
        const bool listed = log.AddressesListed && link.LoggedIn;
        const std::string_view start = log.TakingOver ? kTakenOverDetail : std::string_view();
        if (log.Log.Reply(*log.Reply, listed ? &link.Addresses : nullptr, now, start) > 0) {
            view.RequestAttention();
        }
        log.TakingOver = log.TakingOver && !log.Log.Observing();
    } else {
        log.Log.Miss(now);
        TellGaps(log, &view);
    }
    log.Reply.reset();
    log.AddressesListed = false;
    if (log.Log.Observing()) {
        log.Watching.Watch(logFile, LogField(log.Log.Target(), kTargetBytes), log.AsRecorder);
    }
    WriteWaiting(log, logFile, &view, kSliceBytes);
}

void LogPollingStopped(PlayersLogState& log, const std::filesystem::path& logFile, Controls& view,
                       StopReason why) {
    StopWatching(log, logFile, why);
    TellGaps(log, &view);
    WriteWaiting(log, logFile, &view, kSliceBytes);
    log.Watching.ReleaseRecorder();
}

namespace {

// The command without the player's address: an output asks for addresses or not.
AlertFacts ActionAlert(const ServerReply& server, const PlayerSlot& player,
                       const std::string& address, std::string command) {
    for (std::size_t at = 0;
         !address.empty() && (at = command.find(address)) != std::string::npos;) {
        command.replace(at, address.size(), "\u2026");
    }
    AlertFacts alert;
    alert.Kind = AlertKind::Action;
    alert.Server = CodePageToUtf8(server.Server.empty() ? server.Target : server.Server);
    alert.Host = server.Target;
    alert.Name = CodePageToUtf8(player.Name);
    alert.Address = address;
    alert.Text = alert.Server + ": " + CodePageToUtf8(command) + " (" + alert.Name + ")";
    return alert;
}

}  // namespace

void LogPlayerAction(PlayersLogState& log, const ServerLink& link,
                     const std::filesystem::path& logFile, Controls& view,
                     const std::string& serverName, const PlayerSlot& player,
                     const std::string& address, const std::string& command) {
    const ServerReply server{serverName, TargetOf(link), {}};
    log.Log.Action(server, player, address, command, Moment::Now());
    WriteWaiting(log, logFile, &view, kSliceBytes);
    view.Alert(ActionAlert(server, player, address, command));
}

// Each server the log's end names gets its gap since its own last line: several may have been
// polled when the program last stopped.
void LogProgramStart(PlayersLogState& log, const std::filesystem::path& logFile, Controls& view) {
    const Moment now = Moment::Now();
    bool wrote = false;
    for (const LogLineStart& last : ReadLastLogLines(logFile)) {
        if (!OthersWatch(logFile, last.Target)) {
            log.Log.NotWatchingSince(last.Server, last.Target, last.Time, now);
            wrote = true;
        }
    }
    if (wrote) {
        TellGaps(log, &view);
        WriteWaiting(log, logFile, &view, kSliceBytes);
    }
}

void LogProgramEnd(PlayersLogState& log, const std::filesystem::path& logFile, StopReason why,
                   Controls* view) {
    // The window is gone: the whole queue in one write rather than lost.
    StopWatching(log, logFile, why);
    TellGaps(log, view);
    WriteWaiting(log, logFile, nullptr, std::numeric_limits<std::size_t>::max());
    log.Watching.ReleaseRecorder();
}

}  // namespace tallyhawk
