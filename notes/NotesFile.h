#pragma once
// players.notes beside config.cfg: the admin's notes and watch list, written with the care
// config.cfg gets and readable by its owner only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "model/Sleeper.h"
#include "notes/NotesText.h"

namespace tallyhawk {

// Far beyond any admin's notes (a hundred thousand notes of 160 bytes), and what the program
// can read between two polls; a larger file is refused as it is, never cut.
inline constexpr std::uintmax_t kMostNotesBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMostNotes = 100000;

std::filesystem::path NotesFileFor(const std::filesystem::path& configFile);

// The file's notes; no file, no notes. Throws FileError, also for a file beyond the limits,
// naming the limit.
NotesText LoadNotes(const std::filesystem::path& file);

// Replaces the file as a whole under the lock between copies (waiting through waiter.Sleep).
// Throws FileError, FileBusy when another copy keeps the lock.
void SaveNotes(const std::filesystem::path& file, const NotesText& text, Sleeper& waiter);

// Reads the file afresh, puts the note in and writes it back, all under the lock, so a note
// another copy saved meanwhile is kept. Throws as SaveNotes, and FileError when the note would
// take the file beyond the limits (nothing is written then).
void SaveNote(const std::filesystem::path& file, const Note& note, Sleeper& waiter);

// What the admin wants when the note changed in the file since his box opened.
enum class NoteChoice { Mine, Theirs, Both };
// Asked with the note as the file has it now (nothing: it was taken away); nothing saves
// nothing and leaves the admin's text to him.
using AskNoteChoice = std::function<std::optional<NoteChoice>(const std::optional<Note>& theirs)>;

// Saves mine, edited from opened (the note as the box showed it, nothing for a new one), unless
// the file's note on the key changed meanwhile: then ask decides, without the lock held. True
// when the file holds what the admin chose (also "theirs", which writes nothing), false when
// he chose nothing. Throws as SaveNote.
bool SaveEditedNote(const std::filesystem::path& file, const std::optional<Note>& opened,
                    const Note& mine, Sleeper& waiter, const AskNoteChoice& ask);

// Theirs and mine in one: both texts (theirs first), watched when either is.
Note BothNotes(const std::optional<Note>& theirs, const Note& mine);

}  // namespace tallyhawk
