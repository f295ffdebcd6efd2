// The scripted roster of SimServer: joins and leaves by name, at once or at their time.
#include <stdexcept>

#include "SimServer.h"

namespace tallyhawk::sim {

int SimServer::Join(const std::string& name, const std::string& address, int team) {
    std::lock_guard lock(mutex_);
    const int number = roster_.Add(name, address, team);
    log_.Note("join " + std::to_string(number) + " " + name);
    return number;
}

std::optional<int> SimServer::Leave(const std::string& name) {
    std::lock_guard lock(mutex_);
    const std::optional<int> number = roster_.Remove(name);
    if (number) {
        log_.Note("leave " + std::to_string(*number) + " " + name);
    }
    return number;
}

int SimServer::Play(const RosterCommand& command) {
    if (command.What == RosterCommand::Kind::Join) {
        return Join(command.Name, command.Address, command.Team);
    }
    const std::optional<int> number = Leave(command.Name);
    if (!number) {
        throw std::invalid_argument("no player named " + command.Name);
    }
    return *number;
}

// A refused change is only logged: nobody waits for its answer.
void SimServer::PlayWhenDue(Clock::time_point started) {
    for (; played_ < timed_.size() && started + *timed_[played_].At <= Clock::now(); ++played_) {
        try {
            Play(timed_[played_]);
        } catch (const std::invalid_argument& refusal) {
            log_.Note(std::string("roster change refused: ") + refusal.what());
        }
    }
}

}  // namespace tallyhawk::sim
