#include "playerlog/PollLog.h"

#include <exception>
#include <string>

#include "common/IntConvert.h"
#include "playerlog/LogFile.h"

namespace tallyhawk {

const char* const kWaitingNotice =
    "Players log: its lines wait in memory and are written once writing works again. ";

namespace {

// A failure never stops polling: the lines wait, and the user hears of it once per run.
void WriteWaiting(ProgramState& state, View* view) {
    PlayersLogState& log = state.PlayersLog;
    const std::vector<std::string>& waiting = log.Log.Waiting();
    if (waiting.empty()) {
        return;
    }
    try {
        AppendLogLines(PlayerLogFile(state.ConfigFile), waiting);
        log.Log.Written(waiting.size());
    } catch (const std::exception& e) {
        if (view != nullptr && !log.Told) {
            log.Told = true;
            view->AddLine(Control::Memo2, std::string(kWaitingNotice) + e.what());
        }
    }
}

}  // namespace

void LogDecodedReply(ProgramState& state, const StatusSummary& summary) {
    ServerReply reply{summary.HostName, state.u.Host() + ":" + IntToStr(state.u.Port()), {}};
    for (int i = 0; i < summary.NumPlayers && i < kPlayerSlots; ++i) {
        reply.Players.push_back(state.Players[i]);
    }
    state.PlayersLog.Reply = std::move(reply);
}

void LogAddressesListed(ProgramState& state) {
    state.PlayersLog.AddressesListed = true;
}

void LogPollDone(ProgramState& state, View& view) {
    PlayersLogState& log = state.PlayersLog;
    const Moment now = Moment::Now();
    if (log.Reply) {
        const bool listed = log.AddressesListed && state.LoggedIn;
        if (log.Log.Reply(*log.Reply, listed ? &state.Addresses : nullptr, now) > 0) {
            view.RequestAttention();
        }
    } else {
        log.Log.Miss(now);
    }
    log.Reply.reset();
    log.AddressesListed = false;
    WriteWaiting(state, &view);
}

void LogPollingStopped(ProgramState& state, View& view) {
    state.PlayersLog.Log.Gap(Moment::Now());
    WriteWaiting(state, &view);
}

void LogProgramEnd(ProgramState& state) {
    state.PlayersLog.Log.Gap(Moment::Now());
    WriteWaiting(state, nullptr);
}

}  // namespace tallyhawk
