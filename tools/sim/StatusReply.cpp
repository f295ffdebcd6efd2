/*
 * Builds the status text pair by pair from the match facts and the player list, and can stretch a
 * finished reply to a wanted size. The two steps are separate: padding works on plain text and
 * finds its place by searching for the final pair, so it also accepts a reply that was not built
 * here. Nothing is shared between calls.
 */
#include "StatusReply.h"

#include <algorithm>

namespace tallyhawk::sim {

namespace {

class PairWriter {
  public:
    PairWriter& Add(const std::string& key, const std::string& value) {
        text_ += '\\';
        text_ += key;
        text_ += '\\';
        text_ += value;
        return *this;
    }
    PairWriter& Add(const std::string& key, long long value) {
        return Add(key, std::to_string(value));
    }
    // Moves the text out, so call it last.
    std::string Take() { return std::move(text_); }

  private:
    std::string text_;
};

const std::string kFinal = "\\final\\";

}  // namespace

std::string BuildStatusReply(const StatusFacts& facts, const std::vector<SimPlayer>& players) {
    const int numPlayers = static_cast<int>(players.size());
    PairWriter out;
    out.Add("gamename", "igi2").Add("gamever", "1.3").Add("location", "0");
    out.Add("hostname", facts.HostName).Add("hostport", facts.HostPort);
    out.Add("mapname", facts.MapName).Add("gametype", "obj");
    // The maximum is raised to the player count when needed: 40 players with a MaxPlayers of 32
    // are reported as 40 of 40.
    out.Add("numplayers", numPlayers).Add("maxplayers", std::max(facts.MaxPlayers, numPlayers));
    out.Add("gamemode", "openplaying").Add("bwidth", "0").Add("maxout", "0");
    out.Add("uptime", facts.UptimeSeconds).Add("timeleft", facts.TimeLeft).Add("mapstat", "1");
    out.Add("timelimit", facts.TimeLimitMinutes).Add("autobalance", "1");
    out.Add("teamdamage", "0").Add("sniper", "1").Add("bombrepos", "1").Add("specmode", "0");
    out.Add("pingmax", "0").Add("plossmax", "0").Add("bwidth", "0").Add("maxout", "0");
    out.Add("dedicated", "1").Add("password", "0");
    out.Add("team_t0", "IGI").Add("team_t1", "Conspiracy");
    out.Add("score_t0", facts.ScoreIgi).Add("score_t1", facts.ScoreConsp);
    for (const auto& player : players) {
        const std::string n = std::to_string(player.Number);
        out.Add("player_" + n, player.Name).Add("frags_" + n, player.Frags);
        out.Add("deaths_" + n, player.Deaths).Add("ping_" + n, player.Ping);
        out.Add("team_" + n, player.Team);
    }
    // The empty value yields "\final\", the exact text kFinal searches for. Change one and the
    // other must follow.
    out.Add("final", "").Add("queryid", "id.1");
    return out.Take();
}

std::string PadStatusReply(const std::string& reply, std::size_t size) {
    const std::string head = "\\padding\\";
    // The 9 characters of the padding key leave no room for a value here, so bare x's go on the
    // end instead. A 100-byte reply grown to 105 gets five, which lengthen its last value.
    if (reply.size() + head.size() >= size) {
        return reply.size() >= size ? reply : reply + std::string(size - reply.size(), 'x');
    }
    // Without a final pair rfind gives npos, which min turns into the end of the reply. The last
    // match is used, so an earlier "\final\" inside a value does not attract the padding.
    const auto at = std::min(reply.rfind(kFinal), reply.size());
    // Growing 100 bytes to 120 takes 9 for the key and 11 for the fill.
    const std::string fill(size - reply.size() - head.size(), 'x');
    return reply.substr(0, at) + head + fill + reply.substr(at);
}

}  // namespace tallyhawk::sim
