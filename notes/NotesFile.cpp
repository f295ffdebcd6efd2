/*
 * Loads and saves the notes as a whole file. A change to one note takes the lock, reads the file
 * again, alters the parsed text and replaces the file. LoadNotes takes no lock itself, so the
 * savers can call it while they hold theirs. Write expects its caller to hold the lock and applies
 * the limits LoadNotes applies, so what is saved can be loaded again.
 */
#include "notes/NotesFile.h"

#include <string>

#include "files/CopyLock.h"
#include "files/FileError.h"
#include "files/UserFile.h"

namespace tallyhawk {

namespace fs = std::filesystem;

namespace {

CopyLock LockNotes(const fs::path& file, Sleeper& waiter) {
    return CopyLock(file, FilePolicy::OwnFile, waiter,
                    "Another program is changing " + QuotedPath(file) +
                        " and did not finish within " + std::to_string(kLockWaitMs / 1000) +
                        " seconds. Nothing was written; try again in a moment.");
}

std::string Beyond(const fs::path& file, const std::string& limit) {
    return QuotedPath(file) + " " + limit +
           ", the most the program reads; it was not read and is left as it is.";
}

const std::string kTooLarge = "is larger than 16 MB";
const std::string kTooMany = "holds more than 100,000 notes";

// Compares only the flag and the text. The key is left out: both notes are for the same one, and a
// different spelling of it is no change.
bool Same(const std::optional<Note>& a, const std::optional<Note>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->Watched == b->Watched && a->Text == b->Text;
}

// Both checks come before ReplaceUserFile, so a refusal leaves the file as it was. Exactly 100,000
// notes still pass, here as in Parse.
void Write(const fs::path& file, const NotesText& text) {
    if (text.Count() > kMostNotes) {
        throw FileError(QuotedPath(file) + " would hold more than 100,000 notes, the most the " +
                        "program reads; the note was not saved.");
    }
    const std::string bytes = text.Bytes();
    if (bytes.size() > kMostNotesBytes) {
        throw FileError(QuotedPath(file) + " would be larger than 16 MB, the most the program " +
                        "reads; the note was not saved.");
    }
    ReplaceUserFile(file, FilePolicy::OwnFile, bytes);
}

}  // namespace

fs::path NotesFileFor(const fs::path& configFile) {
    return configFile.parent_path() / "players.notes";
}

NotesText LoadNotes(const fs::path& file) {
    if (UserFileMissing(file, FilePolicy::OwnFile)) {
        return {};
    }
    const std::string bytes =
        ReadUserFileUpTo(file, FilePolicy::OwnFile, kMostNotesBytes, Beyond(file, kTooLarge));
    std::optional<NotesText> text = NotesText::Parse(bytes, kMostNotes);
    if (!text) {
        throw FileError(Beyond(file, kTooMany));
    }
    return std::move(*text);
}

void SaveNotes(const fs::path& file, const NotesText& text, Sleeper& waiter) {
    const CopyLock lock = LockNotes(file, waiter);
    Write(file, text);
}

void SaveNote(const fs::path& file, const Note& note, Sleeper& waiter) {
    const CopyLock lock = LockNotes(file, waiter);
    NotesText text = LoadNotes(file);
    text.Set(note);
    Write(file, text);
}

// base is the state the admin has seen, wanted is what he wants written. With opened "a", mine "b"
// and "c" now in the file, ask gets "c"; on Mine, base becomes "c" and the next round writes "b"
// if the file still holds "c".
bool SaveEditedNote(const fs::path& file, const std::optional<Note>& opened, const Note& mine,
                    Sleeper& waiter, const AskNoteChoice& ask) {
    std::optional<Note> base = opened;
    Note wanted = mine;
    while (true) {
        // Declared outside the block because ask needs it after the lock is released; other copies
        // must not wait while the admin makes up his mind.
        std::optional<Note> theirs;
        {
            const CopyLock lock = LockNotes(file, waiter);
            NotesText text = LoadNotes(file);
            theirs = text.Find(mine.Kind, mine.Key);
            // Set stores an empty, unwatched note as no line at all, so it is compared as an
            // absent one; taking away a note that is already gone counts as done.
            const bool empty = !wanted.Watched && wanted.Text.empty();
            if (Same(theirs, empty ? std::nullopt : std::optional<Note>(wanted))) {
                return true;  // the file holds it already
            }
            if (Same(theirs, base)) {
                text.Set(wanted);
                Write(file, text);
                return true;
            }
        }
        const std::optional<NoteChoice> choice = ask(theirs);
        if (!choice) {
            return false;
        }
        if (*choice == NoteChoice::Theirs) {
            return true;
        }
        // Merged from mine, not from wanted, so a second conflict does not carry along text taken
        // over in the first.
        wanted = *choice == NoteChoice::Mine ? mine : BothNotes(theirs, mine);
        base = theirs;  // what the admin saw when he chose; asked again if it moves once more
    }
}

Note BothNotes(const std::optional<Note>& theirs, const Note& mine) {
    if (!theirs) {
        return mine;
    }
    Note both = mine;
    both.Watched = mine.Watched || theirs->Watched;
    // Equal texts are not doubled, and an empty one adds no line break.
    if (theirs->Text != mine.Text && !theirs->Text.empty()) {
        both.Text = mine.Text.empty() ? theirs->Text : theirs->Text + "\n" + mine.Text;
    }
    return both;
}

}  // namespace tallyhawk
