#pragma once
// actions.cfg beside config.cfg: the admin's player actions. The program never makes it on its
// own; the editor writes it with the care config.cfg gets.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "actions/ActionsText.h"
#include "model/Sleeper.h"

namespace tallyhawk {

// A menu of a thousand actions is already past any use; a larger file is refused as it is.
inline constexpr std::uintmax_t kMostActionsBytes = 1024 * 1024;
inline constexpr std::size_t kMostActions = 1000;

std::filesystem::path ActionsFileFor(const std::filesystem::path& configFile);

// The file's actions; no file, no actions. Throws FileError, also for a file beyond the
// limits, naming the limit.
ActionsText LoadActions(const std::filesystem::path& file);

// Replaces the file as a whole under the lock between copies (waiting through waiter.Sleep).
// Throws FileError, FileBusy when another copy keeps the lock, and FileError when the text is
// beyond the limits (nothing is written then).
void SaveActions(const std::filesystem::path& file, const ActionsText& text, Sleeper& waiter);

// What a new file starts with: examples the admin must adapt to the game server's console.
ActionsText ExampleActions();

}  // namespace tallyhawk
