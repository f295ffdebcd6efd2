/*
 * Measures how fast DecodeStatus reads the reply of a server with 64 players. The reply is put
 * together once as backslash-separated keys and values, then decoded again and again into the same
 * player table, and the throughput is reported in bytes.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "model/PlayerTable.h"
#include "status/DecodeStatus.h"

namespace tallyhawk {
namespace {

// "maxplayers" and "64" append \maxplayers\64. Nothing is escaped, so a backslash inside a value
// would shift the pairs after it.
void AddPair(std::string& reply, const std::string& key, const std::string& value) {
    reply += '\\' + key + '\\' + value;
}

// A full server as it answers the poll: 31 settings, then the players.
std::string FullServerReply(int players) {
    std::string reply;
    // bwidth and maxout stand in the list twice, so the decoder meets repeated keys as well. The
    // empty numplayers is filled in below.
    const char* settings[][2] = {
        {"gamename", "igi2"},      {"gamever", "1.3"},
        {"location", "0"},         {"hostname", "Bench srv"},
        {"hostport", "26001"},     {"mapname", "Timberland"},
        {"gametype", "objective"}, {"numplayers", ""},
        {"maxplayers", "64"},      {"gamemode", "openplaying"},
        {"bwidth", "15"},          {"maxout", "0"},
        {"uptime", "3600"},        {"timeleft", "14:59"},
        {"mapstat", "1"},          {"timelimit", "20"},
        {"autobalance", "1"},      {"teamdamage", "0"},
        {"sniper", "1"},           {"bombrepos", "1"},
        {"specmode", "0"},         {"pingmax", "0"},
        {"plossmax", "0"},         {"bwidth", "15"},
        {"maxout", "0"},           {"dedicated", "1"},
        {"password", "0"},         {"team_t0", "IGI"},
        {"team_t1", "Consp"},      {"score_t0", "3"},
        {"score_t1", "2"},
    };
    // The key becomes a std::string so that the comparison is of text, not of pointers.
    for (const auto& [key, value] : settings) {
        const std::string k = key;
        AddPair(reply, k, k == "numplayers" ? std::to_string(players) : value);
    }
    // Player 3 gets 9 frags, 6 deaths, a ping of 43 and team 1; even numbers go to team 0.
    for (int i = 0; i < players; ++i) {
        const std::string n = std::to_string(i);
        AddPair(reply, "player_" + n, "SomePlayerName" + n);
        AddPair(reply, "frags_" + n, std::to_string(i * 3));
        AddPair(reply, "deaths_" + n, std::to_string(i * 2));
        AddPair(reply, "ping_" + n, std::to_string(40 + i));
        AddPair(reply, "team_" + n, i % 2 == 0 ? "0" : "1");
    }
    // The empty value leaves two backslashes together: \final\\queryid\1.1 ends the reply.
    AddPair(reply, "final", "");
    AddPair(reply, "queryid", "1.1");
    return reply;
}

void BM_DecodeStatus64Players(benchmark::State& state) {
    const std::string reply = FullServerReply(64);
    // Outside the loop, so from the second round on the decoder gets a table that has been filled
    // before.
    PlayerTable players;
    for (auto _ : state) {
        StatusSummary summary = DecodeStatus(reply, players);
        // Keeps the compiler from dropping a decode whose results nobody reads.
        benchmark::DoNotOptimize(summary);
        benchmark::DoNotOptimize(players);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
}
BENCHMARK(BM_DecodeStatus64Players);

}  // namespace
}  // namespace tallyhawk
