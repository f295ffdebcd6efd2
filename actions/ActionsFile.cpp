#include "actions/ActionsFile.h"

#include "files/CopyLock.h"
#include "files/FileError.h"
#include "files/UserFile.h"

namespace tallyhawk {

namespace fs = std::filesystem;

fs::path ActionsFileFor(const fs::path& configFile) {
    return configFile.parent_path() / "actions.cfg";
}

ActionsText LoadActions(const fs::path& file) {
    if (UserFileMissing(file, FilePolicy::OwnFile)) {
        return {};
    }
    return ActionsText::Parse(ReadUserFile(file, FilePolicy::OwnFile));
}

void SaveActions(const fs::path& file, const ActionsText& text, Sleeper& waiter) {
    const CopyLock lock(file, FilePolicy::OwnFile, waiter,
                        "Another program is changing " + QuotedPath(file) +
                            " and did not finish within " + std::to_string(kLockWaitMs / 1000) +
                            " seconds. Nothing was written; try again in a moment.");
    ReplaceUserFile(file, FilePolicy::OwnFile, text.Bytes());
}

// The simulator's kick is an example of the simulator, not of any game server.
ActionsText ExampleActions() {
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
