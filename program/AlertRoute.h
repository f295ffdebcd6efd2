#pragma once
// Which copy sends a server's alerts: the folder's recorder while it records the server, the
// window otherwise, so that the chat hears of each event once.
#include <filesystem>

#include "model/AlertFacts.h"

namespace tallyhawk {

// The running recorder of configFile's folder records the event's server: it sends the alert.
bool LeftToRecorder(const std::filesystem::path& configFile, const AlertFacts& event);

}  // namespace tallyhawk
