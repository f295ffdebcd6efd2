/*
 * Works out which list entries are polled in the background, and routes their results, pauses and
 * health reviews to the right sessions. Everything rests on HiddenOwner, which maps a server's key
 * to the one session answering for it, or to -1. The targets are computed afresh from the state at
 * each call, so a new selection counts at once here, while the poller learns of it only through
 * FollowHiddenServers. Sessions are told of a pause through a HiddenView, which keeps them off the
 * window's tables.
 */
#include "program/HiddenServers.h"

#include <algorithm>
#include <string>

#include "health/Health.h"
#include "model/IntConvert.h"
#include "program/BackgroundFeed.h"
#include "program/HiddenView.h"

namespace tallyhawk {

namespace {

// k must be a valid index into the table; it is not checked here. The range is tested before the
// cast to 16 bits, where 65536 would wrap to 0: "65535" passes, "0" and "65536" give no target.
std::optional<PollTarget> TargetOf(const ServerTable& servers, int k) {
    const auto port = TryStrToInt(servers.ServerPorts[k]);
    if (!port || *port < 1 || *port > 65535 || servers.ServerHosts[k].empty()) {
        return std::nullopt;
    }
    return PollTarget{servers.ServerHosts[k], static_cast<std::uint16_t>(*port)};
}

// The session that polls entry k's server in the background, if any.
int HiddenOwner(const ProgramState& state, const std::string& key) {
    // The smaller count keeps an index valid for both sessions and entries: with 3 sessions and 4
    // entries, only 0 to 2 are looked at.
    const int count = std::min(state.SessionCount(), state.Servers.Count());
    const int shown = state.ShownIndex();
    // A shown index outside the list, as when nothing is chosen, excludes no server.
    if (shown >= 0 && shown < count) {
        if (const auto target = TargetOf(state.Servers, shown); target && target->Key() == key) {
            return -1;  // the shown session polls it itself
        }
    }
    // The lowest index wins, so entries naming the same server agree on one owner. With entries A,
    // B, A, C and B shown, key A gives 0, C gives 3 and B gives -1.
    for (int k = 0; k < count; ++k) {
        const auto target = TargetOf(state.Servers, k);
        if (k != shown && target && target->Key() == key) {
            return k;
        }
    }
    return -1;
}

}  // namespace

std::vector<PollTarget> HiddenTargets(const ProgramState& state) {
    std::vector<PollTarget> targets;
    const int count = std::min(state.SessionCount(), state.Servers.Count());
    for (int k = 0; k < count; ++k) {
        const auto target = TargetOf(state.Servers, k);
        // An entry is listed only if it owns its own key. In the example above that leaves entries
        // 0 and 3; the second A finds owner 0 and is passed over.
        if (target && HiddenOwner(state, target->Key()) == k) {
            targets.push_back(*target);
        }
    }
    return targets;
}

void FollowHiddenServers(const ProgramState& state, BackgroundPoller& poller) {
    poller.SetTargets(HiddenTargets(state));
}

std::chrono::milliseconds HiddenSilence(std::chrono::milliseconds period) {
    return kStalePolls * period + ScheduleRules{}.ReplyWait;
}

void DeliverHiddenResults(ProgramState& state, BackgroundPoller& poller, Controls& realView,
                          std::chrono::milliseconds period) {
    for (const BackgroundResult& result : poller.TakeResults()) {
        // The owner is looked up on delivery, not when the query went out. A result for a server
        // that has since been shown or taken off the list finds -1 and is dropped.
        const int k = HiddenOwner(state, result.Key);
        if (k >= 0) {
            TakeBackgroundResult(state.SessionAt(k), result, realView, state.Servers.ServerNames[k],
                                 HiddenSilence(period));
        }
    }
}

void PauseHiddenServers(ProgramState& state, Controls& realView) {
    for (const PollTarget& target : HiddenTargets(state)) {
        // The owner cannot be -1 here, because HiddenTargets lists only keys that have one.
        ServerSession& session = state.SessionAt(HiddenOwner(state, target.Key()));
        // A session already paused is passed over, so its stretch is not ended twice and the first
        // reason stays in Paused.
        if (!session.Health.Paused) {
            HiddenView view(session, realView);
            session.Events.PollingStopped(StopReason::User, view);
        }
    }
}

void ResumeHiddenServers(ProgramState& state) {
    for (const PollTarget& target : HiddenTargets(state)) {
        ServerSession& session = state.SessionAt(HiddenOwner(state, target.Key()));
        // Paused is emptied by the health listener on PollingResumed, so a second call finds
        // nothing to resume.
        if (session.Health.Paused) {
            session.Events.PollingResumed();
        }
    }
}

void ReviewHiddenServers(ProgramState& state, Controls& realView, const Moment& now,
                         std::chrono::milliseconds period) {
    for (const PollTarget& target : HiddenTargets(state)) {
        const int k = HiddenOwner(state, target.Key());
        ReviewHiddenHealth(state.SessionAt(k), realView, state.Servers.ServerNames[k], now,
                           HiddenSilence(period));
    }
}

}  // namespace tallyhawk
