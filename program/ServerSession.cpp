/*
 * Builds a session's listeners and registers each with its Events, in the order PollListenersOf
 * returns them.
 */
#include "program/ServerSession.h"

#include "program/PollWiring.h"

namespace tallyhawk {

// listeners_ is declared last, so the session's other members already exist when PollListenersOf
// receives *this.
ServerSession::ServerSession(const std::filesystem::path& configFile, ActionsState& actions)
    : listeners_(PollListenersOf(*this, configFile, actions)) {
    for (const auto& listener : listeners_) {
        Events.Listen(*listener);
    }
}

}  // namespace tallyhawk
