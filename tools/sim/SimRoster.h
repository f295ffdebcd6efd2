#pragma once
// The players on the simulated server. As on a real server, a joining player takes the lowest
// free number, so numbers of players who left come back with other names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SimAddress.h"
#include "SimPlayer.h"
#include "SimRandom.h"

namespace tallyhawk::sim {

inline constexpr int kMaxRosterSize = kMaxPlayerNumber + 1;

class SimRoster {
  public:
    SimRoster(std::uint32_t seed, int count);

    const std::vector<SimPlayer>& Players() const { return players_; }  // ordered by number

    // Throws std::invalid_argument for more than 100 players, a number outside 0..99, a
    // number used twice or a name with a backslash.
    void Set(std::vector<SimPlayer> players);
    // count generated players numbered 0 .. count - 1.
    void Fill(int count);
    // Scores and pings move, one or two players leave, one or two join; the count stays
    // within limit (at least the count before the step).
    void ChurnStep(int limit);
    // Takes player number out of the roster; gives the name, or nothing when no one has it.
    std::optional<std::string> Kick(int number);

    // A player who joins by name with the lowest free number, no score and a ping of 50;
    // gives the number. team is 0 (IGI) or 1 (Conspiracy). Throws std::invalid_argument when
    // 100 players are on, or for an empty name, a name with a backslash or one already on, an
    // address that is not "a.b.c.d:port" or another team.
    int Add(std::string name, std::string address, int team);
    // Takes the player of that name out (of two, the lower number); gives the number, or
    // nothing when no one has it.
    std::optional<int> Remove(const std::string& name);

  private:
    void Join();
    void Insert(SimPlayer player);  // where its number belongs
    void LeaveOne();
    void MoveScores();
    int LowestFreeNumber() const;
    int SmallerTeam();

    SimRandom random_;
    MadeUpAddresses addresses_;
    std::vector<SimPlayer> players_;
    std::vector<std::string> departed_;  // names that left in the current step
};

}  // namespace tallyhawk::sim
