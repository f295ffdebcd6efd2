#pragma once
// Which copy sends a server's alerts: the folder's recorder while it records the server, the
// window otherwise, so that the chat hears of each event once.
#include <filesystem>

#include "model/AlertFacts.h"
#include "serverlist/ServerTable.h"

namespace tallyhawk {

// The running recorder of configFile's folder records the event's server: it sends the alert.
bool LeftToRecorder(const std::filesystem::path& configFile, const AlertFacts& event);

// The event's server named as the list names it, whatever the notice was told (a watched
// join knows the game server's own name, a server going down the list's), so that every
// alert of one server carries one name. A host:port the list no longer has keeps its name.
void NameAsListed(const ServerTable& servers, AlertFacts& event);

}  // namespace tallyhawk
