#pragma once
// The kept players' lines fetched by their offsets in the log, instead of reading it all: each
// line named, and from it on every line while a kept player is on.
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "history/PlayerHistory.h"

namespace tallyhawk {

// Feeds history the lines of file that start at starts (in order), each followed while a kept
// session is open; the lines between are left out, and then the sessions left open are
// forgotten (PlayerHistory::FeedWhileKeptOpen). Nothing at or past end is read, and gaps (in
// order) are stretches that hold no line. False when the open sessions' cap was reached, which
// the lines left out could have reached sooner. Throws FileError as ReadPlayersLog.
bool FollowLinesAt(const std::filesystem::path& file, const std::vector<std::uint64_t>& starts,
                   const std::vector<std::pair<std::uint64_t, std::uint64_t>>& gaps,
                   std::uint64_t end, PlayerHistory& history);

}  // namespace tallyhawk
