#pragma once
// The players log's part in polling and in the window's life. logFile is players.log beside
// config.cfg (PlayerLogFile).
#include <filesystem>
#include <string>

#include "model/Controls.h"
#include "model/ServerLink.h"
#include "model/StatusSummary.h"
#include "model/StopReason.h"
#include "playerlog/PlayersLogState.h"

namespace tallyhawk {

// The console box's line when the file cannot be written, followed by the cause.
extern const char* const kWaitingNotice;

// A poll's status reply decoded: its own players are kept until the poll ends.
void LogDecodedReply(PlayersLogState& log, const ServerLink& link, const StatusSummary& summary);
// The same poll's address listing came in.
void LogAddressesListed(PlayersLogState& log);
// The end of every poll: the reply's events (a call for attention on a join), or a miss. While
// a stretch of replies runs, the server's watch lock (WatchLock.h) is held.
// A server another running copy already records is left to it: this copy writes none of its
// lines until that copy stops polling it.
// The recorder records it (RecorderMark.h): log.Recorder says since when, and once it lets go
// this copy's first stretch of it is one of `seen` lines that say they take over from it.
void LogPollDone(PlayersLogState& log, const ServerLink& link, const std::filesystem::path& logFile,
                 Controls& view);
// Polling paused, another server picked, the program ending: the watch lock is let go and the
// stretch ends with a gap that says why, unless another copy still polls the server. The
// recorder's own lock goes last, once the gap is written.
void LogPollingStopped(PlayersLogState& log, const std::filesystem::path& logFile, Controls& view,
                       StopReason why);
// why: the recorder's end is `recorder stopped`, the window's `program closed`. The gap's alert
// goes to view, when there is one still.
void LogProgramEnd(PlayersLogState& log, const std::filesystem::path& logFile,
                   StopReason why = StopReason::ProgramClosed, Controls* view = nullptr);
// The program starts: each server the log's end names gets a gap since its own last line,
// written at once, unless another copy polls that server.
void LogProgramStart(PlayersLogState& log, const std::filesystem::path& logFile, Controls& view);
// An action the admin sent on a player of the polled server (serverName from its latest reply),
// written at once.
void LogPlayerAction(PlayersLogState& log, const ServerLink& link,
                     const std::filesystem::path& logFile, Controls& view,
                     const std::string& serverName, const PlayerSlot& player,
                     const std::string& address, const std::string& command);

}  // namespace tallyhawk
