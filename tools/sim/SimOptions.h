#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Misbehaviour.h"
#include "RosterCommand.h"

namespace tallyhawk::sim {

struct SimOptions {
    std::string Host = "127.0.0.1";
    std::uint16_t Port = 0;  // 0: the system picks a free port
    int Players = 8;
    std::uint32_t Seed = 1;
    int ChurnSeconds = 0;    // 0: the roster changes only on demand
    std::string LogFile;     // empty: no log
    std::string Password;    // empty: no remote console
    Misbehaviour Misbehave;  // from the start
    // Joins and leaves: those without a time make the starting roster, after the Players
    // made-up ones; the others come that long after Start.
    std::vector<RosterCommand> Roster;
    int MaxPlayers = 32;
    std::string HostName = "Tallyhawk sim | IGI-2 objective";
};

}  // namespace tallyhawk::sim
