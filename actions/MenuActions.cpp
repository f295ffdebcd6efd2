/*
 * Gives the pop-up menu its actions and turns the outcome of each read into lines for the admin.
 * Look first tells an outcome that Finish has put by, then asks read_ for a newer one, and last
 * offers the newest good read.
 */
#include "actions/MenuActions.h"

#include "actions/ActionsFile.h"
#include "files/FileError.h"

namespace tallyhawk {

namespace fs = std::filesystem;

// read_ may run this on a thread of its own, so it works from the path alone and touches no member
// of MenuActions. Unreadable lines do not fail the read; they are tallied beside the actions.
ActionsRead LoadActionsRead(const fs::path& file) {
    const ActionsText text = LoadActions(file);
    ActionsRead read{text.Actions(), {}};
    for (const UnreadableLine& line : text.Unreadable()) {
        read.Unreadable.Add(line.Number, line.Why);
    }
    return read;
}

void MenuActions::Tell(const ReadOutcome& outcome, const fs::path& file,
                       std::vector<std::string>& told) const {
    if (!outcome.Read) {
        told.push_back("Player actions: " + outcome.Error);
        return;
    }
    // Last() is dereferenced unchecked, which relies on a good outcome having left its read there.
    const LineTally& unreadable = read_.Last()->Unreadable;
    if (unreadable.Total == 1) {
        told.push_back("Player actions: line " + std::to_string(unreadable.First[0]) + " of " +
                       QuotedPath(file) + " cannot be read (" + unreadable.FirstWhy +
                       "); it is kept as it is.");
    } else if (unreadable.Total > 1) {
        told.push_back("Player actions: " + WhichLines(unreadable) + " of " + QuotedPath(file) +
                       " cannot be read (line " + std::to_string(unreadable.First[0]) + ": " +
                       unreadable.FirstWhy + "); they are kept as they are.");
    }
}

void MenuActions::Finish() {
    if (std::optional<ReadOutcome> outcome = read_.Finish()) {
        // Finish has nowhere to tell the outcome, so it waits here for the next Look.
        finished_ = std::move(outcome);
    }
}

MenuActionsLook MenuActions::Look(const fs::path& file) {
    MenuActionsLook look;
    if (finished_) {
        Tell(*finished_, file, look.Told);
        // Cleared once told, or each opening of the menu would repeat it.
        finished_.reset();
    }
    if (const std::optional<ReadOutcome> outcome = read_.Look(file)) {
        Tell(*outcome, file, look.Told);
    }
    // A failed read does not empty the menu while an earlier good one is there.
    if (read_.Last()) {
        look.Actions = read_.Last()->Actions;
    } else if (read_.Reading()) {
        look.Waiting = "Reading " + file.filename().string() + "\u2026";
    }
    return look;
}

}  // namespace tallyhawk
