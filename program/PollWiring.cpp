/*
 * Adapts a session's poll events to the modules that act on them, one small listener for each
 * concern. The listeners own no session data: they hold references, so the session, the config
 * path and the actions' state must outlive them. They also work together through the session's
 * fields, above all Addresses, which the refresher brings up to date and the roster and watch then
 * read in the same reply. That makes the order in PollListenersOf part of the behaviour.
 */
#include "program/PollWiring.h"

#include <chrono>

#include "actions/RosterWatch.h"
#include "console/AddressRefresh.h"
#include "console/Greeting.h"
#include "health/Health.h"
#include "model/IntConvert.h"
#include "notes/NotesFile.h"
#include "notes/WatchPoll.h"
#include "playerlog/LogFile.h"
#include "playerlog/PollLog.h"
#include "program/ServerSession.h"

namespace tallyhawk {

namespace fs = std::filesystem;

namespace {

// The last decoded reply, for whoever shows the session later; first, so the others' handlers
// of the same reply find it there.
class SummaryKeeper : public PollListener {
  public:
    explicit SummaryKeeper(ServerSession& s) : s_(s) {}
    void ReplyDecoded(const StatusSummary& summary, Controls&) override {
        s_.LastSummary = summary;
    }
    // Without this, a session shown later could be filled with the previous server's reply.
    void ServerChanged(const Moment&, Controls&) override { s_.LastSummary.reset(); }

  private:
    ServerSession& s_;
};

// The file's path is handed over only when a poll is done or polling ends; a decoded reply and the
// listed addresses just update the PlayersLog state. The path is worked out from config_ at each
// call.
class PlayersLogFollower : public PollListener {
  public:
    PlayersLogFollower(ServerSession& s, const fs::path& config) : s_(s), config_(config) {}
    void ReplyDecoded(const StatusSummary& summary, Controls&) override {
        LogDecodedReply(s_.PlayersLog, s_, summary);
    }
    void AddressesListed(Controls&) override { LogAddressesListed(s_.PlayersLog); }
    void PollDone(Controls& view) override {
        LogPollDone(s_.PlayersLog, s_, PlayerLogFile(config_), view);
    }
    void PollingStopped(StopReason why, Controls& view) override {
        LogPollingStopped(s_.PlayersLog, PlayerLogFile(config_), view, why);
    }
    // A change of server ends the stretch by the same call as a stop, with its own reason.
    void ServerChanged(const Moment&, Controls& view) override {
        LogPollingStopped(s_.PlayersLog, PlayerLogFile(config_), view, StopReason::ServerChanged);
    }

  private:
    ServerSession& s_;
    const fs::path& config_;
};

// A reply counts as the server's answer once it decodes as a status reply: bytes that do not
// (junk from the server's address) say nothing of its health.
class HealthFollower : public PollListener {
  public:
    explicit HealthFollower(HealthState& health) : health_(health) {}
    // Only remembers the time; ReplyDecoded, which must follow, credits it. If junk arrives at 10
    // s and a status reply at 12 s, the health is given 12 s.
    void ReplyReceived(const Moment& at) override { received_ = at; }
    void ReplyDecoded(const StatusSummary& summary, Controls&) override {
        NoteStatusReply(health_, received_);
        NotePlayers(health_, summary.NumPlayers, summary.MaxPlayers);
    }
    // Holds the reason, and its presence is what marks the session as paused: HiddenServers.cpp
    // tests it before stopping or resuming.
    void PollingStopped(StopReason why, Controls&) override { health_.Paused = why; }
    void PollingResumed() override { health_.Paused.reset(); }
    void ServerChanged(const Moment& at, Controls&) override { NoteServerChange(health_, at); }

  private:
    HealthState& health_;
    Moment received_;
};

class AddressRefresher : public PollListener {
  public:
    explicit AddressRefresher(ServerSession& s) : s_(s) {}
    void ReplyDecoded(const StatusSummary&, Controls& view) override {
        if (s_.LoggedIn) {
            RefreshAddresses(s_, s_.Health, view);
            // Raised from within the handling of ReplyDecoded, so the log hears of the addresses
            // after it has taken the reply's players, but before the later listeners see that
            // reply. While logged out there is neither a refresh nor this event.
            s_.Events.AddressesListed(view);
        }
    }

  private:
    ServerSession& s_;
};

// The actions aim at the players in the window's tables: only the shown session's.
class ActionsRoster : public PollListener {
  public:
    ActionsRoster(ActionsState& actions, ServerSession& s) : actions_(actions), s_(s) {}
    void ReplyDecoded(const StatusSummary& summary, Controls&) override {
        // Left belongs to the session, so it is kept up while hidden too; showing the server again
        // finds who left in the meantime.
        s_.Left.Reply(ReplyPlayers(s_.Players, summary.NumPlayers), s_.Addresses,
                      std::chrono::steady_clock::now());
        // One ActionsState is shared by all the sessions' listeners. Without this test a hidden
        // server's reply would replace the players the admin sees and aims at.
        if (s_.Shown) {
            WatchReplyPlayers(actions_, s_, summary);
        }
    }
    void ServerChanged(const Moment&, Controls&) override {
        s_.Left.Clear();
        // The same guard for forgetting: a hidden session's change must not empty the shown one's
        // roster.
        if (s_.Shown) {
            ForgetPlayers(actions_);
        }
    }

  private:
    ActionsState& actions_;
    ServerSession& s_;
};

class WatchFollower : public PollListener {
  public:
    WatchFollower(ServerSession& s, const fs::path& config) : s_(s), config_(config) {}
    void ReplyDecoded(const StatusSummary& summary, Controls& view) override {
        const WatchedServer server{summary.HostName, s_.u.Host() + ":" + IntToStr(s_.u.Port())};
        // While logged out no refresh has run for this reply, so the watch gets a null pointer
        // instead of whatever Addresses last held.
        WatchReply(s_.Watch, NotesFileFor(config_), view, server,
                   ReplyPlayers(s_.Players, summary.NumPlayers),
                   s_.LoggedIn ? &s_.Addresses : nullptr);
    }
    void ServerChanged(const Moment&, Controls&) override { ForgetWatched(s_.Watch); }

  private:
    ServerSession& s_;
    const fs::path& config_;
};

// A hidden session greets nobody, but keeps up with who is on, so that showing it again greets
// only those who join from then on.
class GreetFollower : public PollListener {
  public:
    explicit GreetFollower(ServerSession& s) : s_(s) {}
    void ReplyDecoded(const StatusSummary& summary, Controls& view) override {
        // The call is made even when the flag is false, so that who is on stays known. Greeting
        // needs all three: the session shown, logged in, and the box checked.
        NoteGreetReply(s_.Greet, ReplyPlayers(s_.Players, summary.NumPlayers),
                       s_.Shown && s_.LoggedIn && view.Checked(Control::CheckBox2));
    }
    void ServerChanged(const Moment&, Controls&) override { ForgetGreeted(s_.Greet); }

  private:
    ServerSession& s_;
};

}  // namespace

std::vector<std::unique_ptr<PollListener>> PollListenersOf(ServerSession& session,
                                                           const fs::path& configFile,
                                                           ActionsState& actions) {
    // The refresher has to come after the log, which must know the reply's players first, and
    // before the roster and the watch, which read the Addresses it refreshes. The caller owns the
    // listeners.
    std::vector<std::unique_ptr<PollListener>> listeners;
    listeners.push_back(std::make_unique<SummaryKeeper>(session));
    listeners.push_back(std::make_unique<PlayersLogFollower>(session, configFile));
    listeners.push_back(std::make_unique<HealthFollower>(session.Health));
    listeners.push_back(std::make_unique<AddressRefresher>(session));
    listeners.push_back(std::make_unique<ActionsRoster>(actions, session));
    listeners.push_back(std::make_unique<WatchFollower>(session, configFile));
    listeners.push_back(std::make_unique<GreetFollower>(session));
    return listeners;
}

}  // namespace tallyhawk
