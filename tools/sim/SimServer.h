#pragma once
// A simulated IGI-2 game server on its own thread: answers status queries and the remote
// console over UDP, with controls for tests and users to make it misbehave as real servers do.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ConsoleService.h"
#include "LoopWork.h"
#include "Misbehaviour.h"
#include "SimLog.h"
#include "SimMatch.h"
#include "SimOptions.h"
#include "SimRoster.h"
#include "net/UdpSocket.h"

namespace tallyhawk::sim {

class SimServer {
  public:
    static constexpr std::size_t kOversizeBytes = 9000;

    // Throws std::invalid_argument when a change of the starting roster is refused.
    explicit SimServer(SimOptions options = {});
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    void Start();  // binds host and port and starts answering; throws NetError
    void Stop();   // idempotent
    std::uint16_t Port() const { return port_; }
    const SimOptions& Options() const { return options_; }

    // Ends the current misbehaviour and starts how; the user's controls (options, standard
    // input, signals) come through here. Throws NetError when the port cannot be bound again.
    void Misbehave(const Misbehaviour& how);
    Misbehaviour CurrentMisbehaviour() const;

    // Test controls, safe from any thread. Those of the port are done by the receive loop
    // between two slices of its wait: each returns within one slice, done.
    void SetSilent(bool silent);  // ignore every datagram
    void ClosePort();             // senders get "port unreachable" until ReopenPort
    void ReopenPort();            // binds the same port again; throws NetError
    void SetReplyFromOtherPort(bool on);
    std::uint16_t OtherPort() const;  // the port replies come from meanwhile, else 0
    void SetReplyDelay(std::chrono::milliseconds delay);  // every reply goes out this late
    void SetDoubleReplies(bool on);                       // every reply datagram is sent twice
    void SetOversizeStatus(bool on);                      // status replies of kOversizeBytes
    void SetTruncatedStatus(std::optional<std::size_t> bytes);  // status replies cut there
    void SetStatusOverride(std::optional<std::string> reply);   // exact status reply bytes
    void SetRoster(std::vector<SimPlayer> players);             // throws std::invalid_argument
    void SetRosterSize(int count);                              // generated players 0 .. count - 1
    void ChurnStep();
    // Scripted roster changes, written to the log as "join N NAME" and "leave N NAME" like
    // the churn's. Join gives the lowest free number and throws std::invalid_argument as
    // SimRoster::Add does; Leave gives the number, or nothing when no one has the name.
    int Join(const std::string& name, const std::string& address, int team);
    std::optional<int> Leave(const std::string& name);
    // Does command now, whatever its time: gives the number that joined or left; throws
    // std::invalid_argument when it is refused (a leave of a name no one has).
    int Play(const RosterCommand& command);
    std::vector<SimPlayer> Players() const;
    std::string StatusReply() const;  // the reply a status query gets now

    void SetLoginReplyLength(std::size_t length);
    void SetConsoleReply(std::optional<std::vector<std::string>> datagrams);
    void SetConsoleReplyFor(const std::string& command, std::vector<std::string> datagrams);
    void ClearConsoleReplies();
    bool IsLoggedIn(const Ipv4Address& sender) const;
    std::vector<ConsoleRecord> ConsoleRecords() const;
    std::vector<std::string> Announcements() const;
    std::size_t StatusQueries() const;
    void ClearRecords();

  private:
    using Clock = std::chrono::steady_clock;
    struct Outgoing {
        Ipv4Address To;
        std::string Bytes;
    };
    struct Pending {
        Clock::time_point Due;
        std::vector<Outgoing> Replies;
    };

    void Run();
    void ReceiveOnce();
    std::vector<Outgoing> Answer(const Datagram& datagram);
    std::vector<Outgoing> AnswerOnce(const Datagram& datagram);         // caller holds mutex_
    void KickIfAsked(const std::string& bytes, ConsoleAnswer& answer);  // caller holds mutex_
    std::string ShapedStatusReply() const;                              // caller holds mutex_
    std::string RawStatusReply() const;                                 // caller holds mutex_
    void ChurnWhenDue(Clock::time_point& next);
    void PlayWhenDue(Clock::time_point started);  // the timed changes that came due

    // The sockets' side, on the loop's thread (or through work_ while no loop runs).
    Clock::time_point ReceiveDeadline() const;
    void SendDue();
    void SendAll(const std::vector<Outgoing>& replies);
    void SetClosed(bool closed);  // throws NetError when the port cannot be bound again
    void SetOtherPort(bool on);

    const SimOptions options_;
    std::atomic<std::uint16_t> port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::vector<RosterCommand> timed_;  // by time; the loop's own
    std::size_t played_ = 0;            // of timed_
    std::thread thread_;
    SimLog log_;

    // Only the loop touches the sockets; other threads hand it their changes.
    LoopWork work_;
    std::unique_ptr<UdpSocket> socket_;
    std::unique_ptr<UdpSocket> otherSocket_;
    std::atomic<std::uint16_t> otherPort_ = 0;
    std::deque<Pending> late_;  // replies held back by a reply delay

    mutable std::mutex mutex_;
    SimRoster roster_;
    SimMatch match_;
    ConsoleService console_;
    Misbehaviour misbehaviour_;
    bool silent_ = false;
    std::chrono::milliseconds delay_{0};
    bool double_ = false;
    bool oversize_ = false;
    std::optional<std::size_t> truncateAt_;
    std::optional<std::string> statusOverride_;
    std::size_t statusQueries_ = 0;
};

}  // namespace tallyhawk::sim
