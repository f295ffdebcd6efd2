// The test controls of SimServer: each takes the lock of the state it changes, or hands the
// change of a socket to the receive loop.
#include "SimServer.h"

#include <algorithm>

namespace tallyhawk::sim {

void SimServer::SetSilent(bool silent) {
    // A datagram being answered finishes under the old setting, since Answer holds the same lock.
    // Replies already held back by a delay still go out.
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void SimServer::ClosePort() {
    work_.Do([this] { SetClosed(true); });
}

void SimServer::ReopenPort() {
    work_.Do([this] { SetClosed(false); });
}

void SimServer::SetReplyFromOtherPort(bool on) {
    work_.Do([this, on] { SetOtherPort(on); });
}

std::uint16_t SimServer::OtherPort() const {
    // Reads an atomic, so it needs neither the lock nor the loop.
    return otherPort_;
}

void SimServer::SetOversizeStatus(bool on) {
    std::lock_guard lock(mutex_);
    oversize_ = on;
}

void SimServer::SetTruncatedStatus(std::optional<std::size_t> bytes) {
    std::lock_guard lock(mutex_);
    // No value ends the cutting; a value at or beyond the reply's length changes nothing.
    truncateAt_ = bytes;
}

void SimServer::SetStatusOverride(std::optional<std::string> reply) {
    std::lock_guard lock(mutex_);
    statusOverride_ = std::move(reply);
}

void SimServer::SetRoster(std::vector<SimPlayer> players) {
    std::lock_guard lock(mutex_);
    // A refused list throws from here; the lock is released and the old roster stays. Unlike
    // ChurnStep, this writes no joins or leaves to the log.
    roster_.Set(std::move(players));
}

void SimServer::SetRosterSize(int count) {
    std::lock_guard lock(mutex_);
    roster_.Fill(count);
}

// The log names who left and who joined, so a client's view of the roster can be checked.
void SimServer::ChurnStep() {
    std::lock_guard lock(mutex_);
    // A copy, because Players() gives a reference to the vector that the step is about to change.
    const std::vector<SimPlayer> before = roster_.Players();
    roster_.ChurnStep(options_.MaxPlayers);
    match_.Advance();
    const std::vector<SimPlayer>& after = roster_.Players();
    auto listed = [](const std::vector<SimPlayer>& players, const SimPlayer& player) {
        return std::any_of(players.begin(), players.end(), [&](const SimPlayer& p) {
            // Number and name must both match, since numbers are reused: if Ann leaves number 3
            // and Bob takes it, the log gets a leave for 3 Ann and a join for 3 Bob.
            return p.Number == player.Number && p.Name == player.Name;
        });
    };
    // Leaves are logged before joins, so someone following the log sees a number freed before it
    // is taken again.
    for (const SimPlayer& player : before) {
        if (!listed(after, player)) {
            log_.Note("leave " + std::to_string(player.Number) + " " + player.Name);
        }
    }
    for (const SimPlayer& player : after) {
        if (!listed(before, player)) {
            log_.Note("join " + std::to_string(player.Number) + " " + player.Name);
        }
    }
}

std::vector<SimPlayer> SimServer::Players() const {
    std::lock_guard lock(mutex_);
    // Returned by value and copied under the lock, so later roster changes do not reach the
    // caller's list.
    return roster_.Players();
}

std::string SimServer::StatusReply() const {
    std::lock_guard lock(mutex_);
    // Built on the spot without a datagram, so it does not raise statusQueries_ and gives a reply
    // even while the server is silent.
    return ShapedStatusReply();
}

void SimServer::SetLoginReplyLength(std::size_t length) {
    std::lock_guard lock(mutex_);
    console_.SetLoginReplyLength(length);
}

void SimServer::SetConsoleReply(std::optional<std::vector<std::string>> datagrams) {
    std::lock_guard lock(mutex_);
    console_.SetReplyOverride(std::move(datagrams));
}

void SimServer::SetConsoleReplyFor(const std::string& command, std::vector<std::string> datagrams) {
    std::lock_guard lock(mutex_);
    console_.SetReplyOverrideFor(command, std::move(datagrams));
}

void SimServer::ClearConsoleReplies() {
    std::lock_guard lock(mutex_);
    console_.ClearReplyOverrides();
}

bool SimServer::IsLoggedIn(const Ipv4Address& sender) const {
    std::lock_guard lock(mutex_);
    return console_.IsLoggedIn(sender);
}

std::vector<ConsoleRecord> SimServer::ConsoleRecords() const {
    std::lock_guard lock(mutex_);
    return console_.Records();
}

std::vector<std::string> SimServer::Announcements() const {
    std::lock_guard lock(mutex_);
    return console_.Announcements();
}

std::size_t SimServer::StatusQueries() const {
    std::lock_guard lock(mutex_);
    return statusQueries_;
}

void SimServer::ClearRecords() {
    // One lock covers both, so no datagram can be answered between clearing the records and
    // resetting the count.
    std::lock_guard lock(mutex_);
    console_.ClearRecords();
    statusQueries_ = 0;
}

}  // namespace tallyhawk::sim
