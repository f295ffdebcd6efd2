// players.log contents, read back as history: whatever the bytes, the history must not depend
// on how the file was sliced while it grew, every session ends no earlier than it began, and
// every summary agrees with its own sessions.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "history/PlayerHistory.h"

namespace tallyhawk {
namespace {

using fuzz::Require;

// The first byte picks where the rest is cut, as a window following the file would read it.
PlayerHistory FedInSlices(std::string_view bytes, std::size_t step) {
    PlayerHistory history;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        history.Feed(bytes.substr(at, step));
    }
    return history;
}

void CheckSummary(const PlayerHistory& history, const PlayerSummary& player) {
    const std::vector<Session> sessions = history.Sessions(player.Name);
    Require(sessions.size() == player.Sessions, "a summary counts other sessions");
    for (const Session& session : sessions) {
        Require(session.Name == player.Name, "a session of another name");
        Require(session.End.Utc >= session.Start.Utc, "a session ends before it began");
        Require(session.Start.Utc >= player.First.Utc && session.End.Utc <= player.Last.Utc,
                "a session outside its player's first and last time");
    }
}

}  // namespace
}  // namespace tallyhawk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tallyhawk;
    if (size == 0) {
        return 0;
    }
    const std::size_t step = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    PlayerHistory whole;
    whole.Feed(bytes);
    const PlayerHistory sliced = FedInSlices(bytes, step);
    Require(whole.LineCount() == sliced.LineCount(), "slicing changed the lines read");
    const std::vector<PlayerSummary> players = whole.Search("", 50);
    const std::vector<PlayerSummary> again = sliced.Search("", 50);
    Require(players.size() == again.size(), "slicing changed the players found");
    for (std::size_t i = 0; i < players.size(); ++i) {
        Require(players[i].Name == again[i].Name && players[i].Sessions == again[i].Sessions &&
                    players[i].OnlineSeconds == again[i].OnlineSeconds,
                "slicing changed a player's history");
        CheckSummary(whole, players[i]);
    }
    return 0;
}
