/*
 * Finds, reads and writes the admin's actions file and holds both directions to the same limits.
 * Loading passes the byte limit to the reader and counts the actions once the text is parsed.
 * Saving checks both limits before it takes the lock, so a text that LoadActions would refuse is
 * never written.
 */
#include "actions/ActionsFile.h"

#include "files/CopyLock.h"
#include "files/FileError.h"
#include "files/UserFile.h"

namespace tallyhawk {

namespace fs = std::filesystem;

fs::path ActionsFileFor(const fs::path& configFile) {
    return configFile.parent_path() / "actions.cfg";
}

namespace {

// limit is the middle of the sentence, such as "is larger than 1 MB", and follows the quoted path
// directly.
std::string Beyond(const fs::path& file, const std::string& limit) {
    return QuotedPath(file) + " " + limit +
           ", the most the program reads; it was not read and is left as it is.";
}

}  // namespace

ActionsText LoadActions(const fs::path& file) {
    if (UserFileMissing(file, FilePolicy::OwnFile)) {
        return {};
    }
    ActionsText text = ActionsText::Parse(ReadUserFileUpTo(
        file, FilePolicy::OwnFile, kMostActionsBytes, Beyond(file, "is larger than 1 MB")));
    // Comments and unreadable lines do not count, and exactly 1,000 actions still load.
    if (text.Actions().size() > kMostActions) {
        throw FileError(Beyond(file, "holds more than 1,000 actions"));
    }
    return text;
}

void SaveActions(const fs::path& file, const ActionsText& text, Sleeper& waiter) {
    const std::string bytes = text.Bytes();
    if (text.Actions().size() > kMostActions || bytes.size() > kMostActionsBytes) {
        throw FileError(QuotedPath(file) + " would hold more than 1,000 actions or 1 MB, the " +
                        "most the program reads; nothing was written.");
    }
    // The lock must be a named object: it lives to the end of the function and so covers the
    // replacement below.
    const CopyLock lock(file, FilePolicy::OwnFile, waiter,
                        "Another program is changing " + QuotedPath(file) +
                            " and did not finish within " + std::to_string(kLockWaitMs / 1000) +
                            " seconds. Nothing was written; try again in a moment.");
    ReplaceUserFile(file, FilePolicy::OwnFile, bytes);
}

// The simulator's kick is an example of the simulator, not of any game server.
ActionsText ExampleActions() {
    // Each line starts with "#", so the parsed text holds comments only and offers no action until
    // the admin edits it.
    return ActionsText::Parse(
        "# Player actions: one a line, a label, a tab, then the console command without its "
        "\"/\".\n"
        "# Placeholders: {number} {name} {ip} {reason} {minutes}; the box asks for the last two.\n"
        "# \"&\" in a label marks the menu entry's key. Lines starting with # are comments.\n"
        "# The examples below are NOT the game's syntax: adapt them to your server's console,\n"
        "# then take away the \"# \" in front.\n"
        "# &Kick\tsv kick {number}\n"
        "# &Warn\tsay {name}, {reason}\n"
        "# &Ban address\tsv ban {ip} {minutes}\n");
}

}  // namespace tallyhawk
