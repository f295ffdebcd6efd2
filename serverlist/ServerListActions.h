#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "model/Controls.h"
#include "serverlist/ServerTable.h"

namespace tallyhawk {

inline constexpr std::string_view kServerFileEmpty =
    "Server file is empty ,  create newone and run the program again,. ";
inline constexpr std::string_view kServerFileFailed =
    "If you have deleted config.cfg or other error, just restart the program it will creates  "
    "newone,, don't worry:)";
inline constexpr std::string_view kEntryTextRefused =
    "A server's name, host and port cannot hold a line break or a Ctrl-Z character. Nothing "
    "was added.";
inline constexpr std::string_view kSelectServerFirst = "Select a server from the list first.";

// Start-up: writes the default file when missing, reads the table, fills the selector. A file
// without a first entry is set aside (SetAside) and the program ends.
void LoadServerList(const std::filesystem::path& configFile, ServerTable& servers, Controls& view);
// Selects entry k of the list read at start-up and makes it the poll target, as the start does
// with the first; for a k the list does not hold it selects nothing and empties the target.
void SelectLoadedServer(const ServerTable& servers, Controls& view, int k);
// Button3: adds the entry typed into Edit3 to Edit5; a failure leaves the file as it was.
void AddServer(const std::filesystem::path& configFile, Controls& view);
// Button4's file side: after confirmation removes the selected entry and its selector item;
// with no item selected it says so and asks nothing. The selector changes only once the file
// holds the change, and only if the file still holds the entry that was loaded at start-up.
// Returns whether the entry is gone.
bool RemoveSelectedServer(const std::filesystem::path& configFile, const ServerTable& servers,
                          Controls& view);

// What the start says when it set config.cfg aside as backup (nothing: it was deleted).
std::string ServerFileEmptyMessage(const std::filesystem::path& backup);

// What Button4 says when config.cfg no longer holds the selected entry where it did.
std::string ServerFileChangedMessage(const std::string& name);

}  // namespace tallyhawk
