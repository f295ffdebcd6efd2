/*
 * Keeps up to 100 players in a vector ordered by Number and changes it through generated joins and
 * leaves or through requests by name or number. Join and Add both take LowestFreeNumber and place
 * the player with Insert; that order is what lets the search for a free number stop at the first
 * gap. One seeded generator feeds the generated values, so an added or dropped draw changes what
 * follows for the same seed. There is no lock here.
 */
#include "SimRoster.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "SimAddress.h"
#include "SimNames.h"

namespace tallyhawk::sim {

namespace {

void Validate(const std::vector<SimPlayer>& players) {
    if (players.size() > static_cast<std::size_t>(kMaxRosterSize)) {
        throw std::invalid_argument("a roster holds at most 100 players");
    }
    std::set<int> numbers;
    for (const auto& player : players) {
        if (player.Number < 0 || player.Number > kMaxPlayerNumber) {
            throw std::invalid_argument("player number outside 0..99");
        }
        if (!numbers.insert(player.Number).second) {
            throw std::invalid_argument("player number used twice");
        }
        if (player.Name.find('\\') != std::string::npos) {
            throw std::invalid_argument("player name with a backslash");
        }
    }
}

}  // namespace

SimRoster::SimRoster(std::uint32_t seed, int count) : random_(seed) {
    Fill(count);
}

void SimRoster::Set(std::vector<SimPlayer> players) {
    // Checked before anything is replaced, so a refused list leaves the current roster as it was.
    Validate(players);
    std::sort(players.begin(), players.end(),
              [](const SimPlayer& a, const SimPlayer& b) { return a.Number < b.Number; });
    players_ = std::move(players);
}

void SimRoster::Fill(int count) {
    if (count < 0 || count > kMaxRosterSize) {
        throw std::invalid_argument("a roster holds 0 to 100 players");
    }
    players_.clear();
    for (int i = 0; i < count; ++i) {
        Join();
        // The roster was emptied above, so each Join takes the next number and lands at the end;
        // back() is therefore the player just added.
        auto& player = players_.back();
        player.Frags = random_.Below(40);
        player.Deaths = random_.Below(30);
    }
}

void SimRoster::ChurnStep(int limit) {
    // The limit never falls below the present count or below 1: with 40 players a limit of 32
    // becomes 40, and an empty roster with limit 0 can still gain a player.
    limit = std::clamp(std::max(limit, static_cast<int>(players_.size())), 1, kMaxRosterSize);
    MoveScores();
    // Names that leave in this step are kept from the joins that follow, so a freed number does
    // not come back with the same name.
    departed_.clear();
    const int leaves = random_.OneIn(4) ? 2 : 1;
    const int joins = random_.OneIn(4) ? 2 : 1;
    for (int i = 0; i < leaves && !players_.empty(); ++i) {
        LeaveOne();
    }
    // With 32 players, a limit of 32, one leave and two joins drawn, only the first join happens.
    for (int i = 0; i < joins && static_cast<int>(players_.size()) < limit; ++i) {
        Join();
    }
}

void SimRoster::Join() {
    std::vector<std::string> taken = departed_;
    for (const auto& player : players_) {
        taken.push_back(player.Name);
    }
    SimPlayer player;
    player.Number = LowestFreeNumber();
    player.Name = PickName(random_, taken);
    player.Ping = random_.Between(25, 180);
    player.Team = SmallerTeam();
    player.Address = addresses_.Next(random_);
    Insert(std::move(player));
}

void SimRoster::Insert(SimPlayer player) {
    // Finds the first player with a higher number; when there is none, at is the end and the
    // player is appended.
    const auto at = std::find_if(players_.begin(), players_.end(),
                                 [&](const SimPlayer& p) { return p.Number > player.Number; });
    players_.insert(at, std::move(player));
}

// All checks come before the first change, so a refused player leaves the roster untouched.
int SimRoster::Add(std::string name, std::string address, int team) {
    if (players_.size() >= static_cast<std::size_t>(kMaxRosterSize)) {
        throw std::invalid_argument("the server is full (100 players)");
    }
    if (name.empty() || name.find('\\') != std::string::npos) {
        throw std::invalid_argument("a name must be given, without a backslash");
    }
    if (std::any_of(players_.begin(), players_.end(),
                    [&](const SimPlayer& p) { return p.Name == name; })) {
        throw std::invalid_argument(name + " is on already");
    }
    if (!IsPlayerAddress(address)) {
        throw std::invalid_argument("not an address a.b.c.d:port: " + address);
    }
    if (team != 0 && team != 1) {
        throw std::invalid_argument("team must be 0 (IGI) or 1 (Conspiracy)");
    }
    SimPlayer player;
    player.Number = LowestFreeNumber();
    player.Name = std::move(name);
    player.Team = team;
    player.Address = std::move(address);
    const int number = player.Number;
    Insert(std::move(player));
    return number;
}

std::optional<int> SimRoster::Remove(const std::string& name) {
    const auto at = std::find_if(players_.begin(), players_.end(),
                                 [&](const SimPlayer& p) { return p.Name == name; });
    if (at == players_.end()) {
        return std::nullopt;
    }
    const int number = at->Number;
    players_.erase(at);
    return number;
}

void SimRoster::LeaveOne() {
    // The roster must not be empty: Below(0) gives 0, which would make at the end iterator, and
    // erasing that is undefined. ChurnStep checks this before each call.
    const auto index = random_.Below(static_cast<int>(players_.size()));
    const auto at = players_.begin() + index;
    departed_.push_back(at->Name);
    players_.erase(at);
}

std::optional<std::string> SimRoster::Kick(int number) {
    const auto at = std::find_if(players_.begin(), players_.end(),
                                 [&](const SimPlayer& p) { return p.Number == number; });
    if (at == players_.end()) {
        return std::nullopt;
    }
    // The name is copied first, because erase invalidates at.
    std::string name = at->Name;
    players_.erase(at);
    return name;
}

void SimRoster::MoveScores() {
    for (auto& player : players_) {
        player.Frags += random_.Below(4);
        player.Deaths += random_.Below(3);
        player.Ping = std::clamp(player.Ping + random_.Between(-20, 20), 10, 400);
    }
}

// Counts up along the ordered players until a number is skipped: 0, 1, 3 gives 2, an unbroken 0,
// 1, 2 gives 3, and an empty roster gives 0. With fewer than 100 players the result stays within
// 0..99.
int SimRoster::LowestFreeNumber() const {
    int number = 0;
    for (const auto& player : players_) {  // ordered by number
        if (player.Number != number) {
            break;
        }
        ++number;
    }
    return number;
}

// Draws from the generator only on a tie. Every Team other than 0 counts as Conspiracy, so two IGI
// players among five give 2 against 3 and the next one joins IGI.
int SimRoster::SmallerTeam() {
    const auto igi = std::count_if(players_.begin(), players_.end(),
                                   [](const SimPlayer& p) { return p.Team == 0; });
    const auto consp = static_cast<std::ptrdiff_t>(players_.size()) - igi;
    if (igi == consp) {
        return random_.Below(2);
    }
    return igi < consp ? 0 : 1;
}

}  // namespace tallyhawk::sim
