#pragma once
// What a notice is about, for the alerts that carry it beyond the desktop (alerts/): the kind of
// event and its facts, apart from the notice's texts, which may hold an address.
#include <string>

namespace tallyhawk {

enum class AlertKind { None, Watched, Down, Back, Action, Gap };

struct AlertFacts {
    AlertKind Kind = AlertKind::None;  // None: the notice goes to the desktop only
    std::string Server;                // the server's name (UTF-8), or its host:port
    std::string Host;                  // host:port
    std::string Name;                  // the player, when the event has one
    std::string Address;               // the player's address, when known
    std::string Text;                  // UTF-8, one line, never the address
};

}  // namespace tallyhawk
