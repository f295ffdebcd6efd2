#pragma once
// The remote console: "/" + password logs the sender (address and port) in; "/" + command
// from a logged-in sender is answered one framed datagram per output line. Anything else is
// refused like a wrong password, and a logged-in sender is logged out by it.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SimPlayer.h"
#include "net/UdpSocket.h"

namespace tallyhawk::sim {

struct ConsoleRecord {
    enum class Kind { LoginAccepted, Refused, Command };
    Kind What = Kind::Command;
    std::string Text;  // the datagram after "/"; empty for an accepted login
    Ipv4Address From;
    std::chrono::steady_clock::time_point At;
};

struct ConsoleAnswer {
    std::vector<std::string> Replies;
    std::string LogLine;  // replaces the raw datagram in the log when not empty
};

class ConsoleService {
  public:
    static constexpr std::size_t kLoginReplyLength = 65;

    explicit ConsoleService(std::string password) : password_(std::move(password)) {}

    bool Enabled() const { return !password_.empty(); }
    // text is the whole datagram, starting with '/'.
    ConsoleAnswer Handle(const std::string& text, const Ipv4Address& from,
                         const std::vector<SimPlayer>& players,
                         std::chrono::steady_clock::time_point at);

    void SetLoginReplyLength(std::size_t length) { loginReplyLength_ = length; }
    // Exact datagrams answered to every command except announcements.
    void SetReplyOverride(std::optional<std::vector<std::string>> datagrams);
    // Exact datagrams answered to one command (without the "/").
    void SetReplyOverrideFor(const std::string& command, std::vector<std::string> datagrams);
    void ClearReplyOverrides();

    bool IsLoggedIn(const Ipv4Address& sender) const;
    const std::vector<ConsoleRecord>& Records() const { return records_; }
    const std::vector<std::string>& Announcements() const { return announcements_; }
    void ClearRecords();

  private:
    ConsoleAnswer Login(const Ipv4Address& from, std::chrono::steady_clock::time_point at);
    ConsoleAnswer Refuse(const std::string& command, const Ipv4Address& from,
                         std::chrono::steady_clock::time_point at);
    ConsoleAnswer LogOut(const std::string& command, const Ipv4Address& from,
                         std::chrono::steady_clock::time_point at);
    bool Known(const std::string& command) const;
    ConsoleAnswer Command(const std::string& command, const Ipv4Address& from,
                          const std::vector<SimPlayer>& players);
    std::optional<std::vector<std::string>> OverrideFor(const std::string& command,
                                                        bool announcement) const;

    std::string password_;
    std::vector<Ipv4Address> logins_;
    std::size_t loginReplyLength_ = kLoginReplyLength;
    std::optional<std::vector<std::string>> overrideAll_;
    std::map<std::string, std::vector<std::string>> overrideFor_;
    std::vector<ConsoleRecord> records_;
    std::vector<std::string> announcements_;
};

}  // namespace tallyhawk::sim
