#pragma once
// Builds status replies the way an IGI-2 server lays them out, for tests that decode them.
#include <optional>
#include <string>
#include <vector>

namespace tallyhawk {

struct StatusReplyPlayer {
    std::string Number = "0";  // key suffix: "player_" + Number, "frags_" + Number, ...
    std::string Name = "Player";
    std::string Frags = "0";
    std::string Deaths = "0";
    std::string Ping = "50";
    std::string Team = "0";
};

// Players numbered 0 .. count - 1 with distinct values, alternating teams.
std::vector<StatusReplyPlayer> NumberedPlayers(int count);

struct StatusReplyBuilder {
    std::string GameName = "igi2";
    std::string GameVer = "1.3";
    std::string Location = "0";
    std::string HostName = "Test server";
    std::string HostPort = "26001";
    std::string MapName = "Timberland";
    std::string GameType = "objective";
    std::optional<std::string> NumPlayers;  // the number of Players when not set
    std::string MaxPlayers = "16";
    std::string GameMode = "openplaying";
    std::string BWidth = "15";
    std::string MaxOut = "0";
    std::string Uptime = "3600";
    std::string TimeLeft = "14:59";
    std::string MapStat = "1";
    std::string TimeLimit = "20";
    std::string AutoBalance = "1";
    std::string TeamDamage = "0";
    std::string Sniper = "1";
    std::string BombRepos = "1";
    std::string SpecMode = "0";
    std::string PingMax = "0";
    std::string PlossMax = "0";
    std::string Dedicated = "1";
    std::string Password = "0";
    std::string TeamT0 = "IGI";
    std::string TeamT1 = "Consp";
    std::string ScoreT0 = "3";
    std::string ScoreT1 = "2";
    std::vector<StatusReplyPlayer> Players;
    bool Trailer = true;  // ends with "\final\\queryid\<QueryId>.1"
    int QueryId = 1;

    std::string Build() const;
};

}  // namespace tallyhawk
