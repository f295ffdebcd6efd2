/*
 * Decides what a console datagram does by testing for the password first, then for a login, then
 * for a known command. It sends nothing itself: the replies and an optional log text go back to
 * the caller. Logins are a list of sender addresses, kept apart from the records and the reply
 * overrides, so clearing either of those logs nobody out.
 */
#include "ConsoleService.h"

#include <algorithm>
#include <utility>

#include "ConsoleCommands.h"
#include "ConsoleFrame.h"

namespace tallyhawk::sim {

namespace {

std::vector<std::string> FrameLines(const std::vector<std::string>& lines) {
    std::vector<std::string> datagrams;
    datagrams.reserve(lines.size());
    for (const auto& line : lines) {
        datagrams.push_back(FrameConsoleLine(line));
    }
    return datagrams;
}

// A long-running simulator keeps only the newest records.
constexpr std::size_t kMaxRecords = 100000;

template <typename T>
void Remember(std::vector<T>& list, T item) {
    // At 100000 entries the oldest 50000 go in one step, so the costly shift of the vector happens
    // once per 50000 additions instead of on each one. References into the list may not survive a
    // call.
    if (list.size() >= kMaxRecords) {
        list.erase(list.begin(), list.begin() + kMaxRecords / 2);
    }
    list.push_back(std::move(item));
}

bool IsAnnouncement(const std::string& command) {
    return command.starts_with(kAnnouncePrefix);
}

// The same length as a wrong password's reply, and never that of an accepted login.
constexpr std::string_view kRefusal = "Not logged in";
// The refusal takes 24 + 13 + 4 = 41 bytes against 65 for the default login reply, so a client can
// tell them apart by length. A new text that made them equal would stop the build.
static_assert(kConsoleHead.size() + kRefusal.size() + kConsoleTail.size() !=
              ConsoleService::kLoginReplyLength);

// What the log shows of a datagram that may hold a password.
std::string Hidden(const std::string& command) {
    return "/<" + std::to_string(command.size()) + " bytes hidden>";
}

}  // namespace

ConsoleAnswer ConsoleService::Handle(const std::string& text, const Ipv4Address& from,
                                     const std::vector<SimPlayer>& players,
                                     std::chrono::steady_clock::time_point at) {
    // Drops the "/". An empty text would make substr throw, so the caller must pass at least one
    // character.
    const std::string command = text.substr(1);
    // Comes before the login test, so a logged-in sender may repeat the password without being
    // logged out, and a password spelled like a command still logs in.
    if (command == password_) {
        return Login(from, at);
    }
    if (!IsLoggedIn(from)) {
        return Refuse(command, from, at);
    }
    if (!Known(command)) {
        return LogOut(command, from, at);
    }
    Remember(records_, ConsoleRecord{ConsoleRecord::Kind::Command, command, from, at});
    return Command(command, from, players);
}

ConsoleAnswer ConsoleService::Login(const Ipv4Address& from,
                                    std::chrono::steady_clock::time_point at) {
    // Repeated logins from one address leave a single entry.
    if (!IsLoggedIn(from)) {
        logins_.push_back(from);
    }
    Remember(records_, ConsoleRecord{ConsoleRecord::Kind::LoginAccepted, "", from, at});
    // The text is 37 bytes, which with the 28 of the frame makes exactly 65: at the default length
    // it is neither cut nor padded.
    return {{FrameToLength("Logged in. Welcome to remote console.", loginReplyLength_)},
            "login attempt from " + from.ToString() + " accepted"};
}

// A sender that is not logged in may be trying a password, so its text never reaches the log.
ConsoleAnswer ConsoleService::Refuse(const std::string& command, const Ipv4Address& from,
                                     std::chrono::steady_clock::time_point at) {
    // The record keeps the full text, unlike the log line, which shows only its size.
    Remember(records_, ConsoleRecord{ConsoleRecord::Kind::Refused, command, from, at});
    return {{FrameConsoleLine(kRefusal)},
            "login attempt from " + from.ToString() + " refused: " + Hidden(command)};
}

// Neither a command nor the password is most likely a mistyped password: treated as a failed
// login, which on a real server ends the session, and kept out of the log like one.
ConsoleAnswer ConsoleService::LogOut(const std::string& command, const Ipv4Address& from,
                                     std::chrono::steady_clock::time_point at) {
    logins_.erase(std::remove(logins_.begin(), logins_.end(), from), logins_.end());
    Remember(records_, ConsoleRecord{ConsoleRecord::Kind::Refused, command, from, at});
    // The client gets the same reply as a sender that was never logged in; only the log line tells
    // the two cases apart.
    return {{FrameConsoleLine(kRefusal)},
            "unknown console datagram from " + from.ToString() +
                " taken as a failed login, logged out: " + Hidden(command)};
}

// An override also makes text known. While overrideAll_ is set, no text from a logged-in sender
// logs it out; an entry in overrideFor_ must match the whole command, arguments included.
bool ConsoleService::Known(const std::string& command) const {
    return IsConsoleCommand(command) || overrideAll_ || overrideFor_.contains(command);
}

ConsoleAnswer ConsoleService::Command(const std::string& command, const Ipv4Address& from,
                                      const std::vector<SimPlayer>& players) {
    const bool announcement = IsAnnouncement(command);
    ConsoleAnswer answer;
    if (announcement) {
        // Only the part after the prefix is stored: lo announce ("hi") leaves ("hi"). The log line
        // reads it back from the end of the list, so it must come after this call.
        Remember(announcements_, command.substr(kAnnouncePrefix.size()));
        answer.LogLine = "announcement from " + from.ToString() + " " + announcements_.back();
    }
    // An override that holds an empty list still counts and answers nothing; only nullopt leads to
    // the built-in output. An announcement without an override of its own gets no reply.
    if (auto datagrams = OverrideFor(command, announcement)) {
        answer.Replies = std::move(*datagrams);
    } else if (!announcement) {
        answer.Replies = FrameLines(RunConsoleCommand(command, players));
    }
    return answer;
}

// The entry for the exact command wins over the general override, which announcements skip. The
// result is a copy, so Command can move from it and the stored datagrams stay for the next call.
std::optional<std::vector<std::string>> ConsoleService::OverrideFor(const std::string& command,
                                                                    bool announcement) const {
    if (const auto it = overrideFor_.find(command); it != overrideFor_.end()) {
        return it->second;
    }
    if (announcement) {
        return std::nullopt;
    }
    return overrideAll_;
}

void ConsoleService::SetReplyOverride(std::optional<std::vector<std::string>> datagrams) {
    overrideAll_ = std::move(datagrams);
}

void ConsoleService::SetReplyOverrideFor(const std::string& command,
                                         std::vector<std::string> datagrams) {
    overrideFor_[command] = std::move(datagrams);
}

void ConsoleService::ClearReplyOverrides() {
    overrideAll_.reset();
    overrideFor_.clear();
}

bool ConsoleService::IsLoggedIn(const Ipv4Address& sender) const {
    return std::find(logins_.begin(), logins_.end(), sender) != logins_.end();
}

void ConsoleService::ClearRecords() {
    records_.clear();
    announcements_.clear();
}

}  // namespace tallyhawk::sim
