#pragma once
// The actions the pop-up menu offers, from actions.cfg: read again only when the file changed,
// on a thread of its own when it is large, the last good read offered meanwhile; what could not
// be read is told once per change of the file.
#include <filesystem>
#include <string>
#include <vector>

#include "actions/ActionsText.h"
#include "files/LatestRead.h"
#include "files/LineTally.h"

namespace tallyhawk {

struct ActionsRead {
    std::vector<PlayerAction> Actions;
    LineTally Unreadable;
};
ActionsRead LoadActionsRead(const std::filesystem::path& file);

// A file up to this size is read as the menu opens; a larger one on a thread of its own.
inline constexpr std::uintmax_t kActionsAtOnceBytes = 64 * 1024;

// What the menu offers as it opens.
struct MenuActionsLook {
    std::vector<PlayerAction> Actions;
    std::vector<std::string> Told;  // UTF-8 lines for the console box, each once per change
    std::string Waiting;            // when no read is done yet: says so in the menu
};

class MenuActions {
  public:
    MenuActionsLook Look(const std::filesystem::path& file);
    // Waits for a read on its way (tests); the next Look tells of it.
    void Finish();

  private:
    void Tell(const ReadOutcome& outcome, const std::filesystem::path& file,
              std::vector<std::string>& told) const;

    LatestRead<ActionsRead> read_{LoadActionsRead, kActionsAtOnceBytes};
    std::optional<ReadOutcome> finished_;
};

}  // namespace tallyhawk
