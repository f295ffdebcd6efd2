#pragma once
// players.notes beside config.cfg: the admin's notes and watch list, written with the care
// config.cfg gets and readable by its owner only.
#include <filesystem>

#include "model/Sleeper.h"
#include "notes/NotesText.h"

namespace tallyhawk {

std::filesystem::path NotesFileFor(const std::filesystem::path& configFile);

// The file's notes; no file, no notes. Throws FileError.
NotesText LoadNotes(const std::filesystem::path& file);

// Replaces the file as a whole under the lock between copies (waiting through waiter.Sleep).
// Throws FileError, FileBusy when another copy keeps the lock.
void SaveNotes(const std::filesystem::path& file, const NotesText& text, Sleeper& waiter);

// Reads the file afresh, puts the note in and writes it back, all under the lock, so a note
// another copy saved meanwhile is kept. Throws as SaveNotes.
void SaveNote(const std::filesystem::path& file, const Note& note, Sleeper& waiter);

}  // namespace tallyhawk
