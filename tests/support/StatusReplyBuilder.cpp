/*
 * Writes a status reply as a run of backslash-separated keys and values, in the fixed order that
 * decoders reading by position depend on. Build puts down the server's fields, then five pairs for
 * each player, then the optional trailer. NumberedPlayers supplies rosters whose values reveal a
 * mixed-up field or player.
 */
#include "support/StatusReplyBuilder.h"

#include <string>
#include <vector>

namespace tallyhawk {

namespace {

void Add(std::string& reply, const std::string& key, const std::string& value) {
    // Nothing is escaped, so a backslash inside a value would split it and shift the items after
    // it.
    reply += '\\';
    reply += key;
    reply += '\\';
    reply += value;
}

}  // namespace

std::vector<StatusReplyPlayer> NumberedPlayers(int count) {
    std::vector<StatusReplyPlayer> players;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Player 3 becomes "3", "Name3", 13 frags, 23 deaths, ping 33 and team "1". A count of
        // zero or less gives an empty list.
        players.push_back({n, "Name" + n, std::to_string(10 + i), std::to_string(20 + i),
                           std::to_string(30 + i), i % 2 == 0 ? "0" : "1"});
    }
    return players;
}

std::string StatusReplyBuilder::Build() const {
    std::string reply;
    Add(reply, "gamename", GameName);
    Add(reply, "gamever", GameVer);
    Add(reply, "location", Location);
    Add(reply, "hostname", HostName);
    Add(reply, "hostport", HostPort);
    Add(reply, "mapname", MapName);
    Add(reply, "gametype", GameType);
    // A set NumPlayers wins over the real count, which lets a test announce more or fewer players
    // than the reply holds.
    Add(reply, "numplayers", NumPlayers.value_or(std::to_string(Players.size())));
    Add(reply, "maxplayers", MaxPlayers);
    Add(reply, "gamemode", GameMode);
    Add(reply, "bwidth", BWidth);
    Add(reply, "maxout", MaxOut);
    Add(reply, "uptime", Uptime);
    Add(reply, "timeleft", TimeLeft);
    Add(reply, "mapstat", MapStat);
    Add(reply, "timelimit", TimeLimit);
    Add(reply, "autobalance", AutoBalance);
    Add(reply, "teamdamage", TeamDamage);
    Add(reply, "sniper", Sniper);
    Add(reply, "bombrepos", BombRepos);
    Add(reply, "specmode", SpecMode);
    Add(reply, "pingmax", PingMax);
    Add(reply, "plossmax", PlossMax);
    // This pair and the next repeat keys sent above. They hold places: without them the value of
    // "dedicated" would move from item 52 to item 48.
    Add(reply, "bwidth", BWidth);
    Add(reply, "maxout", MaxOut);
    Add(reply, "dedicated", Dedicated);
    Add(reply, "password", Password);
    Add(reply, "team_t0", TeamT0);
    Add(reply, "team_t1", TeamT1);
    Add(reply, "score_t0", ScoreT0);
    Add(reply, "score_t1", ScoreT1);
    for (const auto& p : Players) {
        Add(reply, "player_" + p.Number, p.Name);
        Add(reply, "frags_" + p.Number, p.Frags);
        Add(reply, "deaths_" + p.Number, p.Deaths);
        Add(reply, "ping_" + p.Number, p.Ping);
        Add(reply, "team_" + p.Number, p.Team);
    }
    if (Trailer) {
        // The empty value leaves two backslashes in a row, as in "\final\\queryid\1.1".
        Add(reply, "final", "");
        Add(reply, "queryid", std::to_string(QueryId) + ".1");
    }
    return reply;
}

}  // namespace tallyhawk
