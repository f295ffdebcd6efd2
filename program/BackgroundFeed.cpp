#include "program/BackgroundFeed.h"

#include <algorithm>
#include <vector>

#include "health/Health.h"
#include "health/HealthNotice.h"
#include "model/IntConvert.h"
#include "program/HiddenView.h"

namespace tallyhawk {

namespace {

// A key is "host:port"; a host may hold colons of its own, the port never does.
void AimAt(UdpEndpoint& u, const std::string& key) {
    const std::size_t colon = key.rfind(':');
    if (colon == std::string::npos) {
        return;
    }
    u.SetHost(key.substr(0, colon));
    u.SetPort(TryStrToInt(std::string_view(key).substr(colon + 1)).value_or(-1));
}

// The reply's own players take the first slots; those beyond keep what they held, as
// DecodeStatus leaves them.
void TakePlayers(ServerSession& s, const std::vector<PlayerSlot>& players) {
    const std::size_t own = std::min(players.size(), s.Players.size());
    std::copy_n(players.begin(), own, s.Players.begin());
}

void TakeReply(ServerSession& s, const BackgroundResult& result, Controls& view) {
    s.FailCount = 0;
    s.RoundTrip = result.RoundTrip;
    s.Events.ReplyReceived(result.At);
    TakePlayers(s, result.Players);
    s.Events.ReplyDecoded(*result.Summary, view);
}

// Unlike the shown server's, a hidden one is never paused after failures: the poller asks it
// less often instead, and the players log ends its stretch with a "no reply since" gap after
// its own count of misses.
void TakeMiss(ServerSession& s, Controls& view) {
    ++s.FailCount;
    s.Events.ReceiveFailed({}, view);
}

}  // namespace

void TakeBackgroundResult(ServerSession& session, const BackgroundResult& result,
                          Controls& realView, const std::string& listName,
                          std::chrono::milliseconds silentAfter) {
    // A result still waiting when its server became the shown one: Timer1 polls it now.
    if (session.Shown) {
        return;
    }
    AimAt(session.u, result.Key);
    HiddenView view(session, realView);
    if (result.Summary) {
        TakeReply(session, result, view);
    } else {
        TakeMiss(session, view);
    }
    session.Events.PollDone(view);
    ReviewHiddenHealth(session, realView, listName, Moment::Now(), silentAfter);
}

void ReviewHiddenHealth(ServerSession& session, Controls& realView, const std::string& listName,
                        const Moment& now, std::chrono::milliseconds silentAfter) {
    const std::vector<HealthEvent> events = Review(session.Health, true, now, silentAfter);
    if (events.empty()) {
        return;
    }
    const std::string hostPort = session.u.Host() + ":" + IntToStr(session.u.Port());
    const std::string name =
        !listName.empty() ? listName : (session.LastSummary ? session.LastSummary->HostName : "");
    const std::string title = ServerTitle(name, hostPort);
    for (HealthEvent event : events) {
        Notice notice =
            HealthNotice(event, title, name.empty() ? hostPort : name, session.Health, now);
        AddHealthAlert(notice, event, name, hostPort);
        realView.Notify(notice);
    }
}

}  // namespace tallyhawk
