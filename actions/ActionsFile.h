#pragma once
// actions.cfg beside config.cfg: the admin's player actions. The program never makes it on its
// own; the editor writes it with the care config.cfg gets.
#include <filesystem>
#include <string>

#include "actions/ActionsText.h"
#include "model/Sleeper.h"

namespace tallyhawk {

std::filesystem::path ActionsFileFor(const std::filesystem::path& configFile);

// The file's actions; no file, no actions. Throws FileError.
ActionsText LoadActions(const std::filesystem::path& file);

// Replaces the file as a whole under the lock between copies (waiting through waiter.Sleep).
// Throws FileError, FileBusy when another copy keeps the lock.
void SaveActions(const std::filesystem::path& file, const ActionsText& text, Sleeper& waiter);

// What a new file starts with: examples the admin must adapt to the game server's console.
ActionsText ExampleActions();

}  // namespace tallyhawk
