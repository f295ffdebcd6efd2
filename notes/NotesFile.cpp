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

}  // namespace

fs::path NotesFileFor(const fs::path& configFile) {
    return configFile.parent_path() / "players.notes";
}

NotesText LoadNotes(const fs::path& file) {
    if (UserFileMissing(file, FilePolicy::OwnFile)) {
        return {};
    }
    return NotesText::Parse(ReadUserFile(file, FilePolicy::OwnFile));
}

void SaveNotes(const fs::path& file, const NotesText& text, Sleeper& waiter) {
    const CopyLock lock = LockNotes(file, waiter);
    ReplaceUserFile(file, FilePolicy::OwnFile, text.Bytes());
}

void SaveNote(const fs::path& file, const Note& note, Sleeper& waiter) {
    const CopyLock lock = LockNotes(file, waiter);
    NotesText text = LoadNotes(file);
    text.Set(note);
    ReplaceUserFile(file, FilePolicy::OwnFile, text.Bytes());
}

}  // namespace tallyhawk
